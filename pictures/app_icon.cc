/*
 * Builds the icon's rectangles from a 5 x 8 dot pattern and writes them as SVG text. AppIconShapes
 * derives each measure from the size asked for, and AppIconSvgDocument turns its list into one
 * rect element per shape. The order of the list is the painting order: the bezel, the glass on it,
 * then the dots.
 */
#include "pictures/app_icon.h"

#include <array>
#include <cstdio>

namespace tavrelcod {
namespace {

// Б as the character generator draws it; the eighth row is the cursor line
// and stays dark.
// clang-format off
constexpr std::array<const char*, 8> kGlyph = {
    "#####",
    "#....",
    "#....",
    "####.",
    "#...#",
    "#...#",
    "####.",
    ".....",
};
// clang-format on

constexpr int kColumns = 5;
constexpr int kRows = 8;

// The scalable icon's nominal size, that of the largest PNG.
constexpr double kSvgSize = 256;

// Six significant digits, trailing zeros dropped: "35.84", "256".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The eight bytes hold "#", six digits and the closing null exactly. The mask drops bits above the
// colour's 24, which would need more digits.
std::string Color(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
  return text;
}

}  // namespace

std::vector<IconShape> AppIconShapes(double size, bool show_unlit) {
  constexpr std::uint32_t kBezel = 0x2E3B2A;
  constexpr std::uint32_t kGlass = 0xA8C63C;
  constexpr std::uint32_t kLitDot = 0x1C2610;
  constexpr std::uint32_t kUnlitDot = 0x98B534;
  std::vector<IconShape> shapes;
  shapes.push_back({0, 0, size, size, size * 0.14, kBezel});
  // Taken off both sides: a size of 256 gives an inset of 20.48 and a glass 215.04 wide.
  const double inset = size * 0.08;
  shapes.push_back({inset, inset, size - 2 * inset, size - 2 * inset, size * 0.07, kGlass});

  // The eight rows set the pitch for both directions, so the dots are square. For 256 it is 256 *
  // 0.74 / 8 = 23.68, a dot is 19.8912 wide, and the matrix starts at (68.8, 33.28).
  const double pitch = size * 0.74 / kRows;
  const double dot = pitch * 0.84;
  const double left = (size - kColumns * pitch) / 2;
  const double top = (size - kRows * pitch) / 2;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool lit = kGlyph[static_cast<std::size_t>(row)][column] == '#';
      if (!lit && !show_unlit) continue;
      shapes.push_back(
          {left + column * pitch, top + row * pitch, dot, dot, 0, lit ? kLitDot : kUnlitDot});
    }
  }
  return shapes;
}

std::string AppIconSvgDocument() {
  const std::string size = Number(kSvgSize);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n";
  for (const IconShape& shape : AppIconShapes(kSvgSize, true)) {
    svg += "  <rect x=\"" + Number(shape.x) + "\" y=\"" + Number(shape.y) + "\" width=\"" +
           Number(shape.width) + "\" height=\"" + Number(shape.height) + "\"";
    // The dots have a radius of 0 and go without the attribute, which leaves their corners square.
    if (shape.radius > 0) svg += " rx=\"" + Number(shape.radius) + "\"";
    svg += " fill=\"" + Color(shape.color) + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace tavrelcod
