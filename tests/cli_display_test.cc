// The tool's output on a module, simulated: the codes of `-f hex` and the
// custom glyphs of `-f cgram`, as firmware would send them, go into a model
// of the controller's display memory, CGRAM and ROM, and every cell must
// show the picture that the typed character should have on that generator.
// A cell that cannot show it must be one that the tool warned about.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli_test_support.h"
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

}  // namespace
}  // namespace tavrelcod
