// Converting a line of text into display codes, and the two texts that show
// the result: the code list ("0xA8, 0x70, ") and the length caption.
//
// A line is Unicode text, taken as code points or as UTF-8; one character is
// one code point, so a letter outside the Basic Multilingual Plane counts once.
// Each character gets the code of its Windows-1251 byte when that byte is
// below C0; Cyrillic letters get their row of the display code table instead
// (which is how Ё and ё, at A8 and B8 in the code page, reach A2 and B5).
// A character that Windows-1251 lacks gets 3F, the code of "?".
//
// Everything here is a pure function over constant tables.

#ifndef TAVRELCOD_CONVERSION_STRING_CONVERSION_H_
#define TAVRELCOD_CONVERSION_STRING_CONVERSION_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basics/display_code.h"

namespace tavrelcod {

/// The code that stands for a character that Windows-1251 lacks: "?".
inline constexpr DisplayCode kMissingCharacterCode{0x3F};

/// The display code of one character. Surrogates and values above U+10FFFF
/// are treated as characters that Windows-1251 lacks.
DisplayCode ConvertCharacter(char32_t character);

/// One code per character of `line`, in the order of the line.
std::vector<DisplayCode> ConvertString(std::u32string_view line);

/// The codes of a UTF-8 line, and where it stops being valid UTF-8.
struct Utf8Conversion {
  /// One code per character before the first invalid byte.
  std::vector<DisplayCode> codes;
  /// The byte offset of the first invalid sequence (a stray continuation
  /// byte, an overlong form, a surrogate, a value above U+10FFFF, or a
  /// sequence cut short), or nothing when the whole line is valid.
  std::optional<std::size_t> error_offset;
};

/// Converts a UTF-8 line. Invalid input is reported, never guessed at.
Utf8Conversion ConvertString(std::string_view utf8_line);

/// Appends the codes of `utf8_line` to `codes`; returns the byte offset of
/// the first invalid sequence, or nothing. Codes of the valid prefix stay.
std::optional<std::size_t> AppendConverted(std::string_view utf8_line,
                                           std::vector<DisplayCode>& codes);

/// "0x", the code and ", " for every entry: "0xA8, 0x70, " and so on; empty
/// for no entries. The text always ends in a comma and a space otherwise.
std::string FormatCodeList(std::span<const DisplayCode> entries);

/// Appends the code list of `entries` to `out`, which grows at most once, by
/// room for six bytes an entry: for buffers that are appended to and
/// emptied again and again. FormatCodeList's text is sized exactly.
void AppendCodeList(std::span<const DisplayCode> entries, std::string& out);

/// "Длина строки - 16 (10h) символов" for n = 16 (UTF-8): n in decimal and in
/// upper-case hexadecimal, neither with leading zeros.
std::string FormatLengthCaption(std::size_t n);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_STRING_CONVERSION_H_
