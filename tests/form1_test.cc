// Form1 driven as a user drives it, on the offscreen platform: the real
// window, the real input dialog, keys, clicks and the clipboard.

#include "ui/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QRect>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <memory>

#include "tests/form1_driver.h"

namespace tavrelcod {
namespace {

using testing::ButtonOf;
using testing::Click;
using testing::ClickAndPaste;
using testing::ClickAndType;
using testing::FieldOf;
using testing::Type;

// The 33 capitals and then the 33 small letters, with Ё and ё in their alphabetical places. It
// serves twice: as the text that Text1 must show at the start, and as the set of letters that the
// face of every control must be able to draw.
const QString kAlphabet = QStringLiteral(
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
    "абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
const QString kInitialCaption = QStringLiteral("Длина строки");
// The caption gives the count in decimal and again in hexadecimal with an h after it. This form,
// with both counts zero, is expected after an empty line and after a cancelled dialog alike.
const QString kEmptyCaption = QStringLiteral("Длина строки - 0 (0h) символов");

// 13 characters and their codes, worked out by hand from the display code
// table and Windows-1251.
const QString kPhrase = QStringLiteral("Привет, мир! ");
// One entry per character, the trailing comma and space included. Because of that tail, the list
// for a repeated phrase is this list repeated as many times, which the long-line tests rely on.
// The р gives 0x70 both times, and и gives 0xB8 both times.
const QString kPhraseList = QStringLiteral(
    "0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF, 0x2C, 0x20, 0xBC, 0xB8, 0x70, 0x21, 0x20, ");

}  // namespace

// Qt Test finds the private slots through the meta-object and runs init() and cleanup() around
// each of them, and around each row where a slot has a matching _data slot. So every row starts
// with a new window, and no row may count on what another left behind. Helpers such as Control()
// stay out of the slots section so as not to be run as tests.
class Form1Test : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void geometry_data();
  void geometry();
  void resizingMovesNothing();
  void fonts_data();
  void fonts();
  void initialState();
  void tabOrder();
  void keysThatMustNotPressCommand1_data();
  void keysThatMustNotPressCommand1();

  void dialog();
  void conversion_data();
  void conversion();
  void emptyLine_data();
  void emptyLine();
  void twoConversionsInARow();
  void typedTextIsOverwritten();
  void longPastedLine();
  void selectAllAndCopy();
  void keysGoBackToText1_data();
  void keysGoBackToText1();

 private:
  QWidget* Control(const QString& name);

  // Owns the window. The three pointers below are borrowed from its children, so they dangle from
  // the reset in cleanup() until the next init() looks them up again.
  std::unique_ptr<Form1> form1_;
  QLabel* label1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QLineEdit* text1_ = nullptr;
};

// The controls are found by object name, so renaming one in Form1 fails here, before a test could
// use a null pointer. When a check in init() fails, Qt Test skips the test function it was
// preparing.
void Form1Test::init() {
  form1_ = std::make_unique<Form1>();
  label1_ = form1_->findChild<QLabel*>(QStringLiteral("Label1"));
  command1_ = form1_->findChild<QPushButton*>(QStringLiteral("Command1"));
  text1_ = form1_->findChild<QLineEdit*>(QStringLiteral("Text1"));
  QVERIFY(label1_ && command1_ && text1_);
  form1_->show();
  // Focus exists only in an active window: until the activation arrives,
  // QApplication::focusWidget() is null and the focus checks would fail at random.
  QVERIFY(QTest::qWaitForWindowActive(form1_.get()));
}

// The clipboard belongs to the whole process and outlives the window, so a line pasted in one test
// would still be there in the next if it were not cleared.
void Form1Test::cleanup() {
  form1_.reset();
  QGuiApplication::clipboard()->clear();
}

// findChild() searches the descendants and not the object it is called on, so the window has to be
// matched by its own name first. An unknown name gives null.
QWidget* Form1Test::Control(const QString& name) {
  if (name == QLatin1String("Form1")) return form1_.get();
  return form1_->findChild<QWidget*>(name);
}

void Form1Test::geometry_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("expected");
  // The window's row is its client area; the controls' rows are relative to it.
  QTest::newRow("Form1") << "Form1" << QRect(0, 0, 550, 107);
  QTest::newRow("Label1") << "Label1" << QRect(8, 8, 449, 25);
  QTest::newRow("Command1") << "Command1" << QRect(464, 8, 65, 25);
  QTest::newRow("Text1") << "Text1" << QRect(8, 56, 537, 27);
}

