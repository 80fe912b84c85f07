// Qt's catalogues reach the real input dialog: its Cancel button reads as it
// does on a desktop in the locale. A test executable of its own, because an
// installed translator changes every later dialog of the process.

#include "ui/qt_translations.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLocale>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTranslator>

#include "tests/form1_driver.h"
#include "ui/form1.h"

namespace tavrelcod {

class QtTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogButtons_data();
  void dialogButtons();
};

void QtTranslationsTest::dialogButtons_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<bool>("installs");
  QTest::addColumn<QString>("cancel");
  QTest::addColumn<QString>("ok");
  QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << true
                           << QStringLiteral("Отмена") << QStringLiteral("OK");
  QTest::newRow("Russian in Ukraine") << QLocale(QLocale::Russian, QLocale::Ukraine) << true
                                      << QStringLiteral("Отмена") << QStringLiteral("OK");
  QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true
                          << QStringLiteral("Abbrechen") << QStringLiteral("OK");
  QTest::newRow("C locale keeps Qt's English")
      << QLocale::c() << false << QStringLiteral("Cancel") << QStringLiteral("OK");
}

void QtTranslationsTest::dialogButtons() {
  QFETCH(QLocale, locale);
  QFETCH(bool, installs);
  QFETCH(QString, cancel);
  QFETCH(QString, ok);
  QTranslator translator;  // uninstalls itself at the end of the row
  QCOMPARE(InstallQtTranslations(translator, locale), installs);

  Form1 form1;
  form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1));
  auto* command1 = form1.findChild<QPushButton*>(QStringLiteral("Command1"));
  QVERIFY(command1);
  QString cancel_text;
  QString ok_text;
  QVERIFY(testing::Click(command1, [&](QInputDialog& dialog) {
    QPushButton* cancel_button = testing::ButtonOf(dialog, QDialogButtonBox::Cancel);
    QPushButton* ok_button = testing::ButtonOf(dialog, QDialogButtonBox::Ok);
    QVERIFY(cancel_button && ok_button);
    cancel_text = cancel_button->text().remove(QLatin1Char('&'));
    ok_text = ok_button->text().remove(QLatin1Char('&'));
  }));
  QCOMPARE(cancel_text, cancel);
  QCOMPARE(ok_text, ok);
}

}  // namespace tavrelcod

QTEST_MAIN(tavrelcod::QtTranslationsTest)
#include "qt_translations_test.moc"
