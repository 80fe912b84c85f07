/*
 * Encodes code points as one to four UTF-8 bytes appended to a string.
 */
#include "conversion/utf8.h"

namespace tavrelcod {

void AppendUtf8(char32_t character, std::string& out) {
  char32_t c = character;
  // Replacing before the length is chosen keeps the four-byte lead within F0..F4.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+041F gives D0 9F: 41F >> 6 is 10, the low six bits 1F.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  // Two bytes each suits Cyrillic; longer characters may still make the string grow.
  out.reserve(text.size() * 2);
  for (char32_t c : text) AppendUtf8(c, out);
  return out;
}

}  // namespace tavrelcod
