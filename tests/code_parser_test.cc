/*
 * Checks ParseCodeLine through tables of cases, one test each for lines that must parse, lines
 * that must fail, and the wording of the failures. A row's line goes through the parser, which
 * appends codes to the vector it is given and returns an optional error with a column and a
 * message. Codes read before a mistake stay in the vector, so the failing rows check them as well
 * as the column.
 */
#include "run/code_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace tavrelcod {
namespace {

using testing::Codes;

TEST(ParseCodeLine, ReadsEveryFormThatTheToolPrints) {
  struct Case {
    std::string_view line;
    std::vector<DisplayCode> codes;
  };
  // Beyond the printed forms, the rows allow a comma after the last code, either case of digits
  // and prefix, codes with and without 0x in one line, and a tab between codes.
  const Case kCases[] = {
      {"0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF, ", Codes({0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF})},
      {"A8 70 B8 B3 65 BF", Codes({0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF})},
      {"{0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF}", Codes({0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF})},
      {"0x9, 0x0, ", Codes({0x09, 0x00})},  // the list's single digits
      {"{0x09}", Codes({0x09})},
      {"", Codes({})},
      {"{}", Codes({})},
      {"  { 0xa8 ,0X70,b8 }  ", Codes({0xA8, 0x70, 0xB8})},
      {"ff\t00", Codes({0xFF, 0x00})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.line));
    // Fresh for each row, since the parser appends and would otherwise keep the codes of the row
    // before.
    std::vector<DisplayCode> codes;
    const auto error = ParseCodeLine(c.line, codes);
    // The message is streamed only when the expectation fails, which is when the optional holds an
    // error to read.
    EXPECT_FALSE(error.has_value()) << error->message;
    EXPECT_EQ(c.codes, codes);
  }
}

TEST(ParseCodeLine, NamesTheColumnOfAMalformedCode) {
  struct Case {
    std::string_view line;
    std::size_t column;
    std::vector<DisplayCode> before;  // the codes read before the error
  };
  // Columns count from 1 and name the start of the bad word, not the bad digit: 0x7G begins at 7,
  // though its G is at 10. A missing closing brace is reported one past the end, so the six
  // characters of "{A8 70" give 7.
  const Case kCases[] = {
      {"0xA8, 0x7G", 7, Codes({0xA8})},
      {"A8 170", 4, Codes({0xA8})},
      {"A870", 1, Codes({})},
      {"0x", 1, Codes({})},
      {"A8,, 70", 4, Codes({0xA8})},
      {", A8", 1, Codes({})},
      {"{A8 70", 7, Codes({0xA8, 0x70})},
      {"A8 70}", 6, Codes({0xA8, 0x70})},
      {"{A8} 70", 6, Codes({0xA8})},
      {"ё A8", 1, Codes({})},
      {"A8 ёё", 4, Codes({0xA8})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.line));
    std::vector<DisplayCode> codes;
    const auto error = ParseCodeLine(c.line, codes);
    // Fatal, because the next lines dereference the error.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(c.column, error->column) << error->message;
    EXPECT_EQ(c.before, codes);
  }
}

// Each mistake in Russian too, at the column and with the word that the
// English names, and in a sentence of its own (a Russian line holds no
// English word of the sentence).
TEST(ParseCodeLine, SaysEachMistakeInRussianAtTheSameColumn) {
  struct Case {
    std::string_view line;
    std::string_view word;  // what both sentences quote, if any
  };
  const Case kCases[] = {
      {"0xA8, 0x7G", "'0x7G'"}, {"A8,, 70", ""}, {"{A8 70", ""},
      {"A8 70}", ""},           {"{A8} 70", ""}, {"A8 ёё", "'ёё'"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.line));
    std::vector<DisplayCode> english_codes;
    std::vector<DisplayCode> russian_codes;
    const auto english = ParseCodeLine(c.line, english_codes);
    const auto russian = ParseCodeLine(c.line, russian_codes, Language::kRussian);
    ASSERT_TRUE(english.has_value());
    ASSERT_TRUE(russian.has_value());
    EXPECT_EQ(english->column, russian->column);
    EXPECT_EQ(english_codes, russian_codes);
    EXPECT_NE(english->message, russian->message);
    // The UTF-8 lead bytes of U+0400 to U+047F, where the Russian letters lie.
    EXPECT_NE(std::string::npos, russian->message.find_first_of("\xD0\xD1")) << russian->message;
    // None of these occurs in the words the table quotes, so a match comes from the sentence
    // itself.
    for (const std::string_view word : {"without", "after", "code", "malformed", "comma"}) {
      EXPECT_EQ(std::string::npos, russian->message.find(word)) << russian->message;
    }
    EXPECT_NE(std::string::npos, english->message.find(c.word));
    EXPECT_NE(std::string::npos, russian->message.find(c.word));
  }
}

}  // namespace
}  // namespace tavrelcod
