/*
 * Turns diagnostic records into finished text lines in one buffer, which goes out through WriteAll
 * once it reaches kFlushSize, after an Error, or on an explicit Flush. Begin writes the place and
 * the severity, and its caller adds the message and the line feed. Quiet drops notes, width
 * messages, warnings and summaries, while errors still get through and leave errors_ set for good.
 */
#include "cli/diagnostics.h"

#include "cli/output.h"
#include "conversion/basics/notation.h"
#include "conversion/messages.h"

namespace tavrelcod::cli {
namespace {

// The tool speaks English.
constexpr Language kLanguage = Language::kEnglish;
// Messages pile up to this much before they are written.
constexpr std::size_t kFlushSize = std::size_t{64} << 10;

}  // namespace

// Never flushes, so the prefix and the message that the caller appends next stay together in the
// buffer.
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
      // The signs of Windows-1251 that land on glyphs, or on codes whose
      // picture varies, come again and again: their message is rendered once.
      const char32_t c = d.note.character;
      // Maps two ranges onto one table: characters below 0x800 keep their value, and
      // U+2000..U+21FF follow from 0x800, so U+2014 gets 0x814. The subtraction is unsigned, so
      // characters from 0x800 to 0x1FFF wrap to huge values and fail the test; 0 means no entry.
      const std::size_t tail = c < 0x800 ? c : c - 0x2000u < 0x200u ? 0x800 + (c - 0x2000) : 0;
      const bool by_code = d.note.kind == NoteKind::kGlyph || d.note.kind == NoteKind::kVaries;
      if (by_code && tail != 0) {
        // Sized on first use, so a run without such notes pays nothing for the 0xA00 strings.
        if (glyph_tails_.empty()) glyph_tails_.resize(0xA00);
        // The key is the character alone, so the first text rendered serves its later notes of
        // either kind. The place must stay out of it.
        std::string& text = glyph_tails_[tail];
        if (text.empty()) {
          AppendMessage(NoteMessage(d.note, display_), kLanguage, text);
          text += '\n';
        }
        buffer_ += text;
        break;
      }
      AppendMessage(NoteMessage(d.note, display_), kLanguage, buffer_);
      buffer_ += '\n';
      break;
    }
    case Diagnostic::Kind::kInput:
      Begin(source, line, column_base + d.input.column, true);
      AppendMessage(InputErrorMessage(d.input, display_, slots_), kLanguage, buffer_);
      buffer_ += '\n';
      break;
    case Diagnostic::Kind::kWidth:
      if (quiet_) return;
      Begin(source, line, column_base + d.column, false);
      AppendMessage(WidthMessage(d.count, width_, d.text), kLanguage, buffer_);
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

void Diagnostics::Summary(const NoteTally::Summary& summary) {
  if (quiet_) return;
  buffer_ += kProgramName;
  buffer_ += ": warning: ";
  AppendMessage(NoteMessage(summary.note, display_), kLanguage, buffer_);
  buffer_ += ": ";
  Message more;
  more.id = MessageId::kMoreTimes;
  more.number = summary.more;
  more.text = summary.last;
  AppendMessage(more, kLanguage, buffer_);
  buffer_ += '\n';
  if (buffer_.size() >= kFlushSize) Flush();
}

void Diagnostics::Error(std::string_view message) {
  errors_ = true;
  buffer_ += kProgramName;
  buffer_ += ": error: ";
  buffer_ += message;
  buffer_ += '\n';
  // Written at once, whatever the buffer's size, along with the messages that came before it.
  Flush();
}

void Diagnostics::Append(std::string_view text, bool error) {
  // The flag comes from the caller because the text is not searched for errors.
  if (error) errors_ = true;
  buffer_ += text;
  if (buffer_.size() >= kFlushSize) Flush();
}

void Diagnostics::Flush() {
  // Without a descriptor the text must stay, since text() is how its owner collects it.
  if (buffer_.empty() || fd_ < 0) return;
  WriteAll(fd_, buffer_);
  buffer_.clear();
}

}  // namespace tavrelcod::cli
