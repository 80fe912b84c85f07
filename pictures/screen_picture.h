// Pictures of what a module shows: its screens as an SVG document, at the
// module's own size, and as text for a terminal.
//
// A picture draws codes and glyphs and decides nothing: each cell's code
// comes with a note when the module shows something else there than was
// typed, and the CGRAM of each screen comes with the screen
// (pictures/screen_layout.h makes both from text through the
// display model). A code shows its generator's glyph, its CGRAM slot's
// glyph, nothing (a blank cell), or, where the picture varies between
// makers of the generator, a cell of dim dots.
//
// The SVG is plain SVG 1.1 that browsers and image viewers show: each cell
// 5x8 dots with the gaps of a real module, the glass in the colours of a
// backlight inside its dark frame, and the width and height in millimetres,
// so that it prints at the module's size. Screens stand one below the other.
// Cells with a note are outlined and carry the note as their <title>;
// characters past the right edge are drawn outside the glass, grey, in a
// dashed frame that says which columns the module does not show.

#ifndef TAVRELCOD_PICTURES_SCREEN_PICTURE_H_
#define TAVRELCOD_PICTURES_SCREEN_PICTURE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "../conversion/basics/display_code.h"
#include "../conversion/displays/character_generator.h"
#include "../conversion/displays/screen_plan.h"
#include "../conversion/messages.h"

namespace tavrelcod {

/// Columns and rows of characters.
struct ModuleSize {
  int columns = 16;
  int rows = 2;
  friend bool operator==(const ModuleSize&, const ModuleSize&) = default;
};

inline constexpr ModuleSize kDefaultModuleSize{16, 2};

/// The sizes on sale, smallest first: 8x1, 8x2, 16x1, 16x2, 16x4, 20x2,
/// 20x4, 24x2, 40x2, 40x4.
std::span<const ModuleSize> ModuleSizes();

/// "16x2" for 16 columns and 2 rows.
std::string ModuleSizeName(ModuleSize size);

/// The size that `text` names ("16x2", exactly as ModuleSizeName writes
/// it), or nothing for text that names no size on sale.
std::optional<ModuleSize> ParseModuleSize(std::string_view text);

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

/// The colours of a module with one kind of backlight.
struct Backlight {
  /// The name that selects it: "yellow-green", "blue-white", "white-black".
  std::string_view name;
  /// For people: "yellow-green backlight, dark dots".
  std::string_view title;
  Rgb glass;
  Rgb lit;
  Rgb unlit;
  Rgb frame;
  /// Outlines of cells that show something else than was typed.
  Rgb outline;
};

/// The backlights, the default (yellow-green: dark dots on a light glass,
/// which also prints well) first.
std::span<const Backlight> Backlights();
const Backlight& DefaultBacklight();
/// The backlight called `name`, or null.
const Backlight* FindBacklight(std::string_view name);

/// One cell of a line.
struct PictureCell {
  DisplayCode code;
  /// Empty when the cell shows what was typed; otherwise what was typed and
  /// what is shown ("'°' (U+00B0) gives B0, which the display shows as
  /// 'Ю'"), in UTF-8.
  std::string note;

  bool differs() const { return !note.empty(); }
};

/// The lines shown together, and the CGRAM they are shown with.
struct PictureScreen {
  /// At most a module's rows; a line may be longer than the module is wide.
  /// Its cells need go no further than a picture draws (KeptColumns).
  std::vector<std::vector<PictureCell>> lines;
  /// The characters of each line, where it has more than its cells; a line
  /// without an entry is as long as its cells.
  std::vector<std::size_t> lengths;
  Cgram cgram{};
  /// The number of the screen's first line in its input, from 1.
  std::size_t first_line = 1;
  /// What concerns the screen as a whole (too many custom glyphs), in
  /// UTF-8: listed under it and given as its title.
  std::vector<std::string> warnings;

  /// The characters of line `row`.
  std::size_t length(std::size_t row) const {
    return row < lengths.size() ? lengths[row] : lines[row].size();
  }
};

struct PictureOptions {
  ModuleSize size = kDefaultModuleSize;
  /// Null for the default backlight.
  const Backlight* colors = nullptr;
  /// What the picture writes of itself: its titles and headings (the cells'
  /// notes come with the screens).
  Language language = Language::kEnglish;
};

/// The measures of a picture, in its units of 0.05 mm (a dot of a real
/// module is 0.55 mm wide), which keep every coordinate whole.
struct PictureGeometry {
  int dot_width = 11;
  int dot_height = 13;
  int dot_pitch_x = 12;
  int dot_pitch_y = 14;
  int cell_pitch_x = 71;
  int cell_pitch_y = 119;
  int columns = 16;
  int rows = 2;

  int cell_width() const { return 4 * dot_pitch_x + dot_width; }
  int cell_height() const { return 7 * dot_pitch_y + dot_height; }
};

inline constexpr double kMillimetresPerUnit = 0.05;

/// The geometry of a module of `size`: two-line and one-line modules have
/// dots 0.55 x 0.65 mm on a pitch of 0.60 x 0.70 mm and cells 3.55 x 5.95 mm
/// apart; four-line ones square dots of 0.55 mm on 0.60 mm and cells 3.55 x
/// 5.35 mm apart, the figures of the common modules' data sheets.
PictureGeometry GeometryOf(ModuleSize size);

struct PicturePoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

/// The top left corner of the cell at `column` and `row` (from 0) of a
/// screen, relative to that of the screen's first cell; columns from
/// geometry.columns on lie to the right of the module's frame.
PicturePoint CellOrigin(const PictureGeometry& geometry, int column, int row);

/// The most characters of a line drawn past the right edge: as many as the
/// module has columns. The rest are counted in the frame's title.
int MaxColumnsPastEdge(ModuleSize size);

/// The cells of a line that a picture draws, and so the most that a layout
/// keeps: the module's columns and those past its edge.
inline std::size_t KeptColumns(ModuleSize size) {
  return static_cast<std::size_t>(size.columns + MaxColumnsPastEdge(size));
}

/// The SVG document of `screens` on a module of `generator` (UTF-8, with
/// its XML declaration).
std::string ScreenPictureSvg(const CharacterGenerator& generator,
                             std::span<const PictureScreen> screens,
                             const PictureOptions& options = {});

/// How a terminal picture is coloured: not at all, with the 256 colours
/// of xterm, or in 24-bit colour.
enum class TerminalColors : std::uint8_t { kNone, k256, kTrueColor };

/// `screens` as text for a terminal: each cell three braille characters
/// wide and two high (their sixth column of dots is the gap), inside a
/// frame of box-drawing characters, a line of marks under each row that
/// numbers the cells with a note, characters past the right edge outside
/// the frame, and under each screen its numbered notes and its warnings.
/// With colours the glass and the dots take the backlight's and the noted
/// cells its outline colour.
std::string ScreenPictureText(const CharacterGenerator& generator,
                              std::span<const PictureScreen> screens,
                              const PictureOptions& options = {},
                              TerminalColors colors = TerminalColors::kNone);

}  // namespace tavrelcod

#endif  // TAVRELCOD_PICTURES_SCREEN_PICTURE_H_
