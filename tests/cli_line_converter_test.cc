#include "cli/line_converter.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrelcod::cli {
namespace {

// A long line is converted in pieces that end where SafeCut says; a piece
// must never split a character, part a base from its mark, or part a CR
// from the LF that may follow it.
TEST(SafeCut, EndsPiecesOnlyWhereNothingJoinsAcross) {
  struct Case {
    std::string name;
    std::string bytes;
    Encoding encoding;
    std::size_t cut;
  };
  const Case kCases[] = {
      {"before the last ASCII character", "abc", Encoding::kUtf8, 2},
      {"before a Cyrillic letter", "a\xD0\x91\xD0\x91", Encoding::kUtf8, 3},
      {"never inside a letter", "\xD0\x91\xD0", Encoding::kUtf8, 2},
      {"never between a base and its mark", "ab\xCC\x86", Encoding::kUtf8, 1},
      {"never right after a CR", "ab\rc", Encoding::kUtf8, 2},
      {"a CR at the end stays for the LF", "ab\r", Encoding::kUtf8, 2},
      {"another script: any character", "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", Encoding::kUtf8, 6},
      {"nowhere in one character", "\xE4\xB8\xAD", Encoding::kUtf8, 0},
      {"Windows-1251: any byte", "\xE0\xE1\xE2", Encoding::kWindows1251, 2},
      {"Windows-1251: not after a CR", "\xE0\r\xE2", Encoding::kWindows1251, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.cut, SafeCut(c.bytes, c.encoding));
  }
}

}  // namespace
}  // namespace tavrelcod::cli
