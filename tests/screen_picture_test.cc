// The SVG pictures of screens, read back with libxml2: every cell's dots
// against what a simulated module shows for its code with the screen's
// CGRAM, and against the glyph that the display model gives the typed
// character; the outlines and titles of cells shown otherwise than typed;
// lines longer than the module is wide; more lines than rows.

#include "pictures/screen_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/custom_glyphs.h"
#include "conversion/displays/rendition.h"
#include "pictures/screen_layout.h"
#include "russian_lines.h"
#include "simulated_display.h"
#include "svg_reader.h"

namespace tavrelcod {
namespace {

// The characters of UTF-8 text that needs no composition.
std::u32string CodePoints(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(text, c);
    characters += c;
    text.remove_prefix(n == 0 ? 1 : n);
  }
  return characters;
}

using testing::Dot;
using testing::ReadSvg;
using testing::SvgGroup;
using testing::SvgPicture;
using testing::SvgUse;

// A path's dots as a glyph, each dot's corner on the geometry's grid.
Glyph GlyphOfDots(const std::set<Dot>& dots, const PictureGeometry& g) {
  Glyph glyph{};
  for (const auto& [x, y] : dots) {
    EXPECT_EQ(0, x % g.dot_pitch_x) << "dot off the grid at x " << x;
    EXPECT_EQ(0, y % g.dot_pitch_y) << "dot off the grid at y " << y;
    const int column = x / g.dot_pitch_x;
    const int row = y / g.dot_pitch_y;
    if (column < 0 || column >= kGlyphColumns || row < 0 || row >= kGlyphRows) {
      ADD_FAILURE() << "dot outside the cell at " << x << "," << y;
      continue;
    }
    glyph[static_cast<std::size_t>(row)] |=
        static_cast<std::uint8_t>(1u << (kGlyphColumns - 1 - column));
  }
  return glyph;
}

std::map<Dot, const SvgUse*> ByPlace(const std::vector<SvgUse>& uses) {
  std::map<Dot, const SvgUse*> places;
  for (const SvgUse& use : uses) {
    EXPECT_TRUE(places.emplace(Dot{use.x, use.y}, &use).second)
        << "two pictures in one cell at " << use.x << "," << use.y;
  }
  return places;
}

std::string Utf8(char32_t c) { return ToUtf8(std::u32string(1, c)); }

// The layout of `lines` as the tool converts them, as one run.
ScreenLayout Layout(const CharacterGenerator& generator, DisplayOptions options, ModuleSize size,
                    const std::vector<std::u32string>& lines) {
  std::vector<std::string> utf8;
  for (const std::u32string& line : lines) utf8.push_back(ToUtf8(line));
  return LayOutText(generator, options, size, utf8);
}

struct Drawing {
  ScreenLayout layout;
  SvgPicture svg;
};

Drawing Draw(const CharacterGenerator& generator, DisplayOptions options, ModuleSize size,
             const std::vector<std::u32string>& lines, const Backlight* colors = nullptr) {
  Drawing d;
  d.layout = Layout(generator, options, size, lines);
  d.svg = ReadSvg(ScreenPictureSvg(generator, d.layout.screens, {size, colors}));
  return d;
}

// Every cell of every screen, on the glass and past the edge, shows what a
// module shows for its code, and what the typed character's rendition
// says it shows; nothing else is drawn.
void CheckCells(const CharacterGenerator& generator, DisplayOptions options, ModuleSize size,
                const std::vector<std::u32string>& lines) {
  const Drawing d = Draw(generator, options, size, lines);
  const PictureGeometry g = GeometryOf(size);
  const std::size_t rows = static_cast<std::size_t>(size.rows);
  ASSERT_EQ(std::max<std::size_t>(1, (lines.size() + rows - 1) / rows), d.svg.screens.size());
  ASSERT_EQ(d.layout.screens.size(), lines.empty() ? 0u : d.svg.screens.size());
  EXPECT_EQ((std::set<std::pair<int, int>>{{g.dot_width, g.dot_height}}), d.svg.dot_sizes);
  const int wide = size.columns + MaxColumnsPastEdge(size);
  for (std::size_t s = 0; s < d.layout.screens.size(); ++s) {
    SCOPED_TRACE("screen " + std::to_string(s + 1));
    const PictureScreen& screen = d.layout.screens[s];
    const SvgGroup& group = d.svg.screens[s];
    // A module as wide as what is drawn, fed the screen's CGRAM and codes.
    testing::SimulatedDisplay display(generator, wide, size.rows);
    display.LoadCgram(screen.cgram);
    for (std::size_t r = 0; r < screen.lines.size(); ++r) {
      display.SetCursor(0, static_cast<int>(r));
      for (const PictureCell& cell : screen.lines[r]) display.Write(cell.code);
    }
    const auto on_glass = ByPlace(group.dots);
    const auto outside = ByPlace(group.past_edge);
    std::size_t drawn = 0;
    for (int r = 0; r < size.rows; ++r) {
      for (int c = 0; c < wide; ++c) {
        const PicturePoint at = CellOrigin(g, c, r);
        const auto& places = c < size.columns ? on_glass : outside;
        const auto it = places.find(Dot{at.x, at.y});
        const SvgUse* use = it == places.end() ? nullptr : it->second;
        drawn += use != nullptr;
        const auto line = s * rows + static_cast<std::size_t>(r);
        const bool typed = line < lines.size() && static_cast<std::size_t>(c) < lines[line].size();
        SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c) +
                     (typed ? " '" + Utf8(lines[line][static_cast<std::size_t>(c)]) + "'" : ""));
        const std::optional<Glyph> shown = display.CellGlyph(c, r);
        if (!shown) {
          ASSERT_TRUE(use);
          EXPECT_EQ("v", use->href);
          EXPECT_EQ("0.35", use->fill_opacity);
          continue;
        }
        Glyph picture{};
        if (use) {
          ASSERT_TRUE(d.svg.paths.count(use->href)) << use->href;
          EXPECT_TRUE(use->fill_opacity.empty());
          picture = GlyphOfDots(d.svg.paths.at(use->href), g);
          EXPECT_NE(Glyph{}, picture) << "a blank cell is drawn";
        }
        EXPECT_EQ(GlyphPicture(*shown), GlyphPicture(picture));
        if (!typed) continue;
        const Rendition rendition =
            RenderCharacter(generator, lines[line][static_cast<std::size_t>(c)], options);
        const bool unfit = rendition.custom() && display.CodeAt(c, r) == DisplayCode{0x3F};
        if (rendition.glyph && !unfit) {
          EXPECT_EQ(GlyphPicture(*rendition.glyph), GlyphPicture(picture));
        }
      }
    }
    EXPECT_EQ(group.dots.size() + group.past_edge.size(), drawn) << "pictures outside the cells";
  }
}

