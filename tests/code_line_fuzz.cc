// libFuzzer target for the code lines that --decode reads: any bytes must
// parse without a crash, append and never take back, report an error at a
// column of the line, and keep the codes before it; and the codes read must
// read back the same from each of the three forms that the tool prints.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "run/code_parser.h"

namespace {

using tavrelcod::DisplayCode;
using tavrelcod::ParseCodeLine;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "code_line_fuzz: %s\n", what);
  std::abort();
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The forms of the tool's list, hex and c-array output, written here so that
// the check does not lean on the tool's own writers.
std::string Form(const std::vector<DisplayCode>& codes, int form) {
  std::string text = form == 2 ? "{" : "";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    char entry[16];
    const unsigned v = codes[i].value();
    if (form == 0) std::snprintf(entry, sizeof entry, "0x%X, ", v);
    if (form == 1) std::snprintf(entry, sizeof entry, i == 0 ? "%02X" : " %02x", v);
    if (form == 2) std::snprintf(entry, sizeof entry, i == 0 ? "0x%02X" : ", 0X%02x", v);
    text += entry;
  }
  return form == 2 ? text + "}" : text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const DisplayCode kBefore{0x5A};
  std::vector<DisplayCode> codes = {kBefore};
  const auto error = ParseCodeLine(line, codes);
  if (codes.empty() || codes.front() != kBefore) Fail("codes that were there are gone");
  codes.erase(codes.begin());
  if (codes.size() > size / 2 + 1) Fail("more codes than the line can hold");

  if (error) {
    std::size_t characters = 0;
    for (char c : line) characters += !IsContinuation(c);
    if (error->column < 1 || error->column > characters + 1) Fail("the column is off the line");
    if (error->message.empty()) Fail("an error without a message");
    // The line up to the column holds exactly the codes read before it.
    std::size_t end = 0;
    for (std::size_t seen = 0; end < line.size(); ++end) {
      if (!IsContinuation(line[end]) && seen++ == error->column - 1) break;
    }
    std::vector<DisplayCode> before;
    ParseCodeLine(line.substr(0, end), before);
    if (before != codes) Fail("the codes before the error are not those of the line before it");
  }

  for (int form = 0; form < 3; ++form) {
    std::vector<DisplayCode> again;
    const std::string text = Form(codes, form);
    if (ParseCodeLine(text, again) || again != codes) Fail("a printed form does not read back");
  }
  return 0;
}
