// The program's icon, drawn rather than stored: one character cell of a
// display, the 5 x 8 dot matrix of Б (code A0, the first glyph of the
// generator's Cyrillic half) on the yellow-green of a reflective LCD. The same
// drawing serves as the window icon and, rendered at build time, as the PNG
// and SVG files that the desktop entry points at.

#ifndef TAVRELCOD_UI_APP_ICON_H_
#define TAVRELCOD_UI_APP_ICON_H_

#include <QByteArray>
#include <QIcon>
#include <QImage>

namespace tavrelcod {

/// The icon as a square image of `size` pixels with a transparent corner
/// area. Painting needs no running application, so build tools may call it.
QImage DrawAppIcon(int size);

/// The icon as an SVG document of 256 x 256 units: the same rectangles as
/// DrawAppIcon at 32 pixels and more, unlit dots included.
QByteArray AppIconSvg();

/// The icon at any size a desktop asks for; it offers 16 to 256 pixels.
QIcon AppIcon();

}  // namespace tavrelcod

#endif  // TAVRELCOD_UI_APP_ICON_H_
