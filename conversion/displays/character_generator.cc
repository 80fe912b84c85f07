#include "conversion/displays/character_generator.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "conversion/basics/composition.h"
#include "conversion/displays/generator_file.h"

namespace tavrelcod {

std::optional<DisplayCode> CharacterGenerator::FindBuiltIn(char32_t character) const {
  const std::u32string_view text(&character, 1);
  for (const BuiltInGlyph& glyph : built_ins_) {
    if (glyph.text == text) return glyph.code;
  }
  return std::nullopt;
}

std::span<const CharacterGenerator* const> CharacterGenerators() {
  static const std::array<const CharacterGenerator*, 3> kAll = {&CyrillicGenerator(),
                                                                &A02Generator(), &A00Generator()};
  return kAll;
}

const CharacterGenerator* FindCharacterGenerator(std::string_view name) {
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    if (generator->name() == name) return generator;
  }
  return nullptr;
}

GeneratorFileResult ReadGeneratorFile(std::string_view text, std::string_view file) {
  const FindBaseGenerator find_built_in =
      [](std::string_view name) -> std::optional<GeneratorDescription> {
    if (const CharacterGenerator* generator = FindCharacterGenerator(name)) {
      return DescribeGenerator(*generator);
    }
    return std::nullopt;
  };
  ParsedGeneratorFile parsed = ParseGeneratorFile(text, find_built_in);
  GeneratorFileResult result;
  for (const GeneratorFileError& error : parsed.errors) {
    result.errors.push_back(FormatGeneratorFileError(file, error));
  }
  result.placed_errors = std::move(parsed.errors);
  if (parsed.description) {
    // Text is composed before it meets the generator, so a glyph's character
    // typed as a letter and its mark (и U+0306) is the letter it makes (й).
    for (CodeDescription& code : parsed.description->codes) ComposeCanonically(code.text);
    result.generator = std::make_unique<LoadedGenerator>(*parsed.description);
  }
  return result;
}

}  // namespace tavrelcod
