// How codes, numbers and words are written in the text that people read:
// messages, pictures, the C the tool writes. One table of hex digits serves
// all of them, so that a code reads the same wherever it appears ("B0", not
// "b0" in one place and "0xB0" in another unless the form asks for it).
// Header-only: the build's table program uses it without the library.

#ifndef TAVRELCOD_CONVERSION_BASICS_NOTATION_H_
#define TAVRELCOD_CONVERSION_BASICS_NOTATION_H_

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "utf8.h"

namespace tavrelcod {

/// The hex digits in capitals, as codes are written; and in small letters,
/// as SVG colours and C identifiers are.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";
inline constexpr char kSmallHexDigits[] = "0123456789abcdef";

/// Appends the last `digits` hex digits of `value`, zeros in front: with 4,
/// 0x41 is "0041".
inline void AppendHex(std::uint32_t value, int digits, std::string& out, bool small = false) {
  const char* table = small ? kSmallHexDigits : kHexDigits;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += table[(value >> shift) & 15];
}

/// Appends the two hex digits of a byte: "B0" (or "b0" with `small`).
inline void AppendHex2(unsigned byte, std::string& out, bool small = false) {
  AppendHex(byte, 2, out, small);
}

/// The two hex digits of a byte as a string of their own.
inline std::string Hex2(unsigned byte) {
  std::string text;
  AppendHex2(byte, text);
  return text;
}

/// Appends "U+00B0": at least four hex digits, as Unicode writes code points.
inline void AppendCodePoint(char32_t c, std::string& out) {
  out += "U+";
  bool started = false;
  for (int shift = 20; shift >= 0; shift -= 4) {
    const unsigned digit = (c >> shift) & 15;
    if (digit != 0 || shift < 16) started = true;
    if (started) out += kHexDigits[digit];
  }
}

/// Appends `n` in decimal.
template <std::integral Number>
void AppendNumber(Number n, std::string& out) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, n).ptr;
  out.append(text, end);
}

/// Whether a terminal may act on `c` instead of showing it: a control (C0,
/// DEL, C1: ESC starts its sequences), a mark that reorders what follows
/// (the bidi controls), a line or paragraph separator, a surrogate, or no
/// character at all.
constexpr bool ActsOnTerminal(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

/// A word of the input between single quotes, as messages quote it:
/// 'меню'; a character that a terminal may act on is written as its code
/// point, as the input's diagnostics name it: 'aU+001B[2J'.
inline std::string Quoted(std::u32string_view word) {
  std::string text = "'";
  for (const char32_t c : word) {
    if (ActsOnTerminal(c)) {
      AppendCodePoint(c, text);
    } else {
      AppendUtf8(c, text);
    }
  }
  text += '\'';
  return text;
}

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_BASICS_NOTATION_H_
