#include "cli/program.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/diagnostics.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/platform.h"
#include "cli/reader.h"
#include "cli/warnings.h"
#include "cli/worker_pool.h"
#include "conversion/basics/utf8.h"
#include "conversion/c_header.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/generator_file.h"
#include "conversion/displays/glyph_file.h"
#include "conversion/displays/rendition.h"
#include "conversion/formats.h"
#include "conversion/messages.h"
#include "conversion/string_conversion.h"
#include "run/batch_converter.h"
#include "run/run.h"

namespace tavrelcod::cli {
namespace {

// Input goes to the workers in batches of this size: large enough that a
// batch costs far more than handing it over, small enough that a handful
// in flight keep memory within a few MiB.
constexpr std::size_t kBlockSize = std::size_t{128} << 10;

// Batches in flight stay within this much input, so that memory stays
// within a few MiB however many threads convert: on many threads the
// batches are smaller.
constexpr std::size_t kInputInFlight = 9 * kBlockSize;

// Tests set a tiny block size, to send every line down the paths of long
// lines; the output is the same whatever it is. Nothing when unset.
std::size_t BlockSizeSet() {
  if (const char* value = std::getenv("TAVRELCOD_BLOCK_SIZE")) {
    const long n = std::strtol(value, nullptr, 10);
    if (n >= 16) return static_cast<std::size_t>(n);
  }
  return 0;
}

std::size_t BlockSize(std::size_t threads) {
  if (const std::size_t set = BlockSizeSet()) return set;
  const std::size_t jobs = threads > 1 ? threads + 1 : 1;
  return std::max(std::size_t{16} << 10,
                  std::min(kBlockSize, kInputInFlight / jobs) & ~std::size_t{4095});
}

// A run streamed from its input to its output: read in batches, converted
// on threads where its lines allow, written in input order.
class StreamedRun {
 public:
  StreamedRun(const Options& options, int in, int out, int err)
      : options_(options),
        input_fd_(in),
        output_(out),
        diagnostics_(err, options.quiet, options.width.value_or(0), options.display,
                     static_cast<std::size_t>(DisplayGenerator(options).custom_slots())),
        // The guard of a c-header: from the input file's name, so that
        // headers made from different files can be included together.
        run_(options, HeaderGuard(options.texts.empty() && options.input != "-"
                                      ? std::optional<std::string_view>(options.input)
                                      : std::nullopt)),
        block_size_(BlockSize(1)),
        tally_notes_(!options.quiet && !options.all_warnings) {}

  int Execute() {
    output_.buffer() += run_.Start();
    bool ok = true;
    if (!options_.texts.empty()) {
      for (std::size_t i = 0; ok && i < options_.texts.size(); ++i) {
        source_ = "arg " + std::to_string(i + 1);
        WarnIfFileName(options_.texts[i]);
        if (whole_lines() && options_.texts[i].size() > kMaxWholeLine) {
          line_ = 0;
          ok = Stop(Reader::Status::kTooLong, 0);
          break;
        }
        // In the modes that take lines whole, a TEXT is one piece.
        Reader reader(options_.texts[i], options_.from,
                      whole_lines() ? kMaxWholeLine : block_size_);
        line_ = 0;
        ok = Pump(reader);
      }
    } else {
      ok = ReadInput();
    }
    if (ok) ok = End();
    for (const NoteTally::Summary& summary : tally_.Summaries()) diagnostics_.Summary(summary);
    output_.Flush();
    if (!output_.ok()) {
      diagnostics_.Error(std::string("write error: ") + std::strerror(output_.error()));
    }
    diagnostics_.Flush();
    return diagnostics_.errors() ? 1 : 0;
  }

 private:
  // A piece of a job's diagnostics text: where it ends, and whether it is
  // a note whose place among its kind's decides whether it is written.
  struct TextPiece {
    std::size_t end;
    bool error;
    bool note;
    std::uint32_t kind;
    std::uint32_t rank;
  };

