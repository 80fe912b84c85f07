#include "ui/app_icon.h"

#include <QByteArray>
#include <QColor>
#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <algorithm>

#include "pictures/app_icon.h"

namespace tavrelcod {
namespace {

// Draws each size when it is first asked for, so that a platform that never
// shows the window icon (offscreen, most Wayland compositors, which take the
// desktop entry's) costs the program nothing at start.
class AppIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->drawImage(rect, DrawAppIcon(std::min(rect.width(), rect.height())));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QPixmap::fromImage(DrawAppIcon(std::min(size.width(), size.height())));
  }

  QIconEngine* clone() const override { return new AppIconEngine; }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) sizes << QSize(size, size);
    return sizes;
  }
};

}  // namespace

QImage DrawAppIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Unlit dots show on a real panel too, but below 32 pixels they only blur
  // the letter.
  for (const IconShape& shape : AppIconShapes(size, size >= 32)) {
    painter.setBrush(QColor::fromRgb(shape.color));
    painter.drawRoundedRect(QRectF(shape.x, shape.y, shape.width, shape.height), shape.radius,
                            shape.radius);
  }
  return image;
}

QByteArray AppIconSvg() { return QByteArray::fromStdString(AppIconSvgDocument()); }

QIcon AppIcon() { return QIcon(new AppIconEngine); }

}  // namespace tavrelcod