void Form1Test::geometry() {
  QFETCH(QString, name);
  QFETCH(QRect, expected);
  QWidget* control = Control(name);
  QVERIFY(control);
  // For a top-level window geometry() holds the position on the screen, which the test doesn't
  // control; rect() starts at 0, 0 and covers the client area alone. A child's geometry() is
  // already relative to its parent.
  const QRect actual = control == form1_.get() ? control->rect() : control->geometry();
  QCOMPARE(actual, expected);
}

void Form1Test::resizingMovesNothing() {
  const QList<QWidget*> controls = {label1_, command1_, text1_};
  QList<QRect> before;
  for (QWidget* control : controls) before << control->geometry();
  // One size larger than the 550 by 107 of the design and one smaller. At 200 wide, Command1,
  // whose left edge is at 464, lies wholly outside the window and must stay there.
  for (const QSize size : {QSize(900, 400), QSize(200, 60)}) {
    form1_->resize(size);
    // Lets the event loop run once, so that a layout or a resize handler has had its chance to
    // move something before the positions are compared.
    QTest::qWait(1);
    for (qsizetype i = 0; i < controls.size(); ++i) {
      QCOMPARE(controls[i]->geometry(), before[i]);
    }
  }
}

void Form1Test::fonts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("families");  // the face, or a stand-in for it
  QTest::addColumn<qreal>("points");
  QTest::addColumn<int>("weight");
  const QStringList times = {"Times New Roman", "Liberation Serif", "Tinos"};
  const QStringList sans = {"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans",
                            "Liberation Sans", "Arial"};
  // The weight is cast because Qt Test requires each value in a row to have exactly its column's
  // type, and the column is int rather than the QFont enumeration.
  QTest::newRow("Form1") << "Form1" << times << 12.0 << int(QFont::Bold);
  QTest::newRow("Label1 has the window's") << "Label1" << times << 12.0 << int(QFont::Bold);
  QTest::newRow("Command1 is not bold") << "Command1" << sans << 8.25 << int(QFont::Normal);
  QTest::newRow("Text1 is not bold") << "Text1" << times << 9.75 << int(QFont::Normal);
}

void Form1Test::fonts() {
  QFETCH(QString, name);
  QFETCH(QStringList, families);
  QFETCH(qreal, points);
  QFETCH(int, weight);
  QWidget* control = Control(name);
  QVERIFY(control);
  // QFontInfo describes the font that was actually matched, while control->font() only repeats
  // what was asked for. That is why the family may be one of several, but the size and weight must
  // be exact.
  const QFontInfo info(control->font());
  QVERIFY2(families.contains(info.family()), qPrintable(info.family()));
  // At 96 dpi the three sizes are whole pixels: 12 points are 16, 9.75 are 13 and 8.25 are 11. At
  // another resolution the matched size may be rounded away from the one requested.
  QCOMPARE(info.pointSizeF(), points);
  QCOMPARE(info.weight(), weight);
  QVERIFY(!info.italic());
  // The face that fontconfig picked must draw every letter itself, without
  // falling back glyph by glyph to some other face.
  const QRawFont face = QRawFont::fromFont(control->font());
  for (const QChar letter : kAlphabet) {
    QVERIFY2(face.supportsCharacter(letter),
             qPrintable(QString(letter) + " in " + face.familyName()));
  }
}

void Form1Test::initialState() {
  QCOMPARE(form1_->windowTitle(), QStringLiteral("TAVRELcod"));
  QCOMPARE(label1_->text(), kInitialCaption);
  QCOMPARE(command1_->text(), QStringLiteral("ВВОД"));
  QCOMPARE(text1_->text(), kAlphabet);
  QVERIFY(!text1_->isReadOnly());
  QCOMPARE(QApplication::focusWidget(), text1_);
}

void Form1Test::tabOrder() {
  QCOMPARE(QApplication::focusWidget(), text1_);
  // Three steps rather than two, so that the chain is seen to wrap round: Text1, Command1, Text1,
  // Command1. Shift+Tab then has to lead back the other way.
  for (QWidget* next : {static_cast<QWidget*>(command1_), static_cast<QWidget*>(text1_),
                        static_cast<QWidget*>(command1_)}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), text1_);
}