std::vector<std::u32string> MixedLines(std::size_t count, std::size_t width, std::uint64_t seed) {
  testing::RussianLines source(seed);
  std::vector<std::u32string> lines;
  for (std::size_t i = 0; i < count; ++i) lines.push_back(source.Next(width));
  return lines;
}

TEST(ScreenPictureSvg, EveryCellShowsWhatTheModuleShowsForItsCode) {
  // Signs that the generators show otherwise, a CGRAM slot (tab), codes
  // whose picture varies (€ on cyrillic), and letters beyond eight custom
  // glyphs on a00.
  const std::vector<std::u32string> special = {U"25°C € №5 中\t", U"Ь ь Ёё Гг Пп Зз",
                                               U"Съешь же ещё этих мягких французских булок", U"",
                                               U"жизнь щука цех юг фыва ъ"};
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    for (const DisplayOptions options : {DisplayOptions{}, DisplayOptions{true, true}}) {
      for (const ModuleSize size : ModuleSizes()) {
        SCOPED_TRACE(std::string(generator->name()) +
                     (options.stand_ins ? " with stand-ins and capitals" : "") + " on " +
                     ModuleSizeName(size));
        std::vector<std::u32string> lines = MixedLines(
            static_cast<std::size_t>(2 * size.rows + 1), static_cast<std::size_t>(size.columns + 6),
            static_cast<std::uint64_t>(size.columns * 31 + size.rows));
        lines.insert(lines.end(), special.begin(), special.end());
        CheckCells(*generator, options, size, lines);
      }
    }
  }
}

