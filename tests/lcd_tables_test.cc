// The constant tables of tavrelcod/lcd.h against the library and against
// utf8proc, over every code point: the header must give a character the
// library's code, and must refuse exactly the characters whose code would
// depend on canonical composition, which the tool applies first.

#include <gtest/gtest.h>
#include <tavrelcod/lcd.h>
#include <utf8proc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "conversion/string_conversion.h"
#include "conversion/windows_1251.h"

namespace tavrelcod {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

std::string Utf8(const std::vector<char32_t>& text) {
  std::string utf8;
  for (char32_t c : text) {
    utf8proc_uint8_t buffer[4];
    const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
    utf8.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
  }
  return utf8;
}

std::string Nfc(const std::string& utf8) {
  utf8proc_uint8_t* composed =
      utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(utf8.c_str()));
  std::string result(reinterpret_cast<const char*>(composed));
  std::free(composed);
  return result;
}

// The full canonical decomposition of `c`.
std::vector<char32_t> Decomposition(char32_t c) {
  utf8proc_int32_t parts[8];
  int last_boundclass = 0;
  const auto n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), parts, 8,
                                         UTF8PROC_DECOMPOSE, &last_boundclass);
  return std::vector<char32_t>(parts, parts + (n > 0 ? n : 0));
}

// The characters whose code the tool cannot know without composing: those
// that NFC maps to others, and those that end the canonical decomposition
// of a character that NFC keeps (the second part of some composition).
std::vector<bool> ChangedByCompositionPerUtf8proc() {
  std::vector<bool> changed(kLastCodePoint + 1, false);
  for (char32_t c = 1; c <= kLastCodePoint; ++c) {  // NUL would end utf8proc's text
    if (IsSurrogate(c)) continue;
    const std::string alone = Utf8({c});
    if (Nfc(alone) != alone) {
      changed[c] = true;
      continue;
    }
    const std::vector<char32_t> parts = Decomposition(c);
    if (parts.size() >= 2) changed[parts.back()] = true;
  }
  return changed;
}

// Prints the ranges of `changed` in the form of the header's table, for
// when a new Unicode version in utf8proc moves them.
std::string AsRanges(const std::vector<bool>& changed) {
  std::string text;
  char buffer[32];
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    if (!changed[c] || (c > 0 && changed[c - 1])) continue;
    char32_t last = c;
    while (last < kLastCodePoint && changed[last + 1]) ++last;
    std::snprintf(buffer, sizeof buffer, "{0x%05X, 0x%05X}, ", unsigned{c}, unsigned{last});
    text += buffer;
  }
  return text;
}

TEST(LcdTables, EveryCodePointGetsTheLibrarysCode) {
  int wrong = 0;
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    if (IsSurrogate(c) || lcd_internal::ChangedByComposition(c)) continue;
    const int header = lcd_internal::DisplayCode(LcdDisplay::kCyrillic, c);
    const bool missing = !EncodeAnsiValue(c).has_value();
    const int library = ConvertCharacter(c).value();
    // -1 is the header's word for a character that Windows-1251 lacks: 3F
    // in the library, an error under a strict form.
    const bool same = header < 0 ? missing && library == kMissingCharacterCode.value()
                                 : !missing && header == library;
    if (!same && ++wrong <= 10) {
      ADD_FAILURE() << "U+" << std::hex << unsigned{c} << ": header " << header << ", library "
                    << library << (missing ? " (Windows-1251 lacks it)" : "");
    }
  }
  EXPECT_EQ(0, wrong);
}

TEST(LcdTables, RefusesExactlyWhatCompositionMayChange) {
  const std::vector<bool> expected = ChangedByCompositionPerUtf8proc();
  std::vector<bool> header(kLastCodePoint + 1, false);
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    header[c] = !IsSurrogate(c) && lcd_internal::ChangedByComposition(c);
  }
  EXPECT_TRUE(header == expected) << "utf8proc " << utf8proc_version() << " gives these ranges:\n"
                                  << AsRanges(expected);
}

TEST(LcdTables, ComposesEveryLetterOfWindows1251ThatDecomposes) {
  // Every Windows-1251 character with a canonical decomposition into a
  // letter and a mark, and nothing else, is a row of kCompositions.
  std::vector<lcd_internal::Composition> expected;
  for (unsigned byte = 0x80; byte < 0x100; ++byte) {
    const auto c = DecodeAnsiValue(static_cast<AnsiValue>(byte));
    if (!c) continue;
    const std::vector<char32_t> parts = Decomposition(*c);
    if (parts.size() < 2) continue;
    ASSERT_EQ(2u, parts.size()) << "U+" << std::hex << unsigned{*c};
    expected.push_back({parts[0], parts[1], *c});
  }
  const auto& rows = lcd_internal::Tables<>::kCompositions;
  ASSERT_EQ(expected.size(), sizeof rows / sizeof rows[0]);
  for (const lcd_internal::Composition& e : expected) {
    SCOPED_TRACE("U+" + std::to_string(unsigned{e.composite}));
    EXPECT_EQ(e.composite, lcd_internal::Compose(e.base, e.mark));
    EXPECT_EQ(Utf8({e.composite}), Nfc(Utf8({e.base, e.mark})));
    EXPECT_FALSE(lcd_internal::ChangedByComposition(e.base));
    EXPECT_FALSE(lcd_internal::ChangedByComposition(e.composite));
  }
}

}  // namespace
}  // namespace tavrelcod
