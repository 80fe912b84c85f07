#include "cli/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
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
    return converter_.ConvertLine(source, line_number, line);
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

  // Blocks of whole lines go to worker threads, a few at a time, each
  // converted into memory with its warnings; both are written in input
  // order, so that messages keep their order and their line numbers. From
  // a line with an error on, a block is converted again when its turn
  // comes, line by line, so that the error and what precedes it come out
  // as they would without threads. A line longer than a block sends the
  // rest of the input to ReadLines, which streams it.
  bool ReadBlocks(int fd) {
    // A ring of jobs whose buffers keep their capacity, so that memory stays
    // what a few blocks need.
    struct Job {
      std::string input;
      std::unique_ptr<BlockConverter> converter;
      std::promise<std::size_t> last_line;  // of the block, told to the next one
      std::promise<BlockResult> promise;
      std::future<BlockResult> result;
    };
    const std::size_t workers =
        std::min<std::size_t>(kMaxWorkers, std::thread::hardware_concurrency());
    // One job more than threads, so that a block is being read while all
    // threads convert. Declared before the pool: the pool's end waits for
    // its tasks, which use the jobs.
    std::vector<Job> ring(workers + 1);
    for (Job& job : ring) job.converter = std::make_unique<BlockConverter>(options_, source_);
    WorkerPool pool(workers);
    std::size_t oldest = 0;
    std::size_t in_flight = 0;
    std::size_t line_number = 0;
    // The last line before the next block to be handed out, which that
    // block needs for the numbers in its warnings. Each worker counts its
    // own block's lines and passes the sum on, so that the counting costs
    // the reading thread nothing.
    std::shared_future<std::size_t> lines_before;
    {
      std::promise<std::size_t> none;
      none.set_value(0);
      lines_before = none.get_future().share();
    }
    const auto finish_oldest = [&]() {
      Job& job = ring[oldest];
      oldest = (oldest + 1) % ring.size();
      --in_flight;
      const BlockResult result = job.result.get();
      if (!result.careful) {
        if (!output_.Write(job.converter->out())) return false;
      } else if (!WriteBlock(std::string_view(job.input).substr(0, result.consumed), line_number,
                             *job.converter)) {
        return false;
      }
      line_number += result.lines;
      return ConvertLines(std::string_view(job.input).substr(result.consumed), line_number);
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
      job.last_line = std::promise<std::size_t>();
      // The wait for the block before never waits long: that block's task
      // was handed out first, and tells its sum as soon as it has counted.
      pool.Submit([&job, before = lines_before] {
        const auto lines =
            static_cast<std::size_t>(std::count(job.input.begin(), job.input.end(), '\n'));
        const std::size_t first_line = before.get() + 1;
        job.last_line.set_value(first_line - 1 + lines);
        job.promise.set_value(job.converter->Convert(job.input, first_line));
      });
      lines_before = job.last_line.get_future().share();
      ++in_flight;
    }
    return finish_all(true);
  }

  // Writes what a worker converted of a block with careful lines, `lines`
  // (after line `line_number`): its warnings, and its output the way the
  // line-by-line road would have, so that a failed write stops at the same
  // line with the same warnings before it. Output that the line-by-line
  // road would still hold in its buffer goes there; when that road would
  // have written it, it is written at once, and the warnings follow only
  // once it is known to be written. Should the write fail, the lines are
  // converted again one by one, and meet the failure where that road
  // meets it.
  bool WriteBlock(std::string_view lines, std::size_t line_number, BlockConverter& block) {
    std::string& pending = output_.buffer();
    const std::size_t held = pending.size();
    if (!output_.line_buffered() && held + block.out().size() < Output::kFlushThreshold) {
      diagnostics_.Pass(block.diagnostics());
      pending += block.out();
      return output_.ok();
    }
    if (output_.Write(block.out())) {
      diagnostics_.Pass(block.diagnostics());
      return true;
    }
    output_.PutOffError(held);
    ConvertLines(lines, line_number);
    return false;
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
          if (!converter_.FeedPieces(line, true) || !converter_.EndLine()) return false;
        } else if (!WholeLine(source_, ++line_number, line)) {
          return false;
        }
      }

      if (eof) {
        const std::string_view last(buffer.data() + begin, end - begin);
        if (in_line) return converter_.FeedPieces(last, true) && converter_.EndLine();
        if (!last.empty()) return WholeLine(source_, ++line_number, last);
        return true;
      }

      if (end - begin >= kPieceSize && !whole_lines()) {
        if (!in_line) {
          converter_.BeginLine(source_, ++line_number);
          in_line = true;
        }
        const auto fed = converter_.FeedPieces({buffer.data() + begin, end - begin}, false);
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
