#include "cli/composition.h"

#include <QString>

namespace tavrelcod::cli {

// The text crosses into UTF-16 and back by hand: QString::fromUcs4 takes a
// leading U+FEFF for a byte-order mark and drops it, which would lose a
// character.
void ComposeCanonically(std::u32string& text) {
  QString utf16;
  utf16.reserve(static_cast<qsizetype>(text.size()));
  for (char32_t c : text) {
    if (c >= 0x10000) {
      utf16 += QChar(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      utf16 += QChar(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      utf16 += QChar(static_cast<char16_t>(c));
    }
  }
  const QString composed = utf16.normalized(QString::NormalizationForm_C);
  text.clear();
  const QChar* p = composed.constData();
  const QChar* const end = p + composed.size();
  for (; p != end; ++p) {
    const char16_t unit = p->unicode();
    if (p->isHighSurrogate() && p + 1 != end && p[1].isLowSurrogate()) {
      text += QChar::surrogateToUcs4(unit, p[1].unicode());
      ++p;
    } else {
      text += unit;
    }
  }
}

}  // namespace tavrelcod::cli
