// The user's own glyphs: icons and signs drawn once, typed as characters,
// planned with the letters in the CGRAM slots of each screen.
//
// A glyph file is written in the manner of the generator files:
//
//   ; a comment: a line whose first character (after blanks) is ';'
//   glyph heart ♥               a glyph's name and the character it is typed as
//   .....                       ... drawn as eight rows of five dots,
//   .#.#.                           '#' on and '.' off, top row first
//   ...
//
// NAME is 1 to 32 of a-z, A-Z, 0-9, '_' and '-', starting with a letter;
// the c-header calls the glyph by GlyphIdentifier(NAME), NAME with each '-'
// made '_', so that two names alike but for those are one name. CHARACTER
// is one code point, written as itself or as U+XXXX: no control and no
// space, anything else (a Private Use Area code point, ♥, →, ▮, or one of
// the letters, whose glyph the user's then replaces). The user's glyph is
// what its character shows on every generator, before any glyph of the ROM.
//
// Mistakes are reported as the generator files' are, "FILE:LINE:COLUMN:
// error: what", columns in characters from 1, and a file with any mistake
// gives no glyph.

#ifndef TAVRELCOD_CONVERSION_DISPLAYS_GLYPH_FILE_H_
#define TAVRELCOD_CONVERSION_DISPLAYS_GLYPH_FILE_H_

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generator_file.h"
#include "glyph.h"

namespace tavrelcod {

/// The longest name of a glyph.
inline constexpr std::size_t kMaxGlyphNameLength = 32;

/// One glyph of the user's.
struct UserGlyph {
  std::string name;
  char32_t character = 0;
  Glyph glyph{};

  friend bool operator==(const UserGlyph&, const UserGlyph&) = default;
};

/// Where a glyph's line stands in its file, for the mistakes that only a
/// set of files shows.
struct GlyphPlace {
  std::size_t line = 0;
  std::size_t name_column = 0;
  std::size_t character_column = 0;
};

struct ParsedGlyphFile {
  std::vector<UserGlyph> glyphs;   // in the order of the file; none when errors is not empty
  std::vector<GlyphPlace> places;  // one for each glyph
  std::vector<GeneratorFileError> errors;
};

/// Parses a glyph file.
ParsedGlyphFile ParseGlyphFile(std::string_view text);

/// Whether `name` is a glyph's name: 1 to 32 of a-z, A-Z, 0-9, '_', '-',
/// starting with a letter.
bool IsGlyphName(std::string_view name);

/// Whether a glyph may stand for `c`: a character that is neither a
/// control, nor a surrogate, nor a space (a blank shows nothing of its own,
/// so a glyph typed as one could not be told from it).
bool IsGlyphCharacter(char32_t c);

/// The C identifier of a glyph's name: each '-' made '_'.
std::string GlyphIdentifier(std::string_view name);

/// The file of `glyphs`, which ParseGlyphFile reads back as they are;
/// `comment` (lines without their ';') heads it.
std::string FormatGlyphFile(std::span<const UserGlyph> glyphs, std::string_view comment = {});

/// The glyphs of one or more files, looked up by their character.
class UserGlyphs {
 public:
  UserGlyphs() = default;
  explicit UserGlyphs(std::vector<UserGlyph> glyphs);

  /// The glyph of `character`, or null.
  const UserGlyph* Find(char32_t character) const;
  /// Every glyph, in the order of the files.
  std::span<const UserGlyph> glyphs() const { return glyphs_; }
  bool empty() const { return glyphs_.empty(); }

 private:
  std::vector<UserGlyph> glyphs_;
  std::vector<std::size_t> by_character_;  // indexes into glyphs_, by character
};

/// A glyph file's text and the name that its messages give it.
struct GlyphFileText {
  std::string_view text;
  std::string_view file;
};

struct GlyphFilesResult {
  std::shared_ptr<const UserGlyphs> glyphs;  // null when errors is not empty
  /// Each as FormatGeneratorFileError gives it, file by file.
  std::vector<std::string> errors;
  /// The same mistakes with their file's index, for callers that show
  /// them at their place.
  std::vector<std::pair<std::size_t, GeneratorFileError>> placed_errors;
};

/// Reads glyph files in order: a name or a character that an earlier file
/// gives is a mistake of the later one, at its place.
GlyphFilesResult ReadGlyphFiles(std::span<const GlyphFileText> files);

/// The first character that glyphs read from bytes stand for, each the
/// next: the Private Use Area's first.
inline constexpr char32_t kFirstImportedCharacter = 0xE000;

struct ParsedGlyphBytes {
  std::vector<UserGlyph> glyphs;  // none when errors is not empty
  std::vector<GeneratorFileError> errors;
};

/// Reads glyphs from bytes as sketches hold them: each innermost `{...}`
/// of eight rows is a glyph (`{0x0E, 0x11, ...}`, `B01110`, `0b01110`,
/// decimal, as createChar takes them, at most five dots: 1F), with the name
/// that its declaration gives (`byte bell[8] = {...}`), else glyph-N; a text
/// without braces is its numbers, eight rows a glyph. C comments, and
/// whatever else lies outside the braces (createChar calls, PROGMEM), are
/// passed over. The glyphs stand for U+E000, U+E001, ... in order. A name
/// that is no glyph's name is made one (its first underscores dropped, cut
/// to 32), and one that an earlier glyph has gets -2, -3, ...
ParsedGlyphBytes ParseGlyphBytes(std::string_view text);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_GLYPH_FILE_H_
