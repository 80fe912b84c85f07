// Converts a line with the installed library and checks its codes.

#include <cstdio>
#include <string_view>
#include <vector>

#include "conversion/string_conversion.h"

int main() {
  const tavrelcod::Utf8Conversion result = tavrelcod::ConvertString(std::string_view("Привет"));
  const std::vector<tavrelcod::DisplayCode> expected = {
      tavrelcod::DisplayCode{0xA8}, tavrelcod::DisplayCode{0x70}, tavrelcod::DisplayCode{0xB8},
      tavrelcod::DisplayCode{0xB3}, tavrelcod::DisplayCode{0x65}, tavrelcod::DisplayCode{0xBF}};
  const std::string list = tavrelcod::FormatCodeList(result.codes);
  std::printf("%s\n", list.c_str());
  if (result.error_offset || result.codes != expected) {
    std::fprintf(stderr, "convert_line: wrong codes for \"Привет\"\n");
    return 1;
  }
  return 0;
}
