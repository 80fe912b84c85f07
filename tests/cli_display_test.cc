// The tool's output on a module, simulated: the codes of `-f hex` and the
// custom glyphs of `-f cgram`, as firmware would send them, go into a model
// of the controller's display memory, CGRAM and ROM, and every cell must
// show the picture that the typed character should have on that generator.
// A cell that cannot show it must be one that the tool warned about.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/displays.h"
#include "russian_lines.h"
#include "simulated_display.h"

namespace tavrelcod {
namespace {

using Args = std::vector<std::string>;

testing::RunResult RunCli(const Args& args) {
  return testing::RunProgram(TAVRELCOD_CLI_PATH, args, "");
}

TEST(ToolOnASimulatedDisplay, EveryCellShowsWhatWasTyped) {
  struct Case {
    std::string display;
    Args options;
  };
  const Case kCases[] = {
      {"a02", {}}, {"a02", {"--capitals"}},  {"a02", {"--stand-ins", "--capitals"}},
      {"a00", {}}, {"a00", {"--stand-ins"}}, {"a00", {"--capitals", "--stand-ins"}},
  };
  testing::RussianLines text(7);
  for (const Case& c : kCases) {
    const CharacterGenerator& rom = *FindCharacterGenerator(c.display);
    DisplayOptions options;
    for (const std::string& o : c.options) {
      options.stand_ins = options.stand_ins || o == "--stand-ins";
      options.capitals = options.capitals || o == "--capitals";
    }
    int shown = 0;
    for (int screen = 0; screen < 60; ++screen) {
      std::vector<std::u32string> lines = {text.Next(16), text.Next(16)};
      Args args = {"--display", c.display};
      args.insert(args.end(), c.options.begin(), c.options.end());
      for (const std::u32string& line : lines) args.push_back(ToUtf8(line));
      Args raw = args;
      raw.insert(raw.begin(), {"-f", "hex"});
      Args glyphs = args;
      glyphs.insert(glyphs.begin(), {"-f", "cgram", "-q"});
      const testing::RunResult codes = RunCli(raw);
      SCOPED_TRACE(c.display + " " + ::testing::PrintToString(args));
      if (codes.status == 1) {
        // A screen past eight glyphs is refused, never shown with a slot reused.
        EXPECT_NE(std::string::npos, codes.err.find("custom glyphs, more than the 8")) << codes.err;
        continue;
      }
      ASSERT_EQ(0, codes.status) << codes.err;
      const testing::RunResult cgram = RunCli(glyphs);
      ASSERT_EQ(0, cgram.status);

      testing::SimulatedDisplay display(rom, 16, 2);
      display.LoadCgram(testing::ParseCgram(cgram.out));
      std::size_t at = 0;
      for (int row = 0; row < 2; ++row) {
        const std::size_t lf = codes.out.find('\n', at);
        display.SetCursor(0, row);
        for (std::size_t i = at; i + 1 < lf; i += 3) {
          display.Write(DisplayCode{
              static_cast<std::uint8_t>(std::stoul(codes.out.substr(i, 2), nullptr, 16))});
        }
        at = lf + 1;
        const std::u32string& line = lines[static_cast<std::size_t>(row)];
        for (std::size_t column = 0; column < line.size(); ++column) {
          const Rendition r = RenderCharacter(rom, line[column], options);
          const std::optional<Glyph> cell = display.CellGlyph(static_cast<int>(column), row);
          const std::string place =
              "arg " + std::to_string(row + 1) + ":1:" + std::to_string(column + 1) + ":";
          if (r.warns) {
            EXPECT_NE(std::string::npos, codes.err.find(place)) << "no warning at " << place;
          }
          if (r.glyph == nullptr) continue;
          ASSERT_TRUE(cell.has_value()) << place;
          EXPECT_EQ(*r.glyph, *cell) << place << " shows\n"
                                     << GlyphPicture(*cell) << "for\n"
                                     << GlyphPicture(*r.glyph);
          ++shown;
        }
      }
    }
    EXPECT_GT(shown, 500) << c.display;
  }
}

// The Cyrillic generator with --custom-glyphs: each cell must show the
// picture that stands for the typed character elsewhere, drawn from the
// generators and not from the option's renditions: A02's own glyph of °,
// the Latin letter's glyph for І, Ј, Ѕ, the Cyrillic ROM's glyph of a
// Russian letter, and our Ь; with --stand-ins the b of the code table for Ь.
TEST(ToolOnASimulatedDisplay, CyrillicWithCustomGlyphsShowsWhatWasTyped) {
  struct Case {
    std::u32string line;
    Args options;
  };
  const Case kCases[] = {
      {U"25°C, 40°F", {}},
      {U"Ірина Јован Ѕ", {}},
      {U"ПЬЕСА 5° і ј ѕ", {}},
      {U"ПЬЕСА 5° і ј ѕ", {"--stand-ins"}},
      {U"Объём ° Ь", {"--capitals"}},
  };
  const CharacterGenerator& rom = CyrillicGenerator();
  const auto picture = [&](char32_t c, bool stand_ins) -> Glyph {
    if (c == U'°') return *RenderCharacter(A02Generator(), c).glyph;
    if (c == U'Ь')
      return stand_ins ? rom.At(DisplayCode{0x62}).built_in->glyph : FindCustomGlyph(c)->glyph;
    const std::u32string_view latin = U"IiJjSs", cyrillic = U"ІіЈјЅѕ";
    if (const std::size_t at = cyrillic.find(c); at != std::u32string_view::npos) c = latin[at];
    if (const auto code = rom.FindBuiltIn(c)) return rom.At(*code).built_in->glyph;
    return rom.At(*LookupDisplayCode(c)).built_in->glyph;  // А as A
  };
  for (const Case& c : kCases) {
    const bool stand_ins =
        std::find(c.options.begin(), c.options.end(), "--stand-ins") != c.options.end();
    Args args = {"--custom-glyphs", ToUtf8(c.line)};
    args.insert(args.begin(), c.options.begin(), c.options.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    Args raw = args;
    raw.insert(raw.begin(), {"-f", "raw"});
    Args glyphs = args;
    glyphs.insert(glyphs.begin(), {"-f", "cgram"});
    const testing::RunResult codes = RunCli(raw);
    ASSERT_EQ(0, codes.status) << codes.err;
    EXPECT_EQ("", codes.err);
    const testing::RunResult cgram = RunCli(glyphs);
    ASSERT_EQ(0, cgram.status) << cgram.err;
    testing::SimulatedDisplay display(rom, 40, 1);
    display.LoadCgram(testing::ParseCgram(cgram.out));
    ASSERT_EQ(c.line.size() + 1, codes.out.size());
    for (std::size_t i = 0; i + 1 < codes.out.size(); ++i) {
      display.Write(DisplayCode{static_cast<std::uint8_t>(codes.out[i])});
    }
    for (std::size_t column = 0; column < c.line.size(); ++column) {
      SCOPED_TRACE("column " + std::to_string(column + 1));
      const std::optional<Glyph> cell = display.CellGlyph(static_cast<int>(column), 0);
      ASSERT_TRUE(cell.has_value());
      EXPECT_EQ(picture(c.line[column], stand_ins), *cell) << GlyphPicture(*cell);
    }
  }
}

}  // namespace
}  // namespace tavrelcod
