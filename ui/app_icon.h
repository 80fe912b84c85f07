// The program's icon, drawn rather than stored: the rectangles of
// pictures/app_icon.h painted. The same drawing serves as the window icon
// and, rendered at build time, as the PNG and SVG files that the desktop
// entry points at, and as the page's icon.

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