  struct Job {
    explicit Job(StreamedRun& run)
        : converter(std::make_unique<BatchConverter>(run.options_, run.run_.state())),
          text(-1, run.options_.quiet, run.options_.width.value_or(0), run.options_.display,
               static_cast<std::size_t>(DisplayGenerator(run.options_).custom_slots())) {
      if (run.tally_notes_) result.notes = &notes;
    }
    Batch batch;
    BatchResult result;
    BatchNotes notes;
    std::unique_ptr<BatchConverter> converter;
    std::future<void> done;
    // Whole lines: what the batch converted to, from `offset` to `consumed`.
    std::size_t first_line = 0;  // of the batch, from 1
    std::size_t offset = 0;
    std::size_t consumed = 0;
    std::size_t lines = 0;
    bool failed = false;
    std::string out;
    Diagnostics text;  // keeps its text
    std::vector<TextPiece> pieces;
    // A range of a regular file: what it held, the first line's number
    // (from the range before, once that has read its lines), and the
    // next range's.
    RangeLines range;
    std::future<std::size_t> first_line_known;
    std::promise<std::size_t> next_first_line;
  };

  // Converts the whole lines of `job` from `offset`, on whichever thread:
  // its output, and its diagnostics as text with their places in the
  // input, until the batch is done or its text is large (when the writer
  // takes what is there and calls again for the rest). A piece of a long
  // line is converted alone: its columns count on from pieces converted
  // elsewhere, and the writer formats its diagnostics.
  void ConvertJob(Job& job, std::size_t offset) const {
    if (job.batch.kind == Batch::Kind::kPiece && !whole_lines()) {
      job.converter->Convert(job.batch, 0, job.result);
      return;
    }
    job.out.clear();
    job.text.text().clear();
    job.pieces.clear();
    job.offset = job.consumed = offset;
    job.lines = 0;
    job.failed = false;
    const std::size_t size = job.batch.bytes.size();
    do {
      job.notes.set_line_base(job.lines);
      const std::size_t entries = job.notes.entries().size();
      // The output stays in the result's buffer, which keeps its size from
      // batch to batch; only a batch converted in several goes gathers it.
      if (job.consumed > job.offset) job.out += job.result.out;
      job.converter->Convert(job.batch, job.consumed, job.result);
      FormatDiagnostics(job, entries);
      job.lines += job.result.lines;
      job.consumed += job.result.consumed;
      if (job.result.failed) {
        job.failed = true;
        break;
      }
    } while (job.consumed < size &&
             job.out.size() + job.result.out.size() + job.text.text().size() < kBatchOutputLimit);
    if (!job.out.empty()) {
      job.out += job.result.out;
      job.result.out.clear();
    }
  }

  // The output of the whole lines of `job`.
  static const std::string& OutputOf(const Job& job) {
    return job.out.empty() ? job.result.out : job.out;
  }

  // The diagnostics of the job's last conversion and its notes from entry
  // `entries` on, in input order.
  void FormatDiagnostics(Job& job, std::size_t entries) const {
    const std::vector<BatchNotes::Entry>& notes = job.notes.entries();
    const std::size_t first = job.first_line + job.lines;
    const auto notes_before = [&](std::size_t before) {
      for (; entries < notes.size() && notes[entries].before <= before; ++entries) {
        const BatchNotes::Entry& e = notes[entries];
        Diagnostic d;
        d.note = e.note;
        job.text.Write(source_, job.first_line + e.line, 0, d);
        job.pieces.push_back({job.text.text().size(), false, true, e.kind, e.rank});
      }
    };
    const std::vector<Diagnostic>& diagnostics = job.result.diagnostics;
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
      if (job.result.notes != nullptr) notes_before(i);
      const Diagnostic& d = diagnostics[i];
      job.text.Write(source_, d.absolute ? d.line : first + d.line, 0, d);
      const bool error = d.kind == Diagnostic::Kind::kInput || d.kind == Diagnostic::Kind::kMessage;
      job.pieces.push_back({job.text.text().size(), error, false, 0, 0});
    }
    if (job.result.notes != nullptr) notes_before(diagnostics.size());
  }

  // The end of the output: a header's last screen, -f cgram's glyphs.
  bool End() {
    BatchResult end;
    const bool ok = run_.End(end);
    output_.Write(end.out);
    WriteDiagnostics(end, 0);
    return ok;
  }

  bool whole_lines() const { return run_.whole_lines(); }

