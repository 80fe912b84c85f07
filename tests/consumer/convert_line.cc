// Converts a line with the installed library and checks its codes: the
// library's one entry, which composes (и + U+0306 is й) through the
// utf8proc that the package finds for it; then draws a code chart with the
// installed pictures. The headers are reached as <tavrelcod/...>, and this
// project's own conversion/ folder, on its include path, shadows none of
// theirs.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <tavrelcod/conversion/conversion.h>
#include <tavrelcod/pictures/code_chart.h>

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
  const std::string chart = tavrelcod::CodeChartSvg(tavrelcod::CyrillicGenerator());
  if (chart.find("<svg") == std::string::npos) {
    std::fprintf(stderr, "convert_line: the code chart is no SVG document\n");
    return 1;
  }
  return 0;
}
