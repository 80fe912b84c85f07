// Screens of generated Russian text, planned for each generator and shown on
// a simulated display: every cell shows the glyph that its typed character
// should have (the ROM's glyph of it, an exact look-alike, or our custom
// glyph of the letter), and every cell that cannot is one whose rendition
// says so (stand-in, capital, code-page byte, missing).

#include "tests/simulated_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/custom_glyphs.h"
#include "conversion/displays/rendition.h"
#include "conversion/displays/screen_plan.h"
#include "tests/russian_lines.h"

namespace tavrelcod {
namespace {

using testing::RussianLines;
using testing::SimulatedDisplay;

// The glyph that `c` should show with on `generator`, if any.
std::optional<Glyph> IdealGlyph(const CharacterGenerator& generator, char32_t c) {
  // The order decides which picture counts: a letter that the ROM draws, or that has an exact
  // look-alike there, is judged by the ROM's picture even if a custom glyph exists for it too.
  if (const auto code = generator.FindBuiltIn(c)) return generator.At(*code).built_in->glyph;
  for (const Substitute& s : generator.look_alikes()) {
    if (s.character == c) return generator.At(s.code).built_in->glyph;
  }
  if (const CustomGlyph* custom = FindCustomGlyph(c)) return custom->glyph;
  return std::nullopt;
}

// Pairs the alphabets by position, so both must list the letters in the same order. A character
// that is not in LowerAlphabet gives 0.
char32_t CapitalOf(char32_t small) {
  const auto i = LowerAlphabet.find(small);
  return i == std::u32string_view::npos ? 0 : UpperAlphabet[i];
}

std::string Trace(const CharacterGenerator& g, DisplayOptions o,
                  const std::vector<std::u32string>& lines) {
  std::string trace = std::string(g.name()) + (o.stand_ins ? " --stand-ins" : "") +
                      (o.capitals ? " --capitals" : "");
  for (const std::u32string& line : lines) trace += "\n  \"" + ToUtf8(line) + "\"";
  return trace;
}

// The overflow, worked out again from renditions alone.
void CheckOverflow(const CharacterGenerator& generator, DisplayOptions options,
                   const std::vector<std::u32string>& lines, const ScreenOverflow& error) {
  std::vector<char32_t> letters;
  std::optional<ScreenPlace> ninth;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    for (std::size_t i = 0; i < lines[l].size(); ++i) {
      const Rendition r = RenderCharacter(generator, lines[l][i], options);
      // Compares the letter that needs the slot, not the typed one, so with capitals a small
      // letter and its capital count once, as they share a slot.
      if (!r.custom() || std::count(letters.begin(), letters.end(), r.custom_letter)) continue;
      letters.push_back(r.custom_letter);
      // True just once, since repeats are skipped above and a tenth letter makes the size 10.
      // Places count from 1: nine different custom letters at the start of the first line give {1,
      // 9}.
      if (letters.size() == 9) ninth = ScreenPlace{l + 1, i + 1};
    }
  }
  // Fatal, because letters[8] and *ninth below exist only with nine letters or more.
  ASSERT_GT(letters.size(), 8u);
  EXPECT_EQ(letters, error.letters);
  EXPECT_EQ(letters[8], error.first_unfit_letter);
  EXPECT_EQ(*ninth, error.first_unfit_place);
}

void CheckScreen(const CharacterGenerator& generator, DisplayOptions options, int columns,
                 const std::vector<std::u32string>& lines, const PlannedScreen& plan) {
  SimulatedDisplay display(generator, columns, static_cast<int>(lines.size()));
  display.LoadCgram(plan.cgram);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    display.SetCursor(0, static_cast<int>(l));
    display.Print(plan.lines[l]);
  }
  for (std::size_t l = 0; l < lines.size(); ++l) {
    for (std::size_t i = 0; i < lines[l].size(); ++i) {
      const char32_t typed = lines[l][i];
      SCOPED_TRACE("cell " + std::to_string(i) + "," + std::to_string(l) + " '" +
                   ToUtf8(std::u32string(1, typed)) + "'");
      const Rendition r = RenderCharacter(generator, typed, options);
      const std::optional<Glyph> shown =
          display.CellGlyph(static_cast<int>(i), static_cast<int>(l));
      const std::optional<Glyph> ideal = IdealGlyph(generator, typed);
      // What the rendition says is shown is what the display shows.
      if (r.glyph) {
        ASSERT_TRUE(shown);
        EXPECT_EQ(*r.glyph, *shown);
      }
      switch (r.kind) {
        case RenditionKind::kBuiltIn:
        case RenditionKind::kLookAlike:
        case RenditionKind::kCustom:
          ASSERT_TRUE(ideal && shown);
          EXPECT_EQ(GlyphPicture(*ideal), GlyphPicture(*shown));
          EXPECT_FALSE(r.warns);
          break;
        case RenditionKind::kCapital:
          ASSERT_TRUE(options.capitals && shown);
          if (r.glyph_kind == RenditionKind::kStandIn) {
            EXPECT_TRUE(r.warns);
          } else {
            EXPECT_EQ(GlyphPicture(*IdealGlyph(generator, CapitalOf(typed))), GlyphPicture(*shown));
          }
          break;
        case RenditionKind::kStandIn:
          // Cyrillic's own b for Ь is the code table's and silent.
          EXPECT_TRUE(r.warns || &generator == &CyrillicGenerator());
          ASSERT_TRUE(shown);
          if (ideal) {
            EXPECT_NE(*ideal, *shown);
          }
          break;
        case RenditionKind::kCodePageByte:
          // Another character's glyph, or a picture that the display's
          // maker decides (no glyph shown), warns; a CGRAM slot does not.
          EXPECT_EQ(&CyrillicGenerator(), &generator);
          EXPECT_EQ(r.warns,
                    display.CodeAt(static_cast<int>(i), static_cast<int>(l)).value() >= 0x10);
          break;
        case RenditionKind::kMissing:
          EXPECT_TRUE(r.warns);
          EXPECT_FALSE(ideal);
          break;
      }
    }
  }
}

