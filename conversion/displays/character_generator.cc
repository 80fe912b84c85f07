/*
 * Answers lookups on a character generator and converts between generators and their editable
 * descriptions. DescribeGenerator copies a generator into a GeneratorDescription.
 * ReadGeneratorFile goes the other way: it hands the parser a callback that describes a built-in
 * generator when the file names one, and builds a LoadedGenerator from the result. The caller owns
 * a generator read from a file, while the built-in ones are handed out by pointer from one static
 * list.
 */
#include "conversion/displays/character_generator.h"

#include <algorithm>
#include <array>
#include <memory>

#include "conversion/basics/composition.h"
#include "conversion/displays/generator_file.h"
#include "conversion/displays/screen_plan.h"

namespace tavrelcod {

std::optional<DisplayCode> CharacterGenerator::FindBuiltIn(char32_t character) const {
  // A glyph whose text is several code points never equals this one-character view, so such glyphs
  // are not found here. The scan stops at the first match, the lowest code where two show the same
  // character.
  const std::u32string_view text(&character, 1);
  for (const BuiltInGlyph& glyph : built_ins_) {
    if (glyph.text == text) return glyph.code;
  }
  return std::nullopt;
}

const CustomGlyph* CharacterGenerator::FindCustomGlyph(char32_t letter) const {
  // The binary search needs the own glyphs sorted by letter, which LoadedGenerator sees to.
  const auto own = std::lower_bound(own_custom_glyphs_.begin(), own_custom_glyphs_.end(), letter,
                                    [](const CustomGlyph& g, char32_t c) { return g.letter < c; });
  if (own != own_custom_glyphs_.end() && own->letter == letter) return &*own;
  // The qualifier is needed: without it the name would mean this member function, which would call
  // itself without end.
  return tavrelcod::FindCustomGlyph(letter);
}

std::vector<const CustomGlyph*> CharacterGenerator::custom_glyphs() const {
  std::vector<const CustomGlyph*> held;
  for (const CustomGlyph& ours : CustomGlyphs()) held.push_back(FindCustomGlyph(ours.letter));
  // Letters that we draw too were already taken in the loop above, so just the additional ones
  // follow and no letter comes twice.
  for (const CustomGlyph& own : own_custom_glyphs_) {
    if (tavrelcod::FindCustomGlyph(own.letter) == nullptr) held.push_back(&own);
  }
  return held;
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

// Here and not in generator_file.cc, which the build's table maker compiles
// without the tables: which custom glyphs a generator writes is its
// renditions'.
GeneratorDescription DescribeGenerator(const CharacterGenerator& generator) {
  GeneratorDescription description;
  description.name = std::string(generator.name());
  description.title = std::string(generator.title());
  description.custom_slots = generator.custom_slots();
  description.rules = generator.rules();
  for (unsigned code = 0; code < 0x100; ++code) {
    const Cell& cell = generator.At(DisplayCode{static_cast<std::uint8_t>(code)});
    CodeDescription& d = description.codes[code];
    d.kind = cell.kind;
    if (cell.kind == CellKind::kBuiltIn) {
      d.text = std::u32string(cell.built_in->text);
      d.glyph = cell.built_in->glyph;
    }
  }
  for (const Substitute& s : generator.look_alikes()) {
    // The generator keeps its substitutes in one flat list; here each goes back under the code it
    // points at.
    description.codes[s.code.value()].look_alikes.push_back(s.character);
  }
  for (const Substitute& s : generator.stand_ins()) {
    description.codes[s.code.value()].stand_ins.push_back(s.character);
  }
  // On code-table rules those that --custom-glyphs would write.
  for (const CustomGlyph* custom : CustomGlyphsOf(generator, {.custom_glyphs = true})) {
    description.custom_glyphs.emplace_back(custom->letter, custom->glyph);
  }
  return description;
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
  if (parsed.description) {
    // Text is composed before it meets the generator, so a glyph's character
    // typed as a letter and its mark (и U+0306) is the letter it makes (й).
    for (CodeDescription& code : parsed.description->codes) ComposeCanonically(code.text);
    result.generator = std::make_unique<LoadedGenerator>(*parsed.description);
  }
  return result;
}

}  // namespace tavrelcod
