/*
 * Converts between UTF-8 bytes and code points. The decoder picks the sequence length from the
 * lead byte and checks that enough bytes are left before it reads the rest; `character` is written
 * only on success. The encoder works by value range, and the string form calls it once per code
 * point.
 */
#include "conversion/basics/utf8.h"

namespace tavrelcod {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t DecodeUtf8(std::string_view bytes, char32_t& character) {
  if (bytes.empty()) return 0;
  // Unsigned bytes keep the range tests right where plain char is signed: D0 would be negative
  // there and pass for ASCII.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t left = bytes.size();
  const unsigned char lead = p[0];
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead < 0xE0) {  // C0 and C1 would be overlong
    if (left < 2 || !IsContinuation(p[1])) return 0;
    // D0 9F gives (0x10 << 6) | 0x1F = 0x41F.
    character = (char32_t{lead & 0x1Fu} << 6) | (p[1] & 0x3Fu);
    return 2;
  }
  if (lead >= 0xE0 && lead < 0xF0) {
    if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    // E0 9F BF would give 0x7FF, which fits in two bytes.
    if (lead == 0xE0 && p[1] < 0xA0) return 0;   // overlong
    if (lead == 0xED && p[1] >= 0xA0) return 0;  // a surrogate
    character = (char32_t{lead & 0x0Fu} << 12) | (char32_t{p[1] & 0x3Fu} << 6) | (p[2] & 0x3Fu);
    return 3;
  }
  if (lead >= 0xF0 && lead < 0xF5) {
    if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) {
      return 0;
    }
    if (lead == 0xF0 && p[1] < 0x90) return 0;   // overlong
    if (lead == 0xF4 && p[1] >= 0x90) return 0;  // above U+10FFFF
    character = (char32_t{lead & 0x07u} << 18) | (char32_t{p[1] & 0x3Fu} << 12) |
                (char32_t{p[2] & 0x3Fu} << 6) | (p[3] & 0x3Fu);
    return 4;
  }
  return 0;  // a stray continuation byte, C0, C1 or F5..FF
}

void AppendUtf8(char32_t character, std::string& out) {
  char32_t c = character;
  // Replaced before the ranges are tested, so U+FFFD takes the three-byte branch and comes out as
  // EF BF BD.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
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
  // Two bytes a character is exact for Cyrillic; longer text only makes the string grow.
  out.reserve(text.size() * 2);
  for (char32_t c : text) AppendUtf8(c, out);
  return out;
}

}  // namespace tavrelcod
