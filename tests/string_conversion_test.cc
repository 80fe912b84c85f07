/*
 * Checks the conversion of a line of text to display codes, and the code list and length caption
 * printed from them. A line enters either as UTF-32 or as UTF-8, and the tests hold both entries
 * to the same codes. They differ on bad input: UTF-32 values that are not characters become
 * question marks, while malformed UTF-8 ends the conversion and reports a byte offset. Expected
 * codes are mostly compared as formatted lists, so those tests rest on FormatCodeList too.
 */
#include "conversion/string_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/basics/windows_1251.h"

namespace tavrelcod {
namespace {

std::string ListOf(std::u32string_view line) { return FormatCodeList(ConvertString(line)); }

// The view covers the by-value parameter, which outlives the call to ToUtf8.
std::string Utf8(char32_t c) { return ToUtf8(std::u32string_view(&c, 1)); }
std::string Utf8(std::u32string_view line) { return ToUtf8(line); }

// n counts characters, not bytes: "Привет" is 6 although its UTF-8 form takes 12.
struct Example {
  std::u32string_view line;
  std::size_t n;
  std::string_view list;
  std::string_view caption;
};

// clang-format off
constexpr Example kExamples[] = {
    {U"Привет", 6, "0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF, ",
     "Длина строки - 6 (6h) символов"},
    {U"Ёж 2", 4, "0xA2, 0xB6, 0x20, 0x32, ",
     "Длина строки - 4 (4h) символов"},
    // the final C is the Latin letter
    {U"Температура 25°C", 16,
     "0x54, 0x65, 0xBC, 0xBE, 0x65, 0x70, 0x61, 0xBF, 0x79, 0x70, 0x61, 0x20, "
     "0x32, 0x35, 0xB0, 0x43, ",
     "Длина строки - 16 (10h) символов"},
    {U"", 0, "", "Длина строки - 0 (0h) символов"},
};
// clang-format on

TEST(ConvertString, WorkedExamplesThroughBothEntries) {
  for (const Example& e : kExamples) {
    SCOPED_TRACE(Utf8(e.line));
    const std::vector<DisplayCode> codes = ConvertString(e.line);
    EXPECT_EQ(e.n, codes.size());
    EXPECT_EQ(e.list, FormatCodeList(codes));
    EXPECT_EQ(e.caption, FormatLengthCaption(codes.size()));

    // The explicit string_view selects the UTF-8 entry. The temporary string behind it lives only
    // to the end of this statement.
    const Utf8Conversion utf8 = ConvertString(std::string_view(Utf8(e.line)));
    EXPECT_FALSE(utf8.error_offset.has_value());
    EXPECT_EQ(codes, utf8.codes);
  }
}

TEST(ConvertString, CharactersOutsideTheTableKeepTheirWindows1251Code) {
  struct Case {
    std::u32string_view line;
    std::string_view list;
  };
  // The NUL case gives its length because a view built from the bare literal would stop at the
  // terminator and be empty.
  constexpr Case kCases[] = {
      {U"A", "0x41, "},  // Latin A: the same code as Cyrillic А
      {U"\t", "0x9, "},  // one digit below 10
      {std::u32string_view(U"\0", 1), "0x0, "},
      {U"°№", "0xB0, 0xB9, "},  // their own codes, though Ю and й show there
      {U"\u00A0\u00AB\u00BB", "0xA0, 0xAB, 0xBB, "},
      {U"—€™", "0x97, 0x88, 0x99, "},
      {U"ЂІїҐ", "0x80, 0xB2, 0xBF, 0xA5, "},  // other Cyrillic alphabets: no glyph row
      {U"~\x7F", "0x7E, 0x7F, "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Utf8(c.line));
    EXPECT_EQ(c.list, ListOf(c.line));
  }
}

// One question mark stands for each code point, not for each UTF-8 byte, and marks are not
// composed: и followed by U+0306 gives 0xB8, 0x3F rather than the code of й.
TEST(ConvertString, CharactersThatWindows1251LacksBecomeQuestionMarks) {
  constexpr std::u32string_view kLacking[] = {
      U"中", U"😀", U"\u0306", U"ä", U"\u0085", U"\uFFFD", U"\U0010FFFF",
  };
  for (std::u32string_view line : kLacking) {
    SCOPED_TRACE(Utf8(line));
    EXPECT_EQ("0x3F, ", ListOf(line));
  }
  // A letter outside the Basic Multilingual Plane is one character, and a
  // combining mark left over stays a character of its own.
  EXPECT_EQ("0x41, 0x3F, 0xB8, 0x3F, ", ListOf(U"А😀и\u0306"));
}

// The UTF-32 entry does not stop at a bad value: the д after the four of them still converts to
// 0xE3. The values are listed as numbers since a string literal cannot hold surrogates or anything
// above U+10FFFF.
TEST(ConvertString, ValuesThatAreNotCharactersBecomeQuestionMarks) {
  const std::u32string line = {
      U'д', char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}, U'д'};
  EXPECT_EQ("0xE3, 0x3F, 0x3F, 0x3F, 0x3F, 0xE3, ", ListOf(line));
}

// The rule as it reads, for all 256 bytes of the code page: below C0 the byte
// itself, except where a Cyrillic letter has a row; C0..FF are all letters.
TEST(ConvertString, EveryWindows1251CharacterFollowsTheRule) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const auto character = DecodeAnsiValue(static_cast<AnsiValue>(byte));
    // Bytes to which the decoder assigns no character have nothing to convert.
    if (!character) continue;
    const auto row = LookupDisplayCode(*character);
    if (byte >= 0xC0) {
      ASSERT_TRUE(row.has_value());
    }
    // A table row wins over the byte: Ё is byte A8 but has a row and gives A2, while ° has none
    // and stays B0.
    const DisplayCode expected = row ? *row : DisplayCode{static_cast<std::uint8_t>(byte)};
    EXPECT_EQ(expected, ConvertCharacter(*character));
  }
}

