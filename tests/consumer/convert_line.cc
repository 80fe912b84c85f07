// Converts a line with the installed library and checks its codes: the
// library's one entry, which composes (и + U+0306 is й) through the
// utf8proc that the package finds for it.

#include <cstdio>
#include <string_view>
#include <vector>

#include "conversion/line_conversion.h"
#include "conversion/string_conversion.h"

int main() {
  const tavrelcod::LineConversion result = tavrelcod::ConvertLine("Привет и\u0306");
  const std::vector<tavrelcod::DisplayCode> expected = {
      tavrelcod::DisplayCode{0xA8}, tavrelcod::DisplayCode{0x70}, tavrelcod::DisplayCode{0xB8},
      tavrelcod::DisplayCode{0xB3}, tavrelcod::DisplayCode{0x65}, tavrelcod::DisplayCode{0xBF},
      tavrelcod::DisplayCode{0x20}, tavrelcod::DisplayCode{0xB9}};
  const std::string list = tavrelcod::FormatCodeList(result.codes);
  std::printf("%s\n", list.c_str());
  if (result.error || result.codes != expected) {
    std::fprintf(stderr, "convert_line: wrong codes for \"Привет и\\u0306\"\n");
    return 1;
  }
  return 0;
}