  // A TEXT that names a file is still converted as text (scripts may rely
  // on it), but whoever meant the file hears of -i.
  void WarnIfFileName(const std::string& text) {
    if (options_.quiet || text.empty() || !platform::IsRegularFile(text)) return;
    Diagnostic d;
    d.kind = Diagnostic::Kind::kWarning;
    d.column = 1;
    d.message += '\'';
    d.message += text;
    d.message +=
        "' is the name of a file; the text is converted as it is (to convert the file, use -i ";
    d.message += text;
    d.message += ')';
    diagnostics_.Write(source_, 1, 0, d);
  }

  std::size_t Threads(int fd) const {
    if (run_.in_order()) return 1;
    if (options_.threads) return *options_.threads;
    // A terminal gets each line converted as it is typed.
    if (platform::IsTerminal(fd)) return 1;
    return std::min(platform::ProcessorCount(), kMostThreads);
  }

  bool ReadInput() {
    source_ = options_.input;
    const int fd = OpenInput(options_.input, input_fd_);
    if (fd < 0) {
      diagnostics_.Error(options_.input + ": " + std::strerror(errno));
      return false;
    }
    const std::size_t threads = Threads(fd);
    const std::optional<platform::FileSpan> file =
        threads > 1 ? platform::RegularFileSpan(fd) : std::nullopt;
    bool ok = true;
    // A file whose size says there is nothing left may hold text all the
    // same (those of /proc): one reader reads whatever there is.
    if (file && file->end > file->start) {
      ok = PumpRanges(fd, *file, threads);
    } else {
      Reader reader(fd, options_.from, BlockSize(threads), whole_lines());
      ok = Pump(reader, threads);
    }
    if (options_.input != "-") platform::Close(fd);
    return ok;
  }

  // Reads batches, converts them (on `threads` threads, a few in flight)
  // and writes each in input order, with its diagnostics.
  bool Pump(Reader& reader, std::size_t threads = 1) {
    // With threads, one job more than threads, so that a batch is read
    // while all threads convert; alone, each batch is written before the
    // next is read.
    std::vector<Job> ring;
    ring.reserve(threads > 1 ? threads + 1 : 1);
    while (ring.size() < ring.capacity()) ring.emplace_back(*this);
    std::size_t dispatched = line_;  // the lines in the batches handed out
    // Declared after the ring: the pool's end waits for its tasks, which
    // use the jobs.
    // The threads start with the second batch: a short input needs none.
    std::optional<WorkerPool> pool;
    std::size_t oldest = 0;
    std::size_t in_flight = 0;
    bool ok = true;
    const auto finish_oldest = [&] {
      Job& job = ring[oldest];
      oldest = (oldest + 1) % ring.size();
      --in_flight;
      job.done.wait();
      if (ok) ok = Write(job);
    };
    for (;;) {
      if (in_flight == ring.size()) finish_oldest();
      if (!ok) break;
      Job& job = ring[(oldest + in_flight) % ring.size()];
      const Reader::Status status = reader.Next(job.batch);
      if (status != Reader::Status::kBatch) {
        while (in_flight > 0) finish_oldest();
        if (ok) ok = Stop(status, reader.error());
        break;
      }
      job.first_line = dispatched + 1;
      if (job.batch.kind == Batch::Kind::kPiece) {
        dispatched += job.batch.last ? 1 : 0;
      } else {
        dispatched += CountLines(job.batch.bytes);
      }
      std::packaged_task<void()> task([this, &job] { ConvertJob(job, 0); });
      job.done = task.get_future();
      if (!pool && threads > 1 && in_flight > 0) pool.emplace(threads);
      if (pool) {
        pool->Submit(
            [task = std::make_shared<std::packaged_task<void()>>(std::move(task))] { (*task)(); });
      } else {
        task();
      }
      ++in_flight;
    }
    while (in_flight > 0) finish_oldest();
    return ok;
  }

