#include "conversion/display_decode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "conversion/display_code_table.h"
#include "conversion/string_conversion.h"
#include "conversion/utf8.h"

namespace tavrelcod {
namespace {

std::string Utf8(char32_t c) { return ToUtf8(std::u32string_view(&c, 1)); }

std::string Decoded(std::string_view utf8) { return DisplayText(ConvertString(utf8).codes); }

TEST(DisplayText, RoundTripsRussianAndLatin) {
  struct Case {
    std::string_view line;
    std::string_view shown;
  };
  constexpr Case kCases[] = {
      {"Привет", "Привет"},
      {"Ёж 2", "Ёж 2"},
      {"Hello", "Hello"},
      {"съешь же ещё этих мягких французских булок", "съешь же ещё этих мягких французских булок"},
      {"ЬЯ ЪЬ", "ЬЯ ЪЬ"},  // Ь is Latin b on the wire, Cyrillic in its word
      // ° shows as Ю, and the C after it joins a Cyrillic word
      {"Температура 25°C", "Температура 25ЮС"},
      // look-alikes only: nothing says Cyrillic, so Latin it is
      {"КОТ", "KOT"},
      {"Ток 3,5А", "Ток 3,5A"},
      {"Ready: ВКЛ", "Ready: ВКЛ"},  // Л has a glyph: the whole word is Cyrillic
      {"OK ВКЛ", "OK ВКЛ"},
      {"a\tb", "a\\x09b"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(c.shown, Decoded(c.line));
  }
}

// Every code on its own: a glyph gives its letter, 20..7D their ASCII
// character (a word of one look-alike has no Cyrillic in it), the rest \xNN.
TEST(DisplayText, EveryCodeAlone) {
  for (unsigned value = 0; value < 256; ++value) {
    SCOPED_TRACE(value);
    const DisplayCode code{static_cast<std::uint8_t>(value)};
    const std::vector<DisplayCode> one = {code};
    std::string want;
    if (const auto letter = GlyphLetter(code)) {
      want = Utf8(*letter);
    } else if (value >= 0x20 && value <= 0x7D) {
      want = std::string(1, static_cast<char>(value));
    } else {
      char text[8];
      std::snprintf(text, sizeof text, "\\x%02X", value);
      want = text;
    }
    EXPECT_EQ(want, DisplayText(one));
  }
}

TEST(DisplayText, GlyphsAndLookAlikesMatchTheTable) {
  int glyphs = 0;
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    SCOPED_TRACE(Utf8(row.letter));
    const auto glyph = GlyphLetter(row.code);
    const auto alike = LookAlikeLetter(row.code);
    EXPECT_NE(glyph.has_value(), alike.has_value());
    EXPECT_EQ(row.letter, glyph ? *glyph : *alike);
    glyphs += glyph.has_value();
    // A look-alike comes back as its letter when a glyph shares its word.
    const std::vector<DisplayCode> word = {row.code, DisplayCode{0xA0}};
    EXPECT_EQ(Utf8(row.letter) + "Б", DisplayText(word));
  }
  EXPECT_EQ(47, glyphs);
}

}  // namespace
}  // namespace tavrelcod
