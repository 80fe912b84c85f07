/*
 * Turns a batch into output text and diagnostics, passing its lines or piece through conversion to
 * codes, decoding to display text, or a header declaration. Convert empties the result, sets how
 * many notes are kept in full, runs the conversion and then passes on the counted notes. The line
 * converter does the character work, and each path reads its notes, error and character count
 * right after feeding it. RunState carries the screen, the declared names and the line count from
 * line to line, so lines that use it must come in input order. When a result stops short, the
 * caller resumes at the offset plus the bytes consumed.
 */
#include "run/batch_converter.h"

#include <algorithm>
#include <span>

#include "conversion/basics/composition.h"
#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"
#include "conversion/display_decode.h"
#include "conversion/displays/display_text.h"
#include "conversion/messages.h"
#include "conversion/string_conversion.h"
#include "run/code_parser.h"
#include "run/screens.h"

namespace tavrelcod {
namespace {

// A run's errors are the tool's, in English: the page shows a header's
// errors as the tool words them.

// The characters of `bytes`, as columns count them.
std::size_t CountCharacters(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::kWindows1251) return bytes.size();
  std::size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): the two bytes D0 AF of "Я"
  // count as one character.
  for (char b : bytes) n += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
  return n;
}

// The characters of `bytes` as notes count columns, composed: a stretch
// between two NULs, which join nothing, composes on its own.
std::size_t ComposedCharacters(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::kWindows1251) return bytes.size();
  std::u32string text;
  while (!bytes.empty()) {
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(bytes, c);
    if (n == 0) break;  // not met: the line converted
    text.push_back(c);
    bytes.remove_prefix(n);
  }
  // Composition joins и and a following U+0306 into й, so the pair takes one column here, where
  // CountCharacters counts two.
  ComposeCanonically(text);
  return text.size();
}

Diagnostic ErrorAt(std::size_t index, std::size_t column, std::string message) {
  Diagnostic d;
  d.kind = Diagnostic::Kind::kMessage;
  d.line = index;
  d.column = column;
  d.message = std::move(message);
  return d;
}

}  // namespace

// Keeps a reference to the options and a pointer to the state, so both must outlive the converter.
// The screen pointer is read once, here: the state's first screen must exist by now. A later
// NewScreen rebuilds the planner inside the same optional, at the same address, so the pointer
// still reaches the current screen as long as the RunState itself is not moved.
BatchConverter::BatchConverter(const RunOptions& options, RunState* state)
    : options_(options),
      state_(state),
      generator_(OnCodeTable(options) ? nullptr : &DisplayGenerator(options)),
      converter_({.encoding = options.from,
                  .format = options.format,
                  .strict = options.strict,
                  .notes = !options.quiet,
                  .screen = state->screen,
                  .keep_text = options.format == Format::kCHeader}) {}

void BatchConverter::AddLineNotes(std::size_t first, BatchResult& result) {
  for (const LineConverter::LineNote& n : converter_.line_notes()) {
    if (result.notes != nullptr) {
      // The number of diagnostics so far goes with the note, since the note itself is not among
      // them and its place in their order would be lost.
      result.notes->Take(first + n.line, n.note, result.diagnostics.size());
      continue;
    }
    Diagnostic& d = result.diagnostics.emplace_back();
    d.kind = Diagnostic::Kind::kNote;
    d.line = first + n.line;
    d.note = n.note;
  }
}

void BatchConverter::AddCountedNotes(BatchResult& result) {
  // Without a sink, Convert sets the limit to the largest size_t, so no note is left to be
  // counted.
  if (result.notes == nullptr) return;
  for (const LineConverter::CountedNote& c : converter_.counted()) {
    result.notes->Count(c.line, c.note, c.count, c.column);
  }
}

