#include "conversion/line_conversion.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "conversion/basics/composition.h"
#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/basics/windows_1251.h"
#include "conversion/display_decode.h"
#include "conversion/displays/character_generator.h"
#include "conversion/fast_path_p.h"
#include "conversion/string_conversion.h"

namespace tavrelcod {
namespace {

// Codes are converted and written a chunk at a time, so that they stay in
// the first-level cache between the two.
constexpr std::size_t kChunk = 4096;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The common road's tables: the ASCII that it takes (not the few whose
// codes draw a note), codes of U+0400..U+047F by the second byte of their
// UTF-8 (0 where that character needs care), and of the Windows-1251 bytes
// with the bytes that need care.
struct PlainTables {
  std::array<bool, 128> ascii{};
  std::array<std::uint8_t, 64> after_d0{};
  std::array<std::uint8_t, 64> after_d1{};
  std::array<std::uint8_t, 256> ansi{};
  std::array<bool, 256> ansi_careful{};
};

PlainTables MakePlainTables() {
  PlainTables t;
  for (unsigned b = 0; b < 128; ++b) t.ascii[b] = !ClassifyCharacter(b).note;
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    const char32_t c = row.letter;
    if (c >= 0x400 && c < 0x440) t.after_d0[c - 0x400] = row.code.value();
    if (c >= 0x440 && c < 0x480) t.after_d1[c - 0x440] = row.code.value();
  }
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = DecodeAnsiValue(static_cast<AnsiValue>(b));
    const CharacterConversion cc = ClassifyCharacter(c.value_or(0));
    t.ansi[b] = cc.code.value();
    t.ansi_careful[b] = !c || cc.note.has_value();
  }
  return t;
}

const PlainTables& Tables() {
  static const PlainTables tables = MakePlainTables();
  return tables;
}

}  // namespace

namespace {

// The last LF of the `size` bytes at `p`, or nullptr: memrchr, which not
// every C library has (mingw-w64's lacks it).
const std::uint8_t* LastLineFeed(const std::uint8_t* p, std::size_t size) {
  for (const std::uint8_t* q = p + size; q != p;) {
    if (*--q == 0x0A) return q;
  }
  return nullptr;
}

// The rule, character by character.
CharacterConversion Classify(char32_t character) {
  const DisplayCode code = ConvertCharacter(character);
  if (code == kMissingCharacterCode && character != U'?') return {code, NoteKind::kMissing};
  // The glyph is meant for a letter of the table; any other character that
  // lands on it will not read as typed.
  if (GlyphLetter(code) && !LookupDisplayCode(character)) return {code, NoteKind::kGlyph};
  // What the generator's makers put at the code differs from module to
  // module (— at 97, ~ at 7E): the display may show anything there.
  if (CyrillicGenerator().At(code).kind == CellKind::kVaries) {
    return {code, NoteKind::kVaries};
  }
  return {code, std::nullopt};
}

// The rule's results where Windows-1251 has characters (below U+0800 and
// in U+2000..U+21FF); every other character is missing.
struct ClassTable {
  std::array<CharacterConversion, 0x800> below_0800;
  std::array<CharacterConversion, 0x200> from_2000;
};

const ClassTable& Classes() {
  static const ClassTable table = [] {
    ClassTable t;
    for (char32_t c = 0; c < 0x800; ++c) t.below_0800[c] = Classify(c);
    for (char32_t c = 0; c < 0x200; ++c) t.from_2000[c] = Classify(0x2000 + c);
    return t;
  }();
  return table;
}

}  // namespace

CharacterConversion ClassifyCharacter(char32_t character) {
  if (character < 0x800) return Classes().below_0800[character];
  if (character - 0x2000u < 0x200u) return Classes().from_2000[character - 0x2000u];
  return {kMissingCharacterCode, NoteKind::kMissing};
}

