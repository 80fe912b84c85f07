#include "conversion/displays/custom_glyphs.h"

#include <algorithm>

// The table and CustomGlyphs() are made by the build from
// generators/custom_glyphs.txt.

namespace tavrelcod {

const CustomGlyph* FindCustomGlyph(char32_t letter) {
  const std::span<const CustomGlyph> glyphs = CustomGlyphs();
  const auto it = std::find_if(glyphs.begin(), glyphs.end(),
                               [letter](const CustomGlyph& g) { return g.letter == letter; });
  return it == glyphs.end() ? nullptr : &*it;
}

}  // namespace tavrelcod
