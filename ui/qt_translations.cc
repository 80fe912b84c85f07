#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace tavrelcod {

bool InstallQtTranslations(QTranslator& translator, const QLocale& locale) {
  // qtbase holds the texts of the standard buttons; the distribution keeps
  // the catalogues where Qt itself was told to look for them.
  if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(&translator);
}

}  // namespace tavrelcod
