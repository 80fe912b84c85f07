#include "cli/output.h"

#include <cerrno>

#include "cli/platform.h"

namespace tavrelcod::cli {
namespace {

// Writes all of `text`; returns 0, or the errno of the write that failed. A
// write that takes nothing counts as failed, so that the loop cannot spin.
int WriteFully(int fd, std::string_view text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const long n = platform::Write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

Output::Output(int fd) : fd_(fd), line_buffered_(platform::IsTerminal(fd)) {
  buffer_.reserve(kFlushThreshold + (kFlushThreshold >> 1));
}

bool Output::Flush() {
  const bool ok = WriteAll(buffer_);
  buffer_.clear();
  return ok;
}

bool Output::Write(std::string_view text) {
  // A batch's text is large enough to go out as it is, without a copy.
  if (buffer_.size() + text.size() < kFlushThreshold && !line_buffered_ &&
      text.size() < kDirectSize) {
    buffer_ += text;
    return ok();
  }
  return Flush() && WriteAll(text);
}

bool Output::WriteAll(std::string_view text) {
  if (error_ != 0) return false;
  error_ = WriteFully(fd_, text);
  return error_ == 0;
}

void WriteAll(int fd, std::string_view text) { WriteFully(fd, text); }

}  // namespace tavrelcod::cli
