// Writes the README's picture of the window: Form1 after a line has gone
// through its own input dialog, rendered on the offscreen platform so that no
// display is needed.
//   cmake --build --preset dev --target screenshot

#include <QApplication>
#include <QInputDialog>
#include <QLocale>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

#include "ui/form1.h"
#include "ui/qt_translations.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: tavrelcod_screenshot FILE.png\n", stderr);
    return 2;
  }
  QTranslator qt_translations;
  tavrelcod::InstallQtTranslations(qt_translations, QLocale(QLocale::Russian, QLocale::Russia));
  tavrelcod::Form1 form1;
  form1.show();

  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
      dialog->setTextValue(QStringLiteral("Привет, мир! 25°C"));
      dialog->accept();
    }
  });
  form1.findChild<QPushButton*>(QStringLiteral("Command1"))->click();

  if (!form1.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "tavrelcod_screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
