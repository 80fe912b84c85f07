#include "conversion/fast_path_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"
#include "conversion/line_conversion.h"

namespace tavrelcod::internal {
namespace {

// The code the vector kernels must give `c`, or nothing when `c` is not
// theirs to convert (it needs composition, a note or no code at all).
// ASCII whose code shows a picture that varies between makers draws a note.
std::optional<std::uint8_t> PlainCode(char32_t c) {
  if (c < 0x80) {
    const DisplayCode code{static_cast<std::uint8_t>(c)};
    if (CyrillicGenerator().At(code).kind == CellKind::kVaries) return std::nullopt;
    return code.value();
  }
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    if (row.letter == c) return row.code.value();
  }
  return std::nullopt;
}

// Lines that hold every character of U+0400..U+04FF at every place in a
// vector, amid plain Russian text and ASCII, and a few that hold invalid
// UTF-8 where a letter's second byte should be.
std::vector<std::string> Lines() {
  const std::u32string russian = U"Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖ";
  std::vector<std::string> lines = {ToUtf8(russian + russian), std::string(100, 'a'),
                                    ToUtf8(russian) + "\xD0" + ToUtf8(russian),
                                    ToUtf8(russian) + "\xD1\xD1" + ToUtf8(russian)};
  std::vector<char32_t> characters;
  for (char32_t c = 0; c < 0x80; ++c) characters.push_back(c);
  for (char32_t c = 0x400; c < 0x500; ++c) characters.push_back(c);
  for (const char32_t c : characters) {
    for (std::size_t at = 0; at < 2 * kPlainVectorBytes + 2; ++at) {
      std::u32string text = russian;
      text.insert(at, 1, c);
      lines.push_back(ToUtf8(text));
      lines.push_back(std::string(at, 'a') + ToUtf8(std::u32string(1, c)) + std::string(40, 'b'));
    }
  }
  return lines;
}

// Each instruction set's kernel takes whole plain characters from the start
// and gives each its code; on a line of plain text alone it stops only
// short of the end.
TEST(PlainKernels, TakeWholePlainCharactersAndGiveTheirCodes) {
  const std::vector<std::string> lines = Lines();
  ASSERT_FALSE(PlainKernels().empty());
  EXPECT_TRUE(PlainKernels().back().supported);
  for (const PlainKernel& kernel : PlainKernels()) {
    SCOPED_TRACE(kernel.name);
    if (!kernel.supported) continue;
    for (const std::string& line : lines) {
      SCOPED_TRACE(line);
      // The kernel looks one byte back, and writes up to a vector and a half past its codes.
      const std::string text = " " + line;
      std::vector<std::uint8_t> out(line.size() + kPlainSlack);
      const auto* in = reinterpret_cast<const std::uint8_t*>(text.data()) + 1;
      const PlainRun run = kernel.convert(in, line.size(), out.data(), out.size());
      ASSERT_LE(run.bytes, line.size());

      std::vector<std::uint8_t> want;
      std::string_view taken(line.data(), run.bytes);
      bool all_plain = true;
      while (!taken.empty()) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(taken, c);
        ASSERT_NE(0u, n) << "the run ends inside a character";
        const std::optional<std::uint8_t> code = PlainCode(c);
        ASSERT_TRUE(code.has_value()) << "U+" << std::hex << static_cast<unsigned>(c) << " taken";
        want.push_back(*code);
        taken.remove_prefix(n);
      }
      ASSERT_EQ(want.size(), run.codes);
      EXPECT_EQ(want, std::vector<std::uint8_t>(
                          out.begin(), out.begin() + static_cast<std::ptrdiff_t>(run.codes)));

      for (std::string_view rest = line; !rest.empty() && all_plain;) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(rest, c);
        all_plain = n != 0 && PlainCode(c).has_value();
        rest.remove_prefix(n == 0 ? rest.size() : n);
      }
      // One lane cannot hold a letter's two bytes: that kernel leaves
      // letters to the caller's loop.
      if (all_plain && std::string_view(kernel.name) != "SCALAR") {
        EXPECT_GE(run.bytes + 2 * kPlainVectorBytes + 1, line.size());
      }
    }
  }
}

