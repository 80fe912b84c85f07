// Custom glyphs planned per screen: which CGRAM slot holds which letter.
//
// A screen is the set of lines shown together; all its custom glyphs sit in
// the controller's CGRAM at once, so it may use at most eight. Slots go to
// letters in order of first use, and a letter keeps its slot for the whole
// screen (a small letter shown as its capital shares the capital's). Slot k
// is written as code 08 + k, never 00 + k, so that no C string holds a NUL.
// A screen that needs a ninth glyph is an error, never a silent reuse: the
// error names every letter, where the first one that did not fit stands,
// and how many glyphs the screen would need with --stand-ins, --capitals or
// both, so that the message can say which of them would make it fit.
//
// The user's glyphs (glyph_file.h) share the slots with the letters: a
// character of theirs takes a slot in its turn, as a letter does, and a
// letter with a glyph of the user's shows that one in its slot. Slots that
// the firmware keeps for itself (a bar-graph library's) are left out: the
// plan begins after them.

#ifndef TAVRELCOD_CONVERSION_DISPLAYS_SCREEN_PLAN_H_
#define TAVRELCOD_CONVERSION_DISPLAYS_SCREEN_PLAN_H_

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "../basics/display_code.h"
#include "character_generator.h"
#include "glyph.h"
#include "glyph_file.h"
#include "rendition.h"

namespace tavrelcod {

/// The number of a module's slots in words, "eight" for 8 (1..8), for
/// messages.
std::string_view SlotsInWords(std::size_t slots);

/// What a screen's slots hold besides the letters' custom glyphs.
struct SlotOptions {
  /// The user's glyphs, or null for none.
  const UserGlyphs* user_glyphs = nullptr;
  /// Slots 0..reserved-1 are the firmware's: the plan takes the rest.
  std::size_t reserved = 0;
};

/// A screen's CGRAM: the glyph of each slot, unused slots all zero.
using Cgram = std::array<Glyph, kCustomSlots>;

/// The letter of each slot, 0 for an unused slot.
using SlotLetters = std::array<char32_t, kCustomSlots>;

/// Where a character stands, as the caller counts (the tool: its source's
/// line and column, from 1).
struct ScreenPlace {
  std::size_t line = 0;
  std::size_t column = 0;
  friend bool operator==(const ScreenPlace&, const ScreenPlace&) = default;
};

/// A screen that needs more custom glyphs than the CGRAM holds.
struct ScreenOverflow {
  /// Every character that needs a custom glyph (the letters', and the
  /// user's glyphs'), in order of first use; more than the capacity.
  std::vector<char32_t> letters;
  /// Those of `letters` whose glyph is the user's, in the same order.
  std::vector<char32_t> user_glyphs;
  /// The slots left to the firmware, which the capacity leaves out.
  std::size_t reserved = 0;
  /// The first letter that found all eight slots taken (letters[8]), and
  /// where it first stands.
  char32_t first_unfit_letter = 0;
  ScreenPlace first_unfit_place;
  /// The number of custom glyphs that the screen would need with stand-ins
  /// allowed, with capitals allowed, and with both (each counted with the
  /// options already given kept on).
  std::size_t with_stand_ins = 0;
  std::size_t with_capitals = 0;
  std::size_t with_both = 0;
  /// The slots that text may use on the module (its generator's, but the
  /// reserved ones).
  std::size_t capacity = kCustomSlots;

