#include "conversion/displays/character_generator.h"

#include <algorithm>
#include <array>

namespace tavrelcod {

std::optional<DisplayCode> CharacterGenerator::FindBuiltIn(char32_t character) const {
  const std::u32string_view text(&character, 1);
  for (const BuiltInGlyph& glyph : built_ins_) {
    if (glyph.text == text) return glyph.code;
  }
  return std::nullopt;
}

std::span<const CharacterGenerator* const> CharacterGenerators() {
  static const std::array<const CharacterGenerator*, 3> kAll = {
      &CyrillicGenerator(), &A02Generator(), &A00Generator()};
  return kAll;
}

const CharacterGenerator* FindCharacterGenerator(std::string_view name) {
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    if (generator->name() == name) return generator;
  }
  return nullptr;
}

}  // namespace tavrelcod
