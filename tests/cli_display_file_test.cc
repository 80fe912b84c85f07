// tavrelcod-cli with a generator of the user's: --display FILE, --chart FILE
// and --print-display NAME.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "alphabet_cases.h"
#include "cli_test_support.h"
#include "conversion/basics/utf8.h"
#include "russian_lines.h"

namespace tavrelcod {
namespace {

using Args = std::vector<std::string>;

testing::RunResult RunCli(const Args& args, const std::string& input = "") {
  return testing::RunProgram(TAVRELCOD_CLI_PATH, args, input);
}

Args With(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

const std::string kVariant =
    std::string(TAVRELCOD_SOURCE_DIR) + "/examples/displays/cyrillic_99.txt";

// Lines of every kind: Russian text, signs that Windows-1251 has (on
// cyrillic they land on glyphs) and lacks, Latin-1 letters that a02 draws.
std::string Lines() {
  testing::RussianLines source(7);
  std::string lines;
  for (int i = 0; i < 6; ++i) lines += ToUtf8(source.Next(20)) + "\n";
  return lines + "Температура 25°C, № 5 §\nÿ ƒ ☺ x ü Ёлка\nи\u0306 щука ЪЬ\n";
}

// The file that --print-display gives, read back with --display FILE, is the
// generator it was printed from: every format says the same of the same
// lines, warnings and errors included.
TEST(ToolDisplayFile, PrintedBuiltInsConvertAsTheBuiltIns) {
  const std::string lines = Lines();
  const std::string header =
      "GREETING = Привет, мир! 25°C\n[SECOND]\nTREE = Ёлка и ёж, Ъ ь № §\n"
      "PIKE = щука Ж ÿ ƒ ☺ x\n";
  const std::string codes = "A8 70 B8 B3 65 BF 99 DF 20 41 7E 5C\n0x41, 0x08, 0x0F\n{0xE0, 0xFF}\n";
  struct Run {
    Args args;
    const std::string* input;
  };
  const Run runs[] = {
      {{}, &lines},
      {{"-f", "hex", "-l", "-w", "12"}, &lines},
      {{"-f", "c-array"}, &lines},
      {{"-f", "c-string"}, &lines},
      {{"-f", "raw"}, &lines},
      {{"-f", "cgram"}, &lines},
      {{"--strict"}, &lines},
      {{"--from", "windows-1251"}, &lines},
      {{"-f", "c-header", "--progmem"}, &header},
      {{"-d"}, &codes},
      {{"-f", "svg", "--size", "20x4"}, &lines},
      {{"--preview"}, &lines},
  };
  testing::TempDir dir;
  for (const char* name : {"cyrillic", "a02", "a00"}) {
    SCOPED_TRACE(name);
    const testing::RunResult printed = RunCli({"--print-display", name});
    ASSERT_EQ(0, printed.status) << printed.err;
    const std::string file = dir.Write(std::string(name) + ".txt", printed.out);
    std::vector<Args> options = {{}};
    if (std::string(name) != "cyrillic") options = {{}, {"--stand-ins"}, {"--capitals"}};
    for (const Args& more : options) {
      for (const Run& run : runs) {
        const Args args = With(run.args, more);
        SCOPED_TRACE(testing::Name('r', static_cast<std::size_t>(&run - runs)));
        const testing::RunResult built_in = RunCli(With({"--display", name}, args), *run.input);
        const testing::RunResult read = RunCli(With({"--display", file}, args), *run.input);
        EXPECT_EQ(built_in.status, read.status);
        EXPECT_EQ(built_in.out, read.out);
        EXPECT_EQ(built_in.err, read.err);
      }
    }
    EXPECT_EQ(RunCli({"--chart", name}).out, RunCli({"--chart", file}).out);
  }
}

// The letters of every alphabet of tests/alphabet_cases.h, each on the
// display and with the options of its case, one a line: the printed file
// gives the codes, warnings, custom glyphs and pictures of the built-in.
TEST(ToolDisplayFile, PrintedBuiltInsDrawEveryAlphabetAsTheBuiltIns) {
  // The lines of each display and set of options, in the table's order.
  std::map<std::pair<std::string, Args>, std::string> lines;
#define TAVRELCOD_FLAGS_None \
  {}
#define TAVRELCOD_FLAGS_StandIns \
  { "--stand-ins" }
#define TAVRELCOD_FLAGS_Capitals \
  { "--capitals" }
#define TAVRELCOD_FLAGS_Both \
  { "--stand-ins", "--capitals" }
#define TAVRELCOD_FLAGS_Custom \
  { "--custom-glyphs" }
#define TAVRELCOD_FLAGS_CustomStandIns \
  { "--custom-glyphs", "--stand-ins" }
#define TAVRELCOD_FLAGS_CustomCapitals \
  { "--custom-glyphs", "--capitals" }
#define TAVRELCOD_LINE(text, display, options, code, glyph, warning) \
  lines[{#display, TAVRELCOD_FLAGS_##options}] += std::string(text) + "\n";
  TAVRELCOD_ALPHABET_CASES(TAVRELCOD_LINE)
#undef TAVRELCOD_LINE
  const Args formats[] = {{"-f", "hex"}, {"-f", "cgram"}, {"-f", "svg"}, {"--preview"}};
  testing::TempDir dir;
  std::map<std::string, std::string> files;
  for (const auto& [key, text] : lines) {
    std::string name = key.first;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!files.contains(name)) {
      const testing::RunResult printed = RunCli({"--print-display", name});
      ASSERT_EQ(0, printed.status) << printed.err;
      files[name] = dir.Write(name + ".txt", printed.out);
    }
    for (const Args& format : formats) {
      const Args args = With(key.second, format);
      SCOPED_TRACE(name + " " + testing::Name('f', static_cast<std::size_t>(&format - formats)));
      const testing::RunResult built_in = RunCli(With({"--display", name}, args), text);
      const testing::RunResult read = RunCli(With({"--display", files[name]}, args), text);
      EXPECT_EQ(built_in.status, read.status);
      EXPECT_EQ(built_in.out, read.out);
      EXPECT_EQ(built_in.err, read.err);
    }
  }
  EXPECT_EQ(3u, files.size());
}

// A module's own file that redraws one custom glyph (the printed a00 with
// Д's rows changed) changes that glyph's CGRAM rows and nothing else: the
// same codes, warnings and slots for the same Russian lines.
TEST(ToolDisplayFile, OwnCustomGlyphChangesOnlyItsRows) {
  const testing::RunResult printed = RunCli({"--print-display", "a00"});
  ASSERT_EQ(0, printed.status) << printed.err;
  std::string own = printed.out;
  const std::string block = "\ncustom Д\n";
  const std::size_t at = own.find(block);
  ASSERT_NE(std::string::npos, at);
  own.replace(at + block.size(), 8 * 6, ".###.\n.#.#.\n.#.#.\n.#.#.\n.#.#.\n#####\n.....\n.....\n");
  testing::TempDir dir;
  const std::string file = dir.Write("own.txt", own);
  const auto split = [](const std::string& out) {
    std::vector<std::string> rows;
    for (std::size_t from = 0; from < out.size();) {
      const std::size_t end = out.find('\n', from);
      rows.push_back(out.substr(from, end - from));
      from = end == std::string::npos ? out.size() : end + 1;
    }
    return rows;
  };
  // Screens of at most eight custom glyphs, with Д and without.
  const std::string texts[] = {"Дом\nдед и Даша", "Где дуб?", "Ёж, Дятел", "щука\nЯщик", "Д"};
  std::size_t redrawn = 0;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    for (const Args& format : {Args{"-f", "hex"}, Args{"--stand-ins", "-f", "hex"}}) {
      const testing::RunResult ours = RunCli(With({"--display", "a00"}, format), text);
      const testing::RunResult theirs = RunCli(With({"--display", file}, format), text);
      EXPECT_EQ(ours.status, theirs.status);
      EXPECT_EQ(ours.out, theirs.out);
      EXPECT_EQ(ours.err, theirs.err);
    }
    const testing::RunResult ours = RunCli({"--display", "a00", "-f", "cgram"}, text);
    const testing::RunResult theirs = RunCli({"--display", file, "-f", "cgram"}, text);
    ASSERT_EQ(0, theirs.status) << theirs.err;
    EXPECT_EQ(ours.err, theirs.err);
    const std::vector<std::string> a = split(ours.out);
    const std::vector<std::string> b = split(theirs.out);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(a[i]);
      if (!a[i].ends_with("): Д */")) {
        EXPECT_EQ(a[i], b[i]);
        continue;
      }
      ++redrawn;
      EXPECT_EQ(a[i].substr(a[i].find("  /*")), b[i].substr(b[i].find("  /*")));
      EXPECT_TRUE(b[i].starts_with("    {0x0E, 0x0A, 0x0A, 0x0A, 0x0A, 0x1F, 0x00, 0x00},"))
          << b[i];
      EXPECT_NE(a[i], b[i]);
    }
  }
  EXPECT_EQ(3u, redrawn) << "three of the texts hold Д";
}

// The worked variant of examples/displays/: a Cyrillic module that shows °
// at 99, everything else as the Cyrillic generator.
TEST(ToolDisplayFile, WorkedVariantShowsDegreesAt99) {
  const std::string line = "Температура 25°C";
  const testing::RunResult built_in = RunCli({"-f", "hex", line});
  const testing::RunResult variant = RunCli({"--display", kVariant, "-f", "hex", line});
  ASSERT_EQ(0, variant.status) << variant.err;
  EXPECT_EQ("54 65 BC BE 65 70 61 BF 79 70 61 20 32 35 B0 43\n", built_in.out);
  EXPECT_EQ("54 65 BC BE 65 70 61 BF 79 70 61 20 32 35 99 43\n", variant.out);
  EXPECT_EQ(
      "tavrelcod-cli: arg 1:1:15: warning: '°' (U+00B0) gives B0, which the display shows as 'Ю'\n",
      built_in.err);
  EXPECT_EQ("", variant.err) << "the variant draws ° itself";

  // Its warnings are its own: a sign that it does not draw still lands on a
  // Cyrillic glyph, and one that Windows-1251 lacks still has none.
  const testing::RunResult signs = RunCli({"--display", kVariant, "§ ☺"});
  EXPECT_EQ("0xA7, 0x20, 0x3F, \n", signs.out);
  EXPECT_EQ(RunCli({"§ ☺"}).err, signs.err);

  const testing::RunResult header =
      RunCli({"--display", kVariant, "-f", "c-header"}, "TEMP = Температура 25°C\n");
  ASSERT_EQ(0, header.status) << header.err;
  EXPECT_NE(std::string::npos, header.out.find(R"(TEMP[] = "Te\xBC\xBE" "epa\xBFypa 25\x99" "C";)"))
      << header.out;
  EXPECT_EQ(std::string::npos, header.out.find("CGRAM")) << "no custom glyphs on a Cyrillic module";

  EXPECT_EQ("°C\n", RunCli({"--display", kVariant, "-d", "99 43"}).out);

  const testing::RunResult chart = RunCli({"--chart", kVariant});
  ASSERT_EQ(0, chart.status) << chart.err;
  EXPECT_NE(std::string::npos, chart.out.find("<title>99: '°' (U+00B0)</title>"));
  EXPECT_NE(std::string::npos, chart.out.find("Cyrillic, ° at 99"));
  EXPECT_EQ(std::string::npos, RunCli({"--chart", "cyrillic"}).out.find("<title>99: '°'"));
}

// A file with mistakes converts nothing and names every one.
TEST(ToolDisplayFile, WrongFilesConvertNothing) {
  testing::TempDir dir;
  const std::string bad =
      dir.Write("bad.txt", "name bad\ncolour blue\nbase cyrillic\ncode 100 x\n");
  const std::string bad_custom = dir.Write(
      "custom.txt",
      "name own\nbase a00\ncustom A\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n.....\n");
  struct Case {
    Args args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"--display", bad, "Привет"},
       1,
       "tavrelcod-cli: " + bad + ":2:1: error: unknown key 'colour'; the keys are name, title, " +
           "base, cell, slots, rules, code, blank, varies, look-alike, stand-in, custom, from\n" +
           "tavrelcod-cli: " + bad + ":4:1: error: code has 0 rows of dots: a 5x8 cell has 8\n" +
           "tavrelcod-cli: " + bad + ":4:6: error: code 100 is out of range: codes go up to FF\n"},
      {{"--chart", bad}, 1, "tavrelcod-cli: " + bad + ":2:1: error: unknown key 'colour'"},
      {{"--display", bad_custom, "Д"},
       1,
       "tavrelcod-cli: " + bad_custom +
           ":3:8: error: 'A' has a glyph of its own at code 41, which shows it before any custom "
           "glyph would\n"},
      {{"--display", dir.path().string() + "/none.txt", "x"},
       1,
       "tavrelcod-cli: error: " + dir.path().string() + "/none.txt: No such file or directory\n"},
      // A device that never ends is read no further than a file may be long.
      {{"--display", "/dev/zero", "x"},
       1,
       "tavrelcod-cli: /dev/zero:1:1: error: the file is larger than 1 MiB"},
      {{"--display", "a01", "x"},
       2,
       "tavrelcod-cli: unknown display 'a01' (use cyrillic, a02, a00 or a generator file, as "
       "./a01)\n"},
      {{"--print-display", "hd44780"},
       2,
       "tavrelcod-cli: unknown display 'hd44780' (use cyrillic, a02 or a00)\n"},
      {{"--display", kVariant, "--stand-ins", "x"}, 2, "tavrelcod-cli: --stand-ins goes with"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const testing::RunResult r = RunCli(c.args);
    EXPECT_EQ(c.status, r.status);
    EXPECT_EQ(c.err, r.err.substr(0, c.err.size()));
    EXPECT_EQ("", r.out);
  }
}

// A module whose icons take CGRAM slots leaves text fewer: the screen's
// letters get the slots there are, and one more is an error that says so.
TEST(ToolDisplayFile, SlotsAreTheModules) {
  testing::TempDir dir;
  const std::string file = dir.Write("icons.txt", "name a00-icons\nbase a00\nslots 2\n");
  const testing::RunResult fits = RunCli({"--display", file, "-f", "hex", "бд"});
  EXPECT_EQ(0, fits.status) << fits.err;
  EXPECT_EQ("08 09\n", fits.out);
  const testing::RunResult over = RunCli({"--display", file, "-f", "hex", "бдж"});
  EXPECT_EQ(1, over.status);
  EXPECT_NE(std::string::npos,
            over.err.find("needs at least 3 custom glyphs, more than the 2 of a module"))
      << over.err;
  const testing::RunResult picture = RunCli({"--display", file, "-f", "svg", "бдж"});
  EXPECT_NE(std::string::npos,
            picture.out.find("needs a custom glyph, and the screen's two are taken"))
      << picture.out;
  EXPECT_EQ(0, RunCli({"--display", "a00", "-f", "hex", "бдж"}).status) << "a00 has 8";
}

// With --custom-glyphs a module of code-table rules plans its slots as a02
// and a00 do: °, which the variant draws at 99, keeps its code; on a module
// of two slots °, Ь and a third glyph overflow with the hint that the b for
// Ь brings it back; without the option the same lines need no slot.
TEST(ToolDisplayFile, CustomGlyphsOnCodeTableRules) {
  testing::TempDir dir;
  const std::string file = dir.Write("one.txt", "name cyrillic-one\nbase cyrillic\nslots 1\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  };
  const Case kCases[] = {
      {{"--display", kVariant, "--custom-glyphs", "-f", "hex", "25°C Ь"},
       0,
       "32 35 99 43 20 08\n",
       ""},
      {{"--display", file, "--custom-glyphs", "-f", "hex", "25°C"}, 0, "32 35 08 43\n", ""},
      {{"--display", file, "-f", "hex", "25° Ь"},
       0,
       "32 35 B0 20 62\n",
       "tavrelcod-cli: arg 1:1:3: warning: '°' (U+00B0) gives B0, which the display shows as "
       "'Ю'\n"},
      {{"--display", file, "--custom-glyphs", "--stand-ins", "-f", "hex", "25° Ь"},
       0,
       "32 35 08 20 62\n",
       ""},
      {{"--display", file, "--custom-glyphs", "-f", "hex", "25° Ь"},
       1,
       "32 35 08 20\n",
       "tavrelcod-cli: arg 1:1:5: error: the screen needs at least 2 custom glyphs, more than the "
       "1 "
       "of a module: ° Ь; --stand-ins would bring these to 1\n"},
      {{"--display", "a00", "--custom-glyphs", "x"},
       2,
       "",
       "tavrelcod-cli: --custom-glyphs goes with --display cyrillic; a02 and a00 use custom glyphs "
       "always\nTry 'tavrelcod-cli --help' for more information.\n"},
      {{"--custom-glyphs", "-d", "08"},
       2,
       "",
       "tavrelcod-cli: --decode reads codes, which take no --custom-glyphs\nTry 'tavrelcod-cli "
       "--help' for more information.\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const testing::RunResult r = RunCli(c.args);
    EXPECT_EQ(c.status, r.status);
    EXPECT_EQ(c.out, r.out);
    EXPECT_EQ(c.err, r.err);
  }
  const std::string a00 = dir.Write("a00.txt", "name a00-own\nbase a00\n");
  const testing::RunResult own = RunCli({"--display", a00, "--custom-glyphs", "x"});
  EXPECT_EQ(2, own.status);
  EXPECT_NE(std::string::npos, own.err.find("--custom-glyphs goes with code-table rules"))
      << own.err;
}

// Under the display code table's rules a letter that a module's own file
// leaves without a glyph is in Windows-1251 all the same: it has no glyph
// there, as the warning and the --strict error say.
TEST(ToolDisplayFile, CodeTableLetterWithoutAGlyph) {
  testing::TempDir dir;
  const std::string file = dir.Write("ct.txt", "name ct\nbase cyrillic\nblank B0\n");
  const testing::RunResult warned = RunCli({"--display", file, "-f", "hex", "Ю☺"});
  EXPECT_EQ("3F 3F\n", warned.out);
  EXPECT_EQ(
      "tavrelcod-cli: arg 1:1:1: warning: 'Ю' (U+042E) has no glyph on ct; 3F ('?') stands for it\n"
      "tavrelcod-cli: arg 1:1:2: warning: '☺' (U+263A) is not in Windows-1251; 3F ('?') stands for "
      "it\n",
      warned.err);
  const testing::RunResult strict = RunCli({"--display", file, "--strict", "-f", "hex", "Ю"});
  EXPECT_EQ(1, strict.status);
  EXPECT_EQ("tavrelcod-cli: arg 1:1:1: error: 'Ю' (U+042E) has no glyph on ct\n", strict.err);
}

// A stand-in is a module's second best, on code-table rules as on the
// others: used only under --stand-ins and then with its warning; without
// it the letter has no glyph (3F, or --strict's error).
TEST(ToolDisplayFile, CodeTableStandInsOnlyWhenAskedFor) {
  testing::TempDir dir;
  const std::string a02 = dir.Write("a.txt", "name a\nbase a02\nrules code-table\n");
  const std::string own = dir.Write("b.txt", "name b\nbase cyrillic\nblank E0\nstand-in 44 Д\n");
  struct Case {
    std::string file;
    Args options;
    std::string text;
    int status;
    std::string out;
    std::string err_first;  // the first line of stderr
  };
  const Case cases[] = {
      {a02,
       {},
       "бГ",
       0,
       "3F 3F\n",
       "tavrelcod-cli: arg 1:1:1: warning: 'б' (U+0431) has no glyph on a; 3F ('?') stands for it"},
      {a02,
       {"--strict"},
       "бГ",
       1,
       "\n",
       "tavrelcod-cli: arg 1:1:1: error: 'б' (U+0431) has no glyph on a"},
      {a02,
       {"--stand-ins"},
       "бГ",
       0,
       "36 92\n",
       "tavrelcod-cli: arg 1:1:1: warning: 'б' (U+0431) is shown as '6', a stand-in"},
      {own,
       {},
       "Д",
       0,
       "3F\n",
       "tavrelcod-cli: arg 1:1:1: warning: 'Д' (U+0414) has no glyph on b; 3F ('?') stands for it"},
      {own,
       {"--strict"},
       "Д",
       1,
       "\n",
       "tavrelcod-cli: arg 1:1:1: error: 'Д' (U+0414) has no glyph on b"},
      {own,
       {"--stand-ins", "--strict"},
       "Д",
       0,
       "44\n",
       "tavrelcod-cli: arg 1:1:1: warning: 'Д' (U+0414) is shown as 'D', a stand-in"},
  };
  for (const Case& c : cases) {
    const Args args = With(With({"--display", c.file, "-f", "hex"}, c.options), {c.text});
    SCOPED_TRACE(c.file + " " + (c.options.empty() ? "" : c.options[0]));
    const testing::RunResult run = RunCli(args);
    EXPECT_EQ(c.status, run.status) << run.err;
    EXPECT_EQ(c.out, run.out);
    EXPECT_EQ(c.err_first, run.err.substr(0, run.err.find('\n')));
  }
}

}  // namespace
}  // namespace tavrelcod
