#include "ui/form1.h"

#include <QByteArray>
#include <QFont>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <limits>
#include <string>
#include <string_view>

#include "conversion/conversion.h"

namespace tavrelcod {
namespace {

// Qt's line edits stop at 32767 characters and drop the rest of a pasted line
// without a word; a line, and its code list, six times as long, must arrive
// whole.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

// The weight is always stated: a child font that names only a family and a
// size inherits the window's bold.
QFont Face(const QString& family, qreal points, QFont::Weight weight, QFont::StyleHint hint) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setWeight(weight);
  // Where the face is missing, the hint steers fontconfig to a substitute of
  // the same kind (Liberation Serif, DejaVu Sans), all of which carry Cyrillic.
  font.setStyleHint(hint);
  return font;
}

QString FromUcs4(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent),
      label1_(new QLabel(QStringLiteral("Длина строки"), this)),
      command1_(new QPushButton(QStringLiteral("ВВОД"), this)),
      text1_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("TAVRELcod"));
  setFont(Face(QStringLiteral("Times New Roman"), 12, QFont::Bold, QFont::Serif));
  // Places are fixed on a 96 dpi grid and no layout manages them: resizing
  // the window moves nothing.
  resize(550, 107);

  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(8, 8, 449, 25);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(464, 8, 65, 25);
  command1_->setFont(Face(QStringLiteral("MS Sans Serif"), 8.25, QFont::Normal, QFont::SansSerif));
  // Enter and Esc belong to the text box; opening the dialog takes a click,
  // or Space on the focused button.
  command1_->setAutoDefault(false);
  command1_->setDefault(false);

  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(8, 56, 537, 27);
  text1_->setFont(Face(QStringLiteral("Times New Roman"), 9.75, QFont::Normal, QFont::Serif));
  text1_->setMaxLength(kNoLengthLimit);

  setTabOrder(text1_, command1_);
  text1_->setFocus();

  connect(command1_, &QPushButton::clicked, this, &Form1::Command1Click);
  Load();
}

void Form1::Load() { text1_->setText(FromUcs4(UpperAlphabet) + FromUcs4(LowerAlphabet)); }

void Form1::Command1Click() {
  QInputDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("tavrel"));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setLabelText(QStringLiteral("Введите строку"));
  // QInputDialog has no say over its edit field's limit; the field is its
  // only line edit once the text input mode has built it.
  for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) field->setMaxLength(kNoLengthLimit);
  const QString line = dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
  ShowConversion(line);
}

void Form1::ShowConversion(const QString& line) {
  // The library composes (и followed by a combining breve is the one letter
  // й, with one code and one place in the count), as the tool does. Text
  // from Qt is valid UTF-8, so the line converts whole.
  const QByteArray utf8 = line.toUtf8();
  const LineConversion conversion =
      ConvertLine(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  const std::string list = FormatCodeList(conversion.codes);
  text1_->setText(QString::fromLatin1(list.data(), static_cast<qsizetype>(list.size())));
  // The list's start in view, where a long list is read from.
  text1_->setCursorPosition(0);
  label1_->setText(QString::fromUtf8(FormatLengthCaption(conversion.codes.size())));
  // The keys come back to the list, not to the button that was pressed, so
  // that Ctrl+A, Ctrl+C copy it at once.
  text1_->setFocus();
}

}  // namespace tavrelcod