// Six rows where nothing may happen, three keys in each of two controls, and one where a press is
// expected.
void Form1Test::keysThatMustNotPressCommand1_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("presses");
  for (const QString focus : {"Text1", "Command1"}) {
    QTest::addRow("Return in %s", qPrintable(focus)) << focus << int(Qt::Key_Return) << false;
    QTest::addRow("Enter in %s", qPrintable(focus)) << focus << int(Qt::Key_Enter) << false;
    QTest::addRow("Escape in %s", qPrintable(focus)) << focus << int(Qt::Key_Escape) << false;
  }
  // The one key that does press the focused button, so that the rows above
  // are seen to detect a press.
  QTest::newRow("Space on Command1") << "Command1" << int(Qt::Key_Space) << true;
}

void Form1Test::keysThatMustNotPressCommand1() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(bool, presses);
  QWidget* target = Control(focus);
  target->setFocus();
  QCOMPARE(QApplication::focusWidget(), target);
  QSignalSpy clicks(command1_, &QPushButton::clicked);
  // The answer does nothing, so the watch itself cancels any dialog that opens. Without it, the
  // Space row would block in the dialog's exec() inside keyClick().
  testing::ModalDialogWatch watch([](QInputDialog&) {});
  QTest::keyClick(target, static_cast<Qt::Key>(key));
  QCOMPARE(clicks.count() == 1, presses);
  QCOMPARE(watch.dialogs() == 1, presses);
  // Escape closes a dialog by default, but it must leave this window open.
  QCOMPARE(form1_->isVisible(), true);
}

// The first answer leaves its dialog open after typing, and the watch cancels it. The second then
// looks at a new dialog.
void Form1Test::dialog() {
  // Something typed in one dialog must not reappear in the next.
  QVERIFY(Click(command1_, [](QInputDialog& dialog) { Type(FieldOf(dialog), u"старое"); }));
  // A failed check inside the answer returns from the lambda only. The failure is recorded, the
  // watch still closes the dialog, and the test goes on to the line after Click().
  const bool opened = Click(command1_, [this](QInputDialog& dialog) {
    QCOMPARE(dialog.windowTitle(), QStringLiteral("tavrel"));
    QCOMPARE(dialog.labelText(), QStringLiteral("Введите строку"));
    QVERIFY(dialog.isModal());
    QLineEdit* field = FieldOf(dialog);
    QVERIFY(field);
    QCOMPARE(field->text(), QString());
    QCOMPARE(field->echoMode(), QLineEdit::Normal);
    auto* box = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(box);
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  });
  QVERIFY(opened);
}

void Form1Test::conversion_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("caption");
  QTest::newRow("Russian word") << QStringLiteral("Привет")
                                << QStringLiteral("0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF, ")
                                << QStringLiteral("Длина строки - 6 (6h) символов");
  QTest::newRow("Ё and ё, and a space")
      << QStringLiteral("ёлка Ёж") << QStringLiteral("0xB5, 0xBB, 0xBA, 0x61, 0x20, 0xA2, 0xB6, ")
      << QStringLiteral("Длина строки - 7 (7h) символов");
  // The capital gives 0x62, the code of the Latin b, while the small letter has a code of its own,
  // 0xC4.
  QTest::newRow("capital Ь has the Latin b")
      << QStringLiteral("Ь ь") << QStringLiteral("0x62, 0x20, 0xC4, ")
      << QStringLiteral("Длина строки - 3 (3h) символов");
  // Type() sends the letter and the breve as two key events, so they can be joined only once both
  // are in the field. The expected count is 1, not 2.
  QTest::newRow("и with a combining breve is one й")
      << QStringLiteral("и\u0306") << QStringLiteral("0xB9, ")
      << QStringLiteral("Длина строки - 1 (1h) символов");
  // The № gives 0xB9, the same code as й in the row above, so the list alone can't tell the two
  // apart.
  QTest::newRow("signs below C0 keep their own codes")
      << QStringLiteral("25°C, №3")
      << QStringLiteral("0x32, 0x35, 0xB0, 0x43, 0x2C, 0x20, 0xB9, 0x33, ")
      << QStringLiteral("Длина строки - 8 (8h) символов");
  // Sixteen is the smallest count with two hexadecimal digits, where the two numbers in the
  // caption can't be mistaken for each other.
  QTest::newRow("sixteen characters, 10h")
      << QStringLiteral("ABCDEFGHIJKLMNOP")
      << QStringLiteral(
             "0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, "
             "0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, ")
      << QStringLiteral("Длина строки - 16 (10h) символов");
  // Each such character becomes 0x3F, the question mark, and still counts towards the length.
  QTest::newRow("characters Windows-1251 lacks")
      << QStringLiteral("中文") << QStringLiteral("0x3F, 0x3F, ")
      << QStringLiteral("Длина строки - 2 (2h) символов");
  // The QString holds three UTF-16 units here, one for я and a surrogate pair, yet two codes and a
  // count of 2 are expected. Type() sends the pair as a single event.
  QTest::newRow("a character beyond the BMP counts once")
      << QStringLiteral("я\U0001F600") << QStringLiteral("0xC7, 0x3F, ")
      << QStringLiteral("Длина строки - 2 (2h) символов");
}

