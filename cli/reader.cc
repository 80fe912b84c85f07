#include "cli/reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/platform.h"
#include "conversion/basics/composition.h"

namespace tavrelcod::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

int OpenInput(const std::string& name, int standard_input) {
  return name == "-" ? standard_input : platform::OpenForReading(name);
}

Reader::Reader(int fd, Encoding encoding, std::size_t block_size, bool whole_lines)
    : fd_(fd),
      encoding_(encoding),
      block_size_(block_size),
      whole_lines_(whole_lines),
      interactive_(platform::IsTerminal(fd)) {}

Reader::Reader(std::string_view line, Encoding encoding, std::size_t block_size)
    : encoding_(encoding), block_size_(block_size), split_lines_(false), buffer_(line), eof_(true) {
  bom_checked_ = true;
}

void Reader::Fill(std::size_t size) {
  if (begin_ > 0) {
    buffer_.erase(0, begin_);
    begin_ = 0;
  }
  while (!eof_ && error_ == 0 && buffer_.size() < size) {
    const std::size_t old_size = buffer_.size();
    buffer_.resize(std::max(size, old_size + 4096));
    const long n = platform::Read(fd_, buffer_.data() + old_size, buffer_.size() - old_size);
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
    const std::size_t last_lf = split_lines_ ? window.rfind('\n') : std::string_view::npos;
    const bool done_reading = eof_ || error_ != 0;

    if (in_line_) {
      // A long line: its last piece, or the next one.
      if (const std::size_t lf = window.find('\n'); split_lines_ && lf != std::string_view::npos) {
        std::size_t size = lf;
        if (size > 0 && pending[size - 1] == '\r') --size;
        TakePiece(size, true, batch);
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
      if (pending.size() > kMaxWholeLine) return Status::kTooLong;
    }
    if (error_ != 0) return Status::kError;

    if (!whole_lines_ && (pending.size() >= block_size_ || (eof_ && in_line_))) {
      // Pieces of a line longer than a block.
      if (eof_ && pending.size() <= block_size_) {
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
    Fill(std::max(block_size_, pending.size() + std::min(pending.size(), kMaxUncut)));
  }
}

}  // namespace tavrelcod::cli