  // A regular file read in ranges of a block, each by the thread that
  // converts it, a few in flight, written in input order. Each range
  // numbers its lines from the count of the lines before it, which the
  // range before passes on as soon as it has read its own: counting is
  // quick, so that the wait is short, and the ranges start in input order,
  // so that every wait ends.
  bool PumpRanges(int fd, platform::FileSpan file, std::size_t threads) {
    const std::size_t block_size = BlockSize(threads);
    std::vector<Job> ring;
    ring.reserve(threads + 1);
    while (ring.size() < ring.capacity()) ring.emplace_back(*this);
    std::promise<std::size_t> start;
    start.set_value(line_ + 1);
    std::future<std::size_t> next_first_line = start.get_future();
    // Declared after the ring: the pool's end waits for its tasks, which
    // use the jobs.
    std::optional<WorkerPool> pool;
    std::size_t oldest = 0;
    std::size_t in_flight = 0;
    bool ok = true;
    std::uint64_t next = file.start;  // where the next range begins
    const auto finish_oldest = [&] {
      Job& job = ring[oldest];
      oldest = (oldest + 1) % ring.size();
      --in_flight;
      job.done.wait();
      if (ok) ok = WriteRange(fd, file, block_size, job, next);
    };
    for (;;) {
      if (in_flight == ring.size()) finish_oldest();
      if (!ok || next >= file.end) break;
      Job& job = ring[(oldest + in_flight) % ring.size()];
      const std::uint64_t begin = next;
      next = std::min<std::uint64_t>(file.end, next + block_size);
      job.first_line_known = std::move(next_first_line);
      job.next_first_line = std::promise<std::size_t>();
      next_first_line = job.next_first_line.get_future();
      std::packaged_task<void()> task([this, &job, fd, file, begin, end = next, block_size] {
        try {
          job.range = ReadRange(fd, file, begin, end, options_.from, block_size, job.batch);
        } catch (const std::bad_alloc&) {
          job.batch.bytes.clear();
          job.range = RangeLines();
          job.range.error = ENOMEM;
        }
        job.first_line = job.first_line_known.get();
        job.next_first_line.set_value(job.first_line + job.range.lines);
        ConvertJob(job, 0);
      });
      job.done = task.get_future();
      if (!pool && in_flight > 0) pool.emplace(threads);
      if (pool) {
        pool->Submit(
            [task = std::make_shared<std::packaged_task<void()>>(std::move(task))] { (*task)(); });
      } else {
        task();
      }
      ++in_flight;
    }
    while (in_flight > 0) finish_oldest();
    // Where one reader would leave it, for whoever reads the descriptor
    // next (a script's standard input).
    if (ok) platform::Seek(fd, file.end);
    return ok;
  }

  // A range's lines, then its failed read or its long line. After a long
  // line that ends past `next`, the ranges in flight hold none of its
  // lines, and the next begins after it.
  bool WriteRange(int fd, platform::FileSpan file, std::size_t block_size, Job& job,
                  std::uint64_t& next) {
    if (!Write(job)) return false;
    if (job.range.error != 0) return Stop(Reader::Status::kError, job.range.error);
    if (!job.range.long_line) return true;
    // A line that runs on past its range by more than a block: read here
    // by one reader, in pieces where it has to be, and converted as the
    // reader gives it. Its first window, a block, holds no LF, so that the
    // reader gives this line and no other.
    if (!long_line_job_) long_line_job_.emplace(*this);
    Job& line = *long_line_job_;
    Reader reader(fd, *job.range.long_line, file.end, options_.from, block_size, whole_lines());
    for (;;) {
      const Reader::Status status = reader.Next(line.batch);
      if (status != Reader::Status::kBatch) return Stop(status, reader.error());
      line.first_line = line_ + 1;
      ConvertJob(line, 0);
      if (!Write(line)) return false;
      if (line.batch.kind == Batch::Kind::kLines || line.batch.last) {
        next = std::max(next, reader.position());
        return true;
      }
    }
  }

  // Where the input ended: at its end, or at a failure.
  bool Stop(Reader::Status status, int read_error) {
    if (status == Reader::Status::kEnd) return true;
    CloseLine();
    if (status == Reader::Status::kError) {
      diagnostics_.Error(source_ + ": " + std::strerror(read_error));
      return false;
    }
    Diagnostic d;
    d.kind = Diagnostic::Kind::kMessage;
    if (status == Reader::Status::kTooLong) {
      d.column = 1;
      d.message =
          "the line is longer than " + std::to_string(kMaxWholeLine) + " bytes, the most that " +
          (options_.decode ? std::string("--decode") : std::string("-f c-header")) + " takes";
    } else {
      d.column = line_characters_ + 1;
      d.message = "no place to cut the line in " + std::to_string(kMaxUncut) +
                  " bytes: a run of combining characters that long is not converted";
    }
    diagnostics_.Write(source_, line_ + 1, 0, d);
    return false;
  }