// Reports the notes of the text last fed. `column_base` is the number of characters before that
// text in its line, so in "A = Б", where it is 4, a note at column 1 is reported at column 5.
// Counted notes get no such shift in AddCountedNotes; their base goes in through set_note_place.
void BatchConverter::AddNotes(std::size_t index, std::size_t column_base, BatchResult& result) {
  if (result.notes != nullptr) {
    for (Note note : converter_.notes()) {
      note.column += column_base;
      result.notes->Take(index, note, result.diagnostics.size());
    }
    return;
  }
  for (const Note& note : converter_.notes()) {
    Diagnostic& d = result.diagnostics.emplace_back();
    d.kind = Diagnostic::Kind::kNote;
    d.line = index;
    d.note = note;
    d.note.column += column_base;
  }
}

void BatchConverter::AddNulWarning(std::string_view text, std::size_t index,
                                   std::size_t column_base, BatchResult& result) {
  // Only the display code table gives a NUL a code, 00; a02 and a00 show
  // nothing for it (3F, with its note).
  if (options_.quiet || generator_ != nullptr ||
      (options_.format != Format::kCString && options_.format != Format::kCHeader)) {
    return;
  }
  // `column` runs on from NUL to NUL, each stretch adding its composed characters and one for the
  // NUL that ends it. With a base of 0, "аб", NUL, "в", NUL gives columns 3 and 5.
  std::size_t column = column_base;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find('\0', start)) != std::string_view::npos; start = at + 1) {
    column += ComposedCharacters(text.substr(start, at - start), options_.from) + 1;
    Diagnostic& d = result.diagnostics.emplace_back();
    d.kind = Diagnostic::Kind::kWarning;
    d.line = index;
    d.column = column;
    d.message = Render(Message{.id = MessageId::kNulInString}, options_.language);
  }
}

// Call this only after a Feed that returned false, since the converter's error is dereferenced
// unchecked. A full screen gets a message about what the whole screen needs; other errors, and a
// missing slot without an overflow on record, pass on as the converter gave them.
void BatchConverter::AddInputError(std::size_t index, std::size_t column_base,
                                   BatchResult& result) {
  result.failed = true;
  const std::optional<ScreenOverflow> overflow =
      state_->screen != nullptr ? state_->screen->overflow() : std::nullopt;
  if (converter_.error()->kind == InputErrorKind::kNoSlot && overflow) {
    // What the screen needs, and what would make it fit.
    const bool header = options_.format == Format::kCHeader;
    result.diagnostics.push_back(ErrorAt(
        index, column_base + converter_.error()->column,
        Render(ScreenOverflowMessage(*overflow, {options_.stand_ins, options_.capitals}, true,
                                     header, state_->screen_name, options_.option_flags),
               options_.language)));
    return;
  }
  Diagnostic& d = result.diagnostics.emplace_back();
  d.kind = Diagnostic::Kind::kInput;
  d.line = index;
  d.input = *converter_.error();
  d.input.column += column_base;
}

void BatchConverter::Convert(const Batch& batch, std::size_t offset, BatchResult& result) {
  result.Clear();
  // Past a sink's places in full, a note of the vector code is counted.
  converter_.CountNotesPast(result.notes != nullptr ? result.notes->in_full()
                                                    : static_cast<std::size_t>(-1));
  ConvertFrom(batch, offset, result);
  AddCountedNotes(result);
}

