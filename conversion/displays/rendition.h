// What a character becomes on a display: the rendition of one character on
// a character generator, and whether it draws a warning.
//
// On a02 and a00 a character takes the first of these that exists:
//   1. a built-in glyph of the same character (A, Д on a02, ä on a02);
//   2. an exact look-alike: the glyph of another character that looks the
//      same (Cyrillic А with Latin A, р with p, Ё with A02's Ë, ° with
//      A00's handakuten);
//   3. with stand-ins allowed, a close stand-in (Γ for Г on a02, the digit 3
//      for З on a00), which warns and names what is shown;
//   4. with capitals allowed, for a small letter of the alphabets we draw
//      (a Russian one, or one with a custom glyph), the rendition of its
//      capital by rules 1..3 and 5 (built-in, look-alike, stand-in or custom);
//   5. for a letter of a Cyrillic alphabet that some generator lacks, or
//      a sign that cyrillic lacks (°), a custom glyph of our own, in a CGRAM
//      slot that the screen's plan gives it
//      (conversion/displays/screen_plan.h);
//   6. nothing: 3F, the code of "?", with a warning.
// A02 holds every capital (30 built in or look-alike, Ё as Ë among them,
// and 3 more as stand-ins), so capitals are the usual way to fit a screen
// there.
//
// On cyrillic the conversion is the one of the display code table and
// ConvertCharacter, code for code: every character whose Windows-1251 byte
// lies below C0 keeps that byte, even where the display shows the glyph of
// something else there (° is B0, the glyph of Ю) or a picture that differs
// between makers (— is 97), each with its warning; Ь is shown with Latin b.
// Stand-ins and capitals change nothing there, as it has a glyph for every
// Russian letter.
//
// With custom glyphs asked for, cyrillic takes rules 1..5 as a02 and a00 do
// (every look-alike, the b for Ь only as a stand-in), so that a character
// with a custom glyph of ours (°, the letters of other alphabets) is drawn
// in a slot, and only then falls back to its Windows-1251 byte below C0, as
// without the option; not to a control's byte below 10, which would show a
// slot, but to 3F.

#ifndef TAVRELCOD_CONVERSION_DISPLAYS_RENDITION_H_
#define TAVRELCOD_CONVERSION_DISPLAYS_RENDITION_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "../basics/display_code.h"
#include "character_generator.h"
#include "glyph.h"

namespace tavrelcod {

/// What a conversion for a display may use besides glyphs and look-alikes.
struct DisplayOptions {
  /// Close stand-ins (--stand-ins): Γ for Г, 3 for З, b for Ь.
  bool stand_ins = false;
  /// A small letter without a glyph of its own takes its capital's
  /// (--capitals).
  bool capitals = false;
  /// On code-table rules, CGRAM glyphs for what the ROM lacks, as on a02
  /// and a00 (--custom-glyphs); the other rules use them always.
  bool custom_glyphs = false;
  friend bool operator==(const DisplayOptions&, const DisplayOptions&) = default;
};

enum class RenditionKind : std::uint8_t {
  kBuiltIn,       // the generator's glyph of the character itself
  kLookAlike,     // the glyph of another character that looks exactly the same
  kStandIn,       // the glyph of another character that only resembles it
  kCapital,       // a small letter shown as its capital
  kCustom,        // a custom glyph of our own, in a CGRAM slot
  kCodePageByte,  // cyrillic only: the character's Windows-1251 byte, which
                  // the display shows as something else, a picture that
                  // varies between makers, or a CGRAM slot
  kMissing,       // nothing shows it: 3F, the code of "?"
};

/// The kind's name for people: "built-in", "look-alike", "stand-in",
/// "capital", "custom", "code-page byte", "missing".
std::string_view RenditionKindName(RenditionKind kind);

/// The rendition of one character on one generator.
struct Rendition {
  RenditionKind kind = RenditionKind::kMissing;
  /// How the glyph is reached: equal to `kind` except for kCapital, where it
  /// is how the capital is shown (kBuiltIn, kLookAlike, kStandIn or kCustom).
  RenditionKind glyph_kind = RenditionKind::kMissing;
  /// Whether the tool warns about it: for stand-ins (cyrillic's own b for Ь
  /// excepted, which the code table gives), for characters that nothing
  /// shows, for code-page bytes that the display shows as another character
  /// (° on cyrillic), and for those whose picture varies between makers (—
  /// at 97 on cyrillic). Controls that reach a CGRAM slot pass without one.
  bool warns = false;
  /// The code written, or nothing for a custom glyph: its code is the slot
  /// that the screen's plan gives its letter.
  std::optional<DisplayCode> code;
  /// For a custom glyph: the letter whose glyph it is (the capital, for a
  /// small letter shown as its capital); 0 otherwise.
  char32_t custom_letter = 0;
  /// What the display shows, as text: the built-in glyph's text or the
  /// custom glyph's letter; empty where the picture varies between makers or
  /// is a CGRAM slot's.
  std::u32string_view shown;
  /// The bitmap shown (the built-in or custom glyph), or null where `shown`
  /// is empty.
  const Glyph* glyph = nullptr;

  bool custom() const { return custom_letter != 0; }
};

/// The rendition of `character` on `generator` under `options`. Surrogates
/// and values above U+10FFFF are characters that nothing shows.
Rendition RenderCharacter(const CharacterGenerator& generator, char32_t character,
                          DisplayOptions options = {});

/// Whether DisplayOptions::stand_ins can change a rendition on `generator`:
/// on code-table rules only a stand-in of the module's own does, the
/// display code table's (the b for Ь) being used always.
bool HasOptionalStandIns(const CharacterGenerator& generator);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_RENDITION_H_
