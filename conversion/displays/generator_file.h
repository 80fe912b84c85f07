// Character generators described in text: one file per generator, for a
// person to write and to check against a module.
//
//   ; a comment: a line whose first character (after blanks) is ';'
//   name cyrillic-99            the name that selects it: a-z, 0-9, '-', '_'
//   title Cyrillic, ° at 99     a name for people (the name when missing)
//   base cyrillic               start from a built-in and list what differs
//   cell 5x8                    the cell in dots (5x8 is the one drawn)
//   slots 8                     the CGRAM slots that text may use, 1..8
//   rules custom-glyphs         or code-table, the Cyrillic generator's
//   code 99 °                   code 99 shows ° ...
//   .##..                       ... drawn as eight rows of five dots,
//   #..#.                           '#' on and '.' off, top row first
//   ...
//   blank 80..9F                codes that show nothing
//   varies DF                   codes whose picture differs between makers
//   look-alike 41 А             А looks exactly like the glyph at 41
//   stand-in 62 Ь ь             Ь and ь are shown, roughly, with 62's glyph
//   custom Ж                    the custom glyph of Ж, for CGRAM ...
//   #.#.#                       ... drawn as a code's glyph is
//   ...
//   from cyrillic Б Г           custom glyphs drawn as that generator draws
//                               the letters
//
// A character is written as itself or as U+XXXX (a space, a combining mark);
// the text of a code line is its characters run together: one character,
// or one with combining diacritical marks after it (x U+0304), or a group
// of superscripts or subscripts (a00's ⁻¹), never two side by side. Codes are
// hexadecimal, 10..FF: 00..0F show the CGRAM's custom glyphs on every
// generator. Without a base, a code that the file does not describe varies;
// with one, it is the base's, and a code that the file describes drops the
// look-alikes and stand-ins that the base gave it.
//
// A custom glyph is what text shows of a character that no code shows (nor
// looks exactly like), written to a free CGRAM slot of the screen that needs
// it; ours (custom_glyphs.h) serve every letter that the file does not draw
// itself, and a file's own replaces ours of its letter or adds one. A
// character that a code of the generator shows, or a look-alike, takes
// none: its custom glyph is an error, as it would never be written.
//
// Every mistake is reported as "FILE:LINE:COLUMN: error: what", columns in
// characters from 1, and a file with any mistake gives no generator.

#ifndef TAVRELCOD_CONVERSION_DISPLAYS_GENERATOR_FILE_H_
#define TAVRELCOD_CONVERSION_DISPLAYS_GENERATOR_FILE_H_

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "character_generator.h"
#include "custom_glyphs.h"
#include "glyph.h"

namespace tavrelcod {

/// What one code of a generator shows, with the characters that stand for
/// its glyph.
struct CodeDescription {
  CellKind kind = CellKind::kVaries;
  std::u32string text;  // kBuiltIn: the character the glyph is
  Glyph glyph{};        // kBuiltIn: its picture
  std::vector<char32_t> look_alikes;
  std::vector<char32_t> stand_ins;

  friend bool operator==(const CodeDescription&, const CodeDescription&) = default;
};

/// A generator, code by code: what a file describes once its base is
/// applied, and what a CharacterGenerator is made from.
struct GeneratorDescription {
  std::string name;
  std::string title;
  int custom_slots = kCustomSlots;
  GeneratorRules rules = GeneratorRules::kCustomGlyphs;
  std::array<CodeDescription, 256> codes{};
  /// The custom glyphs that take the place of ours or add to them, a
  /// letter once: a base's, each redrawn where the file draws its letter,
  /// then the file's others in its order.
  std::vector<std::pair<char32_t, Glyph>> custom_glyphs;

  friend bool operator==(const GeneratorDescription&, const GeneratorDescription&) = default;
};

/// One mistake in a file.
struct GeneratorFileError {
  std::size_t line = 0;
  std::size_t column = 0;
  std::string message;
};

/// "FILE:LINE:COLUMN: error: MESSAGE".
std::string FormatGeneratorFileError(std::string_view file, const GeneratorFileError& error);

/// The description of the generator that a file may start from, by name;
/// nothing when there is none of that name.
using FindBaseGenerator = std::function<std::optional<GeneratorDescription>(std::string_view)>;

struct ParsedGeneratorFile {
  std::optional<GeneratorDescription> description;  // none when errors is not empty
  std::vector<GeneratorFileError> errors;           // in the order of the file
};

/// The longest generator file read: every code written out takes some 12 KB,
/// so that more is not a generator's file (a device that never ends, say).
inline constexpr std::size_t kMaxGeneratorFileBytes = std::size_t{1} << 20;

/// Parses a generator file, whose `base` is looked up with `find_base`.
ParsedGeneratorFile ParseGeneratorFile(std::string_view text, const FindBaseGenerator& find_base);

/// The description of a generator, which ParseGeneratorFile gives back from
/// FormatGeneratorFile's text: its codes, and every custom glyph that text
/// may reach on it.
GeneratorDescription DescribeGenerator(const CharacterGenerator& generator);

/// The whole file of a generator, every code written out (no base), in code
/// order, then its custom glyphs.
std::string FormatGeneratorFile(const GeneratorDescription& description);

/// A generator made at run time from a description, which owns what its
/// CharacterGenerator points into.
class LoadedGenerator {
 public:
  explicit LoadedGenerator(const GeneratorDescription& description);
  LoadedGenerator(const LoadedGenerator&) = delete;
  LoadedGenerator& operator=(const LoadedGenerator&) = delete;

  const CharacterGenerator& generator() const { return *generator_; }

 private:
  std::string name_;
  std::string title_;
  std::vector<std::u32string> texts_;
  std::vector<BuiltInGlyph> built_ins_;
  std::vector<Substitute> look_alikes_;
  std::vector<Substitute> stand_ins_;
  std::vector<char32_t> custom_letters_;
  std::vector<CustomGlyph> custom_glyphs_;
  std::array<Cell, 256> cells_{};
  std::optional<CharacterGenerator> generator_;
};

struct GeneratorFileResult {
  std::unique_ptr<const LoadedGenerator> generator;  // null when errors is not empty
  std::vector<std::string> errors;                   // each as FormatGeneratorFileError gives it
};

/// A user's generator file named `file` (for its messages), its base one of
/// the built-in generators.
GeneratorFileResult ReadGeneratorFile(std::string_view text, std::string_view file);

/// A file of custom glyphs (for the build): lines "custom X" followed by the
/// rows of X's glyph, and "from NAME X Y ..." for letters drawn as the
/// generator NAME draws them. Parsed with the same rules as a generator file.
struct ParsedCustomGlyphFile {
  std::vector<std::pair<char32_t, Glyph>> glyphs;  // in the order of the file
  std::vector<GeneratorFileError> errors;
};
ParsedCustomGlyphFile ParseCustomGlyphFile(std::string_view text, const FindBaseGenerator& find);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_GENERATOR_FILE_H_
