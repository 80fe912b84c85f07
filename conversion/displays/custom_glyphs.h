// Custom glyphs: our own 5x8 pictures of the letters of the Cyrillic
// alphabets (Russian, Ukrainian, Belarusian, Serbian, Macedonian, Bulgarian,
// Kazakh, Kyrgyz, Tatar, Bashkir, Uzbek, Tajik, Mongolian) that A00 or A02
// cannot show with a glyph of their own, for the controller's CGRAM.
//
// They are drawn in the manner of the ROM glyphs beside them: capitals seven
// rows high, small letters five rows high on the ROM's baseline (б and ф
// reach higher), and row 7 left to the cursor except for descenders (those
// of Д, Ц, Щ, д, ф, ц and щ as the Cyrillic generator draws them, the tails
// of Қ, Ң, Җ, Ҳ, Ҷ and their small letters, the hooks of Ҙ and Ҫ). Marks (the
// breve of Й and Ў, the dots of Ё and Ї, acutes, graves, macrons) sit in rows
// 0 and 1, over a body five rows high.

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

/// Every custom glyph: the Russian letters in the order of the display code
/// table (capitals in alphabet order with Ё after Е, then the small
/// letters), then those of the other alphabets, capitals first.
std::span<const CustomGlyph> CustomGlyphs();

/// The custom glyph of `letter`, or null when we have drawn none for it.
const CustomGlyph* FindCustomGlyph(char32_t letter);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_CUSTOM_GLYPHS_H_