  // After a failure amid a long line, the line is closed, so that the
  // output keeps one line per input line.
  void CloseLine() {
    if (!in_line_) return;
    last_writer_.EndLine(output_.buffer());
    output_.buffer() += '\n';
    in_line_ = false;
  }

  // The batch's diagnostics and, of its notes, those among the first of
  // their kind in the run, in input order; then the batch's notes are
  // counted.
  void WriteDiagnostics(const BatchResult& result, std::size_t column_base,
                        BatchNotes* notes = nullptr) {
    const auto write_notes_before = [&](std::size_t& next, std::size_t before) {
      const auto& entries = notes->entries();
      for (; next < entries.size() && entries[next].before <= before; ++next) {
        const BatchNotes::Entry& e = entries[next];
        if (!tally_.InFull(*notes, e.kind, e.rank)) continue;
        Diagnostic d;
        d.note = e.note;
        diagnostics_.Write(source_, line_ + e.line + 1, column_base, d);
      }
    };
    std::size_t next = 0;
    for (std::size_t i = 0; i < result.diagnostics.size(); ++i) {
      if (notes != nullptr) write_notes_before(next, i);
      const Diagnostic& d = result.diagnostics[i];
      diagnostics_.Write(source_, d.absolute ? d.line : line_ + d.line + 1, column_base, d);
    }
    if (notes == nullptr) return;
    write_notes_before(next, result.diagnostics.size());
    tally_.Add(*notes, source_, line_ + 1, column_base);
    notes->Clear();
  }

  bool Write(Job& job) {
    BatchResult& result = job.result;
    if (job.batch.kind == Batch::Kind::kPiece && !whole_lines()) {
      if (!job.batch.first) output_.buffer() += CodeWriter::JoinPieces(last_writer_, result.out);
      output_.Write(result.out);
      WriteDiagnostics(result, line_characters_,
                       job.result.notes != nullptr ? &job.notes : nullptr);
      line_characters_ += result.characters;
      last_writer_ = result.writer;
      in_line_ = !job.batch.last && !result.failed;
      if (result.failed) return false;
      if (job.batch.last) {
        if (options_.length) {
          output_.buffer() += FormatLengthCaption(line_characters_);
          output_.buffer() += '\n';
        }
        if (options_.width && line_characters_ > *options_.width) {
          Diagnostic d;
          d.kind = Diagnostic::Kind::kWidth;
          d.column = *options_.width + 1;
          d.count = line_characters_;
          diagnostics_.Write(source_, line_ + 1, 0, d);
        }
        ++line_;
        line_characters_ = 0;
      }
      return Done();
    }
    // Whole lines: the job's text, and the rest of a batch whose output
    // grew large converted here.
    for (;;) {
      output_.Write(OutputOf(job));
      std::size_t begin = 0;
      const std::string& text = job.text.text();
      for (const TextPiece& piece : job.pieces) {
        if (!piece.note || tally_.InFull(job.notes, piece.kind, piece.rank)) {
          diagnostics_.Append(std::string_view(text).substr(begin, piece.end - begin), piece.error);
        }
        begin = piece.end;
      }
      if (job.result.notes != nullptr) {
        tally_.Add(job.notes, source_, job.first_line, 0);
        job.notes.Clear();
      }
      line_ += job.lines;
      if (job.failed || !Done()) return false;
      if (job.consumed >= job.batch.bytes.size()) return true;
      job.first_line += job.lines;
      ConvertJob(job, job.consumed);
    }
  }

  bool Done() {
    if (!output_.LineDone()) return false;
    if (output_.line_buffered()) diagnostics_.Flush();
    return true;
  }