// The picture of the empty input is one empty screen.
TEST(ScreenPictureSvg, NoLinesDrawAnEmptyScreen) {
  const SvgPicture svg = ReadSvg(ScreenPictureSvg(CyrillicGenerator(), {}));
  ASSERT_EQ(1u, svg.screens.size());
  EXPECT_TRUE(svg.screens[0].dots.empty());
  EXPECT_TRUE(svg.screens[0].outlines.empty());
}

// The cell whose corner lies within `outline`, as (column, row).
std::optional<std::pair<int, int>> OutlinedCell(const testing::SvgRect& outline,
                                                const PictureGeometry& g, int columns) {
  std::optional<std::pair<int, int>> found;
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < 2 * columns; ++c) {
      const PicturePoint at = CellOrigin(g, c, r);
      const bool inside = outline.x < at.x && at.x + g.cell_width() < outline.x + outline.width &&
                          outline.y < at.y && at.y + g.cell_height() < outline.y + outline.height;
      if (!inside) continue;
      EXPECT_FALSE(found) << "an outline round two cells";
      found = {c, r};
    }
  }
  return found;
}

// Outlines go round exactly the cells with a note, each titled with it.
void CheckOutlines(const Drawing& d, ModuleSize size) {
  const PictureGeometry g = GeometryOf(size);
  for (std::size_t s = 0; s < d.layout.screens.size(); ++s) {
    const PictureScreen& screen = d.layout.screens[s];
    std::map<std::pair<int, int>, std::string> want;
    for (std::size_t r = 0; r < screen.lines.size(); ++r) {
      const std::size_t drawn =
          std::min(screen.lines[r].size(),
                   static_cast<std::size_t>(size.columns + MaxColumnsPastEdge(size)));
      for (std::size_t c = 0; c < drawn; ++c) {
        if (screen.lines[r][c].differs())
          want[{static_cast<int>(c), static_cast<int>(r)}] = screen.lines[r][c].note;
      }
    }
    std::map<std::pair<int, int>, std::string> got;
    for (const testing::SvgRect& outline : d.svg.screens[s].outlines) {
      const auto cell = OutlinedCell(outline, g, size.columns);
      ASSERT_TRUE(cell) << "an outline round no cell: " << outline.title;
      got[*cell] = outline.title;
    }
    EXPECT_EQ(want, got);
  }
}

