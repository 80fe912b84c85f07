#include "conversion/basics/composition.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "conversion/basics/utf8.h"

namespace tavrelcod {
namespace {

const utf8proc_property_t& PropertyOf(char32_t c) {
  return *utf8proc_get_property(static_cast<utf8proc_int32_t>(c));
}

// utf8proc marks the characters that can stand second in a pair it
// composes with a comb_index of 0x8000 and up (0xFFFF meaning none).
bool IsSecondOfPair(const utf8proc_property_t& p) {
  return p.comb_index != UINT16_MAX && p.comb_index >= 0x8000;
}

// Hangul composes by rule, not through the pairs table: a leading
// consonant joins the vowel after it, a syllable the final consonant.
bool IsHangulSecond(char32_t c) {
  return (c >= 0x1161 && c <= 0x1175) || (c >= 0x11A8 && c <= 0x11C2);
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

bool IsCompositionBoundary(char32_t c) {
  if (!MayCompose(c)) return true;
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  const utf8proc_property_t& p = PropertyOf(c);
  if (p.combining_class != 0 || IsSecondOfPair(p) || IsHangulSecond(c)) return false;
  // A character that decomposes stands for its decomposition, whose first
  // character must be such a starter too (U+0F73 decomposes to marks).
  utf8proc_int32_t decomposed[8];
  int boundclass = 0;
  const utf8proc_ssize_t n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), decomposed,
                                                     8, UTF8PROC_DECOMPOSE, &boundclass);
  if (n <= 0 || n > 8) return false;
  const auto first = static_cast<char32_t>(decomposed[0]);
  if (first == c) return true;
  const utf8proc_property_t& f = PropertyOf(first);
  return f.combining_class == 0 && !IsSecondOfPair(f) && !IsHangulSecond(first);
}

void ComposeCanonically(std::u32string& text) {
  if (text.empty()) return;
  std::vector<utf8proc_int32_t> buffer;
  buffer.reserve(text.size() + 8);
  for (char32_t c : text) {
    utf8proc_int32_t decomposed[8];
    int boundclass = 0;
    const utf8proc_ssize_t n =
        c <= 0x10FFFF ? utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), decomposed, 8,
                                                UTF8PROC_DECOMPOSE, &boundclass)
                      : -1;
    if (n <= 0 || n > 8) {
      // A value that is no character (which text from UTF-8 never holds)
      // is kept as it is, as a starter of its own.
      buffer.push_back(static_cast<utf8proc_int32_t>(c));
      continue;
    }
    buffer.insert(buffer.end(), decomposed, decomposed + n);
  }
  // Canonical ordering: each run of combining marks sorted by combining
  // class, marks of one class keeping their order.
  const auto ccc = [](utf8proc_int32_t c) {
    return c >= 0 && c <= 0x10FFFF ? PropertyOf(static_cast<char32_t>(c)).combining_class : 0;
  };
  for (std::size_t i = 0; i < buffer.size();) {
    if (ccc(buffer[i]) == 0) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < buffer.size() && ccc(buffer[end]) != 0) ++end;
    if (end - i > 1) {
      std::stable_sort(buffer.begin() + static_cast<std::ptrdiff_t>(i),
                       buffer.begin() + static_cast<std::ptrdiff_t>(end),
                       [&](utf8proc_int32_t a, utf8proc_int32_t b) { return ccc(a) < ccc(b); });
    }
    i = end;
  }
  // Composition of the decomposed, ordered text; STABLE keeps the
  // composition exclusions excluded, as NFC requires. utf8proc (2.8) joins
  // U+11A7 to a Hangul syllable before it, though the trailing consonants
  // start at U+11A8: as U+11A7 is a starter that composes with nothing,
  // the text on either side of it is composed on its own.
  text.clear();
  for (std::size_t begin = 0; begin < buffer.size();) {
    const auto end = static_cast<std::size_t>(
        std::find(buffer.begin() + static_cast<std::ptrdiff_t>(begin) + 1, buffer.end(), 0x11A7) -
        buffer.begin());
    const utf8proc_ssize_t composed = utf8proc_normalize_utf32(
        buffer.data() + begin, static_cast<utf8proc_ssize_t>(end - begin),
        static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE));
    for (utf8proc_ssize_t i = 0; i < composed; ++i) {
      text += static_cast<char32_t>(buffer[begin + static_cast<std::size_t>(i)]);
    }
    begin = end;
  }
}

std::size_t SafeCut(std::string_view bytes, Encoding encoding) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  for (std::size_t i = bytes.size(); i-- > 1;) {
    if (bytes[i - 1] == '\r') continue;
    if (encoding == Encoding::kWindows1251) return i;
    // ASCII, and the leads of U+0400..U+047F: boundaries without a look-up.
    if (at(i) < 0x80 || at(i) == 0xD0 || at(i) == 0xD1) return i;
    if (IsContinuation(at(i))) continue;
    char32_t c = 0;
    if (DecodeUtf8(bytes.substr(i), c) != 0 && IsCompositionBoundary(c)) return i;
  }
  return 0;
}

}  // namespace tavrelcod
