// The screens of a text: a line [NAME] begins a screen of its own, whose
// strings share the module's custom glyphs, as in the input of -f c-header.
// The page parts its box so, and converts each screen on its own.

#ifndef TAVRELCOD_RUN_SCREENS_H_
#define TAVRELCOD_RUN_SCREENS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelcod {

/// The name of the screen that `line` begins: `line` is `[NAME]` with
/// blanks (spaces and tabs) around it or none; nothing for any other line.
/// NAME is what lies between the brackets (perhaps empty, or no identifier
/// of C: c-header input says so).
std::optional<std::string_view> ScreenName(std::string_view line);

/// One screen of a text, its lines views into the text.
struct Screen {
  std::string name;            ///< empty for the lines before the first [NAME]
  std::size_t first_line = 1;  ///< of the text, from 1
  std::vector<std::string_view> lines;
};

/// The screens of `text`, in order: the lines before the first [NAME] (a
/// screen only if there are any, or if no [NAME] comes), then one for each
/// [NAME] with the lines after it up to the next. Lines end as TakeLine
/// ends them.
std::vector<Screen> SplitScreens(std::string_view text);

/// The input of -f c-header that `text` stands for: each of its lines a
/// line of the input, so that the header's line numbers are the text's;
/// [NAME] lines as they are, and each line of text declared as NAME_N, the
/// Nth of its screen (LINE_N before the first [NAME]).
std::string HeaderInput(std::string_view text);

}  // namespace tavrelcod

#endif  // TAVRELCOD_RUN_SCREENS_H_
