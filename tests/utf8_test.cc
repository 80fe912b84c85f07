#include "conversion/basics/utf8.h"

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

// The invalid forms are tried through ConvertString, whose UTF-8 entry
// reads with DecodeUtf8; here every scalar value goes there and back.
TEST(DecodeUtf8, ReadsBackEveryScalarValue) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string bytes;
    AppendUtf8(c, bytes);
    bytes += 'x';  // what follows is not read
    char32_t back = 0;
    if (DecodeUtf8(bytes, back) != bytes.size() - 1 || back != c) {
      FAIL() << "U+" << std::hex << static_cast<unsigned>(c);
    }
  }
  char32_t unused = 0;
  EXPECT_EQ(0u, DecodeUtf8("", unused));
}

}  // namespace
}  // namespace tavrelcod
