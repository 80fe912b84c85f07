// Diagnostics on standard error, in the form editors and build logs know:
//   tavrelcod-cli: SOURCE:LINE:COLUMN: warning: MESSAGE
// SOURCE is the file name, "-" for standard input or "arg N" for the Nth
// TEXT, and COLUMN counts characters (not bytes) from 1.

#ifndef TAVRELCOD_CLI_DIAGNOSTICS_H_
#define TAVRELCOD_CLI_DIAGNOSTICS_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrelcod::cli {

inline constexpr std::string_view kProgramName = "tavrelcod-cli";

struct Place {
  std::string_view source;
  std::size_t line;
  std::size_t column;
};

class Diagnostics {
 public:
  Diagnostics(int fd, bool quiet) : fd_(fd), quiet_(quiet) {}

  void Warning(const Place& place, std::string_view message);
  /// Whether warnings are printed at all, so that callers can skip
  /// composing messages that --quiet would throw away.
  bool warns() const { return !quiet_; }
  void Error(const Place& place, std::string_view message);
  /// An error that belongs to no line: a file that cannot be opened, a
  /// failed write.
  void Error(std::string_view message);

  bool errors() const { return errors_; }

 private:
  void Write(const Place& place, std::string_view kind, std::string_view message);

  int fd_;
  bool quiet_;
  bool errors_ = false;
};

/// How a message names a character: "'°' (U+00B0)", or "U+00A0" alone for
/// one that would not show between quotes (blanks, controls, marks).
std::string NameCharacter(char32_t c);

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_DIAGNOSTICS_H_
