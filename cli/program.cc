#include "cli/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "cli/block_converter.h"

#include "cli/diagnostics.h"
#include "cli/line_converter.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/worker_pool.h"

#ifndef TAVRELCOD_VERSION
#define TAVRELCOD_VERSION "unknown"
#endif

namespace tavrelcod::cli {
namespace {

// Input is read in blocks of this size; a line that does not fit is
// converted a piece at a time (or, for the modes that need whole lines,
// held whole).
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

// Blocks of whole lines that worker threads convert side by side. With a
// handful in flight, input and output stay within about 10 MiB however
// large the input (see kBlockOutputLimit).
constexpr std::size_t kParallelBlockSize = std::size_t{128} << 10;
constexpr std::size_t kMaxWorkers = 6;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Run {
 public:
  Run(const Options& options, const Streams& streams)
      : options_(options),
        input_fd_(streams.in),
        output_(streams.out),
        diagnostics_(streams.err, options.quiet),
        converter_(options, output_, diagnostics_) {}

  int Execute() {
    const bool header = options_.format == Format::kCHeader && !options_.decode;
    const std::string guard = HeaderGuard();
    if (header) converter_.BeginHeader(guard);
    bool ok = true;
    if (!options_.texts.empty()) {
      for (std::size_t i = 0; ok && i < options_.texts.size(); ++i) {
        const std::string source = "arg " + std::to_string(i + 1);
        ok = WholeLine(source, 1, options_.texts[i]);
      }
    } else {
      ok = ReadInput();
    }
    if (ok && header) ok = converter_.EndHeader(guard);
    output_.Flush();
    if (!output_.ok()) {
      diagnostics_.Error(std::string("write error: ") + std::strerror(output_.error()));
    }
    return diagnostics_.errors() ? 1 : 0;
  }

 private:
  bool whole_lines() const { return options_.decode || options_.format == Format::kCHeader; }

  // The guard of a c-header: the input file's name made an identifier, so
  // that headers made from different files can be included together.
  std::string HeaderGuard() const {
    std::string base = "LCD_STRINGS";
    if (options_.texts.empty() && options_.input != "-") {
      base = options_.input.substr(options_.input.find_last_of('/') + 1);
      base = base.substr(0, base.find('.'));
    }
    std::string guard;
    for (char c : base) {
      const auto u = static_cast<unsigned char>(c);
      guard += std::isalnum(u) && u < 0x80 ? static_cast<char>(std::toupper(u)) : '_';
    }
    if (guard.empty() || (guard[0] >= '0' && guard[0] <= '9')) guard.insert(0, "LCD_");
    return guard + "_H_";
  }

  bool WholeLine(std::string_view source, std::size_t line_number, std::string_view line) {
    if (options_.decode) return converter_.DecodeLine(source, line_number, line);
    if (options_.format == Format::kCHeader) {
      return converter_.HeaderLine(source, line_number, line);
    }
    converter_.BeginLine(source, line_number);
    return FeedPieces(line, true).has_value() && converter_.EndLine();
  }

  // Feeds `bytes`, the next part of the current line, in pieces: all of it
  // when `final`, otherwise all but a tail shorter than a piece, which the
  // next read continues. Returns the bytes fed, or nothing after an error.
  std::optional<std::size_t> FeedPieces(std::string_view bytes, bool final) {
    std::size_t fed = 0;
    while (bytes.size() - fed > (final ? kPieceSize : kPieceSize - 1)) {
      std::size_t cut = SafeCut(bytes.substr(fed, kPieceSize), options_.from);
      if (cut == 0) cut = kPieceSize;
      if (!converter_.Feed(bytes.substr(fed, cut))) return std::nullopt;
      fed += cut;
    }
    if (final) {
      if (!converter_.Feed(bytes.substr(fed))) return std::nullopt;
      fed = bytes.size();
    }
    return fed;
  }

  bool ReadInput() {
    const bool from_stdin = options_.input == "-";
    source_ = options_.input;
    int fd = 0;
    if (!from_stdin) {
      fd = ::open(options_.input.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        diagnostics_.Error(options_.input + ": " + std::strerror(errno));
        return false;
      }
    } else {
      fd = input_fd_;
    }
    const bool ok = Parallel(fd) ? ReadBlocks(fd) : ReadLines(fd, {}, 0);
    if (!from_stdin) ::close(fd);
    return ok;
  }

  // Threads pay off for the one-line formats on input that comes in bulk;
  // a terminal gets each line converted as it is typed.
  bool Parallel(int fd) const {
    return !whole_lines() && std::thread::hardware_concurrency() > 1 && isatty(fd) == 0;
  }

  // Editors on Windows start UTF-8 files with a byte-order mark, which is no
  // text: it is skipped once, at the start of the input, as soon as enough
  // bytes are there to tell.
  bool SkipByteOrderMark(std::string_view start) {
    if (bom_checked_ || options_.from != Encoding::kUtf8) return false;
    if (start.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(start)) return false;
    bom_checked_ = true;
    return start.starts_with(kByteOrderMark);
  }

  // Reads up to `size` more bytes into `input`; false on a read error.
  bool Fill(int fd, std::string& input, std::size_t size, bool& eof) {
    while (input.size() < size && !eof) {
      const std::size_t old_size = input.size();
      input.resize(size);
      const ssize_t n = ::read(fd, input.data() + old_size, size - old_size);
      input.resize(old_size + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
      if (n < 0) {
        if (errno == EINTR) continue;
        diagnostics_.Error(source_ + ": " + std::strerror(errno));
        return false;
      }
      eof = n == 0;
    }
    return true;
  }

  // Converts whole lines one by one, the last perhaps without its LF.
  bool ConvertLines(std::string_view block, std::size_t& line_number) {
    while (!block.empty()) {
      const std::size_t end = std::min(block.find('\n'), block.size());
      std::string_view line = block.substr(0, end);
      const bool terminated = end < block.size();
      block.remove_prefix(terminated ? end + 1 : end);
      if (terminated && !line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!WholeLine(source_, ++line_number, line)) return false;
    }
    return true;
  }

  // Blocks of whole lines go to worker threads, a few at a time, and their
  // output is written in input order. A block with a line that needs a
  // diagnostic (or an error) is converted again, line by line, when its turn
  // comes, so that messages keep their order and their line numbers. A line
  // longer than a block sends the rest of the input to ReadLines, which
  // streams it.
  bool ReadBlocks(int fd) {
    // A ring of jobs whose buffers keep their capacity, so that memory stays
    // what a few blocks need.
    struct Job {
      std::string input;
      std::string out;
      std::vector<DisplayCode> codes;
      std::promise<BlockResult> promise;
      std::future<BlockResult> result;
    };
    const std::size_t workers =
        std::min<std::size_t>(kMaxWorkers, std::thread::hardware_concurrency());
    // One job more than threads, so that a block is being read while all
    // threads convert. Declared before the pool: the pool's end waits for
    // its tasks, which use the jobs.
    std::vector<Job> ring(workers + 1);
    WorkerPool pool(workers);
    std::size_t oldest = 0;
    std::size_t in_flight = 0;
    std::size_t line_number = 0;
    const auto finish_oldest = [&]() {
      Job& job = ring[oldest];
      oldest = (oldest + 1) % ring.size();
      --in_flight;
      const BlockResult result = job.result.get();
      if (!result.converted) return ConvertLines(job.input, line_number);
      line_number += result.lines;
      return output_.Write(job.out) &&
             ConvertLines(std::string_view(job.input).substr(result.consumed), line_number);
    };
    // Waits for the jobs in flight; after a failure (ok false) their output
    // is dropped, since conversion stops where the input went wrong.
    const auto finish_all = [&](bool ok) {
      while (in_flight > 0) {
        if (ok) {
          ok = finish_oldest();
        } else {
          ring[oldest].result.wait();
          oldest = (oldest + 1) % ring.size();
          --in_flight;
        }
      }
      return ok;
    };

    std::string carry;  // the start of a line that the next block finishes
    bool eof = false;
    while (!eof) {
      if (in_flight == ring.size() && !finish_oldest()) return finish_all(false);
      Job& job = ring[(oldest + in_flight) % ring.size()];
      // Copied, not swapped, so that every buffer keeps its capacity and
      // no block costs a fresh allocation and its page faults.
      job.input.assign(carry);
      carry.clear();
      if (!Fill(fd, job.input, kParallelBlockSize, eof)) return finish_all(false);
      if (SkipByteOrderMark(job.input)) job.input.erase(0, kByteOrderMark.size());
      const std::size_t last_newline = job.input.rfind('\n');
      if (!eof) {
        if (last_newline == std::string::npos) {
          return finish_all(true) && ReadLines(fd, job.input, line_number);
        }
        carry.assign(job.input, last_newline + 1);
        job.input.resize(last_newline + 1);
      }
      if (job.input.empty()) break;
      job.promise = std::promise<BlockResult>();
      job.result = job.promise.get_future();
      pool.Submit([&job, this] {
        job.promise.set_value(ConvertBlock(job.input, options_, job.codes, job.out));
      });
      ++in_flight;
    }
    return finish_all(true);
  }

  // Reads and converts line by line, starting with `initial`, bytes read
  // already, and after `line_number` lines.
  bool ReadLines(int fd, std::string_view initial, std::size_t line_number) {
    std::vector<char> buffer(std::max(kBlockSize, initial.size() * 2));
    std::copy(initial.begin(), initial.end(), buffer.begin());
    std::size_t begin = 0;
    std::size_t end = initial.size();
    bool in_line = false;  // a long line's first pieces are converted already
    for (;;) {
      const ssize_t n = ::read(fd, buffer.data() + end, buffer.size() - end);
      if (n < 0) {
        if (errno == EINTR) continue;
        diagnostics_.Error(source_ + ": " + std::strerror(errno));
        return false;
      }
      end += static_cast<std::size_t>(n);
      const bool eof = n == 0;
      if (SkipByteOrderMark({buffer.data() + begin, end - begin})) begin += kByteOrderMark.size();

      while (const void* found = std::memchr(buffer.data() + begin, '\n', end - begin)) {
        const auto newline = static_cast<std::size_t>(static_cast<const char*>(found) -
                                                      buffer.data());
        std::string_view line(buffer.data() + begin, newline - begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        begin = newline + 1;
        if (in_line) {
          in_line = false;
          if (!FeedPieces(line, true) || !converter_.EndLine()) return false;
        } else if (!WholeLine(source_, ++line_number, line)) {
          return false;
        }
      }

      if (eof) {
        const std::string_view last(buffer.data() + begin, end - begin);
        if (in_line) return FeedPieces(last, true) && converter_.EndLine();
        if (!last.empty()) return WholeLine(source_, ++line_number, last);
        return true;
      }

      if (end - begin >= kPieceSize && !whole_lines()) {
        if (!in_line) {
          converter_.BeginLine(source_, ++line_number);
          in_line = true;
        }
        const auto fed = FeedPieces({buffer.data() + begin, end - begin}, false);
        if (!fed) return false;
        begin += *fed;
      }
      if (begin > 0) {
        std::memmove(buffer.data(), buffer.data() + begin, end - begin);
        end -= begin;
        begin = 0;
      }
      if (end == buffer.size()) buffer.resize(buffer.size() * 2);  // a whole line grows
    }
  }

  const Options& options_;
  int input_fd_;
  Output output_;
  Diagnostics diagnostics_;
  LineConverter converter_;
  std::string source_;
  bool bom_checked_ = false;
};

}  // namespace

int RunProgram(std::span<const std::string_view> args, const Streams& streams) {
  const ParseResult parsed = ParseArguments(args);
  if (const auto* usage = std::get_if<UsageError>(&parsed)) {
    WriteAll(streams.err, std::string(kProgramName) + ": " + usage->message + "\nTry '" +
                              std::string(kProgramName) + " --help' for more information.\n");
    return 2;
  }
  if (std::holds_alternative<HelpRequest>(parsed) ||
      std::holds_alternative<VersionRequest>(parsed)) {
    Output out(streams.out);
    out.buffer() = std::holds_alternative<HelpRequest>(parsed)
                       ? HelpText()
                       : std::string(kProgramName) + " (TAVRELcod) " TAVRELCOD_VERSION "\n";
    if (!out.Flush()) {
      Diagnostics(streams.err, false)
          .Error(std::string("write error: ") + std::strerror(out.error()));
      return 1;
    }
    return 0;
  }
  return Run(std::get<Options>(parsed), streams).Execute();
}

}  // namespace tavrelcod::cli
