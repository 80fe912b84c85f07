// The tool with the user's glyphs (--glyph-file) and slots left to the
// firmware (--reserve-slots): the codes and the header's glyph arrays, as
// a C compiler reads them, are the plan of each screen with the example
// icons; the files' mistakes are the tool's errors at their place.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/displays.h"
#include "conversion/formats.h"

namespace tavrelcod {
namespace {

using Args = std::vector<std::string>;

const std::string kIcons = std::string(TAVRELCOD_SOURCE_DIR) + "/examples/glyphs/icons.txt";

testing::RunResult RunCli(const Args& args, const std::string& input = "") {
  return testing::RunProgram(TAVRELCOD_CLI_PATH, args, input);
}

std::shared_ptr<const UserGlyphs> Icons() {
  std::ifstream in(kIcons, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  const GlyphFileText file{content, "icons.txt"};
  GlyphFilesResult read = ReadGlyphFiles({&file, 1});
  EXPECT_TRUE(read.errors.empty());
  return read.glyphs;
}

// Each screen's strings hold the codes of its plan, and its array the plan's
// CGRAM, reserved slots all zero; on every generator, the Cyrillic one too.
TEST(CliGlyphFile, HeaderScreensCompileToThePlanWithTheIcons) {
#ifndef TAVRELCOD_C_COMPILER
  GTEST_SKIP() << "no C compiler was found to read the header";
#else
  const std::shared_ptr<const UserGlyphs> icons = Icons();
  ASSERT_TRUE(icons);
  const std::vector<std::pair<std::string, std::vector<std::u32string> > > kScreens = {
      {"MAIN", {U"Заряд \uE003", U"♥ 25°"}},
      {"BARS", {U"Звон 🔔", U"\uE011\uE015"}},
  };
  for (const std::string display : {"cyrillic", "a02", "a00"}) {
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{2}}) {
      SCOPED_TRACE(display + ", " + std::to_string(reserved) + " reserved");
      std::string input;
      std::vector<testing::CCheck> checks;
      std::size_t n = 0;
      for (const auto& [name, lines] : kScreens) {
        std::vector<std::u32string_view> views(lines.begin(), lines.end());
        const PlannedScreen plan =
            PlanScreen(*FindCharacterGenerator(display), {}, views, {icons.get(), reserved});
        ASSERT_FALSE(plan.overflow);
        testing::AppendPlannedScreen(name, lines, plan, n, input, checks);
        const std::vector<std::uint8_t>& glyphs = checks.back().want;
        for (std::size_t b = 0; b < reserved * 8; ++b) ASSERT_EQ(0, glyphs[b]);
      }
      const testing::RunResult r =
          RunCli({"-f", "c-header", "-q", "--display", display, "--glyph-file", kIcons,
                  "--reserve-slots", std::to_string(reserved)},
                 input);
      ASSERT_EQ(0, r.status) << r.err;
      EXPECT_EQ("", testing::CompileAndCheck(TAVRELCOD_C_COMPILER, checks, r.out));
      // The header names the user's glyphs by their identifiers, and says
      // which slots are the firmware's.
      EXPECT_NE(std::string::npos, r.out.find("U+E003 battery_full */")) << r.out;
      EXPECT_NE(std::string::npos, r.out.find(": ♥ heart */")) << r.out;
      EXPECT_EQ(reserved > 0, r.out.find("slots 0 to 1 are the firmware's") != std::string::npos);
    }
  }
#endif
}

// -f cgram, the codes and --preview agree on the plan.
TEST(CliGlyphFile, FormatsKnowTheIcons) {
  const std::shared_ptr<const UserGlyphs> icons = Icons();
  ASSERT_TRUE(icons);
  const std::u32string line = U"Дом ♥";
  const std::u32string_view views[] = {line};
  const PlannedScreen plan = PlanScreen(A00Generator(), {}, views, {icons.get(), 3});
  std::string hex;
  for (const DisplayCode c : plan.lines[0]) {
    if (!hex.empty()) hex += ' ';
    hex += "0123456789ABCDEF"[c.value() >> 4];
    hex += "0123456789ABCDEF"[c.value() & 15];
  }
  const Args options = {"--display", "a00", "--glyph-file", kIcons, "--reserve-slots", "3"};
  Args args = options;
  args.insert(args.end(), {"-f", "hex", ToUtf8(line)});
  const testing::RunResult codes = RunCli(args);
  EXPECT_EQ(0, codes.status) << codes.err;
  EXPECT_EQ(hex + "\n", codes.out);

  args = options;
  args.insert(args.end(), {"-f", "cgram", ToUtf8(line)});
  const testing::RunResult cgram = RunCli(args);
  EXPECT_EQ(0, cgram.status) << cgram.err;
  EXPECT_EQ(
      "{\n" + CgramInitializer(plan.cgram, plan.slot_letters, false, {icons.get(), 3}) + "}\n",
      cgram.out);
  EXPECT_NE(std::string::npos, cgram.out.find("/* slot 5 (code 0D): ♥ heart */")) << cgram.out;

  // The preview draws the heart's rows in its cell: not the '?' of a
  // character that nothing shows.
  args = options;
  args.insert(args.end(), {"--preview", "--size", "8x1", ToUtf8(line)});
  const testing::RunResult preview = RunCli(args);
  EXPECT_EQ(0, preview.status) << preview.err;
  args = {"--display", "a00", "--preview", "--size", "8x1", ToUtf8(line)};
  const testing::RunResult without = RunCli(args);
  EXPECT_NE(preview.out, without.out);
  EXPECT_EQ(std::string::npos, preview.out.find("♥")) << "a note on the heart\n" << preview.out;
}

TEST(CliGlyphFile, MistakesAreErrorsAtTheirPlace) {
  testing::TempDir dir;
  const std::string rows = ".....\n.#.#.\n#####\n#####\n.###.\n..#..\n.....\n.....\n";
  const std::string bad = dir.Write("bad.txt", "; icons\nglyph heart ♥\n" + rows.substr(6));
  const std::string again = dir.Write("again.txt", "glyph heart2 ♥\n" + rows);
  struct Case {
    const char* name;
    Args args;
    std::string err;
    int status;
  };
  const Case cases[] = {
      {"a row missing",
       {"--glyph-file", bad, "x"},
       "tavrelcod-cli: " + bad + ":2:1: error: glyph heart has 7 rows of dots: a 5x8 cell has 8\n",
       1},
      {"a character of an earlier file",
       {"--glyph-file", kIcons, "--glyph-file", again, "x"},
       "tavrelcod-cli: " + again + ":1:14: error: the character U+2665 is given by " + kIcons +
           " already (on line 106)\n",
       1},
      {"no such file",
       {"--glyph-file", dir.path().string() + "/none.txt", "x"},
       "tavrelcod-cli: error: " + dir.path().string() + "/none.txt: No such file or directory\n",
       1},
      {"eight reserved",
       {"--reserve-slots", "8", "x"},
       "tavrelcod-cli: invalid number of reserved slots '8' (a whole number from 0 to 7)\n"
       "Try 'tavrelcod-cli --help' for more information.\n",
       2},
      {"not a number",
       {"--reserve-slots=two", "x"},
       "tavrelcod-cli: invalid number of reserved slots 'two' (a whole number from 0 to 7)\n"
       "Try 'tavrelcod-cli --help' for more information.\n",
       2},
      {"a screen too full",
       {"--display", "a00", "--glyph-file", kIcons, "--reserve-slots", "6", "Дд♥"},
       "tavrelcod-cli: arg 1:1:3: error: the screen needs at least 3 custom glyphs, more than the "
       "2 left by the 6 reserved of a module: the letters Д д and the glyphs of the glyph files ♥; "
       "--capitals would bring these to 2\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::RunResult r = RunCli(c.args);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ(c.status, r.status);
  }
}

// --glyphs-from-bytes makes a glyph file of a sketch's arrays, from a file,
// standard input or TEXTs, whose mistakes stand at their place; what it
// makes of -f cgram's block is the glyphs the block holds.
TEST(CliGlyphFile, GlyphsFromBytes) {
  testing::TempDir dir;
  const std::string sketch =
      dir.Write("sketch.ino",
                "#include <LiquidCrystal.h>\n"
                "byte bell[8] = {B00100, B01110, B01110, B01110, B11111, B11111, B00000, B00100};\n"
                "void setup() { lcd.createChar(0, bell); }\n");
  const std::string bell_file =
      "glyph bell U+E000\n..#..\n.###.\n.###.\n.###.\n#####\n#####\n.....\n..#..\n";
  struct Case {
    const char* name;
    Args args;
    std::string input;
    std::string out_tail;  // how the output ends
    std::string err;
    int status;
  };
  const Case cases[] = {
      {"a sketch", {"--glyphs-from-bytes", "-i", sketch}, "", bell_file, "", 0},
      {"standard input",
       {"--glyphs-from-bytes"},
       "{4, 14, 14, 14, 31, 31, 0, 4}",
       "glyph glyph-1 U+E000\n..#..\n.###.\n.###.\n.###.\n#####\n#####\n.....\n..#..\n",
       "",
       0},
      {"a mistake in a file",
       {"--glyphs-from-bytes", "-i", sketch + ".none"},
       "",
       "",
       "tavrelcod-cli: error: " + sketch + ".none: No such file or directory\n",
       1},
      {"a mistake of a TEXT",
       {"--glyphs-from-bytes", "{0,0,0,0,0,0,0,0}", "{1,2,3}"},
       "",
       "",
       "tavrelcod-cli: arg 2:1:1: error: a glyph has 8 rows, and these braces hold 3\n",
       1},
      {"a mistake of standard input",
       {"--glyphs-from-bytes"},
       "\n{0,0,0,0,0,0,0,0x40}",
       "",
       "tavrelcod-cli: -:2:16: error: '0x40' is more than a row of five dots: at most 0x1F, "
       "B11111, 31\n",
       1},
      {"with a format",
       {"--glyphs-from-bytes", "-f", "hex"},
       "",
       "",
       "tavrelcod-cli: --glyphs-from-bytes reads glyph rows and writes a glyph file: it takes no "
       "--decode, --format, --length, --width, --progmem or picture\nTry 'tavrelcod-cli --help' "
       "for more information.\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::RunResult r = RunCli(c.args, c.input);
    EXPECT_TRUE(r.out.ends_with(c.out_tail)) << r.out;
    if (c.status != 0) {
      EXPECT_EQ("", r.out);
    }
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ(c.status, r.status);
  }
  // The block of -f cgram, back to the glyphs that the screen used: the
  // same codes and glyphs with the file made of it.
  const Args screen = {"--display", "a00", "--glyph-file", kIcons, "Жук ♥ \uE003"};
  Args args = screen;
  args.insert(args.begin(), {"-f", "cgram"});
  const testing::RunResult block = RunCli(args);
  ASSERT_EQ(0, block.status) << block.err;
  const testing::RunResult made = RunCli({"--glyphs-from-bytes"}, block.out);
  ASSERT_EQ(0, made.status) << made.err;
  const std::string again = dir.Write("again.txt", made.out);
  Args with_made = {"-f", "cgram", "--display", "a00", "--glyph-file", again, "Жук ♥ \uE003"};
  // The same rows in the same slots; the comments name the letters' glyphs
  // now, which the file made gives names.
  const auto rows = [](const std::string& text) {
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      kept += line.substr(0, line.find("/*")) + "\n";
    return kept;
  };
  EXPECT_EQ(rows(block.out), rows(RunCli(with_made).out));
  with_made[1] = "hex";
  args[1] = "hex";
  EXPECT_EQ(RunCli(args).out, RunCli(with_made).out);
}

// --decode reads the slots after the reserved ones as the glyphs of the
// files in order, as a sketch that defines them so shows them: text whose
// glyphs come in that order reads back as itself.
TEST(CliGlyphFile, DecodeReadsTheSlotsAsTheFilesGlyphsInOrder) {
  testing::TempDir dir;
  const std::string rows = ".....\n.#.#.\n#####\n#####\n.###.\n..#..\n.....\n.....\n";
  const std::string file =
      dir.Write("cards.txt", "glyph heart ♥\n" + rows + "glyph diamond ♦\n" + rows.substr(6) +
                                 "#####\nglyph spade U+2660\n" + rows);
  struct Case {
    const char* display;
    const char* reserved;
    std::string text;
  };
  const Case cases[] = {
      {"cyrillic", "0", "♥ Дом ♦♠"},
      {"cyrillic", "5", "Привет ♥♦♠ ♥"},
      {"a00", "2", "♥ Kot ♦, ♠!"},
      {"a02", "0", "♥♦ ДОМ ♠"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.display) + ": " + c.text);
    const Args options = {"--display", c.display,         "--glyph-file",
                          file,        "--reserve-slots", c.reserved};
    Args args = options;
    args.insert(args.end(), {"-f", "hex", c.text});
    const testing::RunResult codes = RunCli(args);
    ASSERT_EQ(0, codes.status) << codes.err;
    args = options;
    args.push_back("-d");
    const testing::RunResult text = RunCli(args, codes.out);
    EXPECT_EQ(0, text.status) << text.err;
    EXPECT_EQ(c.text + "\n", text.out) << codes.out;
    // Without the file the slots are codes of their own.
    const testing::RunResult bare = RunCli({"--display", c.display, "-d"}, codes.out);
    EXPECT_NE(std::string::npos, bare.out.find("\\x0")) << bare.out;
  }
}

}  // namespace
}  // namespace tavrelcod
