// Qt's own translations, so that the standard buttons of the input dialog read
// as they do elsewhere on the user's desktop ("Отмена" on a Russian one). The
// window's own texts are Russian in every locale and need no catalogue.

#ifndef TAVRELCOD_UI_QT_TRANSLATIONS_H_
#define TAVRELCOD_UI_QT_TRANSLATIONS_H_

class QLocale;
class QTranslator;

namespace tavrelcod {

/// Loads Qt's catalogue for `locale` into `translator` and installs it in the
/// running application; the translator must outlive its use. Returns false,
/// installing nothing, where Qt ships no catalogue for the locale (the C
/// locale, say), and Qt's own English texts stay.
bool InstallQtTranslations(QTranslator& translator, const QLocale& locale);

}  // namespace tavrelcod

#endif  // TAVRELCOD_UI_QT_TRANSLATIONS_H_
