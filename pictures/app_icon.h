// The program's icon as a drawing of its own: one character cell of a
// display, the 5 x 8 dot matrix of Б (code A0, the first glyph of the
// generator's Cyrillic half) on the yellow-green of a reflective LCD, as
// rounded rectangles. The window paints them (ui/app_icon.h); the SVG
// written from them is the desktop entry's scalable icon and the page's.

#ifndef TAVRELCOD_PICTURES_APP_ICON_H_
#define TAVRELCOD_PICTURES_APP_ICON_H_

#include <cstdint>
#include <string>
#include <vector>

namespace tavrelcod {

/// One filled rectangle of the icon, its corners rounded by `radius`.
struct IconShape {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double radius = 0;
  std::uint32_t color = 0;  ///< 0xRRGGBB
};

/// The icon as rectangles on a square of `size`, back to front; the unlit
/// dots only with `show_unlit` (below 32 pixels they only blur the letter).
std::vector<IconShape> AppIconShapes(double size, bool show_unlit);

/// The icon as an SVG document of 256 x 256 units, unlit dots included.
std::string AppIconSvgDocument();

}  // namespace tavrelcod

#endif  // TAVRELCOD_PICTURES_APP_ICON_H_
