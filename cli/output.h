// Buffered writing to a file descriptor, with every failure kept: a full
// disk or a closed pipe must end the run with an error, never pass silently.

#ifndef TAVRELCOD_CLI_OUTPUT_H_
#define TAVRELCOD_CLI_OUTPUT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrelcod::cli {

class Output {
 public:
  /// Large writes keep the cost of system calls out of the profile; a
  /// terminal gets every line as soon as it is done, as with stdio.
  static constexpr std::size_t kFlushThreshold = std::size_t{1} << 20;
  /// Text of this size and more is written straight from where it is.
  static constexpr std::size_t kDirectSize = std::size_t{64} << 10;

  explicit Output(int fd);

  /// The text to append to; call LineDone or Flush to get it written.
  std::string& buffer() { return buffer_; }

  /// Writes the buffer when it is large, or at once on a terminal.
  bool LineDone() {
    if (buffer_.size() >= kFlushThreshold || line_buffered_) return Flush();
    return ok();
  }

  /// Writes the whole buffer; false on a failed write (errno in error()).
  bool Flush();

  /// Appends `text`, or for a large one writes the buffer and then `text`
  /// without copying it.
  bool Write(std::string_view text);

  bool ok() const { return error_ == 0; }
  /// Whether every line is written as soon as it is done (a terminal).
  bool line_buffered() const { return line_buffered_; }
  int error() const { return error_; }

 private:
  bool WriteAll(std::string_view text);

  int fd_;
  bool line_buffered_;
  int error_ = 0;
  std::string buffer_;
};

/// Writes all of `text` to `fd`, ignoring failures: for diagnostics, whose
/// own failure has nowhere left to be reported.
void WriteAll(int fd, std::string_view text);

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_OUTPUT_H_
