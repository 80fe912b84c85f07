/*
 * Checks the bracket notation that divides a text into screens, in three stages: whether a single
 * line is a screen name, which lines then belong to which screen, and what numbered declarations
 * the whole text turns into. Each test walks its own table of cases and shares no state with the
 * others. A scoped trace carries the case into failure messages, so a mismatch in the loop can be
 * tied to its row.
 */
#include "run/screens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelcod {
namespace {

// The first and last characters other than blanks must be two separate brackets, so "[" alone is
// no name while "[]" is an empty one. Only the outer pair and the blanks outside it are dropped:
// "[[x]]" gives "[x]" and "[ a b ]" keeps its inner spaces.
TEST(ScreenName, TakesABracketedNameBetweenBlanks) {
  struct Case {
    std::string_view line;
    std::optional<std::string_view> name;
  };
  const Case kCases[] = {
      {"[MENU]", "MENU"},
      {"  [MENU]\t ", "MENU"},
      {"\t[Главное меню]", "Главное меню"},  // c-header input refuses the name, not the screen
      {"[ a b ]", " a b "},
      {"[[x]]", "[x]"},
      {"[]", ""},
      {"[", std::nullopt},
      {"]", std::nullopt},
      {"][", std::nullopt},
      {"MENU", std::nullopt},
      {"[MENU] x", std::nullopt},
      {"x [MENU]", std::nullopt},
      {"#[MENU]", std::nullopt},
      {"MENU = [x]", std::nullopt},
      {"", std::nullopt},
      {" \t ", std::nullopt},
      // Only spaces and tabs are blanks: a no-break space or a CR is text.
      {"\u00A0[MENU]", std::nullopt},
      {"[MENU]\r", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(c.name, ScreenName(c.line));
  }
}

TEST(SplitScreens, EachNameBeginsAScreenOfTheLinesAfterIt) {
  struct Expected {
    std::string name;
    std::size_t first_line;
    std::vector<std::string_view> lines;
  };
  struct Case {
    std::string_view name;
    std::string_view text;
    std::vector<Expected> screens;
  };
  const Case kCases[] = {
      {"empty text: one empty screen", "", {{"", 1, {}}}},
      {"no name: one screen", "a\nb", {{"", 1, {"a", "b"}}}},
      {"the last LF ends a line", "a\n", {{"", 1, {"a"}}}},
      {"an empty line is a line", "a\n\n", {{"", 1, {"a", ""}}}},
      {"no lines before the first name: no first screen", "[A]\nx\ny", {{"A", 2, {"x", "y"}}}},
      {"lines before the first name",
       "a\n[A]\nx\n[B]\ny\n",
       {{"", 1, {"a"}}, {"A", 3, {"x"}}, {"B", 5, {"y"}}}},
      {"an empty line before the first name", "\n[A]", {{"", 1, {""}}, {"A", 3, {}}}},
      {"a named screen may be empty", "[A]\n[B]\nx", {{"A", 2, {}}, {"B", 3, {"x"}}}},
      {"CR LF", "a\r\n [A] \r\nb\r\n", {{"", 1, {"a"}}, {"A", 3, {"b"}}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    const std::vector<Screen> screens = SplitScreens(c.text);
    // Fatal, because the loop below indexes both vectors up to the size of one.
    ASSERT_EQ(c.screens.size(), screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(c.screens[i].name, screens[i].name);
      EXPECT_EQ(c.screens[i].first_line, screens[i].first_line);
      EXPECT_EQ(c.screens[i].lines, screens[i].lines);
    }
  }
}

// The name is the prefix and LINE serves where there is none. A repeated name is not told apart,
// so a second [M] yields M_1 again.
TEST(HeaderInput, DeclaresEachLineAsTheNthOfItsScreen) {
  struct Case {
    std::string_view text;
    std::string_view input;
  };
  const Case kCases[] = {
      {"", ""},
      {"Привет\nМир", "LINE_1 = Привет\nLINE_2 = Мир\n"},
      {"\n", "LINE_1 = \n"},
      {"a\n[MENU]\nПуск\nСтоп\n[DONE]\nx\n",
       "LINE_1 = a\n[MENU]\nMENU_1 = Пуск\nMENU_2 = Стоп\n[DONE]\nDONE_1 = x\n"},
      // A name line stays as it is; the numbers begin again after it.
      {"  [M] \n\nb\n[N]\n[M]\nc", "  [M] \nM_1 = \nM_2 = b\n[N]\n[M]\nM_1 = c\n"},
      {"a\r\n#b", "LINE_1 = a\nLINE_2 = #b\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(c.input, HeaderInput(c.text));
  }
}

}  // namespace
}  // namespace tavrelcod