namespace {

// The two- and three-byte characters that the vector code takes along
// with ASCII, signs among them, by the rule's own results: each one's code
// and, for one that draws a note, the note prepared. What may compose, what
// Windows-1251 lacks (its 3F tells no character), what shows a picture
// that varies between makers and what has no code stay with the
// one-character path.
struct SignRoad {
  internal::SignTables tables{};
  std::vector<Note> notes = {Note{}};  // by number, from 1
};

SignRoad MakeSignRoad() {
  // The first character of each table: after D0, D1, C2, E2 80, E2 84.
  constexpr char32_t kFirst[internal::kSignTables] = {0x400, 0x440, 0x80, 0x2000, 0x2100};
  SignRoad road;
  for (std::size_t t = 0; t < internal::kSignTables; ++t) {
    for (std::size_t i = 0; i < 64; ++i) {
      const auto c = static_cast<char32_t>(kFirst[t] + i);
      const CharacterConversion cc = ClassifyCharacter(c);
      // Under strict rules these two are errors, which the one-character
      // path gives.
      if (cc.note == NoteKind::kMissing || cc.note == NoteKind::kVaries) continue;
      if (MayCompose(c) || cc.code.value() == 0) continue;
      if (cc.note) {
        if (road.notes.size() > 0xFF) continue;
        road.tables.notes[t][i] = static_cast<std::uint8_t>(road.notes.size());
        road.notes.push_back(Note{*cc.note, cc.code, c, 0});
      }
      road.tables.codes[t][i] = cc.code.value();
    }
  }
  return road;
}

const SignRoad& Signs() {
  static const SignRoad road = MakeSignRoad();
  return road;
}

}  // namespace

LineConverter::LineConverter(const LineOptions& options)
    : options_(options),
      writer_(options.format),
      codes_(new DisplayCode[kChunk + internal::kPlainSlack]()),
      marks_(new std::uint8_t[kChunk + internal::kPlainSlack]()),
      tallies_(new MarkTally[256]) {}

LineConverter::~LineConverter() = default;

void LineConverter::BeginLine(std::string& out, bool continued, std::size_t characters_before) {
  characters_ = characters_before;
  notes_.clear();
  error_.reset();
  line_text_.clear();
  if (continued) {
    writer_.ContinueLine();
  } else {
    writer_.BeginLine(out);
  }
}

void LineConverter::EndLine(std::string& out) { writer_.EndLine(out); }

void LineConverter::Emit(std::span<const DisplayCode> codes, std::string& out) {
  writer_.Append(codes, out);
  characters_ += codes.size();
}

bool LineConverter::JoinsTheOneBefore(const std::uint8_t* p, const std::uint8_t* end) const {
  if (options_.encoding != Encoding::kUtf8) return false;  // read without composition
  char32_t c = 0;
  return DecodeUtf8({reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)}, c) !=
             0 &&
         MayCompose(c);
}

LineConverter::PlainStep LineConverter::ConvertPlain(const std::uint8_t* begin,
                                                     const std::uint8_t* p, const std::uint8_t* end,
                                                     bool signs) const {
  const PlainTables& t = Tables();
  auto* const codes = reinterpret_cast<std::uint8_t*>(codes_.get());
  std::uint8_t* const marks = marks_.get();
  std::size_t n = 0;
  std::size_t notes = 0;
  const std::uint8_t* last_start = p;
  if (options_.encoding == Encoding::kWindows1251) {
    while (p != end && n < kChunk && !t.ansi_careful[*p]) codes[n++] = t.ansi[*p++];
    return {p, n, p - (n > 0 ? 1 : 0), 0};
  }
  constexpr std::size_t kVector = internal::kPlainVectorBytes;
  // The vectors look back one byte (two with signs), so they start once
  // that much of the text lies behind; after a vector that held something
  // else, characters go one at a time past it.
  const std::uint8_t* next_vector = begin + (signs ? 2 : 1);
  const internal::SignTables& signs_tables = Signs().tables;
  while (p != end && n < kChunk) {
    if (p >= next_vector && static_cast<std::size_t>(end - p) > kVector + 1 &&
        n + internal::kPlainSlack <= kChunk) {
      const auto left = static_cast<std::size_t>(end - p);
      const internal::PlainRun run =
          signs
              ? internal::ConvertSignsUtf8(p, left, codes + n, marks + n, kChunk - n, signs_tables)
              : internal::ConvertPlainUtf8(p, left, codes + n, kChunk - n);
      if (run.bytes > 0) {
        p += run.bytes;
        n += run.codes;
        notes += run.notes;
        last_start = p - 1;
        while (IsContinuation(*last_start)) --last_start;
        continue;
      }
      next_vector = p + kVector;
    }
    const std::uint8_t b = *p;
    if (b < 0x80 && t.ascii[b]) {
      last_start = p;
      marks[n] = 0;
      codes[n++] = b;
      ++p;
      continue;
    }
    if ((b == 0xD0 || b == 0xD1) && end - p >= 2 && IsContinuation(p[1])) {
      const std::uint8_t code = (b == 0xD0 ? t.after_d0 : t.after_d1)[p[1] & 0x3F];
      if (code != 0) {
        last_start = p;
        marks[n] = 0;
        codes[n++] = code;
        p += 2;
        continue;
      }
    }
    // With signs, what the vector code takes, from the same tables.
    if (signs && b >= 0xC2) {
      std::size_t table = internal::kSignTables;
      std::size_t size = 2;
      if (b == 0xD0 || b == 0xD1 || b == 0xC2) {
        table = b == 0xD0 ? 0 : b == 0xD1 ? 1 : 2;
      } else if (b == 0xE2 && end - p >= 3 && (p[1] == 0x80 || p[1] == 0x84)) {
        table = p[1] == 0x80 ? 3 : 4;
        size = 3;
      }
      if (table < internal::kSignTables && static_cast<std::size_t>(end - p) >= size &&
          IsContinuation(p[size - 1]) && (size == 2 || IsContinuation(p[1]))) {
        const std::uint8_t code = signs_tables.codes[table][p[size - 1] & 0x3F];
        if (code != 0) {
          last_start = p;
          marks[n] = signs_tables.notes[table][p[size - 1] & 0x3F];
          notes += marks[n] != 0;
          codes[n++] = code;
          p += size;
          continue;
        }
      }
    }
    break;
  }
  return {p, n, last_start, notes};
}

