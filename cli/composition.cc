#include "cli/composition.h"

#include <QString>
#include <QStringView>

namespace tavrelcod::cli {

void ComposeCanonically(std::u32string& text) {
  const QString composed =
      QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()))
          .normalized(QString::NormalizationForm_C);
  text = composed.toStdU32String();
}

}  // namespace tavrelcod::cli
