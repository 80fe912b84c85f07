/*
 * Assigns the custom glyphs of one screen to CGRAM slots and, when they outnumber the slots, works
 * out which options would help. Characters go one at a time through Place, which gets a rendition
 * from the user's glyphs or RenderCharacter and records each new custom letter in letters_. A
 * letter's position there fixes its slot, so the order of calls matters, and slot_letters, cgram
 * and overflow report on what has been placed so far. PlanScreen drives a planner over whole
 * lines; OverflowRemedies and OverflowHint turn an overflow's counts into suggestions.
 */
#include "conversion/displays/screen_plan.h"

#include <algorithm>

#include "conversion/displays/custom_glyphs.h"

namespace tavrelcod {
namespace {

constexpr DisplayCode kUnfitCode{0x3F};

// How many custom glyphs `characters` need under `options`: a glyph of the
// user's needs its slot whatever the options.
std::size_t CountCustomLetters(const CharacterGenerator& generator,
                               const std::vector<char32_t>& characters, DisplayOptions options,
                               const UserGlyphs* user_glyphs) {
  // Letters are counted, not characters: a small letter shown as its capital shares the capital's
  // slot and adds nothing.
  std::vector<char32_t> letters;
  for (const char32_t c : characters) {
    char32_t letter = 0;
    if (user_glyphs != nullptr && user_glyphs->Find(c) != nullptr) {
      letter = c;
    } else if (const Rendition r = RenderCharacter(generator, c, options); r.custom()) {
      letter = r.custom_letter;
    }
    if (letter != 0 && std::find(letters.begin(), letters.end(), letter) == letters.end()) {
      letters.push_back(letter);
    }
  }
  return letters.size();
}

// A character shown with the user's glyph, in a slot of its own.
Rendition UserRendition(const UserGlyph& glyph) {
  Rendition r;
  r.kind = r.glyph_kind = RenditionKind::kCustom;
  r.custom_letter = glyph.character;
  // The view and the glyph pointer refer into the user's glyph itself, so the rendition must not
  // outlive it.
  r.shown = std::u32string_view(&glyph.character, 1);
  r.glyph = &glyph.glyph;
  return r;
}

}  // namespace

std::string_view SlotsInWords(std::size_t slots) {
  static constexpr std::string_view kWords[] = {"no",   "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight"};
  return slots < std::size(kWords) ? kWords[slots] : "all";
}

ScreenPlanner::ScreenPlanner(const CharacterGenerator& generator, DisplayOptions options,
                             SlotOptions slots)
    : generator_(&generator), options_(options), slots_(slots) {
  const auto built_in = CharacterGenerators();
  // Generators are compared by address. For one outside the built-in list RenderCharacter has no
  // table and works the rendition out on each call, so the planner keeps its own cache.
  if (std::find(built_in.begin(), built_in.end(), &generator) == built_in.end()) {
    renditions_ = std::make_unique<std::array<std::optional<Rendition>, 0x800>>();
  }
}

Rendition ScreenPlanner::Render(char32_t character) {
  if (!renditions_ || character >= renditions_->size()) {
    return RenderCharacter(*generator_, character, options_);
  }
  std::optional<Rendition>& r = (*renditions_)[character];
  // Filled on first use; the entry stays valid because the planner's generator and options never
  // change.
  if (!r) r = RenderCharacter(*generator_, character, options_);
  return *r;
}

Rendition ScreenPlanner::RenditionOf(char32_t character) {
  if (slots_.user_glyphs == nullptr) return Render(character);
  // A glyph of the user's for the character itself wins even over a built-in one.
  if (const UserGlyph* glyph = UserGlyphOf(character)) return UserRendition(*glyph);
  Rendition r = Render(character);
  if (r.custom()) {
    // Only the bitmap is swapped: custom_letter stays, so the slot is still shared by all
    // characters of that letter.
    if (const UserGlyph* glyph = UserGlyphOf(r.custom_letter)) r.glyph = &glyph->glyph;
  }
  return r;
}

PlacedCharacter ScreenPlanner::Place(char32_t character, ScreenPlace place) {
  PlacedCharacter placed;
  placed.rendition = RenditionOf(character);
  if (!placed.rendition.custom()) {
    // A rendition that is not custom always carries a code, 3F for a missing character included.
    placed.code = *placed.rendition.code;
    return placed;
  }
  const char32_t letter = placed.rendition.custom_letter;
  auto it = std::find(letters_.begin(), letters_.end(), letter);
  if (it == letters_.end()) {
    // Letters beyond the capacity are recorded too, since overflow() lists them all.
    letters_.push_back(letter);
    // True only once, as letters_ never shrinks: with a capacity of 8, when the ninth distinct
    // letter arrives.
    if (letters_.size() == capacity() + 1) {
      first_unfit_letter_ = letter;
      first_unfit_place_ = place;
    }
    it = letters_.end() - 1;
  }
  // Kept for counting what other options would need: any character that
  // takes a custom glyph now may take another rendition under them, and no
  // other character can come to need one.
  if (std::find(characters_.begin(), characters_.end(), character) == characters_.end()) {
    characters_.push_back(character);
  }
  const auto slot = static_cast<int>(it - letters_.begin());
  // With 8 usable slots and 2 reserved the capacity is 6: the letter at index 3 goes to slot 5,
  // and the one at index 6 gets 3F.
  if (static_cast<std::size_t>(slot) < capacity()) {
    placed.code = SlotCode(static_cast<int>(slots_.reserved) + slot);
  } else {
    placed.code = kUnfitCode;
    placed.fits = false;
  }
  return placed;
}

SlotLetters ScreenPlanner::slot_letters() const {
  SlotLetters slots{};
  // Both bounds are needed: letters_ is the shorter on a screen with free slots, the longer on an
  // overflowing one.
  for (std::size_t i = 0; i < letters_.size() && i < capacity(); ++i) {
    slots[slots_.reserved + i] = letters_[i];
  }
  return slots;
}

Cgram ScreenPlanner::cgram() const {
  Cgram cgram{};
  for (std::size_t i = 0; i < letters_.size() && i < capacity(); ++i) {
    const UserGlyph* user = UserGlyphOf(letters_[i]);
    // The generator's lookup must succeed: a letter without a glyph of the user's got into
    // letters_ through a custom rendition on this generator.
    cgram[slots_.reserved + i] =
        user != nullptr ? user->glyph : generator_->FindCustomGlyph(letters_[i])->glyph;
  }
  return cgram;
}

std::optional<ScreenOverflow> ScreenPlanner::overflow() const {
  if (!overflowed()) return std::nullopt;
  ScreenOverflow error;
  error.letters = letters_;
  for (const char32_t letter : letters_) {
    if (UserGlyphOf(letter) != nullptr) error.user_glyphs.push_back(letter);
  }
  error.reserved = slots_.reserved;
  error.first_unfit_letter = first_unfit_letter_;
  error.first_unfit_place = first_unfit_place_;
  error.capacity = capacity();
  const auto with = [&](bool stand_ins, bool capitals) {
    // Options already on stay on, so with(true, false) still counts with capitals if the planner
    // has them.
    const DisplayOptions options{options_.stand_ins || stand_ins, options_.capitals || capitals,
                                 options_.custom_glyphs};
    return CountCustomLetters(*generator_, characters_, options, slots_.user_glyphs);
  };
  error.with_stand_ins = with(true, false);
  error.with_capitals = with(false, true);
  error.with_both = with(true, true);
  return error;
}

std::vector<OverflowRemedy> OverflowRemedies(const ScreenOverflow& overflow, DisplayOptions on) {
  std::vector<OverflowRemedy> remedies;
  const auto add = [&](bool stand_ins, bool capitals, std::size_t glyphs) {
    remedies.push_back({{stand_ins, capitals}, glyphs, glyphs <= overflow.capacity});
  };
  // The counts keep the options already on, so each is what the screen
  // needs with everything on that the remedy leaves on.
  if (!on.stand_ins) add(true, false, overflow.with_stand_ins);
  if (!on.capitals) add(false, true, overflow.with_capitals);
  if (!on.stand_ins && !on.capitals) add(true, true, overflow.with_both);
  return remedies;
}

std::vector<OverflowRemedy> OverflowHint(const ScreenOverflow& overflow, DisplayOptions on) {
  std::vector<OverflowRemedy> hint;
  for (const OverflowRemedy& r : OverflowRemedies(overflow, on)) {
    const bool single = r.added.stand_ins != r.added.capitals;
    // Both together comes last in the remedies, so an empty hint by then means no single option
    // fits. With a capacity of 8, counts of 9, 7 and 5 suggest capitals alone; 10, 9 and 6 suggest
    // both.
    if (r.fits && (single || hint.empty())) hint.push_back(r);
  }
  return hint;
}

PlannedScreen PlanScreen(const CharacterGenerator& generator, DisplayOptions options,
                         std::span<const std::u32string_view> lines, SlotOptions slots) {
  ScreenPlanner planner(generator, options, slots);
  PlannedScreen screen;
  screen.lines.reserve(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    std::vector<DisplayCode>& codes = screen.lines.emplace_back();
    codes.reserve(lines[l].size());
    for (std::size_t i = 0; i < lines[l].size(); ++i) {
      codes.push_back(planner.Place(lines[l][i], {l + 1, i + 1}).code);
    }
  }
  // Read only after every character is placed, as each may still add a letter.
  screen.slot_letters = planner.slot_letters();
  screen.cgram = planner.cgram();
  screen.overflow = planner.overflow();
  return screen;
}

std::vector<const CustomGlyph*> CustomGlyphsOf(const CharacterGenerator& generator,
                                               DisplayOptions options) {
  std::vector<const CustomGlyph*> reached;
  for (const CustomGlyph* custom : generator.custom_glyphs()) {
    const Rendition r = RenderCharacter(generator, custom->letter, options);
    // Testing custom() would not do: a small letter shown by its capital's custom glyph passes
    // that, yet its own glyph is not used.
    if (r.kind == RenditionKind::kCustom && r.custom_letter == custom->letter) {
      reached.push_back(custom);
    }
  }
  return reached;
}

}  // namespace tavrelcod
