#include "conversion/displays/custom_glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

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

// A letter has a custom glyph exactly when A00 or A02 cannot show it with a
// glyph of its own or an exact look-alike.
TEST(CustomGlyphs, EveryLetterThatA00OrA02Lacks) {
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    SCOPED_TRACE(Utf8(row.letter));
    const bool needed =
        !ShownExactly(A00Generator(), row.letter) || !ShownExactly(A02Generator(), row.letter);
    const CustomGlyph* custom = FindCustomGlyph(row.letter);
    EXPECT_EQ(needed, custom != nullptr);
    if (custom) {
      EXPECT_EQ(row.letter, custom->letter);
      EXPECT_EQ(std::u32string_view(&row.letter, 1), custom->text);
    }
  }
  const auto of_letters =
      std::count_if(CustomGlyphs().begin(), CustomGlyphs().end(),
                    [](const CustomGlyph& g) { return LookupDisplayCode(g.letter).has_value(); });
  EXPECT_EQ(48, of_letters);
  for (const char32_t c : {U'A', U'?', U'Ї', U'ћ', U'\0'}) {
    EXPECT_EQ(nullptr, FindCustomGlyph(c)) << "U+" << static_cast<unsigned>(c);
  }
}

// Our glyph of a letter that the Cyrillic generator has is the same picture,
// so a line reads the same on every module; what is no Russian letter is
// drawn because that generator has no glyph of it.
TEST(CustomGlyphs, SameAsTheCyrillicGeneratorsGlyph) {
  for (const CustomGlyph& custom : CustomGlyphs()) {
    SCOPED_TRACE(Utf8(custom.letter));
    const auto code = LookupDisplayCode(custom.letter);
    if (!code) {
      EXPECT_FALSE(CyrillicGenerator().FindBuiltIn(custom.letter));
      continue;
    }
    const Cell& cell = CyrillicGenerator().At(*code);
    if (code->value() >= 0x80) {
      EXPECT_EQ(cell.built_in->glyph, custom.glyph);
    } else {
      EXPECT_EQ(U'Ь', custom.letter) << "the one letter that cyrillic shows with Latin b";
    }
  }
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
