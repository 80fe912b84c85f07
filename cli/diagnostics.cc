#include "cli/diagnostics.h"

#include <charconv>

#include "cli/output.h"
#include "conversion/basics/character_name.h"
#include "conversion/basics/utf8.h"
#include "conversion/display_decode.h"

namespace tavrelcod::cli {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
// Messages pile up to this much before they are written.
constexpr std::size_t kFlushSize = std::size_t{64} << 10;

void AppendNumber(std::size_t n, std::string& out) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, n).ptr;
  out.append(text, end);
}

void AppendHex2(unsigned value, std::string& out) {
  out += kDigits[(value >> 4) & 15];
  out += kDigits[value & 15];
}

// What the display shows at a note's code: the generator's glyph, where the
// note comes from the model of the display, else the Cyrillic one's.
void AppendShown(const Note& note, std::string& out) {
  if (!note.shown.empty()) {
    out += ToUtf8(note.shown);
  } else {
    AppendUtf8(GlyphLetter(note.code).value_or(U'?'), out);
  }
}

}  // namespace

void Diagnostics::Begin(std::string_view source, std::size_t line, std::size_t column, bool error) {
  if (error) errors_ = true;
  buffer_ += kProgramName;
  buffer_ += ": ";
  buffer_ += source;
  buffer_ += ':';
  AppendNumber(line, buffer_);
  buffer_ += ':';
  AppendNumber(column, buffer_);
  buffer_ += error ? ": error: " : ": warning: ";
}

void Diagnostics::Write(std::string_view source, std::size_t line, std::size_t column_base,
                        const Diagnostic& d) {
  switch (d.kind) {
    case Diagnostic::Kind::kNote: {
      if (quiet_) return;
      Begin(source, line, column_base + d.note.column, false);
      // The signs of Windows-1251 that land on glyphs come again and again:
      // their message is written once.
      const char32_t c = d.note.character;
      const std::size_t tail = c < 0x800 ? c : c - 0x2000u < 0x200u ? 0x800 + (c - 0x2000) : 0;
      if (d.note.kind == NoteKind::kGlyph && tail != 0) {
        if (glyph_tails_.empty()) glyph_tails_.resize(0xA00);
        std::string& text = glyph_tails_[tail];
        if (text.empty()) {
          AppendCharacterName(c, text);
          text += " gives ";
          AppendHex2(d.note.code.value(), text);
          text += ", which the display shows as '";
          AppendShown(d.note, text);
          text += "'\n";
        }
        buffer_ += text;
        break;
      }
      AppendCharacterName(d.note.character, buffer_);
      if (d.note.kind == NoteKind::kMissing) {
        buffer_ += " is not in Windows-1251; 3F ('?') stands for it\n";
      } else if (d.note.kind == NoteKind::kNoGlyph) {
        buffer_ += " has no glyph on ";
        buffer_ += display_;
        buffer_ += "; 3F ('?') stands for it\n";
      } else if (d.note.kind == NoteKind::kStandIn) {
        buffer_ += " is shown as '";
        for (char32_t shown : d.note.shown) AppendUtf8(shown, buffer_);
        buffer_ += "', a stand-in\n";
      } else {
        buffer_ += " gives ";
        AppendHex2(d.note.code.value(), buffer_);
        buffer_ += ", which the display shows as '";
        AppendShown(d.note, buffer_);
        buffer_ += "'\n";
      }
      break;
    }
    case Diagnostic::Kind::kInput: {
      Begin(source, line, column_base + d.input.column, true);
      switch (d.input.kind) {
        case InputErrorKind::kInvalidUtf8:
          buffer_ += "invalid UTF-8 (byte 0x";
          AppendHex2(d.input.byte, buffer_);
          buffer_ += ")\n";
          break;
        case InputErrorKind::kUndefinedByte:
          buffer_ += "byte 0x";
          AppendHex2(d.input.byte, buffer_);
          buffer_ += " is undefined in Windows-1251\n";
          break;
        case InputErrorKind::kMissing:
          AppendCharacterName(d.input.character, buffer_);
          buffer_ += " is not in Windows-1251\n";
          break;
        case InputErrorKind::kNoGlyph:
          AppendCharacterName(d.input.character, buffer_);
          buffer_ += " has no glyph on ";
          buffer_ += display_;
          buffer_ += '\n';
          break;
        case InputErrorKind::kNoSlot:
          AppendCharacterName(d.input.character, buffer_);
          buffer_ += " needs a custom glyph, and the screen's ";
          buffer_ += SlotsInWords(slots_);
          buffer_ += " are taken\n";
          break;
      }
      break;
    }
    case Diagnostic::Kind::kWidth:
      if (quiet_) return;
      Begin(source, line, column_base + d.column, false);
      buffer_ += d.text ? "the text is " : "the line is ";
      AppendNumber(d.count, buffer_);
      buffer_ += " characters long, wider than ";
      AppendNumber(width_, buffer_);
      buffer_ += '\n';
      break;
    case Diagnostic::Kind::kWarning:
      if (quiet_) return;
      [[fallthrough]];
    case Diagnostic::Kind::kMessage:
      Begin(source, line, column_base + d.column, d.kind == Diagnostic::Kind::kMessage);
      buffer_ += d.message;
      buffer_ += '\n';
      break;
  }
  if (buffer_.size() >= kFlushSize) Flush();
}

void Diagnostics::Error(std::string_view message) {
  errors_ = true;
  buffer_ += kProgramName;
  buffer_ += ": error: ";
  buffer_ += message;
  buffer_ += '\n';
  Flush();
}

void Diagnostics::Flush() {
  if (buffer_.empty()) return;
  WriteAll(fd_, buffer_);
  buffer_.clear();
}

}  // namespace tavrelcod::cli
