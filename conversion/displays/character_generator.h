// Character generators: what an HD44780-compatible display shows for each of
// the 256 codes.
//
// A controller carries one character generator ROM, fixed when it is made.
// Three are built in, made from the files of generators/ when the library
// builds (a module's own is read from such a file, generator_file.h):
//   cyrillic  the one that the display code table describes: ASCII at 20..7D
//             and its Cyrillic glyphs at A0..C7 and E0..E6; what the other
//             codes show differs between makers, and the model says so;
//   a02       the "European standard font": ASCII, symbols at 10..1F, the
//             Russian capitals unlike any Latin letter at 80..8F, AC and AD,
//             Greek, and Latin-1-like letters and signs at A0..FF;
//   a00       the "Japanese standard font": ASCII with yen at 5C and arrows
//             at 7E/7F, half-width katakana at A1..DF, Greek letters, signs
//             and letters with descenders at E0..FF.
// On every generator codes 00..07 are the eight custom glyphs of the
// controller's CGRAM, and 08..0F show the same eight again.
//
// Each generator also lists the characters that it shows with the glyph of
// another one: exact look-alikes (Cyrillic А with Latin A, ° with A00's
// handakuten) and close stand-ins (Greek Γ for Г). What a character becomes
// on a display is decided in conversion/displays/rendition.h from these.
//
// The custom glyphs that a generator's letters may take are ours
// (custom_glyphs.h); a module's own file may redraw some of them and add
// others, which take the place of ours on that generator alone.

#ifndef TAVRELCOD_CONVERSION_DISPLAYS_CHARACTER_GENERATOR_H_
#define TAVRELCOD_CONVERSION_DISPLAYS_CHARACTER_GENERATOR_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "../basics/display_code.h"
#include "custom_glyphs.h"
#include "glyph.h"

namespace tavrelcod {

/// The number of custom glyphs that the controller's CGRAM holds.
inline constexpr int kCustomSlots = 8;

/// The code written for custom glyph `slot` (0..7): 08 + slot, the mirror of
/// the slot, so that a string of display codes never holds a NUL.
constexpr DisplayCode SlotCode(int slot) {
  return DisplayCode{static_cast<std::uint8_t>(0x08 + slot)};
}

/// A glyph of the ROM and the character it is.
struct BuiltInGlyph {
  DisplayCode code;
  /// The character the picture is, as text: one code point, or a few where
  /// Unicode has no single one (A00's x̄ is x and a combining macron).
  std::u32string_view text;
  Glyph glyph;
};

enum class CellKind : std::uint8_t {
  kCustomSlot,  // 00..0F: one of the eight CGRAM glyphs
  kBuiltIn,     // a glyph of the ROM
  kBlank,       // the ROM has no pixels and no character at this code
  kVaries,      // what this code shows differs between makers of the generator
};

/// What one code shows.
struct Cell {
  CellKind kind = CellKind::kVaries;
  /// The glyph for kBuiltIn, null otherwise.
  const BuiltInGlyph* built_in = nullptr;
  /// The CGRAM slot (code & 7) for kCustomSlot, 0 otherwise.
  std::uint8_t slot = 0;
};

/// How a generator turns the characters it does not draw into codes.
enum class GeneratorRules : std::uint8_t {
  /// Cyrillic letters that the ROM lacks get custom glyphs (a02, a00).
  kCustomGlyphs,
  /// The display code table's rules (cyrillic): stand-ins draw no warning,
  /// a sign takes its Windows-1251 byte where that lies below C0, and no
  /// custom glyph is used.
  kCodeTable,
};

/// A character that a generator shows with the glyph at `code`, which is the
/// picture of another character.
struct Substitute {
  char32_t character;
  DisplayCode code;
};

class CharacterGenerator {
 public:
  constexpr CharacterGenerator(std::string_view name, std::string_view title,
                               std::span<const BuiltInGlyph> built_ins,
                               std::span<const Substitute> look_alikes,
                               std::span<const Substitute> stand_ins,
                               const std::array<Cell, 256>& cells, int custom_slots = kCustomSlots,
                               GeneratorRules rules = GeneratorRules::kCustomGlyphs,
                               std::span<const CustomGlyph> own_custom_glyphs = {})
      : name_(name),
        title_(title),
        built_ins_(built_ins),
        look_alikes_(look_alikes),
        stand_ins_(stand_ins),
        cells_(&cells),
        custom_slots_(custom_slots),
        rules_(rules),
        own_custom_glyphs_(own_custom_glyphs) {}

  /// The name that selects the generator: "cyrillic", "a02" or "a00".
  constexpr std::string_view name() const { return name_; }
  /// A name for people: "European standard font (A02)".
  constexpr std::string_view title() const { return title_; }

  /// How many CGRAM slots text may use, 1..8: fewer where the module's
  /// icons take some.
  constexpr int custom_slots() const { return custom_slots_; }

  constexpr GeneratorRules rules() const { return rules_; }

  /// What `code` shows.
  constexpr const Cell& At(DisplayCode code) const { return (*cells_)[code.value()]; }

  /// Every glyph of the ROM, in code order.
  constexpr std::span<const BuiltInGlyph> built_ins() const { return built_ins_; }

  /// Characters shown with the glyph of another character that looks exactly
  /// the same (Cyrillic А with Latin A), in no particular order; a character
  /// occurs once.
  constexpr std::span<const Substitute> look_alikes() const { return look_alikes_; }

  /// Characters that a glyph of another character only resembles (Greek Γ for
  /// Г on a02, the digit 3 for З on a00); a character occurs once.
  constexpr std::span<const Substitute> stand_ins() const { return stand_ins_; }

  /// The code of the glyph that is `character` itself (its text is that one
  /// code point), or nothing.
  std::optional<DisplayCode> FindBuiltIn(char32_t character) const;

  /// The custom glyphs that the generator's own file draws, one a letter,
  /// in code point order: empty for the built-in generators.
  constexpr std::span<const CustomGlyph> own_custom_glyphs() const { return own_custom_glyphs_; }

  /// The custom glyph of `letter` on this generator: the file's own, else
  /// ours, else null.
  const CustomGlyph* FindCustomGlyph(char32_t letter) const;

  /// Every custom glyph the generator holds, one a letter: ours in their
  /// order, each replaced by the file's own of its letter, then the file's
  /// others in code point order. Whether text may reach one is the
  /// renditions' business (CustomGlyphsOf in screen_plan.h).
  std::vector<const CustomGlyph*> custom_glyphs() const;

 private:
  std::string_view name_;
  std::string_view title_;
  std::span<const BuiltInGlyph> built_ins_;
  std::span<const Substitute> look_alikes_;
  std::span<const Substitute> stand_ins_;
  const std::array<Cell, 256>* cells_;
  int custom_slots_;
  GeneratorRules rules_;
  std::span<const CustomGlyph> own_custom_glyphs_;
};

/// The Cyrillic character generator, the default: the display code table's.
const CharacterGenerator& CyrillicGenerator();
/// The European standard font, A02.
const CharacterGenerator& A02Generator();
/// The Japanese standard font, A00.
const CharacterGenerator& A00Generator();

/// The three generators, the default (cyrillic) first.
std::span<const CharacterGenerator* const> CharacterGenerators();

/// The generator called `name` ("cyrillic", "a02", "a00"; exact, lower
/// case), or null for any other name.
const CharacterGenerator* FindCharacterGenerator(std::string_view name);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_CHARACTER_GENERATOR_H_