// What the titles say, for each kind of cell that the display shows
// otherwise than typed.
TEST(ScreenPictureSvg, OutlinesCellsShownOtherwiseWithWhatWasTypedAndWhatIsShown) {
  struct Case {
    const char* name;
    const CharacterGenerator& generator;
    DisplayOptions options;
    std::u32string line;
    int column;
    std::string title;
  };
  const Case cases[] = {
      {"degree on cyrillic",
       CyrillicGenerator(),
       {},
       U"25°C",
       2,
       "'°' (U+00B0) gives B0, which the display shows as 'Ю'"},
      {"soft sign on cyrillic",
       CyrillicGenerator(),
       {},
       U"ЦАРЬ",
       3,
       "'Ь' (U+042C) is shown as 'b' (62), a stand-in"},
      {"missing on cyrillic",
       CyrillicGenerator(),
       {},
       U"a中",
       1,
       "'中' (U+4E2D) is not in Windows-1251; 3F ('?') stands for it"},
      {"varies on cyrillic",
       CyrillicGenerator(),
       {},
       U"€",
       0,
       "'€' (U+20AC) gives 88, whose picture varies between makers of the character generator"},
      {"tab on cyrillic",
       CyrillicGenerator(),
       {},
       U"a\tb",
       1,
       "U+0009 gives 09, which shows custom glyph 1 of CGRAM"},
      {"stand-in on a02",
       A02Generator(),
       {true, false},
       U"Где",
       0,
       "'Г' (U+0413) is shown as 'Γ' (92), a stand-in"},
      {"capital on a02",
       A02Generator(),
       {false, true},
       U"дом",
       0,
       "'д' (U+0434) is shown as 'Д' (81), its capital"},
      {"custom capital on a00",
       A00Generator(),
       {false, true},
       U"жук",
       0,
       "'ж' (U+0436) is shown as 'Ж' (custom glyph 08), its capital"},
      {"stand-in on a00",
       A00Generator(),
       {true, false},
       U"ЗИМА",
       0,
       "'З' (U+0417) is shown as '3' (33), a stand-in"},
      {"missing on a00",
       A00Generator(),
       {},
       U"«да»",
       0,
       "'«' (U+00AB) has no glyph on a00; 3F ('?') stands for it"},
      {"ninth custom glyph on a00",
       A00Generator(),
       {},
       U"БГДЖЗИЙЛП",
       8,
       "'П' (U+041F) needs a custom glyph, and the screen's eight are taken; 3F ('?') stands for "
       "it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawing d = Draw(c.generator, c.options, kDefaultModuleSize, {c.line});
    ASSERT_EQ(1u, d.layout.screens.size());
    EXPECT_EQ(c.title, d.layout.screens[0].lines[0][static_cast<std::size_t>(c.column)].note);
    CheckOutlines(d, kDefaultModuleSize);
  }
  // Built-in glyphs, look-alikes and custom glyphs are not outlined.
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    const Drawing d = Draw(*generator, {}, kDefaultModuleSize, {U"Мама мыла раму", U"ЖУК"});
    SCOPED_TRACE(generator->name());
    EXPECT_TRUE(d.svg.screens[0].outlines.empty());
  }
}

TEST(ScreenPictureSvg, OutlinesEveryNotedCellOnEveryGeneratorAndSize) {
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    for (const ModuleSize size :
         {ModuleSize{8, 1}, ModuleSize{16, 2}, ModuleSize{20, 4}, ModuleSize{40, 2}}) {
      SCOPED_TRACE(std::string(generator->name()) + " on " + ModuleSizeName(size));
      std::vector<std::u32string> lines = MixedLines(static_cast<std::size_t>(2 * size.rows),
                                                     static_cast<std::size_t>(size.columns + 4), 7);
      lines.push_back(U"25°C € №5 中 Ь");
      CheckOutlines(Draw(*generator, {true, false}, size, lines), size);
    }
  }
}

const testing::SvgRect& Frame(const SvgGroup& screen) { return screen.rects.at(0); }

