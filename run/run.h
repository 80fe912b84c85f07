// A run: lines converted in order under one set of options, as one output.
// Run sets it up from its options (the generator, the screen of a display
// with custom glyphs, the names of a c-header) and writes what comes before
// the first line and after the last: a c-header's first lines, its last
// screen's glyph array and its end; -f cgram's block of glyphs. The tool
// streams a run through its reader and threads; the page converts text
// held whole, with ConvertLines.

#ifndef TAVRELCOD_RUN_RUN_H_
#define TAVRELCOD_RUN_RUN_H_

#include <string>
#include <string_view>
#include <vector>

#include "conversion/c_header.h"
#include "run/batch_converter.h"
#include "run/diagnostic.h"
#include "run/run_options.h"

namespace tavrelcod {

class Run {
 public:
  /// A run of `options`, which must outlive it; `guard` guards a c-header.
  explicit Run(const RunOptions& options, std::string guard = std::string(kDefaultHeaderGuard));
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  const RunOptions& options() const { return options_; }
  /// What the run's converters share: each converter of the run is made
  /// with it.
  RunState* state() { return &state_; }
  /// The run's own converter, on the thread that writes the output: for
  /// what a batch leaves for want of room, and for the run's end.
  BatchConverter& converter() { return converter_; }

  /// Whether the output is a c-header (--decode takes no format).
  bool header() const { return options_.format == Format::kCHeader && !options_.decode; }
  /// Whether lines are taken whole, never in pieces: c-header and --decode.
  bool whole_lines() const { return options_.decode || options_.format == Format::kCHeader; }
  /// Whether lines must be converted in order, on one thread: a header's
  /// names are checked against each other, and the custom glyphs of a
  /// screen are planned in order.
  bool in_order() const { return header() || state_.screen != nullptr; }

  /// What the output begins with: a c-header's first lines, or nothing.
  std::string Start() const;

  /// What the output ends with, once every line is converted without an
  /// error, into `result` (emptied first): a c-header's last screen's glyph
  /// array (on a display with custom glyphs) and its end; -f cgram's block
  /// of the screen's glyphs, empty where none are needed. False, with the
  /// error in `result`, where the header's last screen cannot be named.
  bool End(BatchResult& result);

 private:
  RunState* SetUpState();

  const RunOptions& options_;
  std::string guard_;
  RunState state_;
  BatchConverter converter_;
};

/// What a run made of lines held whole.
struct RunOutput {
  /// What the tool writes to standard output.
  std::string text;
  /// Every diagnostic, its line counted from 1 at the input's start.
  std::vector<Diagnostic> diagnostics;
  /// False where an error stopped the run.
  bool ok = true;
};

/// Converts the lines of `input` as one run of `options` (a header guarded
/// by `guard`): the output and the diagnostics of the tool on the same
/// lines, but that the tool would skip a byte-order mark at the start and
/// refuse a line of c-header input longer than it takes whole.
RunOutput ConvertLines(const RunOptions& options, std::string input,
                       std::string_view guard = kDefaultHeaderGuard);

}  // namespace tavrelcod

#endif  // TAVRELCOD_RUN_RUN_H_