TEST(ConvertString, BothEntriesAgreeOnEveryCodePoint) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates have no valid UTF-8 form, so the two entries cannot agree on them.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const Utf8Conversion utf8 = ConvertString(std::string_view(Utf8(c)));
    // The size is tested before codes[0] is read; keep that order. FAIL leaves the test, so just
    // the first disagreement is reported.
    if (utf8.error_offset || utf8.codes.size() != 1 || utf8.codes[0] != ConvertCharacter(c) ||
        ConvertString(std::u32string_view(&c, 1)) != utf8.codes) {
      FAIL() << "entries disagree on U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

// The offset is in bytes and marks the start of the bad sequence, not the byte that breaks it,
// whereas codes_before counts characters: in "\xD0\x9F\xD0" the two bytes of П make 1 code and the
// error is at offset 2.
TEST(ConvertString, InvalidUtf8IsReportedWhereItStarts) {
  struct Case {
    const char* name;
    std::string_view bytes;
    std::size_t codes_before;
    std::size_t offset;
  };
  // The literal in the ASCII case is split because "\xD0a" would read the a as another hexadecimal
  // digit.
  constexpr Case kCases[] = {
      {"stray continuation", "ab\x80", 2, 2},
      {"C0 overlong", "\xC0\x80", 0, 0},
      {"C1 overlong", "a\xC1\xBF", 1, 1},
      {"two-byte cut at end", "\xD0\x9F\xD0", 1, 2},
      {"two-byte cut by ASCII",
       "\xD0"
       "a",
       0, 0},
      {"three-byte overlong", "\xE0\x80\x80", 0, 0},
      {"surrogate", "\xD0\x9F\xED\xA0\x80", 1, 2},
      {"three-byte cut", "\xE2\x84", 0, 0},
      {"four-byte overlong", "\xF0\x80\x80\x80", 0, 0},
      {"above U+10FFFF", "x\xF4\x90\x80\x80", 1, 1},
      {"four-byte cut", "\xF0\x9F\x98", 0, 0},
      {"F5", "\xF5\x80\x80\x80", 0, 0},
      {"FF", "\xD0\x90\xFF", 1, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Utf8Conversion result = ConvertString(c.bytes);
    // Fatal, since the next line dereferences the offset.
    ASSERT_TRUE(result.error_offset.has_value());
    EXPECT_EQ(c.offset, *result.error_offset);
    EXPECT_EQ(c.codes_before, result.codes.size());
  }
}

TEST(AppendConverted, KeepsEarlierCodesAndTheValidPrefix) {
  std::vector<DisplayCode> codes = ConvertString(U"Ёж");
  // The offset counts from the start of the appended text and ignores the two codes already there:
  // П takes 2 bytes, 1 takes 1 and № takes 3, so the lone lead byte C3 is at 6.
  EXPECT_EQ(std::optional<std::size_t>(6), AppendConverted("\xD0\x9F"
                                                           "1\xE2\x84\x96\xC3",
                                                           codes));
  EXPECT_EQ("0xA2, 0xB6, 0xA8, 0x31, 0xB9, ", FormatCodeList(codes));
}

TEST(FormatCodeList, WritesEveryCodeInUpperCaseWithoutLeadingZeros) {
  std::vector<DisplayCode> all;
  std::string expected;
  for (unsigned code = 0; code < 256; ++code) {
    all.emplace_back(static_cast<std::uint8_t>(code));
    // The longest entry, "0xFF, ", needs 6 characters and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "0x%X, ", code);
    expected += text;
    // Cutting two characters from each end removes "0x" and ", ", so "0x9, " leaves "9", the bare
    // digits that Text() gives.
    EXPECT_EQ(std::string(text + 2, text + std::strlen(text) - 2), all.back().Text());
  }
  EXPECT_EQ(expected, FormatCodeList(all));
  EXPECT_EQ("", FormatCodeList({}));
}

TEST(AppendCodeList, AppendsToWhatIsThere) {
  std::string text = "codes: ";
  AppendCodeList(ConvertString(U"Ёж"), text);
  EXPECT_EQ("codes: 0xA2, 0xB6, ", text);
}

TEST(FormatLengthCaption, CountsInDecimalAndHexadecimal) {
  // Counts as wide as 64 bits, though where size_t has 32 (WebAssembly)
  // a line cannot be that long and those cases are left out.
  struct Case {
    // 64 bits on every target: a 32-bit size_t could not hold 4294967296, and the braces would
    // reject the narrowing.
    std::uint64_t n;
    std::string_view caption;
  };
  constexpr Case kCases[] = {
      {0, "Длина строки - 0 (0h) символов"},
      {1, "Длина строки - 1 (1h) символов"},
      {16, "Длина строки - 16 (10h) символов"},
      {255, "Длина строки - 255 (FFh) символов"},
      {256, "Длина строки - 256 (100h) символов"},
      {40000, "Длина строки - 40000 (9C40h) символов"},
      {4294967295, "Длина строки - 4294967295 (FFFFFFFFh) символов"},
      {4294967296, "Длина строки - 4294967296 (100000000h) символов"},
      {std::numeric_limits<std::uint64_t>::max(),
       "Длина строки - 18446744073709551615 (FFFFFFFFFFFFFFFFh) символов"},
  };
  for (const Case& c : kCases) {
    // Without this skip, the cast below would wrap 4294967296 to 0 where size_t has 32 bits.
    if (c.n > std::numeric_limits<std::size_t>::max()) continue;
    SCOPED_TRACE(c.n);
    EXPECT_EQ(c.caption, FormatLengthCaption(static_cast<std::size_t>(c.n)));
  }
}

}  // namespace
}  // namespace tavrelcod