  const Options& options_;
  int input_fd_;
  Output output_;
  Diagnostics diagnostics_;
  Run run_;
  std::size_t block_size_;
  std::string source_;
  std::size_t line_ = 0;             // lines written so far
  std::size_t line_characters_ = 0;  // of a long line, in the pieces written
  bool in_line_ = false;
  CodeWriter last_writer_{Format::kList};
  std::optional<Job> long_line_job_;  // converts the long lines of ranges
  // Notes counted by kind, written in full for the first few of each.
  bool tally_notes_;
  NoteTally tally_;
};

// The file at `path`, whole (up to a little past the longest that its
// parser reads); false, with the reason reported, when it cannot be read.
bool ReadWholeFile(const std::string& path, int err, std::string& text) {
  const int fd = platform::OpenForReading(path);
  bool read_ok = fd >= 0;
  if (read_ok) {
    char buffer[1 << 16];
    for (;;) {
      const long n = platform::Read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        read_ok = n == 0;
        break;
      }
      text.append(buffer, static_cast<std::size_t>(n));
      if (text.size() > kMaxGeneratorFileBytes) break;  // the parser says what is wrong
    }
    const int saved = errno;
    platform::Close(fd);
    errno = saved;
  }
  if (!read_ok) {
    Diagnostics(err, false).Error(path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

// The generator file of --display FILE (or --chart FILE), read whole before
// anything is converted; null, with every mistake reported, when it cannot
// be read or is wrong.
std::shared_ptr<const LoadedGenerator> LoadDisplay(const std::string& path, int err) {
  std::string text;
  if (!ReadWholeFile(path, err, text)) return nullptr;
  GeneratorFileResult read = ReadGeneratorFile(text, path);
  if (!read.errors.empty()) {
    std::string message;
    for (const std::string& error : read.errors) {
      message += std::string(kProgramName) + ": " + error + "\n";
    }
    WriteAll(err, message);
    return nullptr;
  }
  return std::move(read.generator);
}

// The glyphs of every --glyph-file, read whole in order before anything
// is converted; null, with every mistake reported, when one cannot be read
// or any is wrong.
std::shared_ptr<const UserGlyphs> LoadGlyphs(const std::vector<std::string>& paths, int err) {
  std::vector<std::string> texts(paths.size());
  std::vector<GlyphFileText> files;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!ReadWholeFile(paths[i], err, texts[i])) return nullptr;
    files.push_back({texts[i], paths[i]});
  }
  GlyphFilesResult read = ReadGlyphFiles(files);
  if (!read.errors.empty()) {
    std::string message;
    for (const std::string& error : read.errors) {
      message += std::string(kProgramName) + ": " + error + "\n";
    }
    WriteAll(err, message);
    return nullptr;
  }
  return std::move(read.glyphs);
}

// --glyphs-from-bytes: the input whole (the TEXTs one line each), its
// glyphs written as a glyph file; its mistakes at their place, as the
// input's diagnostics name it.
int ImportGlyphs(const Options& options, int in, int out, int err) {
  std::string text;
  // Where each TEXT begins, in lines of the whole.
  std::vector<std::size_t> first_lines;
  if (!options.texts.empty()) {
    std::size_t line = 1;
    for (const std::string& t : options.texts) {
      first_lines.push_back(line);
      text += t;
      text += '\n';
      line += static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n')) + 1;
    }
  } else if (options.input == "-") {
    char buffer[1 << 16];
    for (;;) {
      const long n = platform::Read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        Diagnostics(err, false).Error(std::string("-: ") + std::strerror(errno));
        return 1;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      if (text.size() > kMaxGeneratorFileBytes) break;  // the parser says what is wrong
    }
  } else if (!ReadWholeFile(options.input, err, text)) {
    return 1;
  }
  const ParsedGlyphBytes parsed = ParseGlyphBytes(text);
  if (!parsed.errors.empty()) {
    std::string message;
    for (const GeneratorFileError& e : parsed.errors) {
      std::string source = options.input.empty() ? "" : options.input;
      GeneratorFileError at = e;
      if (!first_lines.empty()) {
        const auto it = std::upper_bound(first_lines.begin(), first_lines.end(), e.line) - 1;
        source = "arg " + std::to_string(it - first_lines.begin() + 1);
        at.line = e.line - *it + 1;
      }
      message += std::string(kProgramName) + ": " + FormatGeneratorFileError(source, at) + "\n";
    }
    WriteAll(err, message);
    return 1;
  }
  Output file(out);
  file.buffer() = FormatGlyphFile(
      parsed.glyphs,
      "Made by tavrelcod-cli --glyphs-from-bytes. Each glyph stands for the character after its\n"
      "name: give it the one that text is to type it as (U+2665 for a heart, say).");
  if (!file.Flush()) {
    Diagnostics(err, false).Error(std::string("write error: ") + std::strerror(file.error()));
    return 1;
  }
  return 0;
}

int WriteText(const Streams& streams, const std::string& text) {
  Output out(streams.out);
  out.buffer() = text;
  if (!out.Flush()) {
    Diagnostics(streams.err, false)
        .Error(std::string("write error: ") + std::strerror(out.error()));
    return 1;
  }
  return 0;
}

}  // namespace

