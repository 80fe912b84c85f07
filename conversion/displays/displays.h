// The display model: what HD44780-compatible modules show for each code,
// what a character becomes on each of them, and the custom glyphs that a
// screen needs.
//
//   CharacterGenerator, CyrillicGenerator, A02Generator, A00Generator,
//   FindCharacterGenerator      the three ROMs, cell by cell;
//   ReadGeneratorFile, FormatGeneratorFile
//                               generators described in text, a module's own;
//   Glyph, DrawGlyph            5x8 pictures, as CGRAM takes them;
//   ReadGlyphFiles, UserGlyphs  the user's own glyphs, typed as characters;
//   CustomGlyphs                our glyphs of the Cyrillic letters the ROMs lack;
//   RenderCharacter, Rendition  what one character becomes on a display;
//   ScreenPlanner, PlanScreen   the CGRAM slots of a screen;
//   DisplayText                 the way back, on any generator.

#ifndef TAVRELCOD_CONVERSION_DISPLAYS_DISPLAYS_H_
#define TAVRELCOD_CONVERSION_DISPLAYS_DISPLAYS_H_

#include "character_generator.h"
#include "custom_glyphs.h"
#include "display_text.h"
#include "generator_file.h"
#include "glyph.h"
#include "glyph_file.h"
#include "rendition.h"
#include "screen_plan.h"

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_DISPLAYS_H_
