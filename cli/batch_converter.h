// The conversion of one batch of input into its output text and its
// diagnostics, on whichever thread: the same code for every format, for one
// thread or many. Diagnostics count lines within the batch and columns
// within the piece; the writer makes them absolute when the batch's turn
// comes.

#ifndef TAVRELCOD_CLI_BATCH_CONVERTER_H_
#define TAVRELCOD_CLI_BATCH_CONVERTER_H_

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cli/diagnostics.h"
#include "cli/options.h"
#include "cli/reader.h"
#include "conversion/formats.h"
#include "conversion/line_conversion.h"

namespace tavrelcod::cli {

/// A batch stops after the line that takes its output or its diagnostics
/// past these, so that memory stays bounded whatever the lines (empty lines
/// under captions give forty times their size); the rest is converted
/// when the batch is written.
inline constexpr std::size_t kBatchOutputLimit = std::size_t{1} << 20;
inline constexpr std::size_t kBatchDiagnosticsLimit = 8192;

struct BatchResult {
  std::string out;
  std::vector<Diagnostic> diagnostics;
  std::size_t lines = 0;     ///< kLines: the whole lines converted
  std::size_t consumed = 0;  ///< kLines: their bytes, from the offset given
  bool failed = false;       ///< an error stopped the conversion
  std::size_t characters = 0;  ///< kPiece: characters of the piece
  CodeWriter writer{Format::kList};  ///< kPiece: the writer's memory at its end

  void Clear() {
    out.clear();
    diagnostics.clear();
    lines = consumed = characters = 0;
    failed = false;
  }
};

/// What -f c-header remembers from line to line: the names it declared and
/// where, and the lines it has read. One for a run, on one thread.
struct HeaderNames {
  std::map<std::string, std::size_t, std::less<>> lines;
  std::size_t lines_read = 0;
};

class BatchConverter {
 public:
  /// `names` is needed for c-header only.
  BatchConverter(const Options& options, HeaderNames* names);

  /// Converts `batch.bytes` from `offset` into `result`, emptied first.
  void Convert(const Batch& batch, std::size_t offset, BatchResult& result);

 private:
  bool CodeLine(std::string_view line, std::size_t index, BatchResult& result);
  bool HeaderLine(std::string_view line, std::size_t index, BatchResult& result);
  bool DecodeLine(std::string_view line, std::size_t index, BatchResult& result);
  void AddNotes(std::size_t index, std::size_t column_base, BatchResult& result);
  void AddInputError(std::size_t index, std::size_t column_base, BatchResult& result);

  const Options& options_;
  HeaderNames* names_;
  LineConverter converter_;
  std::string literal_;
  std::vector<DisplayCode> codes_;
};

/// The lines that start and end a c-header, with its include guard.
std::string HeaderStart(std::string_view guard, bool progmem);
std::string HeaderEnd(std::string_view guard);

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_BATCH_CONVERTER_H_