// Characters past the right edge stand outside the module's frame, in a
// frame of their own that says which columns the module does not show.
TEST(ScreenPictureSvg, DrawsCharactersPastTheRightEdgeOutsideTheGlass) {
  const ModuleSize size = kDefaultModuleSize;
  const PictureGeometry g = GeometryOf(size);
  const std::u32string twenty = U"Температура +25/+30C";
  const std::u32string forty(40, U'Ж');
  const Drawing d = Draw(CyrillicGenerator(), {}, size, {twenty, U"ок", U"а", forty});
  ASSERT_EQ(2u, d.svg.screens.size());
  const SvgGroup& first = d.svg.screens[0];
  const testing::SvgRect& frame = Frame(first);
  const int glass_right = CellOrigin(g, size.columns - 1, 0).x + g.cell_width();
  EXPECT_GT(frame.x + frame.width, glass_right);
  EXPECT_EQ(4u, first.past_edge.size());
  for (const SvgUse& use : first.past_edge) {
    EXPECT_GT(use.x, frame.x + frame.width) << "inside the module's frame";
  }
  for (const SvgUse& use : first.dots) EXPECT_LT(use.x + g.cell_width(), glass_right + 1);
  EXPECT_NE(std::string::npos,
            first.past_edge_title.find("line 1 is 20 characters long: columns 17 to 20 lie past "
                                       "the right edge of the 16-column module"))
      << first.past_edge_title;
  // The line's last character is the one drawn last.
  const PicturePoint last = CellOrigin(g, 19, 0);
  EXPECT_TRUE(ByPlace(first.past_edge).count(Dot{last.x, last.y}));

  // Of a line of forty, sixteen are drawn past the edge, and the rest are
  // counted.
  const SvgGroup& second = d.svg.screens[1];
  EXPECT_EQ(16u, std::count_if(second.past_edge.begin(), second.past_edge.end(),
                               [](const SvgUse& u) { return u.y == 119; }));
  EXPECT_NE(std::string::npos, second.past_edge_title.find("(the first 16 are drawn)"));
  ASSERT_EQ(1u, second.texts.size());
  EXPECT_EQ("+8", second.texts[0].text);
  // The document is wide enough for what is drawn.
  for (const SvgUse& use : second.past_edge) {
    EXPECT_LE(second.x + use.x + g.cell_width(), d.svg.view_box.at(2));
  }
  // A screen whose lines fit has no such frame.
  EXPECT_TRUE(Draw(CyrillicGenerator(), {}, size, {U"ок"}).svg.screens[0].past_edge_title.empty());
  // Only what is not drawn is counted: a line drawn to its end has no count.
  struct Length {
    std::size_t characters;
    std::string label;  // empty: none
  };
  for (const Length& l : {Length{17, ""}, Length{32, ""}, Length{33, "+1"}}) {
    SCOPED_TRACE(l.characters);
    const Drawing one = Draw(CyrillicGenerator(), {}, size, {std::u32string(l.characters, U'Ж')});
    const SvgGroup& screen = one.svg.screens[0];
    EXPECT_EQ(l.label.empty() ? 0u : 1u, screen.texts.size());
    if (!l.label.empty() && !screen.texts.empty()) {
      EXPECT_EQ(l.label, screen.texts[0].text);
    }
  }
}

// The frame past the edge says which columns lie there and, only where
// more lie there than it draws (as many as the module has), how many it
// draws: not when exactly that many lie past the edge.
TEST(ScreenPictureSvg, PastTheEdgeSaysWhatItDraws) {
  struct Case {
    ModuleSize size;
    std::size_t characters;
    std::string says;
    bool counted;  // "(the first N are drawn)"
  };
  const Case cases[] = {
      {kDefaultModuleSize, 17,
       "column 17 lies past the right edge of the 16-column module, which "
       "does not show it",
       false},
      {kDefaultModuleSize, 31, "columns 17 to 31 lie past", false},
      {kDefaultModuleSize, 32,
       "columns 17 to 32 lie past the right edge of the 16-column module, "
       "which does not show them",
       false},
      {kDefaultModuleSize, 33, "columns 17 to 33 lie past", true},
      {ModuleSize{8, 1}, 16, "columns 9 to 16 lie past", false},
      {ModuleSize{8, 1}, 17, "columns 9 to 17 lie past", true},
      {ModuleSize{20, 4}, 40, "columns 21 to 40 lie past", false},
      {ModuleSize{20, 4}, 41, "columns 21 to 41 lie past", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ModuleSizeName(c.size) + ", " + std::to_string(c.characters));
    const std::string title =
        Draw(CyrillicGenerator(), {}, c.size, {std::u32string(c.characters, U'Ж')})
            .svg.screens[0]
            .past_edge_title;
    EXPECT_NE(std::string::npos, title.find(c.says)) << title;
    const std::string counted =
        "(the first " + std::to_string(MaxColumnsPastEdge(c.size)) + " are drawn)";
    EXPECT_EQ(c.counted, title.find(counted) != std::string::npos) << title;
    EXPECT_EQ(c.counted, title.find("are drawn") != std::string::npos) << title;
  }
}