void LineConverter::CountNotesPast(std::size_t in_full) {
  for (std::size_t m = 0; m < 256; ++m) tallies_[m].in_full_left = in_full;
  for (const std::uint8_t m : counted_order_) tallies_[m].count = 0;
  counted_order_.clear();
}

std::vector<LineConverter::CountedNote> LineConverter::counted() const {
  std::vector<CountedNote> counted;
  counted.reserve(counted_order_.size());
  for (const std::uint8_t m : counted_order_) {
    const MarkTally& t = tallies_[m];
    counted.push_back({Signs().notes[m], t.count, t.line, t.column});
  }
  return counted;
}

namespace {

// Of each byte of `word`, its top bit where the byte is not 0.
constexpr std::uint64_t NonZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7F;
  return (((word & kLow) + kLow) | word) & ~kLow;
}

}  // namespace

template <bool kLines, class Full>
void LineConverter::TakeMarks(std::size_t from, std::size_t to, std::size_t column,
                              std::size_t line, Full full) {
  constexpr std::uint64_t kTop = 0x8080808080808080;
  constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0A;
  const std::vector<Note>& prepared = Signs().notes;
  const std::uint8_t* const marks = marks_.get();
  const auto* const codes = reinterpret_cast<const std::uint8_t*>(codes_.get());
  std::size_t line_start = from;
  // Eight codes at a time: the marks that are not 0 and, across lines,
  // the line feeds, in order.
  for (std::size_t i = from; i < to; i += 8) {
    // The buffers have room past the chunk's end: what lies past `to` is
    // read and left out.
    const std::uint64_t in_range =
        to - i >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * (to - i))) - 1;
    std::uint64_t mark_word = 0;
    std::memcpy(&mark_word, marks + i, sizeof mark_word);
    const std::uint64_t marked = NonZeroBytes(mark_word) & in_range;
    std::uint64_t line_feeds = 0;
    if constexpr (kLines) {
      std::uint64_t code_word = 0;
      std::memcpy(&code_word, codes + i, sizeof code_word);
      line_feeds = ~NonZeroBytes(code_word ^ kLineFeeds) & kTop & in_range;
    }
    for (std::uint64_t places = marked | line_feeds; places != 0; places &= places - 1) {
      const auto bit = static_cast<unsigned>(__builtin_ctzll(places));
      const std::size_t k = i + bit / 8;
      if (kLines && (line_feeds >> bit & 1) != 0) {
        ++line;
        line_start = k + 1;
        continue;
      }
      const std::uint8_t m = marks[k];
      MarkTally& t = tallies_[m];
      const std::size_t at = column + (k - line_start);
      if (t.in_full_left > 0) {
        --t.in_full_left;
        Note note = prepared[m];
        note.column = at;
        full(note, line);
        continue;
      }
      if (t.count++ == 0) counted_order_.push_back(m);
      t.line = line;
      t.column = note_column_base_ + at;
    }
  }
}

