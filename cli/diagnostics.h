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

  /// Diagnostics kept in memory, at most `limit` bytes of them, for a
  /// worker thread whose block is written later: Pass writes them then.
  struct Capture {
    std::size_t limit;
  };
  Diagnostics(Capture capture, bool quiet)
      : fd_(-1), quiet_(quiet), capturing_(true), limit_(capture.limit) {}

  /// The text captured so far, and whether some was left out for want of
  /// room (the caller then takes the line back and leaves it to be
  /// converted where diagnostics go straight out).
  const std::string& captured() const { return captured_; }
  bool overflowed() const { return overflowed_; }
  /// Takes back what was captured after the first `size` bytes.
  void Rewind(std::size_t size) {
    captured_.resize(size);
    overflowed_ = false;
  }
  /// Forgets everything captured, and any error, for the next block.
  void Reset() {
    Rewind(0);
    errors_ = false;
  }
  /// Writes the diagnostics that `capture` holds, in their order.
  void Pass(const Diagnostics& capture) {
    if (!capture.captured_.empty()) WriteText(capture.captured_);
  }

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
  void WriteText(const std::string& text);

  int fd_;
  bool quiet_;
  bool errors_ = false;
  bool capturing_ = false;
  bool overflowed_ = false;
  std::size_t limit_ = 0;
  std::string captured_;
};

/// How a message names a character: "'°' (U+00B0)", or "U+00A0" alone for
/// one that would not show between quotes (blanks, controls, marks).
std::string NameCharacter(char32_t c);

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_DIAGNOSTICS_H_