// A layout keeps of each line the cells that a picture draws, whatever the
// line's length, and its length; its pictures are those of the lines kept
// whole.
TEST(ScreenLayout, KeepsTheCellsDrawnAndTheLengths) {
  for (const ModuleSize size : {ModuleSize{8, 1}, kDefaultModuleSize, ModuleSize{40, 4}}) {
    SCOPED_TRACE(ModuleSizeName(size));
    std::vector<std::string> text = {std::string(100000, 'a'), "ок",
                                     "25°C " + std::string(50000, 'x'), "Ё°Ж№«»"};
    for (int i = 0; i < 1500; ++i) text[3] += "°";
    const ScreenLayout layout = LayOutText(A00Generator(), {}, size, text);
    std::vector<PictureScreen> whole = layout.screens;
    std::size_t row = 0;
    for (PictureScreen& screen : whole) {
      for (std::size_t r = 0; r < screen.lines.size(); ++r, ++row) {
        const std::u32string typed = CodePoints(text[row]);
        EXPECT_EQ(typed.size(), screen.length(r));
        EXPECT_EQ(std::min(typed.size(), KeptColumns(size)), screen.lines[r].size());
        // The cells not kept, as the layout would make them.
        for (std::size_t c = screen.lines[r].size(); c < typed.size(); ++c) {
          const Rendition rendition = RenderCharacter(A00Generator(), typed[c], {});
          const DisplayCode code = rendition.code.value_or(DisplayCode{0x3F});
          screen.lines[r].push_back({code, CellNote(typed[c], rendition, code, A00Generator())});
        }
      }
      screen.lengths.clear();
    }
    EXPECT_EQ(ScreenPictureSvg(A00Generator(), whole, {size}),
              ScreenPictureSvg(A00Generator(), layout.screens, {size}));
    EXPECT_EQ(ScreenPictureText(A00Generator(), whole, {size}),
              ScreenPictureText(A00Generator(), layout.screens, {size}));
  }
}

// The overflow of custom glyphs is told on the screen that holds the first
// letter without a slot, whichever of its rows that is, and on no other.
TEST(ScreenPictureSvg, TellsTheOverflowOnTheScreenOfItsFirstLetter) {
  struct Case {
    std::vector<std::u32string> lines;
    std::size_t screen;  // of the letter that finds no slot, on 16x2
  };
  const Case kCases[] = {
      {{U"бвгдёжзий", U"ок", U"ок"}, 0},
      {{U"бвгдёжзи", U"й", U"ок"}, 0},
      {{U"бвгд", U"ёжзи", U"й"}, 1},
      {{U"бвгд", U"ёжзи", U"ок", U"ой"}, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.lines[c.lines.size() - 1]) + " on screen " + std::to_string(c.screen));
    const Drawing d = Draw(A00Generator(), {}, kDefaultModuleSize, c.lines);
    ASSERT_EQ(2u, d.layout.screens.size());
    for (std::size_t i = 0; i < d.layout.screens.size(); ++i) {
      const bool told =
          d.svg.screens[i].title.find("custom glyphs and CGRAM holds 8") != std::string::npos;
      EXPECT_EQ(i == c.screen, told) << "screen " << i << ": " << d.svg.screens[i].title;
    }
  }
}

// More lines than rows make screens one below the other, each with its own
// lines and its own CGRAM.
TEST(ScreenPictureSvg, MoreLinesThanRowsMakeScreensBelow) {
  const std::vector<std::u32string> lines = {U"Дед", U"Бык", U"Лук", U"Жук", U"Дом"};
  const Drawing d = Draw(A00Generator(), {}, kDefaultModuleSize, lines);
  ASSERT_EQ(3u, d.svg.screens.size());
  const char* titles[] = {"lines 1 and 2", "lines 3 and 4", "line 5"};
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(titles[s], d.svg.screens[s].title);
    EXPECT_EQ(d.svg.screens[0].x, d.svg.screens[s].x);
    if (s > 0) {
      const SvgGroup& above = d.svg.screens[s - 1];
      const SvgGroup& below = d.svg.screens[s];
      EXPECT_LT(above.y + Frame(above).y + Frame(above).height, below.y + Frame(below).y);
    }
  }
  const SvgGroup& last = d.svg.screens[2];
  EXPECT_LE(last.y + Frame(last).y + Frame(last).height, d.svg.view_box.at(3));
  // The lines are one run, with one CGRAM for all its screens.
  EXPECT_EQ(FindCustomGlyph(U'Д')->glyph, d.layout.cgram[0]);
  for (const PictureScreen& screen : d.layout.screens) EXPECT_EQ(d.layout.cgram, screen.cgram);
  CheckCells(A00Generator(), {}, kDefaultModuleSize, lines);
}

