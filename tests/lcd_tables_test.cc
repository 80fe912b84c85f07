// tavrelcod/lcd.h's look-ups, its generated tables and the code that reads
// them, against the library and against utf8proc, over every code point:
// the header must give a character the library's code on every generator,
// refuse exactly the letters that need a custom glyph there, and refuse
// exactly the characters whose code would depend on canonical composition,
// which the tool applies first.

#include <gtest/gtest.h>
#include <tavrelcod/lcd.h>
#include <utf8proc.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "conversion/basics/windows_1251.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/custom_glyphs.h"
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
    }
  }
}

TEST(LcdTables, RefusesExactlyWhatCompositionMayChange) {
  const std::vector<bool> expected = ChangedByCompositionPerUtf8proc();
  std::vector<bool> header(kLastCodePoint + 1, false);
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    header[c] = !IsSurrogate(c) && lcd_internal::ChangedByComposition(c);
  }
  int wrong = 0;
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    if (header[c] != expected[c] && ++wrong <= 10) {
      ADD_FAILURE() << "U+" << std::hex << unsigned{c} << (expected[c] ? " changes" : " stays")
                    << " under utf8proc " << utf8proc_version();
    }
  }
  EXPECT_EQ(0, wrong);
}

TEST(LcdTables, ComposesEveryLetterOfWindows1251OrACustomGlyphThatDecomposes) {
  // Every Windows-1251 character and every letter with a custom glyph that
  // has a canonical decomposition into a letter and a mark, and nothing
  // else, is a row of kCompositions.
  std::vector<char32_t> characters;
  for (unsigned byte = 0x80; byte < 0x100; ++byte) {
    if (const auto c = DecodeAnsiValue(static_cast<AnsiValue>(byte))) characters.push_back(*c);
  }
  for (const CustomGlyph& custom : CustomGlyphs()) {
    if (!EncodeAnsiValue(custom.letter)) characters.push_back(custom.letter);
  }
  std::vector<lcd_internal::Composition> expected;
  for (const char32_t character : characters) {
    const std::optional<char32_t> c = character;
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
