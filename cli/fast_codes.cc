/*
 * Turns runs of plain text into display codes by table look-up alone. The first call of Get builds
 * the single instance, whose constructor asks the conversion library about the table entries once;
 * Convert then only reads them, so threads can share the tables. It stops at the first character
 * it cannot take and reports how far it came, and its caller goes on from there.
 */
#include "cli/fast_codes.h"

#include "conversion/display_code_table.h"
#include "conversion/display_decode.h"
#include "conversion/string_conversion.h"
#include "conversion/windows_1251.h"

namespace tavrelcod::cli {

const FastCodes& FastCodes::Get() {
  static const FastCodes instance;
  return instance;
}

FastCodes::FastCodes() {
  for (char32_t c = 0; c < 128; ++c) {
    utf8_codes_[c] = ConvertCharacter(c).value();
    const char32_t cyrillic = 0x400 + c;
    // A zero left in the table means refusal, as Convert stops at it, so only the table's letters
    // get an entry.
    if (LookupDisplayCode(cyrillic)) utf8_codes_[128 + c] = ConvertCharacter(cyrillic).value();
  }
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = DecodeAnsiValue(static_cast<AnsiValue>(b));
    const DisplayCode code = c ? ConvertCharacter(*c) : kMissingCharacterCode;
    ansi_codes_[b] = code.value();
    // The undefined byte is an error, and a sign on a Cyrillic glyph a
    // warning: both are for the careful road to report.
    ansi_careful_[b] = !c || (GlyphLetter(code) && !LookupDisplayCode(*c));
  }
}

FastCodes::Run FastCodes::Convert(std::string_view text, Encoding encoding,
                                  DisplayCode* out) const {
  DisplayCode* const first = out;
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* p = begin;
  const auto* const end = p + text.size();
  if (encoding == Encoding::kWindows1251) {
    for (; p != end && !ansi_careful_[*p]; ++p) *out++ = DisplayCode{ansi_codes_[*p]};
  } else {
    while (p != end) {
      const unsigned char b = *p;
      if (b < 0x80) {
        *out++ = DisplayCode{utf8_codes_[b]};
        ++p;
        continue;
      }
      // D0 and D1 lead U+0400..U+047F; only the table's letters stay here.
      if ((b | 1) != 0xD1 || end - p < 2 || (p[1] & 0xC0) != 0x80) break;
      // The lead's low bit and the trail's six bits give the offset from U+0400: D1 80 gives 0x40,
      // so U+0440 is entry 192.
      const std::uint8_t code = utf8_codes_[128u + (((b & 1u) << 6) | (p[1] & 0x3Fu))];
      if (code == 0) break;
      *out++ = DisplayCode{code};
      p += 2;
    }
  }
  return {static_cast<std::size_t>(p - begin), static_cast<std::size_t>(out - first)};
}

}  // namespace tavrelcod::cli