  std::size_t count() const { return letters.size(); }
  bool stand_ins_fit() const { return with_stand_ins <= capacity; }
  bool capitals_fit() const { return with_capitals <= capacity; }
  bool both_fit() const { return with_both <= capacity; }
};

/// A way to bring an overflowing screen within its slots: the options to
/// turn on besides those already on, and the custom glyphs the screen would
/// need then.
struct OverflowRemedy {
  DisplayOptions added;
  std::size_t glyphs = 0;
  bool fits = false;
  friend bool operator==(const OverflowRemedy&, const OverflowRemedy&) = default;
};

/// Every further option that could be turned on, with what the screen
/// would need then: stand-ins, capitals, then both together, each only
/// where none of its options is `on` already (none when both are).
std::vector<OverflowRemedy> OverflowRemedies(const ScreenOverflow& overflow, DisplayOptions on);

/// The remedies worth suggesting: each single option that brings the
/// screen within its slots, or, only where neither does alone and neither
/// is on, both together; empty when nothing would.
std::vector<OverflowRemedy> OverflowHint(const ScreenOverflow& overflow, DisplayOptions on);

/// One character placed on a screen.
struct PlacedCharacter {
  Rendition rendition;
  /// The code to write: the rendition's own, or the slot code of its custom
  /// letter; 3F when the letter found no free slot.
  DisplayCode code;
  /// False when the character needed a custom glyph and found all eight
  /// slots taken by other letters.
  bool fits = true;
};

/// Plans one screen, character by character in the order they are shown.
class ScreenPlanner {
 public:
  ScreenPlanner(const CharacterGenerator& generator, DisplayOptions options = {},
                SlotOptions slot_options = {});

  /// Converts `character` at `place`: a custom glyph takes the slot its
  /// letter already has, or the next free one.
  PlacedCharacter Place(char32_t character, ScreenPlace place);

  /// What `character` becomes under the plan's glyphs, before it has a slot:
  /// a glyph of the user's, or its rendition on the generator, with the
  /// user's glyph of its custom letter where there is one.
  Rendition RenditionOf(char32_t character);

  /// Whether some character needed a ninth glyph.
  bool overflowed() const { return letters_.size() > capacity(); }

  /// The letters of the slots so far.
  SlotLetters slot_letters() const;
  /// The CGRAM contents so far: the custom glyph of each used slot.
  Cgram cgram() const;
  /// The overflow error, or nothing while the screen fits.
  std::optional<ScreenOverflow> overflow() const;

  const CharacterGenerator& generator() const { return *generator_; }
  DisplayOptions options() const { return options_; }
  SlotOptions slot_options() const { return slots_; }

 private:
  std::size_t capacity() const {
    const auto usable = static_cast<std::size_t>(generator_->custom_slots());
    return usable > slots_.reserved ? usable - slots_.reserved : 0;
  }
  // The glyph of the user's for `character`, or null.
  const UserGlyph* UserGlyphOf(char32_t character) const {
    return slots_.user_glyphs != nullptr ? slots_.user_glyphs->Find(character) : nullptr;
  }

  // The rendition of `character`: from the library's tables on a built-in
  // generator, and worked out once for each character below U+0800 on one
  // read from a file.
  Rendition Render(char32_t character);

  const CharacterGenerator* generator_;
  DisplayOptions options_;
  SlotOptions slots_;
  std::unique_ptr<std::array<std::optional<Rendition>, 0x800>> renditions_;
  std::vector<char32_t> letters_;     // custom letters in order of first use
  std::vector<char32_t> characters_;  // characters that took a custom glyph, once each
  char32_t first_unfit_letter_ = 0;
  ScreenPlace first_unfit_place_;
};

/// A whole screen planned at once.
struct PlannedScreen {
  /// One code per character of each line.
  std::vector<std::vector<DisplayCode>> lines;
  SlotLetters slot_letters{};
  Cgram cgram{};
  std::optional<ScreenOverflow> overflow;
};

/// Plans the screen of `lines`; places count lines and columns from 1.
PlannedScreen PlanScreen(const CharacterGenerator& generator, DisplayOptions options,
                         std::span<const std::u32string_view> lines, SlotOptions slot_options = {});

/// Every custom glyph that text may put in a slot on `generator` under
/// `options`, in the order of generator.custom_glyphs(): those whose letter
/// is shown with its own (a letter that a code shows, or a look-alike, a
/// stand-in allowed or a capital taken, needs none). Without stand-ins and
/// capitals, all that any of them may write.
std::vector<const CustomGlyph*> CustomGlyphsOf(const CharacterGenerator& generator,
                                               DisplayOptions options = {});

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_DISPLAYS_SCREEN_PLAN_H_