TEST(SimulatedDisplay, GeneratedScreensShowWhatWasTyped) {
  constexpr DisplayOptions kOptions[] = {
      {false, false}, {true, false}, {false, true}, {true, true}};
  struct Geometry {
    int columns;
    int rows;
  };
  constexpr Geometry kGeometries[] = {{8, 2}, {16, 2}, {20, 4}};
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    for (const DisplayOptions options : kOptions) {
      std::size_t fit = 0;
      std::size_t over = 0;
      for (const Geometry geometry : kGeometries) {
        RussianLines text(0x9E3779B97F4A7C15ull ^ static_cast<unsigned>(geometry.columns));
        for (int screen = 0; screen < 300; ++screen) {
          std::vector<std::u32string> lines;
          for (int row = 0; row < geometry.rows; ++row) {
            lines.push_back(text.Next(static_cast<std::size_t>(geometry.columns)));
          }
          SCOPED_TRACE(Trace(*generator, options, lines));
          const std::vector<std::u32string_view> views(lines.begin(), lines.end());
          const PlannedScreen plan = PlanScreen(*generator, options, views);
          if (plan.overflow) {
            ++over;
            CheckOverflow(*generator, options, lines, *plan.overflow);
          } else {
            ++fit;
            CheckScreen(*generator, options, geometry.columns, lines, plan);
          }
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
      // Both roads are taken where a screen can overflow at all.
      EXPECT_GT(fit, 0u) << generator->name();
      if (generator == &A00Generator() && !options.capitals) {
        EXPECT_GT(over, 0u);
      }
    }
  }
}

// The simulator itself: slots mirror at 08..0F, rows keep five bits, and a
// code whose picture varies shows no picture.
TEST(SimulatedDisplay, ModelsTheController) {
  SimulatedDisplay display(CyrillicGenerator(), 4, 1);
  const Glyph rows = {0xFF, 0x11, 0, 0, 0, 0, 0, 0x1F};
  // 9 & 7 is 1, and FF & 1F is 1F, so the first row keeps five lit dots.
  display.CreateChar(9, rows);  // slot 1
  // Five codes for four cells: 42 falls past the right edge and is not kept. 01 and 09 read the
  // same slot.
  display.Print(std::vector<DisplayCode>{DisplayCode{0x01}, DisplayCode{0x09}, DisplayCode{0x88},
                                         DisplayCode{0x41}, DisplayCode{0x42}});
  const Glyph masked = {0x1F, 0x11, 0, 0, 0, 0, 0, 0x1F};
  EXPECT_EQ(masked, display.CellGlyph(0, 0));
  EXPECT_EQ(masked, display.CellGlyph(1, 0));
  EXPECT_FALSE(display.CellGlyph(2, 0));
  EXPECT_EQ(CyrillicGenerator().At(DisplayCode{0x41}).built_in->glyph, display.CellGlyph(3, 0));
  EXPECT_EQ(Glyph{}, SimulatedDisplay(A00Generator(), 1, 1).CellGlyph(0, 0)) << "a space";
}

}  // namespace
}  // namespace tavrelcod
