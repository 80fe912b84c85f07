/*
 * Gives the application its identity, icon and translations before building the window, then hands
 * control to the event loop.
 */
#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include "ui/app_icon.h"
#include "ui/form1.h"
#include "ui/qt_translations.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setDesktopFileName(QStringLiteral(TAVRELCOD_APP_ID));
  QApplication::setWindowIcon(tavrelcod::AppIcon());
  // Declared in main so that it outlasts the event loop.
  QTranslator qt_translations;
  tavrelcod::InstallQtTranslations(qt_translations, QLocale());
  tavrelcod::Form1 form1;
  form1.show();
  return QApplication::exec();
}
