// The icon that the window and the desktop entry show: drawn on demand, at
// every size a desktop may ask for, and as an SVG file that an SVG renderer
// draws as the painted icon.

#include "ui/app_icon.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace tavrelcod {

class AppIconTest : public QObject {
  Q_OBJECT

 private slots:
  void offersTheDesktopSizes();
  void drawsTheSizeAskedFor_data();
  void drawsTheSizeAskedFor();
  void svgShowsThePaintedIcon_data();
  void svgShowsThePaintedIcon();
};

void AppIconTest::offersTheDesktopSizes() {
  const QIcon icon = AppIcon();
  QVERIFY(!icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : {16, 32, 48, 256}) QVERIFY(sizes.contains(QSize(size, size)));
}

void AppIconTest::drawsTheSizeAskedFor_data() {
  QTest::addColumn<int>("size");
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) QTest::addRow("%d", size) << size;
  QTest::newRow("a size it does not offer") << 40;
}

void AppIconTest::drawsTheSizeAskedFor() {
  QFETCH(int, size);
  const QImage drawn = DrawAppIcon(size);
  const QImage from_icon = AppIcon().pixmap(QSize(size, size)).toImage();
  for (const QImage& image : {drawn, from_icon}) {
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);  // the glass
    QVERIFY(qAlpha(image.pixel(0, 0)) < 128);                // a rounded corner
  }
  QCOMPARE(from_icon.convertToFormat(drawn.format()), drawn);
}

void AppIconTest::svgShowsThePaintedIcon_data() {
  QTest::addColumn<int>("size");
  // From 32 pixels on, where the painted icon shows the unlit dots too.
  for (const int size : {32, 48, 64, 256, 512}) QTest::addRow("%d", size) << size;
}

void AppIconTest::svgShowsThePaintedIcon() {
  QFETCH(int, size);
  QSvgRenderer renderer(AppIconSvg());
  QVERIFY(renderer.isValid());
  QCOMPARE(renderer.viewBox(), QRect(0, 0, 256, 256));
  QImage rendered(size, size, QImage::Format_ARGB32_Premultiplied);
  rendered.fill(Qt::transparent);
  {
    QPainter painter(&rendered);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
  }
  const QImage drawn = DrawAppIcon(size);
  // The two renderers flatten the rounded corners a little differently, and
  // their edge pixels differ by up to a third of the way between bezel and
  // glass. A shape out of place or a missing dot turns pixels from one
  // colour of the icon into another, more than 100 apart; a wrong colour
  // changes a whole area by a little.
  int differing = 0;
  int swapped = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const QRgb a = rendered.pixel(x, y);
      const QRgb b = drawn.pixel(x, y);
      const int difference =
          std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
      if (difference > 16) ++differing;
      if (difference > 100) ++swapped;
    }
  }
  QCOMPARE(swapped, 0);
  QVERIFY2(differing <= size * size / 100,
           qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
}

}  // namespace tavrelcod

QTEST_MAIN(tavrelcod::AppIconTest)
#include "app_icon_test.moc"