// Tables of made-up entries: a code for most characters of each table, a
// note for some, none for a few, so that every lane's table and entry show
// in what the kernel writes.
SignTables MadeUpTables() {
  SignTables tables{};
  for (std::size_t t = 0; t < kSignTables; ++t) {
    for (std::size_t i = 0; i < 64; ++i) {
      const std::size_t k = t * 64 + i;
      if (k % 7 == 3) continue;  // needs care
      tables.codes[t][i] = static_cast<std::uint8_t>(1 + (k * 37) % 255);
      if (k % 3 == 0) tables.notes[t][i] = static_cast<std::uint8_t>(1 + k % 200);
    }
  }
  return tables;
}

// The table and entry of `c`, if it is one the tables hold.
std::optional<std::pair<std::size_t, std::size_t>> TableEntry(char32_t c) {
  constexpr char32_t kFirst[kSignTables] = {0x400, 0x440, 0x80, 0x2000, 0x2100};
  for (std::size_t t = 0; t < kSignTables; ++t) {
    if (c >= kFirst[t] && c < kFirst[t] + 64) return std::pair{t, std::size_t{c - kFirst[t]}};
  }
  return std::nullopt;
}

// Each kernel with signs takes ASCII and the characters its tables give a
// code, writing the code and the note's number, and stops before the
// first character of anything else, having taken the ones before it in
// its vector.
TEST(PlainKernels, TakeSignsFromTheirTables) {
  const SignTables tables = MadeUpTables();
  // Among them ASCII that draws a note (~ at 7E shows a picture that
  // varies), which is not the kernels' to take.
  std::vector<char32_t> characters = {U'€', U'\u0301', U'\u0500', 0x1F600, U'~', U'\x1F'};
  for (const char32_t first : {U'\u0080', U'\u0400', U'\u0440', U'\u2000', U'\u2100'}) {
    for (char32_t c = first; c < first + 64; ++c) characters.push_back(c);
  }
  for (const PlainKernel& kernel : PlainKernels()) {
    SCOPED_TRACE(kernel.name);
    if (!kernel.supported) continue;
    ASSERT_NE(nullptr, kernel.convert_signs);
    std::size_t taken_somewhere = 0;
    for (const char32_t c : characters) {
      for (std::size_t at = 0; at < kPlainVectorBytes + 2; ++at) {
        SCOPED_TRACE("U+" + std::to_string(c) + " (decimal) at " + std::to_string(at));
        const std::u32string around = U"abc°щ–d№eф";
        std::u32string text = around + around + around;
        text.insert(at, 1, c);
        text.insert(at + 2, 1, c);
        const std::string line = ToUtf8(text);
        // Two bytes before it, as the kernel looks back.
        const std::string padded = "  " + line;
        const auto* in = reinterpret_cast<const std::uint8_t*>(padded.data()) + 2;
        std::vector<std::uint8_t> out(line.size() + kPlainSlack);
        std::vector<std::uint8_t> marks(out.size());
        const PlainRun run =
            kernel.convert_signs(in, line.size(), out.data(), marks.data(), out.size(), tables);
        ASSERT_LE(run.bytes, line.size());
        std::vector<std::uint8_t> want_codes;
        std::vector<std::uint8_t> want_marks;
        std::string_view rest = line;
        std::size_t bytes = 0;
        while (bytes < run.bytes) {
          char32_t ch = 0;
          const std::size_t n = DecodeUtf8(rest, ch);
          ASSERT_NE(0u, n);
          if (ch < 0x80) {
            ASSERT_FALSE(ClassifyCharacter(ch).note.has_value())
                << "U+" << std::hex << static_cast<unsigned>(ch) << " taken";
            want_codes.push_back(static_cast<std::uint8_t>(ch));
            want_marks.push_back(0);
          } else {
            const auto entry = TableEntry(ch);
            ASSERT_TRUE(entry.has_value()) << "U+" << std::hex << static_cast<unsigned>(ch);
            const auto [t, i] = *entry;
            ASSERT_NE(0, tables.codes[t][i]) << "U+" << std::hex << static_cast<unsigned>(ch);
            want_codes.push_back(tables.codes[t][i]);
            want_marks.push_back(tables.notes[t][i]);
          }
          rest.remove_prefix(n);
          bytes += n;
        }
        ASSERT_EQ(run.bytes, bytes) << "the run ends inside a character";
        ASSERT_EQ(want_codes.size(), run.codes);
        out.resize(run.codes);
        marks.resize(run.codes);
        EXPECT_EQ(want_codes, out);
        EXPECT_EQ(want_marks, marks);
        EXPECT_EQ(static_cast<std::size_t>(std::count_if(want_marks.begin(), want_marks.end(),
                                                         [](std::uint8_t m) { return m != 0; })),
                  run.notes);
        // What a vector kernel leaves: the character it cannot take, or
        // the last vector's worth.
        if (std::string_view(kernel.name) != "SCALAR" && !rest.empty()) {
          char32_t ch = 0;
          DecodeUtf8(rest, ch);
          const auto entry = TableEntry(ch);
          const bool takes = (ch < 0x80 && !ClassifyCharacter(ch).note) ||
                             (entry && tables.codes[entry->first][entry->second]);
          if (takes) {
            EXPECT_GE(run.bytes + 2 * kPlainVectorBytes + 1, line.size());
          }
        }
        taken_somewhere += run.codes;
      }
    }
    if (std::string_view(kernel.name) != "SCALAR") {
      EXPECT_LT(0u, taken_somewhere);
    }
  }
}

