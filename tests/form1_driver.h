// Drives a shown Form1 the way a user does: a click on Command1, then keys and
// buttons in the modal input dialog that the click opens. Shared by the tests
// of the window and of its translations.

#ifndef TAVRELCOD_TESTS_FORM1_DRIVER_H_
#define TAVRELCOD_TESTS_FORM1_DRIVER_H_

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace tavrelcod::testing {

/// The dialog's edit field.
inline QLineEdit* FieldOf(QInputDialog& dialog) { return dialog.findChild<QLineEdit*>(); }

/// The dialog's standard button `which`, or null.
inline QPushButton* ButtonOf(QInputDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  return box ? box->button(which) : nullptr;
}

/// Types `text` into `widget` one character at a time, as a keyboard with the
/// right layout would. QTest::keyClicks cannot: it squeezes every character
/// into Latin-1. A character outside the BMP arrives as one event.
inline void Type(QWidget* widget, QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length).toString(),
                        Qt::NoModifier);
    i += length - 1;
  }
}

/// Puts `text` on the clipboard and pastes it into `widget` with Ctrl+V.
inline void Paste(QWidget* widget, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

/// Runs `answer` on the modal dialog as soon as one is open, and closes the
/// dialog with Cancel if `answer` left it open (a failed check, say), so that
/// a test never hangs in exec(). Disarmed when it goes out of scope.
class ModalDialogWatch {
 public:
  explicit ModalDialogWatch(std::function<void(QInputDialog&)> answer)
      : answer_(std::move(answer)) {
    // Polls rather than fires once: the dialog may open after the first tick.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      timer_.stop();
      ++dialogs_;
      answer_(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    timer_.start(5);
  }

  /// How many dialogs were answered.
  int dialogs() const { return dialogs_; }

 private:
  std::function<void(QInputDialog&)> answer_;
  QTimer timer_;
  int dialogs_ = 0;
};

/// Clicks `command1` and gives the dialog to `answer`; returns whether a
/// dialog opened.
inline bool Click(QPushButton* command1, std::function<void(QInputDialog&)> answer) {
  ModalDialogWatch watch(std::move(answer));
  QTest::mouseClick(command1, Qt::LeftButton);
  return watch.dialogs() == 1;
}

/// Clicks `command1`, types `line` into the dialog and presses OK.
inline bool ClickAndType(QPushButton* command1, const QString& line) {
  return Click(command1, [&](QInputDialog& dialog) {
    QLineEdit* field = FieldOf(dialog);
    QPushButton* ok = ButtonOf(dialog, QDialogButtonBox::Ok);
    QVERIFY(field && ok);
    Type(field, line);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
}

/// Clicks `command1`, pastes `line` into the dialog and presses OK.
inline bool ClickAndPaste(QPushButton* command1, const QString& line) {
  return Click(command1, [&](QInputDialog& dialog) {
    QLineEdit* field = FieldOf(dialog);
    QPushButton* ok = ButtonOf(dialog, QDialogButtonBox::Ok);
    QVERIFY(field && ok);
    Paste(field, line);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
}

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_FORM1_DRIVER_H_
