// The built-in code page against the C library's iconv, an implementation
// written independently of ours.

#include "conversion/basics/windows_1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace tavrelcod {
namespace {

// Checks DecodeAnsiValue and EncodeAnsiValue against iconv, both in whether a value exists and in
// what it is. An Iconv converts in one direction only, so each comparing test opens its own and
// asserts ok() before the first Convert. Convert turns an iconv failure into an empty optional,
// which is then matched with the library's.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `size` bytes; returns the output bytes, or nothing when iconv
  // rejects the input.
  std::optional<std::string> Convert(const char* data, std::size_t size) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset the state
    // One character is converted per call, giving four bytes of UTF-32LE or one of CP1251. Output
    // that did not fit would fail too, and pass for a rejection.
    char out[16];
    char* in = const_cast<char*>(data);
    char* o = out;
    std::size_t in_left = size;
    std::size_t out_left = sizeof out;
    if (iconv(cd_, &in, &in_left, &o, &out_left) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, static_cast<std::size_t>(o - out));
  }

 private:
  iconv_t cd_;
};

char32_t FromUtf32Le(const std::string& bytes) {
  char32_t c = 0;
  // Goes from byte 3 down to byte 0, so the bytes 10 04 00 00 give 0x0410.
  for (std::size_t i = 4; i-- > 0;) c = (c << 8) | static_cast<unsigned char>(bytes[i]);
  return c;
}

TEST(Windows1251, EveryByteDecodesAsIconvDecodesIt) {
  // With the byte order named, iconv writes no byte order mark, which FromUtf32Le would take for
  // the character.
  Iconv decoder("UTF-32LE", "CP1251");
  ASSERT_TRUE(decoder.ok()) << "iconv has no CP1251";
  for (unsigned byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const char in = static_cast<char>(byte);
    const auto expected = decoder.Convert(&in, 1);
    const auto actual = DecodeAnsiValue(static_cast<AnsiValue>(byte));
    // Ends the test on a mismatch, so that *actual below is never read from an empty optional.
    ASSERT_EQ(expected.has_value(), actual.has_value());
    if (expected) {
      EXPECT_EQ(FromUtf32Le(*expected), *actual);
    }
  }
}

TEST(Windows1251, EveryBmpCharacterEncodesAsIconvEncodesIt) {
  Iconv encoder("CP1251", "UTF-32LE");
  ASSERT_TRUE(encoder.ok()) << "iconv has no CP1251";
  int encodable = 0;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // not characters; iconv rejects them
    const char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF), 0, 0};
    const auto expected = encoder.Convert(in, sizeof in);
    const auto actual = EncodeAnsiValue(c);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    SCOPED_TRACE(name);
    ASSERT_EQ(expected.has_value(), actual.has_value());
    if (expected) {
      ASSERT_EQ(1u, expected->size());
      EXPECT_EQ(static_cast<AnsiValue>((*expected)[0]), *actual);
      ++encodable;
    }
  }
  EXPECT_EQ(255, encodable);  // every byte but the undefined 98
}

TEST(Windows1251, RejectsWhatIsNotACharacter) {
  // Both ends of the surrogates, values past U+10FFFF, and U+1F600, which lies above the range of
  // the loop over the BMP.
  for (char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF},
                     char32_t{0x1F600}}) {
    EXPECT_FALSE(EncodeAnsiValue(c).has_value()) << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace tavrelcod