int RunProgram(std::span<const std::string_view> args, const Streams& streams) {
  const ParseResult parsed = ParseArguments(args);
  if (const auto* usage = std::get_if<UsageError>(&parsed)) {
    WriteAll(streams.err, std::string(kProgramName) + ": " + usage->message + "\nTry '" +
                              std::string(kProgramName) + " --help' for more information.\n");
    return 2;
  }
  if (std::holds_alternative<HelpRequest>(parsed)) return WriteText(streams, HelpText());
  if (std::holds_alternative<VersionRequest>(parsed)) return WriteText(streams, VersionText());
  Options options = std::get<Options>(parsed);
  // Windows gives a file named after a device to the device: writing it
  // reaches the device (or nowhere), reading it may wait for ever.
  for (const std::string* path :
       {&options.input, &options.output, &options.display_file, &options.picture.chart_file}) {
    const std::string device = platform::kDeviceNames && *path != "-"
                                   ? platform::ReservedDeviceName(*path)
                                   : std::string();
    if (device.empty()) continue;
    Diagnostics(streams.err, false)
        .Error(*path + ": " +
               Render(NameMessage(MessageId::kDeviceName, device), Language::kEnglish));
    return 1;
  }
  if (!options.display_file.empty()) {
    options.loaded_display = LoadDisplay(options.display_file, streams.err);
    if (!options.loaded_display) return 1;
    const CharacterGenerator& generator = options.loaded_display->generator();
    options.display = std::string(generator.name());
    const bool code_table = generator.rules() == GeneratorRules::kCodeTable;
    if (!code_table && options.custom_glyphs) {
      WriteAll(streams.err, std::string(kProgramName) +
                                ": --custom-glyphs goes with code-table rules; the modules of " +
                                options.display_file + " use custom glyphs always\nTry '" +
                                std::string(kProgramName) + " --help' for more information.\n");
      return 2;
    }
    const bool stand_ins_unused = options.stand_ins && !HasOptionalStandIns(generator);
    if (code_table && !options.custom_glyphs && (stand_ins_unused || options.capitals)) {
      WriteAll(streams.err, std::string(kProgramName) + ": " +
                                (options.capitals ? "--capitals" : "--stand-ins") +
                                " goes with a display whose modules need custom glyphs, not with " +
                                options.display_file + "'s code-table rules\nTry '" +
                                std::string(kProgramName) + " --help' for more information.\n");
      return 2;
    }
  }
  if (!options.glyph_files.empty()) {
    options.user_glyphs = LoadGlyphs(options.glyph_files, streams.err);
    if (!options.user_glyphs) return 1;
  }
  if (!options.picture.chart_file.empty()) {
    options.picture.chart_loaded = LoadDisplay(options.picture.chart_file, streams.err);
    if (!options.picture.chart_loaded) return 1;
    options.picture.chart = &options.picture.chart_loaded->generator();
  }
  // Pictures take all lines at once and draw them: a run of their own.
  const auto execute = [&](int out) {
    if (!options.print_display.empty()) {
      Output text(out);
      text.buffer() =
          FormatGeneratorFile(DescribeGenerator(*FindCharacterGenerator(options.print_display)));
      if (!text.Flush()) {
        Diagnostics(streams.err, false)
            .Error(std::string("write error: ") + std::strerror(text.error()));
        return 1;
      }
      return 0;
    }
    if (options.glyphs_from_bytes) return ImportGlyphs(options, streams.in, out, streams.err);
    if (options.picture.kind != PictureRequest::Kind::kNone) {
      return RunPicture(options, streams.in, out, streams.err);
    }
    return StreamedRun(options, streams.in, out, streams.err).Execute();
  };
  if (options.output.empty()) return execute(streams.out);

  platform::OutputFile file;
  std::string error;
  if (!file.Open(options.output, error)) {
    Diagnostics(streams.err, false).Error(error);
    return 1;
  }
  const int status = execute(file.fd());
  if (status != 0) return status;
  if (!file.Commit(error)) {
    Diagnostics(streams.err, false).Error(error);
    return 1;
  }
  return 0;
}

}  // namespace tavrelcod::cli
