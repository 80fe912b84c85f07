// The display code table: the glyph code of each of the 66 Cyrillic letters in
// the Cyrillic character generator of HD44780-compatible character LCDs.
//
// Eighteen letters share a glyph with a Latin letter of the same shape and use
// its ASCII code (А is 41, like A); the others use the generator's Cyrillic
// glyphs, A0..C7 in table order and E0..E6 for Д, Ц, Щ, д, ф, ц, щ. Capital Ь
// has no glyph of its own; the Latin b (62) is its stand-in, as on the
// displays themselves.

#ifndef TAVRELCOD_CONVERSION_BASICS_DISPLAY_CODE_TABLE_H_
#define TAVRELCOD_CONVERSION_BASICS_DISPLAY_CODE_TABLE_H_

#include <array>
#include <optional>
#include <string_view>

#include "display_code.h"

namespace tavrelcod {

struct DisplayCodeRow {
  char32_t letter;
  AnsiValue ansi;  // the letter's Windows-1251 byte
  DisplayCode code;
};

/// The 66 rows: the capitals in alphabet order with Ё after Е, then the small
/// letters in the same order with ё after е.
// clang-format off
inline constexpr std::array<DisplayCodeRow, 66> DisplayCodeTable = {{
    {U'А', 0xC0, DisplayCode{0x41}}, {U'Б', 0xC1, DisplayCode{0xA0}},
    {U'В', 0xC2, DisplayCode{0x42}}, {U'Г', 0xC3, DisplayCode{0xA1}},
    {U'Д', 0xC4, DisplayCode{0xE0}}, {U'Е', 0xC5, DisplayCode{0x45}},
    {U'Ё', 0xA8, DisplayCode{0xA2}}, {U'Ж', 0xC6, DisplayCode{0xA3}},
    {U'З', 0xC7, DisplayCode{0xA4}}, {U'И', 0xC8, DisplayCode{0xA5}},
    {U'Й', 0xC9, DisplayCode{0xA6}}, {U'К', 0xCA, DisplayCode{0x4B}},
    {U'Л', 0xCB, DisplayCode{0xA7}}, {U'М', 0xCC, DisplayCode{0x4D}},
    {U'Н', 0xCD, DisplayCode{0x48}}, {U'О', 0xCE, DisplayCode{0x4F}},
    {U'П', 0xCF, DisplayCode{0xA8}}, {U'Р', 0xD0, DisplayCode{0x50}},
    {U'С', 0xD1, DisplayCode{0x43}}, {U'Т', 0xD2, DisplayCode{0x54}},
    {U'У', 0xD3, DisplayCode{0xA9}}, {U'Ф', 0xD4, DisplayCode{0xAA}},
    {U'Х', 0xD5, DisplayCode{0x58}}, {U'Ц', 0xD6, DisplayCode{0xE1}},
    {U'Ч', 0xD7, DisplayCode{0xAB}}, {U'Ш', 0xD8, DisplayCode{0xAC}},
    {U'Щ', 0xD9, DisplayCode{0xE2}}, {U'Ъ', 0xDA, DisplayCode{0xAD}},
    {U'Ы', 0xDB, DisplayCode{0xAE}}, {U'Ь', 0xDC, DisplayCode{0x62}},
    {U'Э', 0xDD, DisplayCode{0xAF}}, {U'Ю', 0xDE, DisplayCode{0xB0}},
    {U'Я', 0xDF, DisplayCode{0xB1}},
    {U'а', 0xE0, DisplayCode{0x61}}, {U'б', 0xE1, DisplayCode{0xB2}},
    {U'в', 0xE2, DisplayCode{0xB3}}, {U'г', 0xE3, DisplayCode{0xB4}},
    {U'д', 0xE4, DisplayCode{0xE3}}, {U'е', 0xE5, DisplayCode{0x65}},
    {U'ё', 0xB8, DisplayCode{0xB5}}, {U'ж', 0xE6, DisplayCode{0xB6}},
    {U'з', 0xE7, DisplayCode{0xB7}}, {U'и', 0xE8, DisplayCode{0xB8}},
    {U'й', 0xE9, DisplayCode{0xB9}}, {U'к', 0xEA, DisplayCode{0xBA}},
    {U'л', 0xEB, DisplayCode{0xBB}}, {U'м', 0xEC, DisplayCode{0xBC}},
    {U'н', 0xED, DisplayCode{0xBD}}, {U'о', 0xEE, DisplayCode{0x6F}},
    {U'п', 0xEF, DisplayCode{0xBE}}, {U'р', 0xF0, DisplayCode{0x70}},
    {U'с', 0xF1, DisplayCode{0x63}}, {U'т', 0xF2, DisplayCode{0xBF}},
    {U'у', 0xF3, DisplayCode{0x79}}, {U'ф', 0xF4, DisplayCode{0xE4}},
    {U'х', 0xF5, DisplayCode{0x78}}, {U'ц', 0xF6, DisplayCode{0xE5}},
    {U'ч', 0xF7, DisplayCode{0xC0}}, {U'ш', 0xF8, DisplayCode{0xC1}},
    {U'щ', 0xF9, DisplayCode{0xE6}}, {U'ъ', 0xFA, DisplayCode{0xC2}},
    {U'ы', 0xFB, DisplayCode{0xC3}}, {U'ь', 0xFC, DisplayCode{0xC4}},
    {U'э', 0xFD, DisplayCode{0xC5}}, {U'ю', 0xFE, DisplayCode{0xC6}},
    {U'я', 0xFF, DisplayCode{0xC7}},
}};
// clang-format on

/// "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ": the letters of the table's upper half.
inline constexpr std::u32string_view UpperAlphabet = U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
/// "абвгдеёжзийклмнопрстуфхцчшщъыьэюя": the letters of the table's lower half.
inline constexpr std::u32string_view LowerAlphabet = U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";

/// The code of the row whose letter is `character`, or nothing when no row
/// matches. Case counts, and a Latin look-alike never matches (U+0041 A has
/// no row; U+0410 А has). Rows are tried in table order; no letter occurs
/// twice, so the order never changes a result.
constexpr std::optional<DisplayCode> LookupDisplayCode(char32_t character) {
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    if (row.letter == character) return row.code;
  }
  return std::nullopt;
}

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_BASICS_DISPLAY_CODE_TABLE_H_