void LineConverter::AddMarkedNotes(std::size_t codes) {
  if (!options_.notes) return;
  TakeMarks<false>(0, codes, characters_ + 1, note_line_,
                   [this](const Note& note, std::size_t) { notes_.push_back(note); });
}

LineConverter::PlainLines LineConverter::ConvertPlainLines(std::string_view text,
                                                           std::string& out) {
  const auto* const begin = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto* const end = begin + text.size();
  const auto* p = begin;
  const auto* const codes = reinterpret_cast<const std::uint8_t*>(codes_.get());
  PlainLines result;
  line_notes_.clear();
  for (;;) {
    const PlainStep step = ConvertPlain(begin, p, end, true);
    const std::uint8_t* lf = LastLineFeed(codes, step.codes);
    std::size_t line_codes = 0;
    if (lf != nullptr) {
      line_codes = static_cast<std::size_t>(lf - codes) + 1;
      writer_.AppendLines({codes_.get(), line_codes}, out);
      if (step.notes > 0 && options_.notes) {
        TakeMarks<true>(0, line_codes, 1, note_line_ + result.lines,
                        [this](const Note& note, std::size_t line) {
                          line_notes_.push_back({line - note_line_, note});
                        });
      }
      result.lines +=
          static_cast<std::size_t>(std::count(codes, codes + line_codes, std::uint8_t{0x0A}));
      p = LastLineFeed(p, static_cast<std::size_t>(step.p - p)) + 1;
    }
    if (step.p != end && step.codes < kChunk) {
      // A character that needs care: its line goes on from here, not from
      // its start again. One that may compose takes the one before along.
      std::size_t n = step.codes - line_codes;
      const std::uint8_t* at = step.p;
      if (n > 0 && JoinsTheOneBefore(at, end)) {
        at = step.last_start;
        --n;
      }
      BeginLine(out);
      if (step.notes > 0 && options_.notes) {
        TakeMarks<false>(line_codes, line_codes + n, 1, note_line_ + result.lines,
                         [this](const Note& note, std::size_t) { notes_.push_back(note); });
      }
      Emit({codes_.get() + line_codes, n}, out);
      if (options_.keep_text) KeepPlainText(p, at);
      result.in_line = true;
      p = at;
      break;
    }
    // The end, or a line longer than a chunk: what is left goes whole.
    if (step.p == end || line_codes == 0) break;
  }
  result.bytes = static_cast<std::size_t>(p - begin);
  return result;
}

bool LineConverter::Feed(std::string_view piece, std::string& out) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(piece.data());
  const auto* const begin = p;
  const auto* const end = p + piece.size();

  if (options_.screen != nullptr) {
    // A display of its own: every character by its rendition there.
    FeedCareful(piece, out);
    return !error_;
  }
  while (p != end) {
    const std::uint8_t* const plain_start = p;
    const PlainStep step = ConvertPlain(begin, p, end, true);
    p = step.p;
    std::size_t n = step.codes;
    bool careful = p != end && n < kChunk;
    if (p != end && n > 0 && JoinsTheOneBefore(p, end)) {
      p = step.last_start;
      --n;
      careful = true;
    }
    if (step.notes > 0) AddMarkedNotes(n);
    Emit({codes_.get(), n}, out);
    if (options_.keep_text) KeepPlainText(plain_start, p);
    if (!careful) continue;

    // One careful stretch: up to the next ASCII byte, which never composes
    // with what precedes it.
    const auto* stretch_end = p + 1;
    while (stretch_end != end && *stretch_end >= 0x80) ++stretch_end;
    const std::size_t taken = FeedCareful(
        {reinterpret_cast<const char*>(p), static_cast<std::size_t>(stretch_end - p)}, out);
    if (error_) return false;
    p += taken;
  }
  return true;
}

void LineConverter::KeepPlainText(const std::uint8_t* p, const std::uint8_t* end) {
  // The common road takes only ASCII and the letters of the code table,
  // which are composed already.
  while (p != end) {
    if (options_.encoding == Encoding::kWindows1251) {
      line_text_ += DecodeAnsiValue(*p++).value_or(U'?');
      continue;
    }
    char32_t c = 0;
    const std::size_t n =
        DecodeUtf8({reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)}, c);
    line_text_ += c;
    p += n == 0 ? 1 : n;
  }
}

