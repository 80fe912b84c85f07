#include "cli/reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/platform.h"
#include "conversion/basics/composition.h"

namespace tavrelcod::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A range is read with this much after it, where most of its last lines
// end, so that one read takes it whole.
constexpr std::uint64_t kPastRange = 4096;

// Appends `size` bytes of `fd` at `offset` to `bytes`: fewer only at the
// file's end (`eof` set) or before a failed read (false, errno set).
bool ReadAllAt(int fd, std::uint64_t offset, std::size_t size, std::string& bytes, bool& eof) {
  const std::size_t old_size = bytes.size();
  bytes.resize(old_size + size);
  std::size_t got = 0;
  bool ok = true;
  while (got < size) {
    const long n = platform::ReadAt(fd, bytes.data() + old_size + got, size - got, offset + got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) {
      eof = true;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  const int error = errno;
  bytes.resize(old_size + got);
  errno = error;
  return ok;
}

}  // namespace

std::size_t CountLines(std::string_view bytes) {
  const auto lfs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  return lfs + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

// For "-" the descriptor stays the caller's, who must not close it as an opened file.
int OpenInput(const std::string& name, int standard_input) {
  return name == "-" ? standard_input : platform::OpenForReading(name);
}

Reader::Reader(int fd, Encoding encoding, std::size_t block_size, bool whole_lines)
    : fd_(fd),
      encoding_(encoding),
      block_size_(block_size),
      whole_lines_(whole_lines),
      interactive_(platform::IsTerminal(fd)) {}

Reader::Reader(int fd, std::uint64_t offset, std::uint64_t end, Encoding encoding,
               std::size_t block_size, bool whole_lines)
    : fd_(fd),
      positional_(true),
      offset_(offset),
      end_(end),
      encoding_(encoding),
      block_size_(block_size),
      whole_lines_(whole_lines),
      bom_checked_(true) {}

Reader::Reader(std::string_view line, Encoding encoding, std::size_t block_size)
    : encoding_(encoding), block_size_(block_size), split_lines_(false), buffer_(line), eof_(true) {
  // A byte-order mark inside a TEXT stays part of it.
  bom_checked_ = true;
}

void Reader::Fill(std::size_t size) {
  if (begin_ > 0) {
    buffer_.erase(0, begin_);
    begin_ = 0;
  }
  while (!eof_ && error_ == 0 && buffer_.size() < size) {
    const std::size_t old_size = buffer_.size();
    std::size_t want = std::max(size, old_size + 4096) - old_size;
    if (positional_) want = static_cast<std::size_t>(std::min<std::uint64_t>(want, end_ - offset_));
    buffer_.resize(old_size + want);
    const long n = want == 0     ? 0
                   : positional_ ? platform::ReadAt(fd_, buffer_.data() + old_size, want, offset_)
                                 : platform::Read(fd_, buffer_.data() + old_size, want);
    if (n > 0) offset_ += static_cast<std::uint64_t>(n);
    buffer_.resize(old_size + static_cast<std::size_t>(std::max(n, 0L)));
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
    } else if (n == 0) {
      eof_ = true;
    } else if (interactive_ && std::memchr(buffer_.data() + old_size, '\n',
                                           static_cast<std::size_t>(n)) != nullptr) {
      break;  // a terminal gets each line converted as it is typed
    }
  }
}

// Editors on Windows start UTF-8 files with a byte-order mark, which is no
// text: it is skipped once, at the start of the input.
void Reader::SkipByteOrderMark() {
  if (bom_checked_) return;
  if (encoding_ != Encoding::kUtf8) {
    bom_checked_ = true;
    return;
  }
  while (buffer_.size() - begin_ < kByteOrderMark.size() && !eof_ && error_ == 0) {
    Fill(kByteOrderMark.size());
  }
  bom_checked_ = true;
  if (std::string_view(buffer_).substr(begin_).starts_with(kByteOrderMark)) {
    begin_ += kByteOrderMark.size();
  }
}

void Reader::TakePiece(std::size_t size, bool last, Batch& batch) {
  batch.kind = Batch::Kind::kPiece;
  batch.first = !in_line_;
  batch.last = last;
  // A copy, since the buffer changes under a batch that is still being converted.
  batch.bytes.assign(buffer_, begin_, size);
  begin_ += size;
  handed_out_ = true;
  in_line_ = !last;
}

Reader::Status Reader::Next(Batch& batch) {
  SkipByteOrderMark();
  for (;;) {
    const std::string_view pending = std::string_view(buffer_).substr(begin_);
    const std::string_view window = pending.substr(0, block_size_);
    // With a block of 16 and 18 bytes pending whose last LF in the window is at 5, six bytes go
    // out and twelve wait.
    const std::size_t last_lf = split_lines_ ? window.rfind('\n') : std::string_view::npos;
    const bool done_reading = eof_ || error_ != 0;

    if (in_line_) {
      // A long line: its last piece, or the next one.
      if (const std::size_t lf = window.find('\n'); split_lines_ && lf != std::string_view::npos) {
        std::size_t size = lf;
        if (size > 0 && pending[size - 1] == '\r') --size;
        TakePiece(size, true, batch);
        // For "abc\r\n" lf is 4 and size 3: TakePiece moves by 3, this by the 2 of CR LF.
        begin_ += lf - size + 1;  // the line's end is no text
        return Status::kBatch;
      }
    } else if (last_lf != std::string_view::npos &&
               (done_reading || interactive_ || pending.size() >= block_size_)) {
      batch.kind = Batch::Kind::kLines;
      batch.bytes.assign(pending.substr(0, last_lf + 1));
      begin_ += last_lf + 1;
      return Status::kBatch;
    } else if (whole_lines_ && pending.size() > block_size_) {
      // A line longer than a block, in a mode that takes it whole.
      const std::size_t lf = pending.substr(0, kMaxWholeLine + 1).find('\n');
      if (lf != std::string_view::npos) {
        batch.kind = Batch::Kind::kLines;
        batch.bytes.assign(pending.substr(0, lf + 1));
        begin_ += lf + 1;
        return Status::kBatch;
      }
      // The search covered one byte more than the limit, so a line of exactly kMaxWholeLine bytes
      // before its LF still passes.
      if (pending.size() > kMaxWholeLine) return Status::kTooLong;
    }
    // Checked after the complete lines of the window, so those read before a failure are still
    // handed out.
    if (error_ != 0) return Status::kError;

    if (!whole_lines_ && (pending.size() >= block_size_ || (eof_ && in_line_))) {
      // Pieces of a line longer than a block.
      if (eof_ && pending.size() <= block_size_) {
        // May be empty, when the last cut fell at the end of the input: the open line still needs
        // a piece marked last.
        TakePiece(pending.size(), true, batch);
        return Status::kBatch;
      }
      std::size_t cut = SafeCut(window, encoding_);
      if (cut == 0) {
        // Without a place to end a piece in a window, the piece grows: to
        // the line's end, if that comes first.
        const std::string_view reach = pending.substr(0, kMaxUncut);
        const std::size_t lf = split_lines_ ? reach.find('\n') : std::string_view::npos;
        if (lf != std::string_view::npos) {
          std::size_t size = lf;
          if (size > 0 && pending[size - 1] == '\r') --size;
          TakePiece(size, true, batch);
          begin_ += lf - size + 1;
          return Status::kBatch;
        }
        cut = SafeCut(reach, encoding_);
      }
      if (cut > 0) {
        TakePiece(cut, false, batch);
        return Status::kBatch;
      }
      if (pending.size() >= kMaxUncut) return Status::kUncut;
      if (eof_) {
        TakePiece(pending.size(), true, batch);
        return Status::kBatch;
      }
    } else if (eof_) {
      // An empty TEXT is one empty line.
      if (pending.empty() && (split_lines_ || handed_out_)) return Status::kEnd;
      if (split_lines_) {
        // The input's last line, without its LF.
        batch.kind = Batch::Kind::kLines;
        batch.bytes.assign(pending);
        begin_ = buffer_.size();
      } else {
        TakePiece(pending.size(), true, batch);
      }
      return Status::kBatch;
    }
    // The target exceeds what is pending, or the loop would spin without reading.
    Fill(std::max(block_size_, pending.size() + std::min(pending.size(), kMaxUncut)));
  }
}

RangeLines ReadRange(int fd, platform::FileSpan input, std::uint64_t begin, std::uint64_t end,
                     Encoding encoding, std::size_t block_size, Batch& batch) {
  RangeLines range;
  batch.kind = Batch::Kind::kLines;
  batch.first = batch.last = true;
  std::string& bytes = batch.bytes;
  bytes.clear();
  const std::uint64_t from = begin > input.start ? begin - 1 : begin;
  const auto span = static_cast<std::size_t>(end - from);  // the byte before, and the range
  // The range's last line is taken whole up to a block past its end.
  const std::uint64_t reach = std::min(input.end, end + block_size);
  bool eof = false;
  int error = 0;
  if (!ReadAllAt(fd, from, static_cast<std::size_t>(std::min(reach, end + kPastRange) - from),
                 bytes, eof)) {
    error = errno;
  }
  std::size_t first = 0;  // where the range's first line starts in `bytes`
  if (from == begin) {
    if (encoding == Encoding::kUtf8 && std::string_view(bytes).starts_with(kByteOrderMark)) {
      first = kByteOrderMark.size();
    }
  } else {
    const std::size_t lf = std::string_view(bytes).substr(0, span).find('\n');
    first = lf == std::string_view::npos ? span : lf + 1;
  }
  std::size_t keep = first;  // where its lines end
  if (first >= span || first >= bytes.size()) {
    // No line starts in the range, or none was read.
    if (bytes.size() < span && first >= bytes.size()) range.error = error;
  } else {
    for (std::size_t search = std::max(first, span - 1);;) {
      if (const std::size_t lf = bytes.find('\n', search); lf != std::string::npos) {
        keep = lf + 1;
        break;
      }
      const std::uint64_t at = from + bytes.size();
      const std::size_t last_lf = bytes.rfind('\n');
      const std::size_t last_start =
          last_lf == std::string::npos || last_lf < first ? first : last_lf + 1;
      if (error != 0) {
        keep = last_start;
        range.error = error;
        break;
      }
      if (eof || at >= input.end) {
        keep = bytes.size();  // the input's last line, without its LF
        break;
      }
      if (at >= reach) {
        keep = last_start;
        range.long_line = from + last_start;
        break;
      }
      search = bytes.size();
      if (!ReadAllAt(fd, at,
                     static_cast<std::size_t>(std::min<std::uint64_t>(block_size, reach - at)),
                     bytes, eof)) {
        error = errno;
      }
    }
  }
  bytes.resize(std::max(keep, first));
  bytes.erase(0, first);
  range.lines = CountLines(bytes) + (range.long_line ? 1 : 0);
  return range;
}

}  // namespace tavrelcod::cli
