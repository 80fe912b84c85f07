#include "cli/composition.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QString>

#include <cstdio>
#include <set>
#include <string>

namespace tavrelcod::cli {
namespace {

std::string Hex(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// A long line is cut before characters for which MayCompose is false, and
// a line without any other character skips composition. Both are right only
// if such a character is left alone by composition and never joins a
// character before it, that is, never stands second in a canonical
// decomposition of two. Checked against Qt's Unicode data, for every one.
TEST(MayCompose, FalseOnlyForCharactersThatNeverCompose) {
  std::set<char32_t> seconds;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (QChar::decompositionTag(c) != QChar::Canonical) continue;
    const std::u32string d = QChar::decomposition(c).toStdU32String();
    if (d.size() == 2) seconds.insert(d[1]);
  }
  ASSERT_FALSE(seconds.empty());
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (MayCompose(c) || (c >= 0xD800 && c <= 0xDFFF)) continue;
    SCOPED_TRACE(Hex(c));
    EXPECT_EQ(0u, seconds.count(c));
    EXPECT_EQ(0, QChar::combiningClass(c));
    std::u32string alone(1, c);
    ComposeCanonically(alone);
    EXPECT_EQ(std::u32string(1, c), alone);
  }
}

TEST(ComposeCanonically, JoinsMarksToTheirLetters) {
  struct Case {
    std::u32string text;
    std::u32string composed;
  };
  const Case kCases[] = {
      {U"и\u0306", U"й"},
      {U"Е\u0308ж", U"Ёж"},
      {U"a\u0301\u0301", U"á\u0301"},
      {U"\u212B", U"Å"},  // the angstrom sign is the letter
      {U"\u0306", U"\u0306"},
      {U"\uFEFF\u0306x", U"\uFEFF\u0306x"},  // a character like any other, not a byte-order mark
      {U"\U0001F600\u0301", U"\U0001F600\u0301"},
      {U"", U""},
  };
  for (const Case& c : kCases) {
    std::u32string text = c.text;
    ComposeCanonically(text);
    EXPECT_EQ(c.composed, text);
  }
}

}  // namespace
}  // namespace tavrelcod::cli
