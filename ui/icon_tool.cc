// Writes the icon for the desktop entry: DIR/hicolor/NxN/apps/tavrelcod.png
// for each size N given.
//   tavrelcod_icon DIR 16 32 48 ...

#include <QDir>
#include <QString>

#include <cstdio>

#include "ui/app_icon.h"

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fputs("usage: tavrelcod_icon DIR SIZE...\n", stderr);
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const int size = QString::fromLatin1(argv[i]).toInt();
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
    if (size <= 0 || !QDir().mkpath(dir) ||
        !tavrelcod::DrawAppIcon(size).save(dir + QStringLiteral("/tavrelcod.png"))) {
      std::fprintf(stderr, "tavrelcod_icon: cannot write the %s pixel icon under %s\n", argv[i],
                   argv[1]);
      return 1;
    }
  }
  return 0;
}
