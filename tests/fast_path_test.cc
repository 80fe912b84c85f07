// Every vector kernel of the plain-text fast path that this processor runs
// (AVX-512, AVX2, SSE4, SSSE3 and the baseline on x86), each on the same
// inputs, against codes worked out a character at a time from the display
// code table. On Windows the same test runs under wine, where a kernel
// that spilled a wide vector with an aligned move would crash.

#include "conversion/fast_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/display_code_table.h"

namespace tavrelcod::internal {
namespace {

// The codes of plain text (ASCII and the 66 letters), one character at a
// time; false at the first character that is not plain.
bool PlainCodes(const std::string& text, std::vector<std::uint8_t>& codes) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      codes.push_back(byte);
      ++i;
      continue;
    }
    if (i + 1 >= text.size() || (byte != 0xD0 && byte != 0xD1)) return false;
    const auto next = static_cast<unsigned char>(text[i + 1]);
    const char32_t letter = static_cast<char32_t>(((byte & 0x1F) << 6) | (next & 0x3F));
    if ((next & 0xC0) != 0x80 || !((letter >= U'А' && letter <= U'я') || letter == U'Ё' || letter == U'ё')) {
      return false;
    }
    codes.push_back(LookupDisplayCode(letter)->value());
    i += 2;
  }
  return true;
}

// Plain lines of `length` characters drawn from `alphabet`, with perhaps
// one character that is not plain at `odd_at`.
std::string Line(std::mt19937& random, const std::vector<std::string>& alphabet, std::size_t length,
                 std::size_t odd_at, const std::string& odd) {
  std::string line;
  for (std::size_t i = 0; i < length; ++i) {
    line += i == odd_at ? odd : alphabet[random() % alphabet.size()];
  }
  return line;
}

constexpr std::uint8_t kUntouched = 0xEE;

TEST(FastPathTest, EveryKernelGivesTheCodesOfTheTable) {
  const std::vector<PlainKernel> kernels = PlainKernels();
  ASSERT_FALSE(kernels.empty());
  std::string names;
  for (const PlainKernel& kernel : kernels) names += std::string(" ") + kernel.target;
  std::cout << "kernels:" << names << "\n";

  const std::vector<std::string> letters = {"Ж", "д", "Ё", "ё", "Я", "я", "А", "п", "р", "Ю", "Ь", "ь"};
  const std::vector<std::string> ascii = {"a", "Z", "7", " ", ",", "\n", "\x7F", "~"};
  const std::vector<std::string> mixed = {"a", "Z", "7", " ", ",", "\n", "Б", "ё", "щ", "Ё", "И", "\x7F"};
  // Characters a kernel must stop before: not in the table, or not UTF-8.
  const std::vector<std::string> odd = {"é", "№", "中", "\xD0", "\x80", "\xD1\xD0", "Ѐ", "ѐ", "😀"};
  struct Case {
    const char* what;
    const std::vector<std::string>* alphabet;
    std::size_t room_margin;  // room beyond the codes of the whole line
  };
  const Case cases[] = {
      {"ASCII", &ascii, 64},
      {"letters", &letters, 64},
      {"mixed", &mixed, 64},
      {"letters, no room to spare", &letters, 0},
  };
  std::mt19937 random(20);
  for (const PlainKernel& kernel : kernels) {
    for (const Case& c : cases) {
      for (std::size_t length = 0; length <= 80; ++length) {
        for (std::size_t odd_at : {std::size_t{1000}, length / 2, length > 0 ? length - 1 : 0}) {
          const std::string& odd_one = odd[random() % odd.size()];
          const std::string line = Line(random, *c.alphabet, length, odd_at, odd_one);
          SCOPED_TRACE(std::string(kernel.target) + ", " + c.what + ": \"" + line + "\"");
          // in[-1] is read: the line starts after a byte of its own.
          const std::string input = "\n" + line;
          const auto* in = reinterpret_cast<const std::uint8_t*>(input.data()) + 1;
          const std::size_t room = length + c.room_margin;
          std::vector<std::uint8_t> out(room + kPlainSlack + 16, kUntouched);
          const PlainRun run = kernel.convert(in, line.size(), out.data(), room);

          ASSERT_LE(run.bytes, line.size());
          ASSERT_LE(run.codes, room);
          std::vector<std::uint8_t> want;
          ASSERT_TRUE(PlainCodes(line.substr(0, run.bytes), want)) << "took " << run.bytes << " bytes";
          ASSERT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + static_cast<long>(run.codes)), want);
          // Nothing is written past the room and its slack.
          EXPECT_TRUE(std::all_of(out.begin() + static_cast<long>(room + kPlainSlack), out.end(),
                                  [](std::uint8_t b) { return b == kUntouched; }));
          // A plain line is taken to within a vector and one byte of its
          // end, when there is room for its codes; but a vector of one
          // lane (SCALAR) holds no letter, and leaves them to the caller.
          std::vector<std::uint8_t> all;
          if (PlainCodes(line, all) && room >= all.size() + kPlainVectorBytes + 8 &&
              (std::string_view(kernel.target) != "SCALAR" || c.alphabet == &ascii)) {
            EXPECT_LE(line.size() - run.bytes, kPlainVectorBytes + 1);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavrelcod::internal