// What a run of lines converts to by the one-character rule, each
// character on its own: the raw output, and each note with its line, either
// in full (the first `in_full` of each character) or counted.
struct LinesByRule {
  std::string raw;
  struct Place {
    std::size_t line;
    std::size_t column;
    char32_t character;
    DisplayCode code;
    NoteKind kind;
  };
  std::vector<Place> in_full;
  struct Counted {
    std::size_t count = 0;
    std::size_t line = 0;
    std::size_t column = 0;
  };
  std::map<char32_t, Counted> counted;
};

LinesByRule ConvertByRule(std::string_view text, std::size_t in_full) {
  LinesByRule want;
  std::map<char32_t, std::size_t> seen;
  std::size_t line = 0;
  std::size_t column = 0;
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(text, c);
    if (n == 0) break;
    text.remove_prefix(n);
    if (c == U'\r' && !text.empty() && text.front() == '\n') continue;
    if (c == U'\n') {
      want.raw += '\n';
      ++line;
      column = 0;
      continue;
    }
    ++column;
    const CharacterConversion cc = ClassifyCharacter(c);
    want.raw += static_cast<char>(cc.code.value());
    if (!cc.note) continue;
    if (seen[c]++ < in_full) {
      want.in_full.push_back({line, column, c, cc.code, *cc.note});
    } else {
      LinesByRule::Counted& k = want.counted[c];
      ++k.count;
      k.line = line;
      k.column = column;
    }
  }
  return want;
}

// Texts of short lines with signs between letters, each line's end (LF or
// CR LF) falling at every place of a vector; a sign at every place, its
// last byte at the end of a vector among them; runs of one sign whose
// 10th and 11th notes share a vector.
std::vector<std::string> TextsOfShortLines() {
  const std::u32string pattern = U"д°№аb«»ё§ж1 ";
  std::vector<std::string> texts;
  for (std::size_t length = 0; length < 2 * kPlainVectorBytes + 3; ++length) {
    for (const char* end : {"\n", "\r\n"}) {
      std::string text;
      for (std::size_t line = 0; line < 12; ++line) {
        std::u32string characters;
        for (std::size_t i = 0; i < length; ++i) {
          characters += pattern[(line + i) % pattern.size()];
        }
        // Cut to `length` bytes, at a character's start.
        std::string bytes = ToUtf8(characters);
        while (bytes.size() > length) bytes = ToUtf8(characters.erase(characters.size() - 1));
        text += bytes + end;
      }
      texts.push_back(text);
    }
  }
  for (std::size_t at = 0; at < 2 * kPlainVectorBytes + 2; ++at) {
    texts.push_back(std::string(at, 'a') + "°Привет №" + std::string(40, 'b') + "\n");
    texts.push_back(std::string(at, 'a') + "°°°°°°°°°°°°°° 25°C\n" + std::string(at, 'c') +
                    "°\r\n");
  }
  return texts;
}

