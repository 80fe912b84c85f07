// The code charts, read back with libxml2: all 256 cells in the data
// sheet's order, each labelled with its code and showing the generator's
// glyph for it; and the codes that tell the generators apart, as the
// identification sketch shows them and the READMEs describe them.

#include "pictures/code_chart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/basics/character_name.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/generator_file.h"
#include "conversion/displays/screen_plan.h"
#include "svg_reader.h"

namespace tavrelcod {
namespace {

using testing::ReadSvg;
using testing::SvgGroup;
using testing::SvgPicture;

Glyph GlyphOfDots(const std::set<testing::Dot>& dots, const PictureGeometry& g) {
  Glyph glyph{};
  for (const auto& [x, y] : dots) {
    EXPECT_TRUE(x % g.dot_pitch_x == 0 && y % g.dot_pitch_y == 0) << x << "," << y;
    glyph[static_cast<std::size_t>(y / g.dot_pitch_y)] |=
        static_cast<std::uint8_t>(1u << (kGlyphColumns - 1 - x / g.dot_pitch_x));
  }
  return glyph;
}

TEST(CodeChartSvg, EveryCodeInItsPlaceWithItsGlyph) {
  const PictureGeometry g = ChartGeometry();
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    SCOPED_TRACE(generator->name());
    const SvgPicture chart = ReadSvg(CodeChartSvg(*generator));
    EXPECT_NE(std::string::npos, chart.title.find(generator->title()));
    EXPECT_TRUE(chart.width.ends_with("mm"));
    // About an A4 page, to print and hold a module beside; the custom
    // glyphs, where text may write any, on a second page under it.
    EXPECT_LT(std::stod(chart.width), 210.0);
    EXPECT_LT(std::stod(chart.height), chart.customs.empty() ? 297.0 : 2 * 297.0);
    EXPECT_EQ((std::set<std::pair<int, int>>{{g.dot_width, g.dot_height}}), chart.dot_sizes);
    ASSERT_EQ(256u, chart.cells.size());
    const int dx = chart.cells.at(0x10).x - chart.cells.at(0).x;
    const int dy = chart.cells.at(0x01).y - chart.cells.at(0).y;
    EXPECT_GT(dx, 0);
    EXPECT_GT(dy, 0);
    std::set<unsigned> seen;
    for (const SvgGroup& cell : chart.cells) {
      ASSERT_FALSE(cell.texts.empty());
      EXPECT_EQ("code", cell.texts[0].cls);
      const unsigned value = static_cast<unsigned>(std::stoul(cell.texts[0].text, nullptr, 16));
      ASSERT_LT(value, 256u);
      SCOPED_TRACE(cell.texts[0].text);
      EXPECT_EQ(2u, cell.texts[0].text.size());
      EXPECT_TRUE(seen.insert(value).second);
      // High digit across, low digit down.
      EXPECT_EQ(chart.cells[0].x + static_cast<int>(value >> 4) * dx, cell.x);
      EXPECT_EQ(chart.cells[0].y + static_cast<int>(value & 15) * dy, cell.y);
      EXPECT_TRUE(cell.title.starts_with(cell.texts[0].text + ": ")) << cell.title;
      // The codes fill the first page, in units of 0.05 mm.
      ASSERT_EQ(1u, cell.rects.size());
      EXPECT_LT(cell.y + cell.rects[0].y + cell.rects[0].height, 297 * 20);
      // The unlit dots first, then what the code shows.
      ASSERT_FALSE(cell.uses.empty());
      EXPECT_EQ("v", cell.uses[0].href);
      const Cell& want = generator->At(DisplayCode{static_cast<std::uint8_t>(value)});
      switch (want.kind) {
        case CellKind::kBuiltIn:
          ASSERT_EQ(2u, cell.uses.size());
          EXPECT_EQ(GlyphPicture(want.built_in->glyph),
                    GlyphPicture(GlyphOfDots(chart.paths.at(cell.uses[1].href), g)));
          EXPECT_NE(std::string::npos, cell.title.find(ToUtf8(want.built_in->text)));
          break;
        case CellKind::kVaries:
          ASSERT_EQ(2u, cell.uses.size());
          EXPECT_EQ("v", cell.uses[1].href);
          EXPECT_EQ("0.35", cell.uses[1].fill_opacity);
          break;
        case CellKind::kBlank:
          EXPECT_EQ(1u, cell.uses.size());
          break;
        case CellKind::kCustomSlot:
          EXPECT_EQ(1u, cell.uses.size());
          ASSERT_EQ(2u, cell.texts.size());
          EXPECT_EQ('C', cell.texts[1].text.at(0));
          EXPECT_EQ(std::to_string(value & 7), cell.texts[1].text.substr(1));
          break;
      }
    }
  }
}

// Under the codes, every custom glyph that the tool may write for the
// generator, and no other: a character's glyph is in the chart exactly when
// the planned screen of that character alone puts it in a slot. Each is
// labelled with its letter and titled with its code point, in rows of 16
// cells in the codes' columns.
TEST(CodeChartSvg, CustomGlyphsUnderTheCodes) {
  const PictureGeometry g = ChartGeometry();
  // A module's own file that redraws Д and draws Ӂ, which a00 lacks.
  const GeneratorFileResult own = ReadGeneratorFile(
      "name own\nbase a00\ncustom Д\n.###.\n.#.#.\n.#.#.\n.#.#.\n.#.#.\n#####\n.....\n.....\n"
      "custom Ӂ\n#.#.#\n.###.\n#.#.#\n.###.\n#.#.#\n#.#.#\n#.#.#\n.....\n",
      "own.txt");
  ASSERT_TRUE(own.errors.empty()) << own.errors.front();
  struct Case {
    const CharacterGenerator* generator;
    bool custom_glyphs;    // --custom-glyphs
    std::size_t at_least;  // custom glyphs
  };
  const Case cases[] = {
      {&CyrillicGenerator(), false, 0},
      {&CyrillicGenerator(), true, 1},  // ° at least
      {&A02Generator(), false, 33},     // the small Russian letters alone
      {&A00Generator(), false, 48},     // every Russian letter but the Latin look-alikes
      {&A00Generator(), true, 48},      // the same: a00 takes them always
      {&own.generator->generator(), false, 49},
  };
  for (const Case& c : cases) {
    const CharacterGenerator& generator = *c.generator;
    SCOPED_TRACE(std::string(generator.name()) + (c.custom_glyphs ? " --custom-glyphs" : ""));
    const SvgPicture chart =
        ReadSvg(CodeChartSvg(generator, nullptr, Language::kEnglish, c.custom_glyphs));
    EXPECT_LE(c.at_least, chart.customs.size());
    if (c.at_least == 0) {
      EXPECT_TRUE(chart.customs.empty());
    }
    std::map<char32_t, Glyph> drawn;
    int lowest_code = 0;
    for (const SvgGroup& cell : chart.cells) lowest_code = std::max(lowest_code, cell.y);
    const int dx = chart.cells.at(0x10).x - chart.cells.at(0).x;
    const int dy = chart.cells.at(0x01).y - chart.cells.at(0).y;
    for (std::size_t i = 0; i < chart.customs.size(); ++i) {
      const SvgGroup& cell = chart.customs[i];
      SCOPED_TRACE(cell.title);
      ASSERT_EQ(1u, cell.texts.size());
      EXPECT_EQ("letter", cell.texts[0].cls);
      std::u32string letter(1, U'\0');
      ASSERT_EQ(cell.texts[0].text.size(), DecodeUtf8(cell.texts[0].text, letter[0]));
      EXPECT_EQ(CharacterName(letter[0]) + ": custom glyph, written to a free slot of CGRAM",
                cell.title);
      EXPECT_EQ(chart.cells[0].x + static_cast<int>(i % 16) * dx, cell.x);
      EXPECT_GT(cell.y, lowest_code + dy / 2);
      if (i >= 16) {
        EXPECT_EQ(chart.customs[i - 16].y + dy, cell.y);
      }
      ASSERT_EQ(2u, cell.uses.size());
      EXPECT_EQ("v", cell.uses[0].href);
      EXPECT_TRUE(
          drawn.emplace(letter[0], GlyphOfDots(chart.paths.at(cell.uses[1].href), g)).second);
    }
    // Every character below U+0800, and those that the file draws above,
    // planned alone.
    std::vector<char32_t> characters;
    for (char32_t ch = 0x20; ch < 0x800; ++ch) characters.push_back(ch);
    for (const auto& [ch, glyph] : drawn) {
      if (ch >= 0x800) characters.push_back(ch);
    }
    std::size_t planned = 0;
    for (const char32_t ch : characters) {
      const std::u32string line(1, ch);
      const std::u32string_view lines[] = {line};
      const PlannedScreen screen = PlanScreen(generator, {.custom_glyphs = c.custom_glyphs}, lines);
      const auto it = drawn.find(ch);
      if (screen.slot_letters[0] == 0) {
        EXPECT_EQ(drawn.end(), it) << "U+" << std::hex << static_cast<unsigned>(ch);
        continue;
      }
      ++planned;
      ASSERT_NE(drawn.end(), it) << "U+" << std::hex << static_cast<unsigned>(ch);
      EXPECT_EQ(GlyphPicture(screen.cgram[0]), GlyphPicture(it->second));
    }
    EXPECT_EQ(drawn.size(), planned);
    if (c.custom_glyphs && c.generator->rules() == GeneratorRules::kCodeTable) {
      EXPECT_TRUE(drawn.contains(U'°'));
    }
    if (c.generator == &own.generator->generator()) {
      ASSERT_TRUE(drawn.contains(U'Д') && drawn.contains(U'Ӂ'));
      EXPECT_EQ(".###.\n.#.#.\n.#.#.\n.#.#.\n.#.#.\n#####\n.....\n.....\n",
                GlyphPicture(drawn.at(U'Д')))
          << "the file's Д, not ours";
    }
  }
}

std::string ReadSource(const std::string& path) {
  std::ifstream in(std::filesystem::path(TAVRELCOD_SOURCE_DIR) / path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The codes that examples/identify_module shows first: on every generator
// each shows a picture that is known (not one that varies between makers),
// and no two generators show the same; and both READMEs name, for each,
// what the model says each generator shows.
TEST(TellTaleCodes, TheSketchsCodesTellTheGeneratorsApart) {
  const std::string sketch = ReadSource("examples/identify_module/identify_module.ino");
  const std::size_t at = sketch.find("kTellTaleCodes[] = {");
  ASSERT_NE(std::string::npos, at);
  std::vector<unsigned> codes;
  std::istringstream list(sketch.substr(at + 20, sketch.find('}', at) - at - 20));
  for (std::string item; std::getline(list, item, ',');)
    codes.push_back(static_cast<unsigned>(std::stoul(item, nullptr, 16)));
  ASSERT_GE(codes.size(), 3u);
  const std::string readmes[] = {ReadSource("README.md"),
                                 ReadSource("examples/identify_module/README.md")};
  for (const unsigned value : codes) {
    const DisplayCode code{static_cast<std::uint8_t>(value)};
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", value);
    SCOPED_TRACE(name);
    std::vector<Glyph> pictures;
    for (const CharacterGenerator* generator : CharacterGenerators()) {
      const Cell& cell = generator->At(code);
      ASSERT_TRUE(cell.kind == CellKind::kBuiltIn || cell.kind == CellKind::kBlank)
          << generator->name();
      pictures.push_back(cell.kind == CellKind::kBuiltIn ? cell.built_in->glyph : Glyph{});
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      for (std::size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]);
    }
    for (const std::string& readme : readmes) {
      // The table's row: | `0xA0` | cyrillic | a02 | a00 |, in the order
      // of CharacterGenerators().
      const std::size_t row = readme.find("| `" + std::string(name) + "` |");
      ASSERT_NE(std::string::npos, row);
      std::istringstream cells(readme.substr(row, readme.find('\n', row) - row));
      std::vector<std::string> columns;
      for (std::string cell; std::getline(cells, cell, '|');) columns.push_back(cell);
      ASSERT_EQ(5u, columns.size()) << readme.substr(row, 80);
      for (std::size_t g = 0; g < CharacterGenerators().size(); ++g) {
        const Cell& cell = CharacterGenerators()[g]->At(code);
        const std::string want =
            cell.kind == CellKind::kBuiltIn ? ToUtf8(cell.built_in->text) : "nothing";
        EXPECT_NE(std::string::npos, columns[g + 2].find(want)) << columns[g + 2];
      }
    }
  }
}

}  // namespace
}  // namespace tavrelcod
