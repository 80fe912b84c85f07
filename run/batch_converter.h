// The conversion of one batch of input into its output text and its
// diagnostics, on whichever thread: the same code for every format, for one
// thread or many. Diagnostics count lines within the batch and columns
// within the piece; the writer makes them absolute when the batch's turn
// comes.

#ifndef TAVRELCOD_RUN_BATCH_CONVERTER_H_
#define TAVRELCOD_RUN_BATCH_CONVERTER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/c_header.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/screen_plan.h"
#include "conversion/formats.h"
#include "conversion/line_conversion.h"
#include "run/batch.h"
#include "run/diagnostic.h"
#include "run/run_options.h"

namespace tavrelcod {

/// A conversion stops after the line that takes its output or its
/// diagnostics past these, so that memory stays bounded whatever the lines
/// (empty lines under captions give forty times their size); the caller
/// converts the rest of the batch from there.
inline constexpr std::size_t kBatchOutputLimit = std::size_t{1} << 20;
inline constexpr std::size_t kBatchDiagnosticsLimit = 1024;

struct BatchResult {
  std::string out;
  std::vector<Diagnostic> diagnostics;
  std::size_t lines = 0;             ///< kLines: the whole lines converted
  std::size_t consumed = 0;          ///< kLines: their bytes, from the offset given
  bool failed = false;               ///< an error stopped the conversion
  std::size_t characters = 0;        ///< kPiece: characters of the piece
  CodeWriter writer{Format::kList};  ///< kPiece: the writer's memory at its end
  /// Where the notes go, if not into `diagnostics`; kept by Clear.
  NoteSink* notes = nullptr;

  void Clear() {
    out.clear();
    diagnostics.clear();
    lines = consumed = characters = 0;
    failed = false;
  }
};

/// What conversion remembers from line to line where lines go in order on
/// one thread: the names that -f c-header declares, the screen of a display
/// with custom glyphs, and the lines read. Run (run/run.h) sets it up from
/// the run's options.
struct RunState {
  /// c-header: the header's names, its guard among them.
  std::optional<HeaderNames> names;
  std::size_t lines_read = 0;
  /// a02 and a00: the generator, and the screen being planned (null on the
  /// Cyrillic generator without custom glyphs, whose codes need none).
  const CharacterGenerator* generator = nullptr;
  DisplayOptions display;
  SlotOptions slots;
  std::optional<ScreenPlanner> planner;
  ScreenPlanner* screen = nullptr;
  /// c-header: the screen's name (its glyphs are NAME_CGRAM), whether a
  /// [NAME] line named it, and the strings it holds so far.
  std::string screen_name;
  bool screen_named = false;
  std::size_t screen_strings = 0;

  /// Whether the screen's characters may take custom glyphs: not under the
  /// display code table's rules, unless custom glyphs were asked for or the
  /// user gives glyphs.
  bool custom_glyphs() const {
    return generator != nullptr &&
           (generator->rules() == GeneratorRules::kCustomGlyphs || display.custom_glyphs ||
            (slots.user_glyphs != nullptr && !slots.user_glyphs->empty()));
  }

  void NewScreen() {
    if (generator == nullptr) return;
    planner.emplace(*generator, display, slots);
    screen = &*planner;
  }
};

class BatchConverter {
 public:
  /// `state` is shared by the converters of a run on one thread.
  BatchConverter(const RunOptions& options, RunState* state);

  /// Converts `batch.bytes` from `offset` into `result`, emptied first.
  void Convert(const Batch& batch, std::size_t offset, BatchResult& result);

  /// c-header: ends the screen that the lines so far belong to, its glyph
  /// array into `result` (on a02 and a00), or false with an error where it
  /// needs more glyphs than a module holds.
  bool EndScreen(std::size_t index, BatchResult& result);

 private:
  void ConvertFrom(const Batch& batch, std::size_t offset, BatchResult& result);
  // The notes of the lines that ConvertPlainLines wrote whole, the first
  // of them line `first`; the notes that the converter counted.
  void AddLineNotes(std::size_t first, BatchResult& result);
  void AddCountedNotes(BatchResult& result);
  // `continued`: the line is begun already, its first codes written.
  bool CodeLine(std::string_view line, std::size_t index, BatchResult& result,
                bool continued = false);
  bool HeaderLine(std::string_view line, std::size_t index, BatchResult& result);
  bool DecodeLine(std::string_view line, std::size_t index, BatchResult& result);
  void AddNotes(std::size_t index, std::size_t column_base, BatchResult& result);
  void AddInputError(std::size_t index, std::size_t column_base, BatchResult& result);
  // In a C string, a warning at each NUL of `text`, which C's string
  // functions take for its end.
  void AddNulWarning(std::string_view text, std::size_t index, std::size_t column_base,
                     BatchResult& result);

  const RunOptions& options_;
  RunState* state_;
  const CharacterGenerator* generator_;  // for --decode off the Cyrillic generator
  LineConverter converter_;
  std::string literal_;
  std::vector<DisplayCode> codes_;
};

}  // namespace tavrelcod

#endif  // TAVRELCOD_RUN_BATCH_CONVERTER_H_