// The vector code takes short lines of signs whole, across their ends,
// and gives each code and note that the rule gives: each character's first
// ten notes in full, in order, with their lines and columns, and the rest
// counted with their last place.
TEST(PlainLines, ShortLinesOfSignsAsTheRuleGivesThem) {
  constexpr std::size_t kInFull = 10;
  for (const std::string& text : TextsOfShortLines()) {
    SCOPED_TRACE(text);
    const LinesByRule want = ConvertByRule(text, kInFull);
    LineConverter converter({.format = Format::kRaw});
    converter.CountNotesPast(kInFull);
    converter.set_note_place(7);
    std::string out;
    const LineConverter::PlainLines plain = converter.ConvertPlainLines(text, out);
    EXPECT_EQ(text.size(), plain.bytes);
    EXPECT_FALSE(plain.in_line);
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), plain.lines);
    EXPECT_EQ(want.raw, out);

    const auto notes = converter.line_notes();
    ASSERT_EQ(want.in_full.size(), notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
      SCOPED_TRACE("note " + std::to_string(i));
      EXPECT_EQ(want.in_full[i].line, notes[i].line);
      EXPECT_EQ(want.in_full[i].column, notes[i].note.column);
      EXPECT_EQ(want.in_full[i].character, notes[i].note.character);
      EXPECT_EQ(want.in_full[i].code, notes[i].note.code);
      EXPECT_EQ(want.in_full[i].kind, notes[i].note.kind);
    }
    const std::vector<LineConverter::CountedNote> counted = converter.counted();
    ASSERT_EQ(want.counted.size(), counted.size());
    for (const LineConverter::CountedNote& c : counted) {
      SCOPED_TRACE("U+" + std::to_string(c.note.character) + " (decimal)");
      const auto it = want.counted.find(c.note.character);
      ASSERT_NE(want.counted.end(), it);
      EXPECT_EQ(it->second.count, c.count);
      EXPECT_EQ(7 + it->second.line, c.line);
      EXPECT_EQ(it->second.column, c.column);
      EXPECT_EQ(ClassifyCharacter(c.note.character).code, c.note.code);
    }
  }
}

