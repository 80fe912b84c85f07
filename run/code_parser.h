// Reading code lines back for --decode. One reader takes all three forms
// that the tool prints, and the mixtures a person edits them into:
//   list     0xA8, 0x70, 0x9,      ("0x" and one or two digits, ", " after each)
//   hex      A8 70 09              (digits alone, spaces between)
//   c-array  {0xA8, 0x70, 0x09}    (braces around the whole line)
// Codes are separated by commas, blanks or both; one comma may follow the
// last. Digits may be of either case.

#ifndef TAVRELCOD_RUN_CODE_PARSER_H_
#define TAVRELCOD_RUN_CODE_PARSER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/basics/display_code.h"
#include "conversion/messages.h"

namespace tavrelcod {

struct CodeLineError {
  /// The character where the line stops making sense, counted from 1.
  std::size_t column;
  std::string message;
};

/// Appends the codes of `line` to `codes`. On a malformed code, the codes
/// before it stay appended and the error names its column, in `language`.
std::optional<CodeLineError> ParseCodeLine(std::string_view line, std::vector<DisplayCode>& codes,
                                           Language language = Language::kEnglish);

}  // namespace tavrelcod

#endif  // TAVRELCOD_RUN_CODE_PARSER_H_
