/*
 * Checks the table that pairs Russian letters with display codes against other sources: codes
 * typed in by hand, the two alphabet strings, the Windows-1251 encoder and ASCII.
 * LookupDisplayCode goes from a letter to its code, so the tests ask it for letters, and walk the
 * rows themselves where order or sharing of codes matters. The tests share only constants and the
 * trace helpers, so they can run in any order.
 */
#include "conversion/basics/display_code_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "conversion/basics/windows_1251.h"
#include "conversion/string_conversion.h"

namespace tavrelcod {
namespace {

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

std::string Name(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// The glyph codes of the letters, copied by hand from the display's character
// generator chart, in alphabet order with Ё/ё after Е/е.
constexpr std::u32string_view kLetters[] = {UpperAlphabet, LowerAlphabet};
// Two hex digits and a space per letter put letter i at character 3 * i: Б, at index 1, is read
// from character 3 as A0. With no space at the end, 33 letters take 33 * 3 - 1 = 98 characters.
constexpr const char* kExpectedCodes[] = {
    "41 A0 42 A1 E0 45 A2 A3 A4 A5 A6 4B A7 4D 48 4F A8 "
    "50 43 54 A9 AA 58 E1 AB AC E2 AD AE 62 AF B0 B1",
    "61 B2 B3 B4 E3 65 B5 B6 B7 B8 B9 BA BB BC BD 6F BE "
    "70 63 BF 79 E4 78 E5 C0 C1 E6 C2 C3 C4 C5 C6 C7",
};

TEST(DisplayCodeTable, EveryLetterHasItsGlyphCode) {
  for (int half = 0; half < 2; ++half) {
    const std::string expected = kExpectedCodes[half];
    // A wrong length ends the test here, before substr could throw for a position past the end.
    ASSERT_EQ(kLetters[half].size() * 3 - 1, expected.size());
    for (std::size_t i = 0; i < kLetters[half].size(); ++i) {
      const char32_t letter = kLetters[half][i];
      SCOPED_TRACE(Name(letter));
      const auto code = LookupDisplayCode(letter);
      ASSERT_TRUE(code.has_value());
      EXPECT_EQ(expected.substr(i * 3, 2), code->Text());
      EXPECT_EQ(*code, ConvertCharacter(letter));
    }
  }
}

TEST(DisplayCodeTable, HalvesJoinedAreTheTwoAlphabets) {
  std::u32string upper, lower;
  // The fixed index ranges, 0..32 and 33..65, pin the order of the rows as well as their letters,
  // so two swapped rows fail.
  for (std::size_t i = 0; i < 33; ++i) upper += DisplayCodeTable[i].letter;
  for (std::size_t i = 33; i < 66; ++i) lower += DisplayCodeTable[i].letter;
  EXPECT_EQ(UpperAlphabet, upper);
  EXPECT_EQ(LowerAlphabet, lower);
  EXPECT_EQ(33u, UpperAlphabet.size());
  EXPECT_EQ(33u, LowerAlphabet.size());
}

TEST(DisplayCodeTable, AnsiColumnIsTheWindows1251Byte) {
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    SCOPED_TRACE(Name(row.letter));
    // Both sides are optionals, so a letter that the encoder cannot encode fails the comparison
    // instead of being dereferenced.
    EXPECT_EQ(std::optional<AnsiValue>(row.ansi), EncodeAnsiValue(row.letter));
  }
}

TEST(DisplayCodeTable, EachCyrillicGlyphCodeBelongsToExactlyOneLetter) {
  // A0..C7 follow the table's order over the letters that hold them; E0..E6
  // go to Д, Ц, Щ, д, ф, ц, щ.
  std::u32string owners_a0_c7;
  // Gathered in row order, the letter at index n must own code A0 + n: А has 41 and is passed
  // over, so Б comes first with A0, then Г with A1 and Ё with A2.
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    const unsigned code = row.code.value();
    if (code >= 0xA0 && code <= 0xC7) owners_a0_c7 += row.letter;
  }
  ASSERT_EQ(40u, owners_a0_c7.size());
  for (unsigned code = 0xA0; code <= 0xC7; ++code) {
    SCOPED_TRACE(Hex(code));
    EXPECT_EQ(DisplayCode{static_cast<std::uint8_t>(code)},
              LookupDisplayCode(owners_a0_c7[code - 0xA0]));
  }
  const std::u32string_view owners_e0_e6 = U"ДЦЩдфцщ";
  for (unsigned code = 0xE0; code <= 0xE6; ++code) {
    SCOPED_TRACE(Hex(code));
    EXPECT_EQ(DisplayCode{static_cast<std::uint8_t>(code)},
              LookupDisplayCode(owners_e0_e6[code - 0xE0]));
  }
  // A multiset keeps repeats that a set would merge, so a code held by two rows counts 2.
  std::multiset<unsigned> codes;
  for (const DisplayCodeRow& row : DisplayCodeTable) codes.insert(row.code.value());
  for (unsigned code : codes) {
    SCOPED_TRACE(Hex(code));
    EXPECT_EQ(1u, codes.count(code)) << "two letters share a code";
  }
}

TEST(DisplayCodeTable, LookAlikesTakeTheLatinLettersCode) {
  struct Case {
    char32_t cyrillic;
    char latin;
  };
  constexpr Case kCases[] = {
      {U'А', 'A'},
      {U'В', 'B'},
      {U'Е', 'E'},
      {U'К', 'K'},
      {U'М', 'M'},
      {U'Н', 'H'},
      {U'О', 'O'},
      {U'Р', 'P'},
      {U'С', 'C'},
      {U'Т', 'T'},
      {U'Х', 'X'},
      {U'а', 'a'},
      {U'е', 'e'},
      {U'о', 'o'},
      {U'р', 'p'},
      {U'с', 'c'},
      {U'у', 'y'},
      {U'х', 'x'},
      // capital Ь has no glyph of its own; the Latin b is its stand-in
      {U'Ь', 'b'},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Name(c.cyrillic));
    EXPECT_EQ(DisplayCode{static_cast<std::uint8_t>(c.latin)}, LookupDisplayCode(c.cyrillic));
    // The lookup goes by character, not by code: Latin A shares 41 with Cyrillic А, yet has no
    // row.
    EXPECT_FALSE(LookupDisplayCode(static_cast<char32_t>(c.latin)).has_value());
  }
  // The 66 letters less 40 in A0..C7 and 7 in E0..E6 leave 19, as many as the cases above.
  int below_a0 = 0;
  for (const DisplayCodeRow& row : DisplayCodeTable) below_a0 += row.code.value() < 0xA0;
  EXPECT_EQ(19, below_a0) << "a letter outside the look-alikes left the Cyrillic glyphs";
}

TEST(LookupDisplayCode, MatchesOnlyTheLetterItself) {
  EXPECT_EQ(DisplayCode{0xE0}, LookupDisplayCode(U'Д'));
  EXPECT_EQ(DisplayCode{0xE3}, LookupDisplayCode(U'д'));
  EXPECT_EQ(DisplayCode{0x4B}, LookupDisplayCode(U'К'));
  EXPECT_EQ(DisplayCode{0xBA}, LookupDisplayCode(U'к'));
  EXPECT_EQ(DisplayCode{0xA2}, LookupDisplayCode(U'Ё'));
  EXPECT_EQ(DisplayCode{0xB5}, LookupDisplayCode(U'ё'));
  // Neighbours of the block, letters of other Cyrillic alphabets, digits,
  // punctuation and the space have no row.
  for (char32_t c :
       std::u32string_view(U"\u0400\u0450\u0402\u0406\u0456\u0490\u04D8 09 .,!?AZaz\u00B0\u2116")) {
    SCOPED_TRACE(Name(c));
    EXPECT_FALSE(LookupDisplayCode(c).has_value());
  }
}

}  // namespace
}  // namespace tavrelcod
