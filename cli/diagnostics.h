// Diagnostics on standard error, in the form editors and build logs know:
//   tavrelcod-cli: SOURCE:LINE:COLUMN: warning: MESSAGE
// SOURCE is the file name, "-" for standard input or "arg N" for the Nth
// TEXT, and COLUMN counts characters (not bytes) from 1.
//
// Conversion on worker threads gathers Diagnostic records, which know their
// line and column only within their batch; they are written as text when
// the batch's turn comes, into a buffer, with no allocation per message.

#ifndef TAVRELCOD_CLI_DIAGNOSTICS_H_
#define TAVRELCOD_CLI_DIAGNOSTICS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/warnings.h"
#include "conversion/line_conversion.h"
#include "run/diagnostic.h"

namespace tavrelcod::cli {

inline constexpr std::string_view kProgramName = "tavrelcod-cli";

class Diagnostics {
 public:
  /// `display` names the module's generator in messages about it, and
  /// `slots` are the custom glyphs that its screens may use. With `fd` -1
  /// the text is kept (text()), for a worker thread that formats a batch's
  /// diagnostics for the writer.
  Diagnostics(int fd, bool quiet, std::size_t width = 0, std::string display = "cyrillic",
              std::size_t slots = kCustomSlots)
      : fd_(fd), quiet_(quiet), width_(width), display_(std::move(display)), slots_(slots) {}
  ~Diagnostics() { Flush(); }

  /// Writes `d` at line `line` of `source`, its column moved on by
  /// `column_base` characters.
  void Write(std::string_view source, std::size_t line, std::size_t column_base,
             const Diagnostic& d);
  /// The end of the run's notes of one kind: how many more times than
  /// were written it came, and the last place.
  void Summary(const NoteTally::Summary& summary);
  /// An error that belongs to no line: a file that cannot be opened, a
  /// failed write.
  void Error(std::string_view message);

  /// Text formatted elsewhere, as it is; `error` if it holds an error.
  void Append(std::string_view text, bool error);

  /// Writes out what the buffer holds.
  void Flush();

  /// The text formatted and not written yet.
  std::string& text() { return buffer_; }

  bool errors() const { return errors_; }

 private:
  void Begin(std::string_view source, std::size_t line, std::size_t column, bool error);

  int fd_;
  bool quiet_;
  std::size_t width_;
  std::string display_;
  std::size_t slots_;
  bool errors_ = false;
  std::string buffer_;
  std::vector<std::string> glyph_tails_;  // by character, the text after its place
};

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_DIAGNOSTICS_H_
