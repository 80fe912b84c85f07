#include "ui/app_icon.h"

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

  const qreal s = size;
  painter.setBrush(QColor(0x2E, 0x3B, 0x2A));  // the bezel
  painter.drawRoundedRect(QRectF(0, 0, s, s), s * 0.14, s * 0.14);
  const qreal inset = s * 0.08;
  painter.setBrush(QColor(0xA8, 0xC6, 0x3C));  // the glass
  painter.drawRoundedRect(QRectF(inset, inset, s - 2 * inset, s - 2 * inset), s * 0.07, s * 0.07);

  const qreal pitch = s * 0.74 / kRows;
  const qreal dot = pitch * 0.84;
  const qreal left = (s - kColumns * pitch) / 2;
  const qreal top = (s - kRows * pitch) / 2;
  // Unlit dots show on a real panel too, but below 32 pixels they only blur
  // the letter.
  const bool show_unlit = size >= 32;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool lit = kGlyph[static_cast<std::size_t>(row)][column] == '#';
      if (!lit && !show_unlit) continue;
      painter.setBrush(lit ? QColor(0x1C, 0x26, 0x10) : QColor(0x98, 0xB5, 0x34));
      painter.drawRect(QRectF(left + column * pitch, top + row * pitch, dot, dot));
    }
  }
  return image;
}

QIcon AppIcon() { return QIcon(new AppIconEngine); }

}  // namespace tavrelcod
