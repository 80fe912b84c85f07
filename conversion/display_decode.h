// The way back: what the display shows for a run of display codes.
//
// Forty-seven codes (A0..C7 and E0..E6) are Cyrillic glyphs that belong to
// one letter each. Nineteen ASCII codes are shared: the eighteen letters that
// look like Latin ones, and 62, Latin b, which stands in for capital Ь. A
// shared code cannot say which alphabet it came from, so the word around it
// decides: a run of letters that holds a glyph only Cyrillic has is read as
// Cyrillic, any other run as Latin. Codes without a glyph of their own on the
// display (controls, 7E and up outside the Cyrillic glyphs) are written
// `\xNN` so that the text stays printable and loses nothing, and the
// backslash, 5C, is written `\\`, so that `\x04` only ever means the code 04.

#ifndef TAVRELCOD_CONVERSION_DISPLAY_DECODE_H_
#define TAVRELCOD_CONVERSION_DISPLAY_DECODE_H_

#include <optional>
#include <span>
#include <string>

#include "basics/display_code.h"

namespace tavrelcod {

/// The letter whose Cyrillic glyph `code` is (A0 gives Б, E3 gives д), or
/// nothing for the other 209 codes.
std::optional<char32_t> GlyphLetter(DisplayCode code);

/// The Cyrillic letter that shares ASCII code `code` with a Latin letter of
/// its shape (41 gives А, 70 gives р, 62 gives Ь), or nothing.
std::optional<char32_t> LookAlikeLetter(DisplayCode code);

/// Appends, as UTF-8, the text that the display shows for `codes`: glyph
/// codes as their letters, 20..7D as ASCII except look-alikes in a word with
/// a Cyrillic glyph, 5C as `\\`, and every other code as `\xNN` (two
/// upper-case digits).
void AppendDisplayText(std::span<const DisplayCode> codes, std::string& utf8_out);

/// The text of AppendDisplayText as a string of its own.
std::string DisplayText(std::span<const DisplayCode> codes);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAY_DECODE_H_
