// Writes the icon for the desktop entry: DIR/hicolor/NxN/apps/tavrelcod.png
// for each size N given, and DIR/hicolor/scalable/apps/tavrelcod.svg for the
// word "scalable".
//   tavrelcod_icon DIR 16 32 48 ... scalable

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

#include "ui/app_icon.h"

namespace {

// Handles the words after DIR in order: main creates the directory, then has WriteSvg write the
// SVG or saves DrawAppIcon's image as PNG. The first failure ends the run with status 1 and leaves
// the icons already written in place.
bool WriteSvg(const QString& dir) {
  QFile file(dir + QStringLiteral("/tavrelcod.svg"));
  const QByteArray svg = tavrelcod::AppIconSvg();
  // A write may only fill QFile's buffer; flushing here lets a full disk show in the result.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(svg) == svg.size() &&
         file.flush();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fputs("usage: tavrelcod_icon DIR SIZE|scalable...\n", stderr);
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const QString word = QString::fromLatin1(argv[i]);
    const bool scalable = word == QLatin1String("scalable");
    // Zero for a word that is no number, so "abc" fails the size check below before any directory
    // is made.
    const int size = word.toInt();
    const QString dir = scalable ? QStringLiteral("%1/hicolor/scalable/apps").arg(root)
                                 : QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
    const bool written =
        (scalable || size > 0) && QDir().mkpath(dir) &&
        (scalable ? WriteSvg(dir)
                  : tavrelcod::DrawAppIcon(size).save(dir + QStringLiteral("/tavrelcod.png")));
    if (!written) {
      std::fprintf(stderr, "tavrelcod_icon: cannot write the %s icon under %s\n", argv[i], argv[1]);
      return 1;
    }
  }
  return 0;
}
