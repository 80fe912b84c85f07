/*
 * Parts a text into screens at its [NAME] lines, or rewrites it as c-header input. Both ways walk
 * the text line by line with TakeLine and leave it to ScreenName to tell a [NAME] line from text,
 * so they agree on where a screen begins. They differ before the first name: there the split
 * leaves the screen's name empty, while the header input calls it LINE.
 */
#include "run/screens.h"

#include "run/batch.h"

namespace tavrelcod {

// For " [MENU] " first is 1 and last is 6, so the name is the 4 characters from 2, "MENU". "[]"
// gives an empty name, which is still a name and not nullopt. The result is a view into `line`,
// with any blanks inside the brackets kept.
std::optional<std::string_view> ScreenName(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  const std::size_t last = line.find_last_not_of(" \t");
  // A blank line has no first character to index, so it leaves before the brackets are looked at.
  // A lone character cannot be both brackets, and past this check last - first - 1 cannot wrap
  // below zero.
  if (first == std::string_view::npos || last - first < 1) return std::nullopt;
  if (line[first] != '[' || line[last] != ']') return std::nullopt;
  return line.substr(first + 1, last - first - 1);
}

std::vector<Screen> SplitScreens(std::string_view text) {
  std::vector<Screen> screens(1);
  std::size_t number = 0;
  // Tells the unnamed opening screen from a named one without lines: in "[A]\n[B]" screen A is
  // empty when [B] comes, and without this flag it would be dropped.
  bool named = false;
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    ++number;
    if (const auto name = ScreenName(line)) {
      // The lines before the first [NAME] are a screen only if there are any.
      if (!named && screens[0].lines.empty()) screens.clear();
      named = true;
      // The screen's first line is the one after its [NAME]; where [NAME] ends the text, that is
      // one past the last line.
      screens.push_back({std::string(*name), number + 1, {}});
    } else {
      screens.back().lines.push_back(line);
    }
  }
  return screens;
}

// "Hi\n[MENU]\nGo\nBack" becomes "LINE_1 = Hi\n[MENU]\nMENU_1 = Go\nMENU_2 = Back\n". Nothing
// checks here that a name is a C identifier.
std::string HeaderInput(std::string_view text) {
  std::string input;
  std::string screen = "LINE";
  std::size_t n = 0;
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    if (const auto name = ScreenName(line)) {
      // The name is copied without its brackets and the blanks around them, to prefix the lines
      // that follow, while the [NAME] line itself goes out unchanged.
      screen = std::string(*name);
      n = 0;
      input += line;
    } else {
      // Counting before use makes a screen's first line number 1. An empty line is declared and
      // counted too, so N stays the line's place in its screen.
      input += screen + '_' + std::to_string(++n) + " = ";
      input += line;
    }
    // Added after the last line too, whether or not the text ended with a line break.
    input += '\n';
  }
  return input;
}

}  // namespace tavrelcod
