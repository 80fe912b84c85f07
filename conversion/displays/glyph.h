// Glyphs: the 5x8 pictures in the cells of an HD44780-compatible display.
//
// A glyph is eight rows, top row first, each row's five pixels in the low
// five bits with the leftmost pixel in bit 4: the form in which the
// controller's CGRAM takes a custom glyph (and createChar-style calls pass
// it), so a glyph goes to the display unchanged. The controllers draw their
// own glyphs in rows 0..6 and leave row 7 to the cursor; only capitals with
// marks above and the few letters with descenders reach into it.
//
// Glyphs are written as rows of '#' (pixel on) and '.' (off): in the
// generator files (generator_file.h), and in code through DrawGlyph, which
// runs at compile time, so that a row of another length, or with any other
// character in it, stops the build instead of drawing garbage.

#ifndef TAVRELCOD_CONVERSION_DISPLAYS_GLYPH_H_
#define TAVRELCOD_CONVERSION_DISPLAYS_GLYPH_H_

#include <array>
#include <cstdint>
#include <string>

namespace tavrelcod {

/// Eight rows of five pixels, top row first, bit 4 the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 8;

/// Whether the pixel at `row` (0 top .. 7) and `column` (0 left .. 4) is on.
constexpr bool GlyphPixel(const Glyph& glyph, int row, int column) {
  const auto shift = static_cast<unsigned>(kGlyphColumns - 1 - column);
  return ((unsigned{glyph[static_cast<std::size_t>(row)]} >> shift) & 1u) != 0;
}

namespace internal {

// Throwing ends constant evaluation, so a bad row is a compile error that
// points at it.
consteval std::uint8_t DrawGlyphRow(const char (&row)[kGlyphColumns + 1]) {
  unsigned bits = 0;
  for (int i = 0; i < kGlyphColumns; ++i) {
    const char c = row[i];
    if (c != '#' && c != '.') throw "a glyph row holds only '#' and '.'";
    bits = bits << 1 | (c == '#' ? 1u : 0u);
  }
  if (row[kGlyphColumns] != '\0') throw "a glyph row is five pixels wide";
  return static_cast<std::uint8_t>(bits);
}

}  // namespace internal

/// The glyph drawn by eight rows of five '#' or '.', top row first.
consteval Glyph DrawGlyph(const char (&r0)[6], const char (&r1)[6], const char (&r2)[6],
                          const char (&r3)[6], const char (&r4)[6], const char (&r5)[6],
                          const char (&r6)[6], const char (&r7)[6]) {
  return {internal::DrawGlyphRow(r0), internal::DrawGlyphRow(r1), internal::DrawGlyphRow(r2),
          internal::DrawGlyphRow(r3), internal::DrawGlyphRow(r4), internal::DrawGlyphRow(r5),
          internal::DrawGlyphRow(r6), internal::DrawGlyphRow(r7)};
}

/// The glyph as DrawGlyph takes it: eight lines of '#' and '.', each ended
/// by a line feed. For messages and previews in a terminal.
inline std::string GlyphPicture(const Glyph& glyph) {
  std::string picture;
  picture.reserve(kGlyphRows * (kGlyphColumns + 1));
  for (int row = 0; row < kGlyphRows; ++row) {
    for (int column = 0; column < kGlyphColumns; ++column) {
      picture += GlyphPixel(glyph, row, column) ? '#' : '.';
    }
    picture += '\n';
  }
  return picture;
}

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_GLYPH_H_
