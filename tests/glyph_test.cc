#include "conversion/displays/glyph.h"

#include <gtest/gtest.h>

namespace tavrelcod {
namespace {

// The rows as CGRAM takes them: top row first, the leftmost pixel in bit 4.
constexpr Glyph kCorners =
    DrawGlyph("#...#", ".....", "..#..", ".....", ".....", ".....", ".....", "##...");

TEST(DrawGlyph, RowsAreCgramBytes) {
  EXPECT_EQ((Glyph{0x11, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x18}), kCorners);
}

TEST(GlyphPixel, ReadsRowAndColumn) {
  EXPECT_TRUE(GlyphPixel(kCorners, 0, 0));
  EXPECT_TRUE(GlyphPixel(kCorners, 0, 4));
  EXPECT_FALSE(GlyphPixel(kCorners, 0, 1));
  EXPECT_TRUE(GlyphPixel(kCorners, 2, 2));
  EXPECT_TRUE(GlyphPixel(kCorners, 7, 1));
  EXPECT_FALSE(GlyphPixel(kCorners, 7, 2));
}

TEST(GlyphPicture, DrawsWhatDrawGlyphTakes) {
  EXPECT_EQ("#...#\n.....\n..#..\n.....\n.....\n.....\n.....\n##...\n", GlyphPicture(kCorners));
  // Bits above the fifth are not part of a glyph and are not drawn.
  EXPECT_EQ(GlyphPicture(Glyph{0x1F}), GlyphPicture(Glyph{0xFF}));
}

}  // namespace
}  // namespace tavrelcod
