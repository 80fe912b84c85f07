// Custom glyphs: our own 5x8 pictures of the Russian letters that A00 or A02
// cannot show with a glyph of their own, for the controller's CGRAM.
//
// They are drawn in the manner of the ROM glyphs beside them: capitals seven
// rows high, small letters five rows high on the ROM's baseline (б and ф
// reach higher), and row 7 left to the cursor except for the descenders of
// Д, Ц, Щ, д, ф, ц and щ, as the Cyrillic generator draws them. The breve of
// Й and й and the dots of Ё and ё sit in rows 0 and 1, over a body five rows
// high.

#ifndef TAVRELCOD_CONVERSION_DISPLAYS_CUSTOM_GLYPHS_H_
#define TAVRELCOD_CONVERSION_DISPLAYS_CUSTOM_GLYPHS_H_

#include <span>
#include <string_view>

#include "glyph.h"

namespace tavrelcod {

/// One letter's custom glyph.
struct CustomGlyph {
  char32_t letter;
  /// The letter as text (one code point), for messages and previews.
  std::u32string_view text;
  Glyph glyph;
};

/// Every custom glyph, in the order of the display code table (capitals in
/// alphabet order with Ё after Е, then the small letters).
std::span<const CustomGlyph> CustomGlyphs();

/// The custom glyph of `letter`, or null when we have drawn none for it.
const CustomGlyph* FindCustomGlyph(char32_t letter);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_CUSTOM_GLYPHS_H_
