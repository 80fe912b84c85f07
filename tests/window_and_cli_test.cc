// The window and the command-line tool must give the same codes and the
// same length for the same line: both hand it to the library, the tool in
// pieces of whatever size it reads. Form1 is driven with each line, the
// tool (the built program) reads the same line with every block size that
// sends it down a different road, and the texts are compared.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <string>
#include <vector>

#include "tests/cli_test_support.h"
#include "ui/form1.h"

namespace tavrelcod {

class WindowAndCliTest : public QObject {
  Q_OBJECT

 private slots:
  void sameCodesAndCount_data();
  void sameCodesAndCount();
};

void WindowAndCliTest::sameCodesAndCount_data() {
  QTest::addColumn<QString>("line");
  std::string marks;
  for (int i = 0; i < 20000; ++i) marks += "\u03B1\u0301";  // pieces may part α from its mark
  std::string breves;
  for (int i = 0; i < 30000; ++i) breves += "и\u0306 ";
  std::string mixed;
  for (int i = 0; i < 2000; ++i) mixed += "Температура 25°C, е\u0308ж №5 中 ";
  QTest::newRow("worked example") << QStringLiteral("Привет");
  QTest::newRow("signs and missing characters") << QStringLiteral("Ёж 2 25°C №1 中😀 ?");
  QTest::newRow("letters with marks") << QString::fromStdString(marks);
  QTest::newRow("letters with breves") << QString::fromStdString(breves);
  QTest::newRow("long mixed line") << QString::fromStdString(mixed);
  QTest::newRow("empty") << QString();
}

void WindowAndCliTest::sameCodesAndCount() {
  QFETCH(QString, line);
  Form1 form;
  form.ShowConversion(line);
  const QString list = form.findChild<QLineEdit*>("Text1")->text();
  const QString caption = form.findChild<QLabel*>("Label1")->text();

  const QByteArray utf8 = line.toUtf8();
  for (const char* block : {"16", "100", "4096", "65536", "131072"}) {
    for (const char* threads : {"--threads=1", "--threads=4"}) {
      const testing::RunResult r =
          testing::RunProgram(TAVRELCOD_CLI_PATH, {"-l", "-q", threads}, utf8.toStdString() + "\n",
                              "", false, {std::string("TAVRELCOD_BLOCK_SIZE=") + block});
      QCOMPARE(r.status, 0);
      const QString out = QString::fromStdString(r.out);
      const qsizetype end = out.indexOf('\n');
      QVERIFY2(list == out.left(end), block);
      QCOMPARE(out.mid(end + 1).chopped(1), caption);
    }
  }
}

}  // namespace tavrelcod

QTEST_MAIN(tavrelcod::WindowAndCliTest)
#include "window_and_cli_test.moc"
