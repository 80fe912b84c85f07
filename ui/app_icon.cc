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
#include <array>
#include <vector>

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
constexpr qreal kSvgSize = 256;

// One filled rectangle of the icon, its corners rounded by `radius`.
struct Shape {
  QRectF rect;
  qreal radius;
  QColor color;
};

// The icon as rectangles on a square of `size`, back to front: the one
// description that both the painted images and the SVG file are made of.
std::vector<Shape> Shapes(qreal size, bool show_unlit) {
  std::vector<Shape> shapes;
  const QColor bezel(0x2E, 0x3B, 0x2A);
  const QColor glass(0xA8, 0xC6, 0x3C);
  const QColor lit_dot(0x1C, 0x26, 0x10);
  const QColor unlit_dot(0x98, 0xB5, 0x34);
  shapes.push_back({QRectF(0, 0, size, size), size * 0.14, bezel});
  const qreal inset = size * 0.08;
  shapes.push_back({QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size * 0.07, glass});

  const qreal pitch = size * 0.74 / kRows;
  const qreal dot = pitch * 0.84;
  const qreal left = (size - kColumns * pitch) / 2;
  const qreal top = (size - kRows * pitch) / 2;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool lit = kGlyph[static_cast<std::size_t>(row)][column] == '#';
      if (!lit && !show_unlit) continue;
      shapes.push_back({QRectF(left + column * pitch, top + row * pitch, dot, dot), 0,
                        lit ? lit_dot : unlit_dot});
    }
  }
  return shapes;
}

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
  for (const Shape& shape : Shapes(size, size >= 32)) {
    painter.setBrush(shape.color);
    painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
  }
  return image;
}

QByteArray AppIconSvg() {
  const auto number = [](qreal value) { return QByteArray::number(value, 'g', 6); };
  const QByteArray size = number(kSvgSize);
  QByteArray svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n";
  for (const Shape& shape : Shapes(kSvgSize, true)) {
    svg += "  <rect x=\"" + number(shape.rect.x()) + "\" y=\"" + number(shape.rect.y()) +
           "\" width=\"" + number(shape.rect.width()) + "\" height=\"" +
           number(shape.rect.height()) + "\"";
    if (shape.radius > 0) svg += " rx=\"" + number(shape.radius) + "\"";
    svg += " fill=\"" + shape.color.name().toLatin1() + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

QIcon AppIcon() { return QIcon(new AppIconEngine); }

}  // namespace tavrelcod
