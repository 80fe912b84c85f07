#include "conversion/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrelcod {
namespace {

TEST(AppendUtf8, WritesEachLengthAndItsBoundaries) {
  struct Case {
    char32_t character;
    std::string_view bytes;
  };
  constexpr Case kCases[] = {
      {0x00, std::string_view("\0", 1)},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {U'Б', "\xD0\x91"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {U'№', "\xE2\x84\x96"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {U'😀', "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      // not carried by UTF-8: the replacement character stands in
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<unsigned>(c.character));
    // Appends: what is there stays in front.
    std::string out = "x";
    AppendUtf8(c.character, out);
    ASSERT_EQ(c.bytes.size() + 1, out.size());
    EXPECT_EQ(c.bytes, std::string_view(out).substr(1));
  }
  EXPECT_EQ("Ёж 2", ToUtf8(U"Ёж 2"));
}

}  // namespace
}  // namespace tavrelcod
