// DisplayCode and AnsiValue: the two one-byte codes that a character has on
// its way to the display.
//
// An AnsiValue is a character's code in Windows-1251. A DisplayCode is the
// byte that the LCD controller's character generator draws; it is kept as a
// byte so that a converted line costs one byte per character, and it renders
// its own text (upper-case hexadecimal, no prefix, no leading zeros) on demand.

#ifndef TAVRELCOD_CONVERSION_BASICS_DISPLAY_CODE_H_
#define TAVRELCOD_CONVERSION_BASICS_DISPLAY_CODE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrelcod {

/// A character's one-byte Windows-1251 code, 0 to 255.
using AnsiValue = std::uint8_t;

/// The code of one character on the display.
class DisplayCode {
 public:
  constexpr DisplayCode() = default;
  constexpr explicit DisplayCode(std::uint8_t value) : value_(value) {}

  constexpr std::uint8_t value() const { return value_; }

  /// The code as upper-case hexadecimal digits without prefix or leading
  /// zeros: "9" for a tab, "20" for a space, "A2" for Ё.
  std::string Text() const;

  friend constexpr bool operator==(DisplayCode, DisplayCode) = default;

 private:
  std::uint8_t value_ = 0;
};

static_assert(sizeof(DisplayCode) == 1, "a converted line costs one byte per character");

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_BASICS_DISPLAY_CODE_H_
