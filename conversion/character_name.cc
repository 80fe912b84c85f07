/*
 * Names a character as its quoted glyph with the code point in parentheses, or as the bare code
 * point where the glyph would not show by itself.
 */
#include "conversion/character_name.h"

#include "conversion/utf8.h"

namespace tavrelcod {

void AppendCharacterName(char32_t c, std::string& out) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // Surrogates belong here because AppendUtf8 would quote U+FFFD in their place.
  const bool invisible = c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD ||
                         (c >= 0x300 && c <= 0x36F) || (c >= 0x2000 && c <= 0x200F) ||
                         (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
                         (c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF;
  if (!invisible) {
    out += '\'';
    AppendUtf8(c, out);
    out += "' (";
  }
  out += "U+";
  bool started = false;
  for (int shift = 20; shift >= 0; shift -= 4) {
    const unsigned digit = (c >> shift) & 15;
    // The last four digits are written even when zero: 0xB0 gives U+00B0, 0x1F600 gives U+1F600.
    if (digit != 0 || shift < 16) started = true;
    if (started) out += kDigits[digit];
  }
  if (!invisible) out += ')';
}

std::string CharacterName(char32_t c) {
  std::string name;
  AppendCharacterName(c, name);
  return name;
}

}  // namespace tavrelcod