void BatchConverter::ConvertFrom(const Batch& batch, std::size_t offset, BatchResult& result) {
  // substr throws if `offset` is past the end. An offset equal to the size leaves nothing to do:
  // the loop over lines is not entered and `consumed` is 0.
  std::string_view bytes = std::string_view(batch.bytes).substr(offset);
  const bool whole_lines = options_.decode || options_.format == Format::kCHeader;
  if (batch.kind == Batch::Kind::kPiece && whole_lines) {
    // A TEXT in a mode that takes lines whole: one line, its LFs characters.
    const bool ok = options_.decode ? DecodeLine(bytes, 0, result) : HeaderLine(bytes, 0, result);
    result.lines = ok ? 1 : 0;
    result.failed = !ok;
    result.consumed = bytes.size();
    return;
  }
  if (batch.kind == Batch::Kind::kPiece) {
    std::string& out = result.out;
    // A later piece goes on with the line begun before it, so BeginLine is told so. The line is
    // ended, with its LF, only after the last piece or an error; otherwise the next piece's codes
    // could not follow on the same output line.
    converter_.BeginLine(out, !batch.first);
    converter_.set_note_place(0);
    if (state_->screen != nullptr) converter_.set_place(state_->lines_read + 1);
    const bool ok = converter_.Feed(bytes, out);
    AddNotes(0, 0, result);
    if (ok) AddNulWarning(bytes, 0, 0, result);
    if (!ok) {
      converter_.EndLine(out);
      out += '\n';
      AddInputError(0, 0, result);
    } else if (batch.last) {
      converter_.EndLine(out);
      out += '\n';
    }
    result.characters = converter_.characters();
    result.writer = converter_.writer();
    result.consumed = bytes.size();
    if (batch.last && state_->screen != nullptr) ++state_->lines_read;
    if (options_.format == Format::kCgram) result.out.clear();
    return;
  }
  const std::size_t size = bytes.size();
  // Without captions or widths to check, plain lines go many at a time.
  const bool plain_lines = !options_.decode && !options_.length && !options_.width &&
                           state_->screen == nullptr &&
                           (options_.format == Format::kList || options_.format == Format::kHex ||
                            options_.format == Format::kRaw);
  while (!bytes.empty()) {
    bool continued = false;
    if (plain_lines) {
      converter_.set_note_place(result.lines);
      // Takes as many lines as it can at once and may stop inside one whose first codes are
      // already in `out`. CodeLine then finishes that line without beginning it again, and the
      // limits are not tested in between, as a stop there would cut the line in two. Where it
      // stops between lines, CodeLine takes the next line whole, so the loop advances even if no
      // line was taken here.
      const LineConverter::PlainLines plain = converter_.ConvertPlainLines(bytes, result.out);
      AddLineNotes(result.lines, result);
      result.lines += plain.lines;
      bytes.remove_prefix(plain.bytes);
      if (bytes.empty()) break;
      continued = plain.in_line;
      if (!continued && (result.out.size() >= kBatchOutputLimit ||
                         result.diagnostics.size() >= kBatchDiagnosticsLimit)) {
        break;
      }
    }
    const std::string_view line = TakeLine(bytes);
    bool ok = true;
    if (options_.decode) {
      ok = DecodeLine(line, result.lines, result);
    } else if (options_.format == Format::kCHeader) {
      ok = HeaderLine(line, result.lines, result);
    } else {
      ok = CodeLine(line, result.lines, result, continued);
    }
    // A failed line is not counted in `lines`, but TakeLine has removed it, so its bytes are
    // counted in `consumed`.
    if (!ok) {
      result.failed = true;
      break;
    }
    ++result.lines;
    if (result.out.size() >= kBatchOutputLimit ||
        result.diagnostics.size() >= kBatchDiagnosticsLimit) {
      break;
    }
  }
  result.consumed = size - bytes.size();
  // Cleared only after the loop, so that the codes still count towards kBatchOutputLimit while
  // lines are converted.
  if (options_.format == Format::kCgram) result.out.clear();
}

bool BatchConverter::CodeLine(std::string_view line, std::size_t index, BatchResult& result,
                              bool continued) {
  std::string& out = result.out;
  if (!continued) converter_.BeginLine(out);
  converter_.set_note_place(index);
  if (state_->screen != nullptr) converter_.set_place(++state_->lines_read);
  const bool ok = converter_.Feed(line, out);
  AddNotes(index, 0, result);
  // Left out after an error, because the column count decodes the text and would stop short at
  // bytes that do not decode.
  if (ok) AddNulWarning(line, index, 0, result);
  // The line is ended before the error is looked at, so the codes written up to the error stand on
  // a line of their own.
  converter_.EndLine(out);
  out += '\n';
  if (!ok) {
    AddInputError(index, 0, result);
    return false;
  }
  const std::size_t n = converter_.characters();
  if (options_.length) {
    out += FormatLengthCaption(n);
    out += '\n';
  }
  // Too long a line is reported but does not stop the run. With a width of 16, a line of 20
  // characters gives column 17, the first character that does not fit, and count 20.
  if (options_.width && n > *options_.width) {
    Diagnostic& d = result.diagnostics.emplace_back();
    d.kind = Diagnostic::Kind::kWidth;
    d.line = index;
    d.column = *options_.width + 1;
    d.count = n;
  }
  return true;
}

