// Windows-1251, the Cyrillic code page, built in.
//
// The conversion must give the same bytes on every system whatever its locale,
// so the code page is a table of its own rather than the platform's iconv or
// locale. Bytes 00..7F are ASCII; the upper half follows the standard code
// page, in which 98 is the one undefined byte.

#ifndef TAVRELCOD_CONVERSION_BASICS_WINDOWS_1251_H_
#define TAVRELCOD_CONVERSION_BASICS_WINDOWS_1251_H_

#include <array>
#include <optional>

#include "display_code.h"

namespace tavrelcod {
namespace internal {

// The code points of bytes 80..FF; 0 marks the undefined byte 98.
// clang-format off
inline constexpr std::array<char32_t, 128> kWindows1251UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};
// clang-format on

}  // namespace internal

/// The code point that Windows-1251 byte `ansi` stands for, or nothing for
/// the undefined byte 98.
constexpr std::optional<char32_t> DecodeAnsiValue(AnsiValue ansi) {
  if (ansi < 0x80) return char32_t{ansi};
  const char32_t character = internal::kWindows1251UpperHalf[ansi - 0x80u];
  if (character == 0) return std::nullopt;
  return character;
}

/// The Windows-1251 byte of `character`, or nothing when the code page lacks
/// it (CJK, emoji, combining marks, C1 controls, surrogates, values above
/// U+10FFFF).
constexpr std::optional<AnsiValue> EncodeAnsiValue(char32_t character) {
  if (character < 0x80) return static_cast<AnsiValue>(character);
  for (unsigned i = 0; i < internal::kWindows1251UpperHalf.size(); ++i) {
    if (internal::kWindows1251UpperHalf[i] == character) {
      return static_cast<AnsiValue>(0x80u + i);
    }
  }
  return std::nullopt;
}

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_BASICS_WINDOWS_1251_H_