void Form1Test::conversion() {
  QFETCH(QString, typed);
  QFETCH(QString, list);
  QFETCH(QString, caption);
  QVERIFY(ClickAndType(command1_, typed));
  QCOMPARE(text1_->text(), list);
  QCOMPARE(label1_->text(), caption);
}

void Form1Test::emptyLine_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("afterAList");
  // Each way of giving no line is tried over the initial alphabet and over an earlier result, six
  // rows in all.
  for (const bool after : {false, true}) {
    const char* before = after ? "over a list" : "over the alphabet";
    QTest::addRow("Cancel %s", before) << "Cancel" << after;
    QTest::addRow("Escape %s", before) << "Escape" << after;
    QTest::addRow("OK on an empty field %s", before) << "OK" << after;
  }
}

void Form1Test::emptyLine() {
  QFETCH(QString, how);
  QFETCH(bool, afterAList);
  // With a list already in place, an empty Text1 at the end shows that the old result was cleared
  // rather than never written.
  if (afterAList) {
    QVERIFY(ClickAndType(command1_, kPhrase));
    QCOMPARE(text1_->text(), kPhraseList);
  }
  const bool opened = Click(command1_, [&](QInputDialog& dialog) {
    QLineEdit* field = FieldOf(dialog);
    QVERIFY(field);
    // Nothing is typed on this path, since OK must meet an empty field. The other two type a word
    // first, to show that a cancelled line is not converted.
    if (how == QLatin1String("OK")) {
      QTest::mouseClick(ButtonOf(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
      return;
    }
    Type(field, u"Привет");  // typed, then thrown away
    if (how == QLatin1String("Escape")) {
      QTest::keyClick(field, Qt::Key_Escape);
    } else {
      QTest::mouseClick(ButtonOf(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    }
  });
  QVERIFY(opened);
  QCOMPARE(text1_->text(), QString());
  QCOMPARE(label1_->text(), kEmptyCaption);
}

// The second line is shorter than the first, 3 characters after 13, so anything left over from the
// first list or caption would show.
void Form1Test::twoConversionsInARow() {
  QVERIFY(ClickAndType(command1_, kPhrase));
  QCOMPARE(text1_->text(), kPhraseList);
  QCOMPARE(label1_->text(), QStringLiteral("Длина строки - 13 (Dh) символов"));
  QVERIFY(ClickAndType(command1_, QStringLiteral("мир")));
  QCOMPARE(text1_->text(), QStringLiteral("0xBC, 0xB8, 0x70, "));
  QCOMPARE(label1_->text(), QStringLiteral("Длина строки - 3 (3h) символов"));
}

void Form1Test::typedTextIsOverwritten() {
  QTest::mouseClick(text1_, Qt::LeftButton);
  // Selects the initial alphabet, so that the typed text replaces it instead of being inserted
  // into it.
  QTest::keyClick(text1_, Qt::Key_A, Qt::ControlModifier);
  Type(text1_, u"0xFF, своё");
  QCOMPARE(text1_->text(), QStringLiteral("0xFF, своё"));
  QVERIFY(ClickAndType(command1_, QStringLiteral("да")));
  QCOMPARE(text1_->text(), QStringLiteral("0xE3, 0x61, "));
  QCOMPARE(label1_->text(), QStringLiteral("Длина строки - 2 (2h) символов"));
}

void Form1Test::longPastedLine() {
  // 40 001 characters: past the 32 767 at which a line edit stops by default,
  // in the dialog's field and, six times over, in Text1.
  const QString line = kPhrase.repeated(3077);
  QCOMPARE(line.size(), 40001);
  // Pasting puts the whole line in with one key press, where typing would send 40001 separate
  // events.
  QVERIFY(ClickAndPaste(command1_, line));
  QCOMPARE(text1_->text(), kPhraseList.repeated(3077));
  QCOMPARE(label1_->text(), QStringLiteral("Длина строки - 40001 (9C41h) символов"));
  QCOMPARE(text1_->cursorPosition(), 0);  // the list is read from its start
}

void Form1Test::selectAllAndCopy() {
  QVERIFY(ClickAndPaste(command1_, kPhrase.repeated(100)));
  const QString list = kPhraseList.repeated(100);
  // Makes sure that most of the list is out of sight, so that the copy below is known to take the
  // whole text and not just the visible part.
  QVERIFY(QFontMetrics(text1_->font()).horizontalAdvance(list) > text1_->width());
  QTest::mouseClick(text1_, Qt::LeftButton);
  QTest::keyClick(text1_, Qt::Key_A, Qt::ControlModifier);
  // Until this key the clipboard still holds the pasted phrase, so finding the list there proves
  // that the copy took place.
  QTest::keyClick(text1_, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), list);
}

void Form1Test::keysGoBackToText1_data() {
  QTest::addColumn<QString>("press");   // how Command1 is pressed
  QTest::addColumn<QString>("answer");  // how the dialog is answered
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("list");
  QTest::newRow("click, OK") << "click"
                             << "OK" << kPhrase << kPhraseList;
  QTest::newRow("Space, OK") << "Space"
                             << "OK" << kPhrase << kPhraseList;
  QTest::newRow("click, Return") << "click"
                                 << "Return" << kPhrase << kPhraseList;
  QTest::newRow("a list wider than Text1")
      << "click"
      << "OK" << kPhrase.repeated(100) << kPhraseList.repeated(100);
  // The phrase is typed in these last two rows as well, but the list must come out empty because
  // the dialog is dismissed.
  QTest::newRow("click, Cancel") << "click"
                                 << "Cancel" << kPhrase << QString();
  QTest::newRow("Space, Escape") << "Space"
                                 << "Escape" << kPhrase << QString();
}

void Form1Test::keysGoBackToText1() {
  QFETCH(QString, press);
  QFETCH(QString, answer);
  QFETCH(QString, line);
  QFETCH(QString, list);
  // The watch must be armed before the button is pressed, as the press does not return until the
  // dialog closes; its timer fires in the dialog's own event loop. Click() won't do here, because
  // it presses with the mouse only.
  testing::ModalDialogWatch watch([&](QInputDialog& dialog) {
    QLineEdit* field = FieldOf(dialog);
    QVERIFY(field);
    Type(field, line);
    if (answer == QLatin1String("OK")) {
      QTest::mouseClick(ButtonOf(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    } else if (answer == QLatin1String("Cancel")) {
      QTest::mouseClick(ButtonOf(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    } else {
      QTest::keyClick(field, answer == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
    }
  });
  if (press == QLatin1String("Space")) {
    // Puts the focus on Command1 before the press, so Text1 can have it afterwards only if the
    // window moves it back.
    command1_->setFocus();
    QTest::keyClick(command1_, Qt::Key_Space);
  } else {
    QTest::mouseClick(command1_, Qt::LeftButton);
  }
  QCOMPARE(watch.dialogs(), 1);
  QCOMPARE(text1_->text(), list);

  // A desktop hands the activation back to the window when its dialog
  // closes; the offscreen platform leaves that to the test. The keys that
  // follow reach whatever has the focus then, as a keyboard's do.
  form1_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form1_.get()));
  QCOMPARE(QApplication::focusWidget(), text1_);
  // A cursor at the start and no selection mean that the next key would neither scroll from the
  // far end of a long list nor replace it.
  QCOMPARE(text1_->cursorPosition(), 0);
  QVERIFY(!text1_->hasSelectedText());
  // Keys sent to the QWindow are passed by Qt to whichever widget has the focus. Sent to text1_
  // directly, they would arrive there even with the focus elsewhere, and the test would prove
  // nothing.
  QWindow* window = form1_->windowHandle();
  // A known text, different from every list, tells a copy that did nothing apart from one that put
  // something on the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
  // Copying an empty selection leaves the clipboard as it was.
  QCOMPARE(QGuiApplication::clipboard()->text(), list.isEmpty() ? QStringLiteral("before") : list);
  // The tab order is the window's own still.
  QTest::keyClick(window, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), command1_);
}

}  // namespace tavrelcod

// Supplies main() with a QApplication and runs the slots of the class. The .moc file is included
// after it because a class with Q_OBJECT declared in a .cc file needs its generated code in the
// same translation unit.
QTEST_MAIN(tavrelcod::Form1Test)
#include "form1_test.moc"
