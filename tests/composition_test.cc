#include "conversion/basics/composition.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QString>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavrelcod {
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
      {U"\u110F\u1169\u11A8", U"\uCF55"},  // Hangul by rule: L V T
      {U"\uCF54\u11A7", U"\uCF54\u11A7"},  // U+11A7 is no trailing consonant
      {U"", U""},
  };
  for (const Case& c : kCases) {
    std::u32string text = c.text;
    ComposeCanonically(text);
    EXPECT_EQ(c.composed, text);
  }
}

// Hangul composes by arithmetic on the code points rather than through
// the table of pairs: every leading consonant with every vowel, and every
// syllable of the two with every trailing consonant, the ranges' neighbours
// included, composes as Qt composes it.
TEST(ComposeCanonically, ComposesHangulAsQtDoes) {
  const auto qt_nfc = [](const std::u32string& text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdU32String();
  };
  std::vector<std::u32string> texts;
  for (char32_t l = 0x10FF; l <= 0x1113; ++l) {
    for (char32_t v = 0x1160; v <= 0x1176; ++v) texts.push_back({l, v});
  }
  for (char32_t lv = 0xAC00; lv <= 0xD7A3; ++lv) {
    for (char32_t t : {U'\u11A7', U'\u11A8', U'\u11C2', U'\u11C3'}) texts.push_back({lv, t});
  }
  for (const std::u32string& text : texts) {
    std::u32string composed = text;
    ComposeCanonically(composed);
    ASSERT_EQ(qt_nfc(text), composed) << Hex(text[0]) << " " << Hex(text[1]);
  }
}

// A long line is converted in pieces that end where SafeCut says; a piece
// must never split a character, part a base from its mark, or part a CR
// from the LF that may follow it.
TEST(SafeCut, EndsPiecesOnlyWhereNothingJoinsAcross) {
  struct Case {
    std::string name;
    std::string bytes;
    Encoding encoding;
    std::size_t cut;
  };
  const Case kCases[] = {
      {"before the last ASCII character", "abc", Encoding::kUtf8, 2},
      {"before a Cyrillic letter", "a\xD0\x91\xD0\x91", Encoding::kUtf8, 3},
      {"never inside a letter", "\xD0\x91\xD0", Encoding::kUtf8, 2},
      {"never between a base and its mark", "ab\xCC\x86", Encoding::kUtf8, 1},
      {"never right after a CR", "ab\rc", Encoding::kUtf8, 2},
      {"a CR at the end stays for the LF", "ab\r", Encoding::kUtf8, 2},
      {"another script: any starter", "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", Encoding::kUtf8, 6},
      {"nowhere in one character", "\xE4\xB8\xAD", Encoding::kUtf8, 0},
      {"Greek with marks: before a letter only", "\xCE\xB1\xCC\x81\xCE\xB1\xCC\x81",
       Encoding::kUtf8, 4},
      {"marks alone: nowhere", "\xCC\x81\xCC\xA3\xCC\x81\xCC\xA3", Encoding::kUtf8, 0},
      {"Hangul: not before a vowel that joins", "\xE1\x84\x80\xE1\x85\xA1", Encoding::kUtf8, 0},
      {"Windows-1251: any byte", "\xE0\xE1\xE2", Encoding::kWindows1251, 2},
      {"Windows-1251: not after a CR", "\xE0\r\xE2", Encoding::kWindows1251, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.cut, SafeCut(c.bytes, c.encoding));
  }
}

// Every place that IsCompositionBoundary allows must be one: the character
// never stands second in a canonical pair (by Qt's Unicode data), nor does
// the first character of its decomposition, and it is a starter.
TEST(IsCompositionBoundary, CompositionNeverJoinsAcrossIt) {
  std::set<char32_t> seconds;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (QChar::decompositionTag(c) != QChar::Canonical) continue;
    const std::u32string d = QChar::decomposition(c).toStdU32String();
    // Only pairs that composition makes: an excluded composite (U+0FB9)
    // never forms again.
    const char32_t alone[1] = {c};
    const QString composed = QString::fromUcs4(alone, 1).normalized(QString::NormalizationForm_C);
    if (d.size() == 2 && composed.toStdU32String() == std::u32string(1, c)) seconds.insert(d[1]);
  }
  ASSERT_FALSE(seconds.empty());
  std::size_t boundaries = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || !IsCompositionBoundary(c)) continue;
    ++boundaries;
    SCOPED_TRACE(Hex(c));
    EXPECT_EQ(0, QChar::combiningClass(c));
    EXPECT_EQ(0u, seconds.count(c));
    const std::u32string d = QChar::decomposition(c).toStdU32String();
    if (QChar::decompositionTag(c) == QChar::Canonical && !d.empty()) {
      EXPECT_EQ(0, QChar::combiningClass(d[0]));
      EXPECT_EQ(0u, seconds.count(d[0]));
    }
  }
  // Most characters are places to cut: pieces do not grow without need.
  EXPECT_GT(boundaries, 200000u);
}

// Canonical ordering of a long run of marks is a sort, not a bubble: the
// result for marks of two classes in turn is every mark of the lower class
// first, each class in its order.
TEST(ComposeCanonically, OrdersLongRunsOfMarks) {
  std::u32string text = U"a";
  for (int i = 0; i < 100000; ++i) text += i % 2 ? U'\u0323' : U'\u0301';
  ComposeCanonically(text);
  ASSERT_EQ(100000u, text.size());
  EXPECT_EQ(U'\u1EA1', text[0]);  // a with dot below, the lower class first
  EXPECT_EQ(std::u32string(49999, U'\u0323'), text.substr(1, 49999));
  EXPECT_EQ(std::u32string(50000, U'\u0301'), text.substr(50000));
}

}  // namespace
}  // namespace tavrelcod