// A line fed in pieces counts its notes past their places in full across
// the pieces, on the caller's line and after its column base; without
// CountNotesPast, every note is recorded.
TEST(PlainLines, FedLinesCountNotesPastTheirPlacesInFull) {
  struct Case {
    std::string name;
    std::vector<std::string> pieces;
    std::optional<std::size_t> in_full;
    std::size_t notes;    // recorded in full
    std::size_t counted;  // of '°'
    std::size_t last;     // its column, with the base
  };
  const Case kCases[] = {
      {"ten and two", {"°°°°°°°°°°°°"}, 10, 10, 2, 3 + 12},
      {"across pieces", {"ab°°°°°°", "°°°°°°°°", "x°"}, 10, 10, 5, 3 + 18},
      {"the tenth and eleventh in one vector",
       {"abcdefghij°°°°°°°°°°°°°°°°°°°°"},
       10,
       10,
       10,
       3 + 30},
      {"none past", {"°°°°°°°°°° 25°"}, 11, 11, 0, 0},
      {"every one recorded", {"°°°°°°°°°°°°°°°°°°°°°°°°°"}, std::nullopt, 25, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    LineConverter converter({.format = Format::kHex});
    if (c.in_full) converter.CountNotesPast(*c.in_full);
    converter.set_note_place(4, 3);
    std::string out;
    converter.BeginLine(out);
    for (const std::string& piece : c.pieces) ASSERT_TRUE(converter.Feed(piece, out));
    std::size_t column = 0;
    for (const Note& note : converter.notes()) {
      EXPECT_EQ(U'°', note.character);
      EXPECT_LT(column, note.column);
      column = note.column;
    }
    EXPECT_EQ(c.notes, converter.notes().size());
    const std::vector<LineConverter::CountedNote> counted = converter.counted();
    ASSERT_EQ(c.counted > 0 ? 1u : 0u, counted.size());
    if (c.counted > 0) {
      EXPECT_EQ(U'°', counted[0].note.character);
      EXPECT_EQ(c.counted, counted[0].count);
      EXPECT_EQ(4u, counted[0].line);
      EXPECT_EQ(c.last, counted[0].column);
    }
  }
}

// The text of `codes` by printf: " %02X" or "0x%02X, " each.
std::string PrintedCodes(const std::vector<std::uint8_t>& codes, const char* format) {
  std::string text;
  for (const std::uint8_t code : codes) {
    char entry[8];
    std::snprintf(entry, sizeof entry, format, code);
    text += entry;
  }
  return text;
}

// Each instruction set's formatting writes what printf writes, for every
// code at every lane, and not a byte past it; the code list's stops at
// the vector of a code of one digit, having written the vectors before.
TEST(PlainKernels, FormatCodesAsPrintfDoes) {
  for (const PlainKernel& kernel : PlainKernels()) {
    SCOPED_TRACE(kernel.name);
    if (!kernel.supported) continue;
    ASSERT_NE(nullptr, kernel.format_hex);
    ASSERT_NE(nullptr, kernel.format_list);
    for (std::size_t size = 0; size < 3 * kPlainVectorBytes + 3; ++size) {
      for (unsigned first = 0; first < 256; first += 5) {
        SCOPED_TRACE(std::to_string(size) + " codes from " + std::to_string(first));
        std::vector<std::uint8_t> codes(size);
        for (std::size_t i = 0; i < size; ++i) {
          codes[i] = static_cast<std::uint8_t>(first + 7 * i);
        }
        std::string hex(3 * size + 16, '#');
        kernel.format_hex(codes.data(), size, hex.data());
        EXPECT_EQ(PrintedCodes(codes, " %02X") + std::string(16, '#'), hex);

        std::string list(6 * size + 16, '#');
        const std::size_t written = kernel.format_list(codes.data(), size, list.data());
        ASSERT_LE(written, size);
        codes.resize(written);
        EXPECT_EQ(PrintedCodes(codes, "0x%02X, "), list.substr(0, 6 * written));
        EXPECT_EQ(std::string(6 * (size - written) + 16, '#'), list.substr(6 * written));
        if (std::string_view(kernel.name) == "SCALAR") continue;
        // A vector's worth left, or one that holds a code below 10.
        const std::size_t next = std::min(size, written + kPlainVectorBytes);
        bool short_code = false;
        for (std::size_t i = written; i < next; ++i) {
          short_code = short_code || static_cast<std::uint8_t>(first + 7 * i) < 0x10;
        }
        EXPECT_TRUE(short_code || size - written < kPlainVectorBytes) << written;
      }
    }
  }
}

// A build for one instruction set alone, or for WebAssembly, has that one
// kernel, the one that runs; a build for the machine has several, the
// baseline last.
TEST(PlainKernels, AreTheInstructionSetsOfTheBuild) {
#if defined(HWY_COMPILE_ONLY_SCALAR) || defined(HWY_COMPILE_ONLY_EMU128)
#ifdef HWY_COMPILE_ONLY_SCALAR
  const std::string_view want = "SCALAR";
#else
  const std::string_view want = "EMU128";
#endif
  ASSERT_EQ(1u, PlainKernels().size());
  EXPECT_EQ(want, PlainKernels()[0].name);
#elif defined(__wasm__)
  // WebAssembly has no run-time choice: its one set is SIMD128.
  ASSERT_EQ(1u, PlainKernels().size());
  EXPECT_EQ(std::string_view("WASM"), PlainKernels()[0].name);
#else
  EXPECT_LT(1u, PlainKernels().size());
#endif
}

}  // namespace
}  // namespace tavrelcod::internal