// The document's size is in millimetres, twenty units to the millimetre,
// so that it prints at the module's size; the colours are the backlight's.
TEST(ScreenPictureSvg, SizeInMillimetresAndColoursOfTheBacklight) {
  for (const ModuleSize size : ModuleSizes()) {
    for (const Backlight& colors : Backlights()) {
      SCOPED_TRACE(ModuleSizeName(size) + " " + std::string(colors.name));
      const std::vector<std::u32string> lines = {U"Ёж"};
      const std::string svg =
          ScreenPictureSvg(CyrillicGenerator(),
                           Layout(CyrillicGenerator(), {}, size, lines).screens, {size, &colors});
      const SvgPicture picture = ReadSvg(svg);
      ASSERT_EQ(4u, picture.view_box.size());
      ASSERT_TRUE(picture.width.ends_with("mm") && picture.height.ends_with("mm"));
      EXPECT_DOUBLE_EQ(picture.view_box[2] * kMillimetresPerUnit, std::stod(picture.width));
      EXPECT_DOUBLE_EQ(picture.view_box[3] * kMillimetresPerUnit, std::stod(picture.height));
      // A module is some 3.5 mm a column wide and 5 to 6 mm a row high, and
      // its frame a few millimetres more.
      const PictureGeometry g = GeometryOf(size);
      EXPECT_NEAR(3.55, g.cell_pitch_x * kMillimetresPerUnit, 1e-9);
      const double width = std::stod(picture.width);
      EXPECT_GT(width, size.columns * 3.55);
      EXPECT_LT(width, size.columns * 3.55 + 15);
      const testing::SvgRect& glass = picture.screens[0].rects.at(1);
      char expected[8];
      std::snprintf(expected, sizeof expected, "#%02x%02x%02x", colors.glass.r, colors.glass.g,
                    colors.glass.b);
      EXPECT_EQ(expected, glass.fill);
    }
  }
}

TEST(ModuleSizes, ParseTheSizesOnSaleAndNoOthers) {
  for (const ModuleSize size : ModuleSizes()) {
    EXPECT_EQ(size, ParseModuleSize(ModuleSizeName(size)));
  }
  EXPECT_EQ((ModuleSize{16, 2}), ParseModuleSize("16x2"));
  EXPECT_EQ((ModuleSize{40, 4}), ParseModuleSize("40x4"));
  for (const char* text :
       {"", "16", "16x", "x2", "16X2", "16x3", "16x2 ", "016x2", "-16x2", "2x16"}) {
    EXPECT_FALSE(ParseModuleSize(text)) << text;
  }
  EXPECT_EQ(&DefaultBacklight(), FindBacklight("yellow-green"));
  EXPECT_TRUE(FindBacklight("blue-white"));
  EXPECT_FALSE(FindBacklight("Blue-White"));
}

// Text that XML must not hold raw (markup characters, controls, U+FFFE and
// U+FFFF) reaches the titles escaped or named, and the document still parses.
TEST(ScreenPictureSvg, TitlesEscapeWhatXmlReserves) {
  PictureScreen screen;
  screen.lines = {{PictureCell{DisplayCode{0x3F},
                               "<&\"'> \x01\r\t\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD\xFF end"}}};
  screen.warnings = {"a & b"};
  const SvgPicture svg = ReadSvg(ScreenPictureSvg(CyrillicGenerator(), {&screen, 1}));
  ASSERT_EQ(1u, svg.screens[0].outlines.size());
  EXPECT_EQ("<&\"'> U+0001U+000D\tU+FFFEU+FFFF\xEF\xBF\xBD\xEF\xBF\xBD end",
            svg.screens[0].outlines[0].title);
  EXPECT_EQ("line 1; a & b", svg.screens[0].title);
}

}  // namespace
}  // namespace tavrelcod
