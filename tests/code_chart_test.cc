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
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"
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
    // About an A4 page, to print and hold a module beside.
    EXPECT_LT(std::stod(chart.width), 210.0);
    EXPECT_LT(std::stod(chart.height), 297.0);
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
