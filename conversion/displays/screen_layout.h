// Lines of text laid out on the screens of a module, for its pictures: each
// run of as many lines as the module has rows is one screen, planned with
// CGRAM of its own, and each cell gets its code and, where the module shows
// something else than was typed, a note that says what.
//
// What a character becomes is the display model's (RenderCharacter and
// ScreenPlanner); what is said about it follows the rendition's kind:
// built-in glyphs, exact look-alikes and our custom glyphs show what was
// typed and say nothing; stand-ins, capitals, code-page bytes that show
// something else, and characters that nothing shows are noted.

#ifndef TAVRELCOD_CONVERSION_DISPLAYS_SCREEN_LAYOUT_H_
#define TAVRELCOD_CONVERSION_DISPLAYS_SCREEN_LAYOUT_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/displays/character_generator.h"
#include "conversion/displays/rendition.h"
#include "conversion/displays/screen_picture.h"
#include "conversion/displays/screen_plan.h"
#include "conversion/encoding.h"
#include "conversion/line_conversion.h"

namespace tavrelcod {

/// A line's characters, as conversion reads them.
struct DecodedLine {
  std::u32string text;
  /// Where the line stops being valid, as the line pipeline reports it;
  /// `text` holds the characters before.
  std::optional<InputError> error;
};

/// The characters of `line`: UTF-8 composed canonically, or Windows-1251
/// bytes taken as they are.
DecodedLine DecodeLine(std::string_view line, Encoding encoding = Encoding::kUtf8);

/// A cell whose rendition draws a warning, and where it stands (from 1).
struct LayoutWarning {
  std::size_t line = 0;
  std::size_t column = 0;
  char32_t character = 0;
  /// Nothing on the display shows the character: 3F stands for it.
  bool missing = false;
  std::string text;
};

struct ScreenLayout {
  std::vector<PictureScreen> screens;
  /// The notes of the cells whose renditions warn, or that found no free
  /// CGRAM slot, in the order of the text.
  std::vector<LayoutWarning> warnings;
  /// The screens that need more custom glyphs than CGRAM holds; their
  /// places count lines from the first of `lines`.
  std::vector<ScreenOverflow> overflows;
};

/// Lays `lines` out on screens of `size.rows` lines each.
ScreenLayout LayOutScreens(const CharacterGenerator& generator, DisplayOptions options,
                           ModuleSize size, std::span<const std::u32string> lines);

/// What a cell says when the display shows something else there than
/// `typed`: "'Г' (U+0413) is shown as its stand-in 'Γ' (92)"; empty when it
/// shows what was typed.
std::string PlacementNote(char32_t typed, const PlacedCharacter& placed,
                          const CharacterGenerator& generator);

/// What a picture says of a screen that needs more custom glyphs than
/// CGRAM holds.
std::string OverflowText(const ScreenOverflow& overflow);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_SCREEN_LAYOUT_H_
