// The constant tables of tavrelcod/lcd.h against the library and against
// utf8proc, over every code point: the header must give a character the
// library's code on every generator, refuse exactly the letters that need a
// custom glyph there, and refuse exactly the characters whose code would
// depend on canonical composition, which the tool applies first.

#include <gtest/gtest.h>
#include <tavrelcod/lcd.h>
#include <utf8proc.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "conversion/basics/windows_1251.h"
#include "conversion/display_decode.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/rendition.h"
#include "conversion/string_conversion.h"
#include "tests/nfc.h"

namespace tavrelcod {
namespace {

using testing::Nfc;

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
    const int header = lcd_internal::DisplayCode(LcdDisplay::kCyrillic, LcdOptions::kNone, c);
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

// The codes whose glyphs are Cyrillic letters, which make a sign of the
// same code draw the header's warning, as the library's notes decide.
TEST(LcdTables, LetterGlyphsAreTheLibrarys) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(GlyphLetter(DisplayCode{static_cast<std::uint8_t>(code)}).has_value(),
              lcd_internal::IsLetterGlyph(code))
        << std::hex << code;
  }
}

// The tables that the header holds for `generator` (a02 or a00), as the
// library's renditions give them, in the header's form: its own glyphs and
// exact look-alikes as runs of characters with consecutive codes, then the
// stand-ins of those that have neither.
std::string HeaderTables(const CharacterGenerator& generator) {
  std::vector<lcd_internal::GlyphRun> runs;
  std::vector<lcd_internal::StandIn> stand_ins;
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    const Rendition exact = RenderCharacter(generator, c);
    if (exact.kind == RenditionKind::kBuiltIn || exact.kind == RenditionKind::kLookAlike) {
      const auto code = exact.code->value();
      if (!runs.empty() && runs.back().last + 1 == c &&
          runs.back().code + (c - runs.back().first) == code) {
        runs.back().last = c;
      } else {
        runs.push_back({c, c, code});
      }
      continue;
    }
    const Rendition r = RenderCharacter(generator, c, {.stand_ins = true});
    if (r.kind == RenditionKind::kStandIn) stand_ins.push_back({c, r.code->value()});
  }
  std::string prefix = "k";
  for (const char ch : generator.name()) {
    prefix += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  std::string text;
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "  static constexpr GlyphRun %sGlyphs[%zu] = {",
                prefix.c_str(), runs.size());
  text += buffer;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%s{0x%05X, 0x%05X, 0x%02X},",
                  i % 3 == 0 ? "\n      " : " ", unsigned{runs[i].first}, unsigned{runs[i].last},
                  unsigned{runs[i].code});
    text += buffer;
  }
  std::snprintf(buffer, sizeof buffer, "\n  };\n  static constexpr StandIn %sStandIns[%zu] = {",
                prefix.c_str(), stand_ins.size());
  text += buffer;
  std::string letters;
  for (std::size_t i = 0; i < stand_ins.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%s{0x%05X, 0x%02X},", i % 3 == 0 ? "\n      " : " ",
                  unsigned{stand_ins[i].character}, unsigned{stand_ins[i].code});
    text += buffer;
    letters += ' ';
    letters += Utf8({stand_ins[i].character});
    if (i % 3 == 2 || i + 1 == stand_ins.size()) {
      text += "  //" + letters;
      letters.clear();
    }
  }
  return text + "\n  };\n";
}

// What the header must answer for a character of `rendition`: its code,
// kCustomGlyph where it needs a CGRAM slot, kNoCode where nothing shows it
// (3F, or an error under a strict form).
int HeaderAnswer(const Rendition& rendition) {
  if (rendition.custom()) return lcd_internal::kCustomGlyph;
  if (rendition.kind == RenditionKind::kMissing) return lcd_internal::kNoCode;
  return rendition.code->value();
}

TEST(LcdTables, EveryGeneratorGivesTheRenditionsCode) {
  struct Display {
    LcdDisplay display;
    const char* name;
  };
  const Display kDisplays[] = {
      {LcdDisplay::kCyrillic, "cyrillic"}, {LcdDisplay::kA02, "a02"}, {LcdDisplay::kA00, "a00"}};
  struct Options {
    LcdOptions header;
    DisplayOptions library;
    const char* name;
  };
  const Options kOptions[] = {
      {LcdOptions::kNone, {}, "no options"},
      {LcdOptions::kStandIns, {.stand_ins = true}, "stand-ins"},
      {LcdOptions::kCapitals, {.capitals = true}, "capitals"},
      {LcdOptions::kStandIns | LcdOptions::kCapitals,
       {.stand_ins = true, .capitals = true},
       "stand-ins and capitals"},
  };
  for (const Display& d : kDisplays) {
    const CharacterGenerator& generator = *FindCharacterGenerator(d.name);
    bool all_same = true;
    for (const Options& o : kOptions) {
      SCOPED_TRACE(std::string(d.name) + ", " + o.name);
      int wrong = 0;
      for (char32_t c = 0; c <= kLastCodePoint; ++c) {
        if (IsSurrogate(c) || lcd_internal::ChangedByComposition(c)) continue;
        const Rendition r = RenderCharacter(generator, c, o.library);
        const int header = lcd_internal::DisplayCode(d.display, o.header, c);
        if (header != HeaderAnswer(r) && ++wrong <= 10) {
          ADD_FAILURE() << "U+" << std::hex << unsigned{c} << ": header " << std::dec << header
                        << ", library " << HeaderAnswer(r) << " (" << RenditionKindName(r.kind)
                        << ")";
        }
      }
      EXPECT_EQ(0, wrong);
      all_same = all_same && wrong == 0;
    }
    if (!all_same && d.display != LcdDisplay::kCyrillic) {
      ADD_FAILURE() << "the library's renditions on " << d.name << " give these tables:\n"
                    << HeaderTables(generator);
    }
  }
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