std::size_t LineConverter::FeedCareful(std::string_view text, std::string& out) {
  text_.clear();
  careful_codes_.clear();
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t valid = 0;
  std::optional<InputError> invalid;
  bool compose = false;
  if (options_.encoding == Encoding::kWindows1251) {
    for (; valid < text.size(); ++valid) {
      const auto c = DecodeAnsiValue(bytes[valid]);
      if (!c) {
        invalid = InputError{InputErrorKind::kUndefinedByte, 0, bytes[valid]};
        break;
      }
      text_ += *c;
    }
  } else {
    while (valid < text.size()) {
      char32_t c = 0;
      const std::size_t n = DecodeUtf8(text.substr(valid), c);
      if (n == 0) {
        invalid = InputError{InputErrorKind::kInvalidUtf8, 0, bytes[valid]};
        break;
      }
      compose = compose || MayCompose(c);
      text_ += c;
      valid += n;
    }
    if (compose) ComposeCanonically(text_);
  }
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char32_t c = text_[i];
    const std::size_t column = characters_ + careful_codes_.size() + 1;
    if (options_.screen != nullptr) {
      const PlacedCharacter placed = options_.screen->Place(c, {line_, column_base_ + column});
      const Rendition& r = placed.rendition;
      // Under the display code table's rules, what has no code is what
      // Windows-1251 lacks, or a letter that a module's own file left
      // without its glyph.
      const bool not_in_1251 =
          options_.screen->generator().rules() == GeneratorRules::kCodeTable && !EncodeAnsiValue(c);
      const bool varies = r.kind == RenditionKind::kCodePageByte &&
                          options_.screen->generator().At(placed.code).kind == CellKind::kVaries;
      if (r.kind == RenditionKind::kMissing && options_.strict) {
        invalid = InputError{not_in_1251 ? InputErrorKind::kMissing : InputErrorKind::kNoGlyph,
                             column, 0, c};
        break;
      }
      if (varies && options_.strict) {
        invalid = InputError{InputErrorKind::kVaries, column, 0, c, placed.code};
        break;
      }
      if (!placed.fits && options_.stop_without_slot) {
        invalid = InputError{InputErrorKind::kNoSlot, column, 0, c};
        break;
      }
      if (r.warns && options_.notes) {
        const bool stand_in =
            r.kind == RenditionKind::kStandIn ||
            (r.kind == RenditionKind::kCapital && r.glyph_kind == RenditionKind::kStandIn);
        const NoteKind missing = not_in_1251 ? NoteKind::kMissing : NoteKind::kNoGlyph;
        const NoteKind kind = stand_in                            ? NoteKind::kStandIn
                              : r.kind == RenditionKind::kMissing ? missing
                              : varies                            ? NoteKind::kVaries
                                                                  : NoteKind::kGlyph;
        notes_.push_back(Note{kind, placed.code, c, column, r.shown});
      }
      careful_codes_.push_back(placed.code);
      continue;
    }
    const CharacterConversion cc = ClassifyCharacter(c);
    if (cc.note == NoteKind::kMissing && options_.strict) {
      invalid = InputError{InputErrorKind::kMissing, column, 0, c};
      break;
    }
    if (cc.note == NoteKind::kVaries && options_.strict) {
      invalid = InputError{InputErrorKind::kVaries, column, 0, c, cc.code};
      break;
    }
    if (cc.note && options_.notes) notes_.push_back(Note{*cc.note, cc.code, c, column});
    careful_codes_.push_back(cc.code);
  }
  Emit(careful_codes_, out);
  if (options_.keep_text) line_text_.append(text_, 0, careful_codes_.size());
  if (invalid) {
    if (invalid->column == 0) invalid->column = characters_ + 1;
    error_ = invalid;
  }
  return valid;
}

LineConversion ConvertLine(std::string_view line, Encoding encoding, bool strict) {
  LineConverter converter({encoding, Format::kRaw, strict, true});
  std::string raw;
  raw.reserve(line.size());
  converter.BeginLine(raw);
  // Whole, as one piece: composition sees the line as it is, however long.
  converter.Feed(line, raw);
  converter.EndLine(raw);
  LineConversion result;
  result.codes.resize(raw.size());
  if (!raw.empty()) std::memcpy(result.codes.data(), raw.data(), raw.size());
  result.notes.assign(converter.notes().begin(), converter.notes().end());
  result.error = converter.error();
  return result;
}

}  // namespace tavrelcod