bool BatchConverter::DecodeLine(std::string_view line, std::size_t index, BatchResult& result) {
  codes_.clear();
  // The error is kept until the text is written: the codes before a malformed one are still shown,
  // on their own line, and then the line fails.
  const auto error = ParseCodeLine(line, codes_);
  std::string& out = result.out;
  if (generator_ != nullptr) {
    // The user's glyphs in the slots after the reserved ones, in the order
    // of their files: as a sketch that defines them so shows them.
    SlotLetters slots{};
    if (options_.user_glyphs != nullptr) {
      const auto glyphs = options_.user_glyphs->glyphs();
      // With 2 reserved slots, the first glyph goes to slot 2 and the second to slot 3. Glyphs
      // that would fall past the last slot are left out, and slots without a glyph keep a zero
      // letter.
      for (std::size_t i = 0; i < glyphs.size() && options_.reserved_slots + i < slots.size();
           ++i) {
        slots[options_.reserved_slots + i] = glyphs[i].character;
      }
    }
    AppendDisplayText(*generator_, codes_, out, slots);
  } else {
    AppendDisplayText(codes_, out);
  }
  out += '\n';
  if (error) {
    result.diagnostics.push_back(ErrorAt(index, error->column, error->message));
    return false;
  }
  if (options_.length) {
    // Counts codes, not the characters or bytes of the decoded text.
    out += FormatLengthCaption(codes_.size());
    out += '\n';
  }
  return true;
}

bool BatchConverter::HeaderLine(std::string_view line, std::size_t index, BatchResult& result) {
  // Counted before blank lines and # lines are skipped, so the number that later messages give for
  // a declaration is its line in the input.
  const std::size_t line_number = ++state_->lines_read;
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') return true;
  // Turns a byte offset into a column counted from 1: a name after two blanks is at byte 2 and is
  // reported at column 3.
  const auto fail = [&](std::size_t byte, std::string message) {
    result.diagnostics.push_back(ErrorAt(
        index, CountCharacters(line.substr(0, byte), options_.from) + 1, std::move(message)));
    return false;
  };
  const Message where = NumberMessage(MessageId::kOnLine, line_number);
  if (const std::optional<std::string_view> screen = ScreenName(line)) {
    // A new screen, whose strings share the module's eight custom glyphs;
    // its name in Latin letters.
    if (!EndScreen(index, result)) return false;
    // The name is a view into `line` itself, so the difference of the pointers is its byte offset.
    const auto at = static_cast<std::size_t>(screen->data() - line.data());
    const std::string name = TransliteratedName(*screen);
    if (auto fault = IdentifierFaultMessage(name)) {
      return fail(at, Render(*fault, options_.language));
    }
    // The array's name is taken now, before the screen's strings, so none of them can claim it.
    // EndScreen therefore does not declare it again for a named screen.
    if (auto fault = state_->names->DeclareOwn(name + "_CGRAM", where)) {
      return fail(at, *fault);
    }
    // The old name must last until EndScreen has written the previous screen's array under it, and
    // NewScreen must follow too, as it discards the glyphs planned so far.
    state_->screen_name = name;
    state_->screen_named = true;
    state_->screen_strings = 0;
    state_->NewScreen();
    return true;
  }
  // The first '=' divides the line; later ones belong to the text.
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) {
    return fail(first, Render(Message{.id = MessageId::kExpectedDeclaration}, options_.language));
  }
  std::string_view typed = line.substr(first, eq - first);
  while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.remove_suffix(1);
  const std::string name = TransliteratedName(typed);
  if (auto fault = state_->names->Declare(name, where)) return fail(first, *fault);

  // One space after the '=' is dropped as layout. Further spaces, and a tab, are part of the text.
  std::size_t text_start = eq + 1;
  if (text_start < line.size() && line[text_start] == ' ') ++text_start;
  const std::string_view text = line.substr(text_start);
  const std::size_t column_base = CountCharacters(line.substr(0, text_start), options_.from);
  // The literal is built apart from `out`, because the comment written before it needs the text
  // and its length, known only after Feed. A line that fails also leaves no half declaration in
  // the header.
  literal_.clear();
  converter_.BeginLine(literal_);
  converter_.set_place(line_number, column_base);
  converter_.set_note_place(index, column_base);
  const bool ok = converter_.Feed(text, literal_);
  converter_.EndLine(literal_);
  AddNotes(index, column_base, result);
  if (!ok) {
    AddInputError(index, column_base, result);
    return false;
  }
  AddNulWarning(text, index, column_base, result);
  const std::size_t n = converter_.characters();
  if (options_.width && n > *options_.width) {
    Diagnostic& d = result.diagnostics.emplace_back();
    d.kind = Diagnostic::Kind::kWidth;
    d.text = true;
    d.line = index;
    // The width applies to the text alone, but the column is the line's: after 4 characters of
    // name and '=', a width of 16 gives column 21.
    d.column = column_base + *options_.width + 1;
    d.count = n;
  }
  std::string& out = result.out;
  // The text is there to quote because the constructor asks for keep_text under this format.
  AppendDeclarationComment(ToUtf8(converter_.text()), n, out);
  out += "\nstatic const char ";
  out += name;
  out += options_.progmem ? "[] PROGMEM = " : "[] = ";
  out += literal_;
  out += ";\n";
  ++state_->screen_strings;
  return true;
}

