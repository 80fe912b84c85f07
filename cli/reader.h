// Reading input as batches for conversion: runs of whole lines, or pieces of
// a line too long for one batch, each piece ending where composition cannot
// join across (SafeCut), so that the line converts as it would whole.

#ifndef TAVRELCOD_CLI_READER_H_
#define TAVRELCOD_CLI_READER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/platform.h"
#include "conversion/basics/encoding.h"
#include "run/batch.h"

namespace tavrelcod::cli {

/// The most bytes a piece may need to find a place to end: a longer run of
/// text without one (combining marks without end) is refused, so that
/// memory stays bounded whatever the input.
inline constexpr std::size_t kMaxUncut = std::size_t{1} << 20;

/// The most bytes of one line in the modes that take lines whole (c-header
/// and --decode).
inline constexpr std::size_t kMaxWholeLine = std::size_t{1} << 20;

/// The descriptor to read input `name` from: `standard_input` for "-",
/// otherwise the file opened; -1 with errno set when it cannot be opened.
int OpenInput(const std::string& name, int standard_input);

class Reader {
 public:
  enum class Status {
    kBatch,    ///< a batch is there
    kEnd,      ///< the input is done
    kError,    ///< a read failed: error() is its errno
    kTooLong,  ///< a line is longer than a mode that takes lines whole allows
    kUncut,    ///< kMaxUncut bytes of a line hold no place to end a piece
  };

  /// Reads from `fd`; `whole_lines` for the modes that take lines whole.
  Reader(int fd, Encoding encoding, std::size_t block_size, bool whole_lines);
  /// Reads the regular file `fd` from `offset` up to `end`, by ReadAt:
  /// the rest of an input begun elsewhere, so no byte-order mark is looked
  /// for.
  Reader(int fd, std::uint64_t offset, std::uint64_t end, Encoding encoding, std::size_t block_size,
         bool whole_lines);
  /// One line held in memory (a TEXT argument): its LFs are characters.
  Reader(std::string_view line, Encoding encoding, std::size_t block_size);

  /// Fills `batch` with the next batch. Lines read before a failed read
  /// come first.
  Status Next(Batch& batch);

  int error() const { return error_; }
  /// Reading by ReadAt: the offset of the first byte not handed out yet.
  std::uint64_t position() const { return offset_ - (buffer_.size() - begin_); }

 private:
  // Reads more, once, or until the buffer holds `size` bytes; sets eof_ or
  // error_.
  void Fill(std::size_t size);
  void TakePiece(std::size_t size, bool last, Batch& batch);
  void SkipByteOrderMark();

  int fd_ = -1;
  bool positional_ = false;  // reads at offset_, up to end_
  std::uint64_t offset_ = 0;
  std::uint64_t end_ = 0;
  Encoding encoding_;
  std::size_t block_size_;
  bool whole_lines_ = false;
  bool split_lines_ = true;
  bool interactive_ = false;
  std::string buffer_;
  std::size_t begin_ = 0;  // of what is not handed out yet
  bool eof_ = false;
  int error_ = 0;
  bool in_line_ = false;  // a long line's first pieces are handed out
  bool bom_checked_ = false;
  bool handed_out_ = false;
};

/// The lines of a batch of whole lines: its LFs, and a last line without
/// one.
std::size_t CountLines(std::string_view bytes);

/// What one range of a regular file holds: a range owns the lines that
/// start in it, so that ranges read on many threads at once give, one
/// after another, the lines that one Reader gives. A line break is a place
/// where nothing composes across, so ranges need no other seam.
struct RangeLines {
  /// The lines that start in the range: the batch's, and the long line.
  std::size_t lines = 0;
  /// Where the range's last line starts when it runs on past the range by
  /// more than a block: the batch stops before it, and a Reader takes it.
  std::optional<std::uint64_t> long_line;
  /// A read failed: its errno, the batch holding the lines read whole
  /// before it.
  int error = 0;
};

/// Reads, by ReadAt, the whole lines of `input` (a regular file's span of
/// `fd`) that start at `begin` or after and before `end` into `batch`
/// (kLines; the first range skips a byte-order mark): from the byte before
/// `begin`, which says whether a line starts there, to the LF that ends
/// the last of them, at most a block past `end`. A file that ends sooner
/// than its span (it shrank) ends there.
RangeLines ReadRange(int fd, platform::FileSpan input, std::uint64_t begin, std::uint64_t end,
                     Encoding encoding, std::size_t block_size, Batch& batch);

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_READER_H_
