#include "conversion/displays/custom_glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/rendition.h"

namespace tavrelcod {
namespace {

std::string Utf8(char32_t c) { return ToUtf8(std::u32string_view(&c, 1)); }

bool ShownExactly(const CharacterGenerator& generator, char32_t letter) {
  const RenditionKind kind = RenderCharacter(generator, letter).kind;
  return kind == RenditionKind::kBuiltIn || kind == RenditionKind::kLookAlike;
}

// The letters beyond the Russian ones of the alphabets written in Cyrillic
// (Ukrainian, Belarusian, Serbian, Macedonian, Bulgarian, Kazakh, Kyrgyz,
// Tatar, Bashkir, Uzbek, Tajik, Mongolian), capital and small.
constexpr std::u32string_view kOtherLetters =
    U"ҐґЄєІіЇїЎўЂђЈјЉљЊњЋћЏџЃѓЅѕЌќЍѝӘәҒғҚқҢңӨөҰұҮүҺһҖҗҠҡҘҙҪҫҲҳӢӣӮӯҶҷ";

// The signs that we draw: those that the Cyrillic generator lacks and a
// temperature or a unit needs.
constexpr std::u32string_view kCyrillicSigns = U"°";

// A letter has a custom glyph exactly when A00 or A02 cannot show it with a
// glyph of its own or an exact look-alike.
TEST(CustomGlyphs, EveryLetterThatA00OrA02Lacks) {
  std::u32string letters;
  for (const DisplayCodeRow& row : DisplayCodeTable) letters += row.letter;
  letters += kOtherLetters;
  std::size_t needed_count = 0;
  for (const char32_t letter : letters) {
    SCOPED_TRACE(Utf8(letter));
    const bool needed =
        !ShownExactly(A00Generator(), letter) || !ShownExactly(A02Generator(), letter);
    needed_count += needed ? 1 : 0;
    const CustomGlyph* custom = FindCustomGlyph(letter);
    EXPECT_EQ(needed, custom != nullptr);
    if (custom) {
      EXPECT_EQ(letter, custom->letter);
      EXPECT_EQ(std::u32string_view(&letter, 1), custom->text);
    }
  }
  // The signs that the Cyrillic generator lacks, drawn for its
  // --custom-glyphs; a00 and a02 have them.
  for (const char32_t sign : kCyrillicSigns) {
    SCOPED_TRACE(Utf8(sign));
    EXPECT_FALSE(ShownExactly(CyrillicGenerator(), sign));
    EXPECT_TRUE(ShownExactly(A00Generator(), sign) && ShownExactly(A02Generator(), sign));
    const CustomGlyph* custom = FindCustomGlyph(sign);
    ASSERT_NE(nullptr, custom);
    EXPECT_EQ(std::u32string_view(&sign, 1), custom->text);
  }
  EXPECT_EQ(needed_count + kCyrillicSigns.size(), CustomGlyphs().size());
  for (const char32_t c : {U'A', U'?', U'Ѣ', U'һ', U'І', U'±', U'\0'}) {
    EXPECT_EQ(nullptr, FindCustomGlyph(c)) << "U+" << static_cast<unsigned>(c);
  }
}

// Our glyph of a letter that the Cyrillic generator has is the same picture,
// so a line reads the same on every module; what is no Russian letter is
// drawn because that generator has no glyph of it.
TEST(CustomGlyphs, SameAsTheCyrillicGeneratorsGlyph) {
  std::size_t russian = 0;
  for (const CustomGlyph& custom : CustomGlyphs()) {
    SCOPED_TRACE(Utf8(custom.letter));
    const auto code = LookupDisplayCode(custom.letter);
    if (!code) {
      const bool other = kOtherLetters.find(custom.letter) != std::u32string_view::npos ||
                         kCyrillicSigns.find(custom.letter) != std::u32string_view::npos;
      EXPECT_TRUE(other);
      EXPECT_FALSE(CyrillicGenerator().FindBuiltIn(custom.letter));
      continue;
    }
    ++russian;
    const Cell& cell = CyrillicGenerator().At(*code);
    if (code->value() >= 0x80) {
      EXPECT_EQ(cell.built_in->glyph, custom.glyph);
    } else {
      EXPECT_EQ(U'Ь', custom.letter) << "the one letter that cyrillic shows with Latin b";
    }
  }
  EXPECT_EQ(48u, russian);
}

// A custom glyph that drew the picture of another character would read as
// that character: none may match another character's ROM glyph (unless the
// ROM shows the letter with it as an exact look-alike, as A02's Ë is Ё),
// nor another custom glyph.
TEST(CustomGlyphs, NoPictureOfAnotherCharacter) {
  std::map<Glyph, char32_t> custom_pictures;
  for (const CustomGlyph& custom : CustomGlyphs()) {
    SCOPED_TRACE(Utf8(custom.letter) + "\n" + GlyphPicture(custom.glyph));
    EXPECT_TRUE(custom_pictures.emplace(custom.glyph, custom.letter).second);
    for (const CharacterGenerator* generator : {&A02Generator(), &A00Generator()}) {
      for (const BuiltInGlyph& rom : generator->built_ins()) {
        const auto alike =
            std::find_if(generator->look_alikes().begin(), generator->look_alikes().end(),
                         [&](const Substitute& s) { return s.character == custom.letter; });
        const bool look_alike = alike != generator->look_alikes().end() && alike->code == rom.code;
        if (rom.text != custom.text && !look_alike) {
          EXPECT_NE(rom.glyph, custom.glyph) << generator->name() << " " << int{rom.code.value()};
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavrelcod
