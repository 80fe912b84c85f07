// The code chart of a character generator: all 256 codes in a 16x16 table
// as the controller's data sheet prints them (the code's high digit picks
// the column, its low digit the row), each cell with its code and its glyph
// on a piece of glass, to hold a module beside and tell which generator it
// carries.
//
// The chart is an SVG document of about A4 size, with the custom glyphs
// that text may write for the generator on a second page. Codes 00..0F show the
// CGRAM slots and are labelled with theirs; a code whose picture varies
// between makers of the generator is drawn as dim dots; every cell's
// <title> names what it shows.

#ifndef TAVRELCOD_PICTURES_CODE_CHART_H_
#define TAVRELCOD_PICTURES_CODE_CHART_H_

#include <string>

#include "../conversion/basics/display_code.h"
#include "../conversion/displays/character_generator.h"
#include "screen_picture.h"

namespace tavrelcod {

/// The glyphs of a chart are drawn twice the size of a module's, on the
/// dots of a two-line module.
PictureGeometry ChartGeometry();

/// What a chart's cell says of `code`: "A0: 'Б' (U+0411)", "08: custom
/// glyph 0 of CGRAM", "80: varies between makers of the character
/// generator", "10: blank".
std::string ChartCellTitle(const CharacterGenerator& generator, DisplayCode code,
                           Language language = Language::kEnglish);

/// One cell's glass of the chart, alone: what `code` shows on `generator`
/// (its glyph, or the dim dots of a picture that varies between makers; a
/// CGRAM slot is drawn blank), in `colors`, titled as the chart's cell.
std::string CodeCellSvg(const CharacterGenerator& generator, DisplayCode code,
                        const Backlight* colors = nullptr, Language language = Language::kEnglish);

/// The chart of `generator` in the colours of `colors` (null: the default),
/// and under it every custom glyph that text may write for the generator
/// (on code-table rules only with `custom_glyphs`, as --custom-glyphs).
/// Its titles and captions are written in `language`.
std::string CodeChartSvg(const CharacterGenerator& generator, const Backlight* colors = nullptr,
                         Language language = Language::kEnglish, bool custom_glyphs = false);

}  // namespace tavrelcod

#endif  // TAVRELCOD_PICTURES_CODE_CHART_H_
