/*
 * Turns display codes back into UTF-8 text. The display code table is inverted at compile time
 * into two arrays indexed by code, which the single-letter lookups and the text writer both read.
 * The writer walks the codes, cuts out runs of letters, settles for a whole run whether it is
 * Cyrillic, and then writes that run code by code; codes outside such runs are written as they
 * come.
 */
#include "conversion/display_decode.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"

namespace tavrelcod {
namespace {

constexpr bool IsGlyphCode(std::uint8_t code) {
  return (code >= 0xA0 && code <= 0xC7) || (code >= 0xE0 && code <= 0xE6);
}

struct ReverseTables {
  std::array<char32_t, 256> glyph{};       // 0: not a Cyrillic glyph
  std::array<char32_t, 256> look_alike{};  // 0: no Cyrillic letter uses it
};

// Built from the display code table itself, so the way back can never
// disagree with the way there.
constexpr ReverseTables MakeReverseTables() {
  ReverseTables tables;
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    const std::uint8_t code = row.code.value();
    (IsGlyphCode(code) ? tables.glyph : tables.look_alike)[code] = row.letter;
  }
  return tables;
}

constexpr ReverseTables kReverse = MakeReverseTables();

// A glyph code that the table leaves out would keep 0 in kReverse.glyph and come out as \xNN
// without notice, so the build stops instead.
constexpr bool AllGlyphsBelongToOneLetter() {
  for (unsigned code = 0; code < 256; ++code) {
    if (IsGlyphCode(static_cast<std::uint8_t>(code)) != (kReverse.glyph[code] != 0)) return false;
  }
  return true;
}
static_assert(AllGlyphsBelongToOneLetter(), "each of the 47 glyph codes has exactly one letter");

constexpr bool IsLatinLetter(std::uint8_t code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

void AppendOne(std::uint8_t code, bool cyrillic_word, std::string& out) {
  if (const char32_t letter = kReverse.glyph[code]) {
    AppendUtf8(letter, out);
  } else if (const char32_t alike = kReverse.look_alike[code]; alike && cyrillic_word) {
    AppendUtf8(alike, out);
  } else if (code == '\\') {
    // Doubled, so that \xNN in the text only ever stands for a code.
    out += "\\\\";
  } else if (code >= 0x20 && code <= 0x7D) {
    out += static_cast<char>(code);
  } else {
    out += "\\x";
    AppendHex2(code, out);
  }
}

}  // namespace

std::optional<char32_t> GlyphLetter(DisplayCode code) {
  if (const char32_t letter = kReverse.glyph[code.value()]) return letter;
  return std::nullopt;
}

std::optional<char32_t> LookAlikeLetter(DisplayCode code) {
  if (const char32_t letter = kReverse.look_alike[code.value()]) return letter;
  return std::nullopt;
}

void AppendDisplayText(std::span<const DisplayCode> codes, std::string& utf8_out) {
  std::size_t i = 0;
  while (i < codes.size()) {
    const auto is_letter = [&](std::size_t k) {
      const std::uint8_t c = codes[k].value();
      return IsLatinLetter(c) || IsGlyphCode(c);
    };
    if (!is_letter(i)) {
      AppendOne(codes[i].value(), false, utf8_out);
      ++i;
      continue;
    }
    // The whole run is measured before any of it is written, because the glyph that decides may
    // come last: for 41 A0 the A0 makes the run Cyrillic, so 41 is written as А and the text is
    // АБ, while 41 alone gives the Latin A.
    std::size_t end = i;
    bool cyrillic = false;
    while (end < codes.size() && is_letter(end)) {
      cyrillic = cyrillic || IsGlyphCode(codes[end].value());
      ++end;
    }
    for (; i < end; ++i) AppendOne(codes[i].value(), cyrillic, utf8_out);
  }
}

std::string DisplayText(std::span<const DisplayCode> codes) {
  std::string text;
  AppendDisplayText(codes, text);
  return text;
}

}  // namespace tavrelcod