// Writes nothing, and succeeds, where there is no screen, where it may take no custom glyphs, or
// where the unnamed first screen has no strings, as when the input opens with a [NAME] line. A
// named screen gets its array even without strings. HeaderLine ends a screen only when the next
// one begins, so the last screen needs a call after the last line.
bool BatchConverter::EndScreen(std::size_t index, BatchResult& result) {
  RunState& state = *state_;
  if (state.screen == nullptr || !state.custom_glyphs() ||
      (!state.screen_named && state.screen_strings == 0)) {
    return true;
  }
  const std::string array = state.screen_name + "_CGRAM";
  // The implicit first screen takes its name when its array is written.
  if (!state.screen_named) {
    if (auto fault = state.names->DeclareOwn(array, Message{.id = MessageId::kForTheFirstScreen})) {
      result.diagnostics.push_back(ErrorAt(index, 1, *fault));
      return false;
    }
  }
  const SlotLetters letters = state.screen->slot_letters();
  // The slots that the module leaves to text, and no more: a loop over the
  // array must not overwrite the glyphs of its icons.
  const auto slots = static_cast<std::size_t>(state.screen->generator().custom_slots());
  const Cgram cgram = state.screen->cgram();
  std::string& out = result.out;
  out += "/* The custom glyphs of screen ";
  out += state.screen_name;
  out += ", for createChar(slot, ";
  out += array;
  // The array keeps rows for the reserved slots too, so that its index is the slot number. With 6
  // slots and 2 reserved, the comment offers slots 2 to 5 and leaves 0 to 1 to the firmware.
  if (const std::size_t reserved = state.slots.reserved; reserved > 0) {
    // The firmware's own slots are not the screen's to write.
    out += "[slot]) for slots " + std::to_string(reserved) + " to " +
           std::to_string(slots > 0 ? slots - 1 : 0) + " before its strings are printed; " +
           (reserved == 1 ? std::string("slot 0 is")
                          : "slots 0 to " + std::to_string(reserved - 1) + " are") +
           " the firmware's. */\n";
  } else {
    out += "[slot]) before its strings are printed. */\n";
  }
  out += "static const unsigned char ";
  out += array;
  out += '[';
  AppendNumber(slots, out);
  out += options_.progmem ? "][8] PROGMEM = {\n" : "][8] = {\n";
  // `slots` must not exceed the size of `cgram`, a precondition of span's first.
  out += CgramInitializer(std::span(cgram).first(slots), letters, true, state.slots);
  out += "};\n";
  return true;
}

}  // namespace tavrelcod
