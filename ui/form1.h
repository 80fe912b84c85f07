// Form1: the program's only window. Its button asks for a line in a modal
// input dialog; its text box then shows the line's display codes and its label
// the line's length. The window holds no conversion of its own: it hands the
// line to the conversion library and shows the two texts that come back.

#ifndef TAVRELCOD_UI_FORM1_H_
#define TAVRELCOD_UI_FORM1_H_

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QString;

namespace tavrelcod {

class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  /// What a click does once the dialog has returned `line` (the empty line on
  /// Cancel): Text1 gets the line's code list and the keyboard focus, and
  /// Label1 the line's length caption, whatever they held before.
  void ShowConversion(const QString& line);

 private:
  void Load();
  void Command1Click();

  QLabel* label1_;
  QPushButton* command1_;
  QLineEdit* text1_;
};

}  // namespace tavrelcod

#endif  // TAVRELCOD_UI_FORM1_H_
