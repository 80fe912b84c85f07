#include "conversion/displays/screen_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/custom_glyphs.h"
#include "conversion/displays/glyph_file.h"
#include "conversion/displays/rendition.h"
#include "conversion/messages.h"

namespace tavrelcod {
namespace {

std::vector<std::uint8_t> Bytes(const std::vector<DisplayCode>& codes) {
  std::vector<std::uint8_t> bytes;
  for (const DisplayCode c : codes) bytes.push_back(c.value());
  return bytes;
}

std::u32string Letters(const SlotLetters& slots) {
  std::u32string letters;
  for (const char32_t c : slots) {
    if (c) letters += c;
  }
  return letters;
}

PlannedScreen Plan(const CharacterGenerator& generator, std::vector<std::u32string_view> lines,
                   DisplayOptions options = {}) {
  return PlanScreen(generator, options, lines);
}

// Slots go in order of first use and a letter keeps its slot; codes are
// 08 + slot, so no line holds a 00.
TEST(PlanScreen, SlotsInOrderOfFirstUseAndKept) {
  const PlannedScreen screen = Plan(A00Generator(), {U"Дед", U"ДЯДЯ"});
  EXPECT_FALSE(screen.overflow);
  ASSERT_EQ(2u, screen.lines.size());
  EXPECT_EQ((std::vector<std::uint8_t>{0x08, 0x65, 0x09}), Bytes(screen.lines[0]));
  EXPECT_EQ((std::vector<std::uint8_t>{0x08, 0x0A, 0x08, 0x0A}), Bytes(screen.lines[1]));
  EXPECT_EQ(U"ДдЯ", Letters(screen.slot_letters));
  EXPECT_EQ(FindCustomGlyph(U'Д')->glyph, screen.cgram[0]);
  EXPECT_EQ(FindCustomGlyph(U'д')->glyph, screen.cgram[1]);
  EXPECT_EQ(FindCustomGlyph(U'Я')->glyph, screen.cgram[2]);
  for (std::size_t slot = 3; slot < screen.cgram.size(); ++slot) {
    EXPECT_EQ(Glyph{}, screen.cgram[slot]) << "unused slot " << slot;
  }
}

// With --capitals a small letter shares its capital's slot.
TEST(PlanScreen, SmallLetterSharesItsCapitalsSlot) {
  const PlannedScreen screen = Plan(A00Generator(), {U"Дед", U"ДЯДЯ"}, {false, true});
  EXPECT_EQ((std::vector<std::uint8_t>{0x08, 0x65, 0x08}), Bytes(screen.lines[0]));
  EXPECT_EQ((std::vector<std::uint8_t>{0x08, 0x09, 0x08, 0x09}), Bytes(screen.lines[1]));
  EXPECT_EQ(U"ДЯ", Letters(screen.slot_letters));
}

// Built-in glyphs and look-alikes take no slot.
TEST(PlanScreen, NoSlotForWhatTheRomShows) {
  const PlannedScreen screen = Plan(A02Generator(), {U"ДОМ 25°C", U"ПРИВЕТ"});
  EXPECT_FALSE(screen.overflow);
  EXPECT_EQ(U"", Letters(screen.slot_letters));
  EXPECT_EQ(Cgram{}, screen.cgram);
  EXPECT_EQ((std::vector<std::uint8_t>{0x81, 0x4F, 0x4D, 0x20, 0x32, 0x35, 0xB0, 0x43}),
            Bytes(screen.lines[0]));
}

TEST(PlanScreen, ExactlyEightFit) {
  const PlannedScreen screen = Plan(A00Generator(), {U"ДЖЗИ", U"ЙЛПФ ДЖЗИЙЛПФ"});
  EXPECT_FALSE(screen.overflow);
  EXPECT_EQ(U"ДЖЗИЙЛПФ", Letters(screen.slot_letters));
  EXPECT_EQ((std::vector<std::uint8_t>{0x0C, 0x0D, 0x0E, 0x0F, 0x20, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
                                       0x0D, 0x0E, 0x0F}),
            Bytes(screen.lines[1]));
  for (int slot = 0; slot < kCustomSlots; ++slot) {
    EXPECT_EQ(FindCustomGlyph(screen.slot_letters[static_cast<std::size_t>(slot)])->glyph,
              screen.cgram[static_cast<std::size_t>(slot)]);
  }
}

// A ninth glyph: the error names all letters, the first that did not fit and
// where, and what each option would need; the first eight keep their slots.
TEST(PlanScreen, NinthGlyphIsAnError) {
  struct Case {
    std::string_view name;
    const CharacterGenerator& generator;
    std::vector<std::u32string_view> lines;
    DisplayOptions options;
    std::u32string letters;
    char32_t first_unfit;
    ScreenPlace place;
    std::size_t with_stand_ins, with_capitals, with_both;
  };
  const Case cases[] = {
      // З has the stand-in 3; capitals change no capital.
      {"a00 capitals",
       A00Generator(),
       {U"ДЖЗИЙЛПФ", U"Ж Ц"},
       {},
       U"ДЖЗИЙЛПФЦ",
       U'Ц',
       {2, 3},
       8,
       9,
       8},
      // Only capitals help: б в г д ж з и й к have Б B Г Д Ж З И Й K, and
      // only Г is not in the ROM; stand-ins take б, к (and, with capitals, г).
      {"a02 small letters",
       A02Generator(),
       {U"бвгджзийк"},
       {},
       U"бвгджзийк",
       U'к',
       {1, 9},
       7,
       1,
       0},
      // The options already given stay on in the counts.
      {"a02 with stand-ins",
       A02Generator(),
       {U"вгджзийлц"},
       {true, false},
       U"вгджзийлц",
       U'ц',
       {1, 9},
       9,
       0,
       0},
      // Nothing helps: ten capitals that A00 lacks, with no stand-ins.
      {"a00 nothing helps",
       A00Generator(),
       {U"БГДЁЖИЙЛПФЦ"},
       {},
       U"БГДЁЖИЙЛПФЦ",
       U'П',
       {1, 9},
       11,
       11,
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const PlannedScreen screen = PlanScreen(c.generator, c.options, c.lines);
    ASSERT_TRUE(screen.overflow);
    const ScreenOverflow& e = *screen.overflow;
    EXPECT_EQ(c.letters, std::u32string(e.letters.begin(), e.letters.end()));
    EXPECT_EQ(c.letters.size(), e.count());
    EXPECT_EQ(c.first_unfit, e.first_unfit_letter);
    EXPECT_EQ(c.place, e.first_unfit_place);
    EXPECT_EQ(c.with_stand_ins, e.with_stand_ins);
    EXPECT_EQ(c.with_capitals, e.with_capitals);
    EXPECT_EQ(c.with_both, e.with_both);
    EXPECT_EQ(c.letters.substr(0, 8), Letters(screen.slot_letters));
  }
}

TEST(ScreenPlanner, UnfitLetterGetsNoSlot) {
  ScreenPlanner planner(A00Generator());
  const std::u32string_view line = U"ДЖЗИЙЛПФЦЖЦ";
  std::vector<PlacedCharacter> placed;
  for (std::size_t i = 0; i < line.size(); ++i)
    placed.push_back(planner.Place(line[i], {7, i + 1}));
  EXPECT_TRUE(planner.overflowed());
  EXPECT_TRUE(placed[7].fits);
  EXPECT_EQ(0x0F, placed[7].code.value());
  EXPECT_FALSE(placed[8].fits);  // Ц
  EXPECT_EQ(0x3F, placed[8].code.value());
  EXPECT_EQ(RenditionKind::kCustom, placed[8].rendition.kind);
  EXPECT_TRUE(placed[9].fits);  // Ж keeps its slot
  EXPECT_EQ(0x09, placed[9].code.value());
  EXPECT_FALSE(placed[10].fits);
  const auto error = planner.overflow();
  ASSERT_TRUE(error);
  EXPECT_EQ((ScreenPlace{7, 9}), error->first_unfit_place);  // its first place, not its second
}

// The user's glyphs of the cases below, each drawn unlike any letter's.
const UserGlyphs& TestGlyphs() {
  static const UserGlyphs glyphs({
      {"heart", U'♥',
       DrawGlyph(".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....", ".....")},
      {"diamond", U'♦',
       DrawGlyph("..#..", ".###.", "#####", ".###.", "..#..", ".....", ".....", ".....")},
      {"zhe", U'Ж',
       DrawGlyph("#.#.#", "#.#.#", ".###.", "#.#.#", "#.#.#", ".....", ".....", ".....")},
      {"big-a", U'A',
       DrawGlyph("#####", "#...#", "#####", "#...#", "#...#", ".....", ".....", ".....")},
  });
  return glyphs;
}

// The glyph that a slot of `letter` must hold: the user's where there is
// one, else ours.
Glyph SlotGlyph(char32_t letter) {
  if (const UserGlyph* user = TestGlyphs().Find(letter)) return user->glyph;
  return FindCustomGlyph(letter)->glyph;
}

// The user's glyphs and the letters share the slots, after the reserved
// ones, in order of first use. A code of 0 in `codes` stands for the
// generator's own code of the character, as it renders without any glyph
// of the user's.
TEST(PlanScreen, UserGlyphsShareTheSlotsWithTheLetters) {
  struct Case {
    const char* name;
    const CharacterGenerator& generator;
    DisplayOptions options;
    std::size_t reserved;
    std::vector<std::u32string_view> lines;
    std::vector<std::vector<std::uint8_t>> codes;
    std::u32string slots;  // the letters of the slots from the first unreserved one
  };
  const Case cases[] = {
      {"in order of first use",
       A00Generator(),
       {},
       0,
       {U"Д♥д", U"♥Д♦"},
       {{0x08, 0x09, 0x0A}, {0x09, 0x08, 0x0B}},
       U"Д♥д♦"},
      {"after the reserved slots",
       A00Generator(),
       {},
       2,
       {U"Д♥д", U"♥Д"},
       {{0x0A, 0x0B, 0x0C}, {0x0B, 0x0A}},
       U"Д♥д"},
      {"all but one reserved", A00Generator(), {}, 7, {U"♥ ♥"}, {{0x0F, 0, 0x0F}}, U"♥"},
      {"a glyph of the user's replaces the letter's",
       A00Generator(),
       {},
       0,
       {U"Жук"},
       {{0x08, 0, 0x09}},
       U"Жк"},
      {"and its small letter's, shown as the capital",
       A00Generator(),
       {false, true},
       1,
       {U"жЖ"},
       {{0x09, 0x09}},
       U"Ж"},
      {"before the ROM's own glyph", A00Generator(), {}, 0, {U"ABA"}, {{0x08, 0, 0x08}}, U"A"},
      {"on a02 too", A02Generator(), {}, 3, {U"♦ЖЯ"}, {{0x0B, 0x0C, 0}}, U"♦Ж"},
      {"on cyrillic only the user's glyphs take slots",
       CyrillicGenerator(),
       {},
       0,
       {U"Жук ♥", U"A°"},
       {{0x08, 0, 0, 0, 0x09}, {0x0A, 0}},
       U"Ж♥A"},
      {"no glyph of the user's in the text",
       A00Generator(),
       {},
       2,
       {U"Дом"},
       {{0x0A, 0, 0x0B}},
       U"Дм"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const PlannedScreen screen =
        PlanScreen(c.generator, c.options, c.lines, {&TestGlyphs(), c.reserved});
    EXPECT_FALSE(screen.overflow);
    ASSERT_EQ(c.codes.size(), screen.lines.size());
    for (std::size_t l = 0; l < c.lines.size(); ++l) {
      std::vector<std::uint8_t> expected = c.codes[l];
      for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == 0) {
          expected[i] = RenderCharacter(c.generator, c.lines[l][i], c.options).code->value();
        }
      }
      EXPECT_EQ(expected, Bytes(screen.lines[l])) << "line " << l + 1;
    }
    for (std::size_t slot = 0; slot < kCustomSlots; ++slot) {
      const std::size_t i = slot - c.reserved;
      const bool used = slot >= c.reserved && i < c.slots.size();
      EXPECT_EQ(used ? c.slots[i] : U'\0', screen.slot_letters[slot]) << "slot " << slot;
      EXPECT_EQ(used ? SlotGlyph(c.slots[i]) : Glyph{}, screen.cgram[slot]) << "slot " << slot;
    }
  }
}

// An overflow counts the letters and the user's glyphs together, against
// the slots that the reserved ones leave, and its message names both kinds.
TEST(PlanScreen, OverflowNamesLettersAndUserGlyphs) {
  struct Case {
    const char* name;
    DisplayOptions options;
    std::size_t reserved;
    std::u32string_view line;
    std::u32string letters;
    std::u32string user_glyphs;
    std::size_t first_unfit_column;
    std::size_t with_capitals;
    std::string_view message;
  };
  const Case cases[] = {
      {"a glyph of the user's finds no slot",
       {},
       6,
       U"Дщ♥",
       U"Дщ♥",
       U"♥",
       3,
       3,
       "the screen needs 3 custom glyphs, more than the 2 left by the 6 reserved of a module: "
       "the letters Д щ and the glyphs of the glyph files ♥; convert fewer lines at a time"},
      {"a letter finds no slot",
       {},
       6,
       U"♥♦д",
       U"♥♦д",
       U"♥♦",
       3,
       3,
       "the screen needs 3 custom glyphs, more than the 2 left by the 6 reserved of a module: "
       "the letters д and the glyphs of the glyph files ♥ ♦; convert fewer lines at a time"},
      {"glyphs of the user's alone",
       {},
       7,
       U"♥♦",
       U"♥♦",
       U"♥♦",
       2,
       2,
       "the screen needs 2 custom glyphs, more than the 1 left by the 7 reserved of a module: "
       "the glyphs of the glyph files ♥ ♦; convert fewer lines at a time"},
      {"capitals would make it fit, the user's glyphs counted",
       {},
       6,
       U"Дд♥",
       U"Дд♥",
       U"♥",
       3,
       2,
       "the screen needs 3 custom glyphs, more than the 2 left by the 6 reserved of a module: "
       "the letters Д д and the glyphs of the glyph files ♥; --capitals would bring it to 2"},
      {"nothing reserved",
       {},
       0,
       U"♥♦ДЛПФЦЧШ",
       U"♥♦ДЛПФЦЧШ",
       U"♥♦",
       9,
       9,
       "the screen needs 9 custom glyphs, more than the 8 of a module: the letters Д Л П Ф Ц Ч Ш "
       "and the glyphs of the glyph files ♥ ♦; convert fewer lines at a time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const std::u32string_view lines[] = {c.line};
    const PlannedScreen screen =
        PlanScreen(A00Generator(), c.options, lines, {&TestGlyphs(), c.reserved});
    ASSERT_TRUE(screen.overflow);
    const ScreenOverflow& e = *screen.overflow;
    EXPECT_EQ(c.letters, std::u32string(e.letters.begin(), e.letters.end()));
    EXPECT_EQ(c.user_glyphs, std::u32string(e.user_glyphs.begin(), e.user_glyphs.end()));
    EXPECT_EQ(kCustomSlots - c.reserved, e.capacity);
    EXPECT_EQ(c.reserved, e.reserved);
    EXPECT_EQ((ScreenPlace{1, c.first_unfit_column}), e.first_unfit_place);
    EXPECT_EQ(c.with_capitals, e.with_capitals);
    EXPECT_EQ(c.message, Render(ScreenOverflowMessage(e, c.options, false), Language::kEnglish));
    // Every slot but the reserved ones is taken, none of those.
    for (std::size_t slot = 0; slot < kCustomSlots; ++slot) {
      EXPECT_EQ(slot >= c.reserved, screen.slot_letters[slot] != 0) << "slot " << slot;
    }
  }
}

}  // namespace
}  // namespace tavrelcod
