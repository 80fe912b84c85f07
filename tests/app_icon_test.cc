// The icon that the window and the desktop entry show: drawn on demand, at
// every size a desktop may ask for.

#include "ui/app_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QTest>

namespace tavrelcod {

class AppIconTest : public QObject {
  Q_OBJECT

 private slots:
  void offersTheDesktopSizes();
  void drawsTheSizeAskedFor_data();
  void drawsTheSizeAskedFor();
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

}  // namespace tavrelcod

QTEST_MAIN(tavrelcod::AppIconTest)
#include "app_icon_test.moc"
