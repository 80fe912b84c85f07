#include "conversion/display_decode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/string_conversion.h"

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
// character (a word of one look-alike has no Cyrillic in it) but for the
// backslash, which is doubled, the rest \xNN.
TEST(DisplayText, EveryCodeAlone) {
  for (unsigned value = 0; value < 256; ++value) {
    SCOPED_TRACE(value);
    const DisplayCode code{static_cast<std::uint8_t>(value)};
    const std::vector<DisplayCode> one = {code};
    std::string want;
    if (const auto letter = GlyphLetter(code)) {
      want = Utf8(*letter);
    } else if (value == 0x5C) {
      want = "\\\\";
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

// The codes that a display text stands for, read as a person would: \\ is
// a backslash, \xNN the code NN, and any other character its own code.
std::vector<DisplayCode> ReadBack(std::string_view text) {
  std::vector<DisplayCode> codes;
  while (!text.empty()) {
    if (text.starts_with("\\\\")) {
      codes.push_back(DisplayCode{0x5C});
      text.remove_prefix(2);
    } else if (text.starts_with("\\x") && text.size() >= 4) {
      codes.push_back(DisplayCode{
          static_cast<std::uint8_t>(std::stoul(std::string(text.substr(2, 2)), nullptr, 16))});
      text.remove_prefix(4);
    } else {
      char32_t c = 0;
      const std::size_t length = DecodeUtf8(text, c);
      if (length == 0) return {};
      codes.push_back(ConvertCharacter(c));
      text.remove_prefix(length);
    }
  }
  return codes;
}

// The text says which codes it shows, and nothing else could give it: every
// run of up to five codes of those that could be mistaken for an escape or
// a letter reads back to itself.
TEST(DisplayText, ReadsBackToItsCodes) {
  struct Case {
    std::vector<unsigned> codes;
    std::string_view shown;
  };
  const Case kCases[] = {
      {{0x5C, 0x78, 0x30, 0x34}, R"(\\x04)"},
      {{0x04}, R"(\x04)"},
      {{0x5C}, R"(\\)"},
      {{0x5C, 0x5C, 0x04}, R"(\\\\\x04)"},
      {{0xA8, 0x5C, 0x70}, R"(П\\p)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.shown));
    std::vector<DisplayCode> codes;
    for (unsigned v : c.codes) codes.push_back(DisplayCode{static_cast<std::uint8_t>(v)});
    EXPECT_EQ(c.shown, DisplayText(codes));
  }
  constexpr std::uint8_t kAlphabet[] = {0x5C, 0x78, 0x30, 0x46, 0x04, 0x41, 0xA0, 0x7E};
  std::vector<std::vector<DisplayCode>> runs = {{}};
  for (std::size_t begin = 0, length = 1; length <= 5; ++length) {
    const std::size_t end = runs.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (std::uint8_t code : kAlphabet) {
        runs.push_back(runs[i]);
        runs.back().push_back(DisplayCode{code});
      }
    }
    begin = end;
  }
  for (const std::vector<DisplayCode>& run : runs) {
    const std::string text = DisplayText(run);
    if (ReadBack(text) != run) {
      ADD_FAILURE() << "'" << text << "' does not read back to its codes";
      break;
    }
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
