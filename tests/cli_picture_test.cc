// tavrelcod-cli's pictures as a user gets them: -f svg against a simulated
// module fed with the tool's own -f hex and -f cgram for the same lines,
// its warnings those of the codes; --preview in a pipe and on a terminal,
// with and without colour; --chart; and the usage errors of the picture
// options.

#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/picture_output.h"
#include "cli/program.h"
#include "cli_test_support.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/displays.h"
#include "pictures/code_chart.h"
#include "pictures/screen_layout.h"
#include "pictures/screen_picture.h"
#include "russian_lines.h"
#include "simulated_display.h"
#include "svg_reader.h"

namespace tavrelcod {
namespace {

using Args = std::vector<std::string>;

testing::RunResult RunCli(const Args& args, const std::string& input = "",
                          const std::vector<std::string>& env = {}) {
  return testing::RunProgram(TAVRELCOD_CLI_PATH, args, input, "", false, env);
}

// Reads the output of -f hex back into codes, two digits each, one inner vector a line. Every LF
// opens a new line, so the one opened by the last LF is dropped at the end: "41 42\n\n" gives {41,
// 42} and an empty line. The text must end with LF, or its last line would be lost.
std::vector<std::vector<DisplayCode>> HexLines(const std::string& hex) {
  std::vector<std::vector<DisplayCode>> lines(1);
  for (std::size_t i = 0; i < hex.size();) {
    if (hex[i] == '\n') {
      lines.emplace_back();
      ++i;
    } else if (hex[i] == ' ') {
      ++i;
    } else {
      lines.back().push_back(
          DisplayCode{static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16))});
      i += 2;
    }
  }
  lines.pop_back();
  return lines;
}

// Turns the lit dots of one cell, placed from the cell's own corner, back into rows of bits. The
// leftmost dot is the highest bit: with five columns, x = 0 sets bit 4 (0x10) and the last column
// sets bit 0. The dots must lie inside the cell, as neither the row nor the shift is checked.
Glyph GlyphOfDots(const std::set<testing::Dot>& dots, const PictureGeometry& g) {
  Glyph glyph{};
  for (const auto& [x, y] : dots) {
    glyph[static_cast<std::size_t>(y / g.dot_pitch_y)] |=
        static_cast<std::uint8_t>(1u << (kGlyphColumns - 1 - x / g.dot_pitch_x));
  }
  return glyph;
}

// The SVG of the tool shows, cell by cell, what a module shows when it is
// sent the tool's -f hex codes with its -f cgram glyphs; and it warns as
// -f hex does.
TEST(ToolPicture, SvgShowsWhatTheToolsCodesShowOnAModule) {
  struct Case {
    // The name of a built-in generator or the path of a generator file, as --display takes either.
    std::string display;
    Args options;
    std::string size;
    std::string input;  // empty for generated Russian lines
  };
  const Case kCases[] = {
      {"cyrillic", {}, "16x2", ""},
      {"cyrillic", {}, "8x1", ""},
      {"a02", {"--capitals"}, "20x4", ""},
      {"a02", {"--stand-ins", "--capitals"}, "16x2", ""},
      // Few letters that a00 lacks, so that the run fits its eight slots.
      {"a00",
       {"--stand-ins", "--capitals"},
       "40x2",
       "Температура 25°C\nПривет, мир!\nTemperature 25C, humidity 40%, pressure 1013 hPa\n"},
      // The Cyrillic generator with ° and Ь in slots and І as I.
      {"cyrillic", {"--custom-glyphs"}, "16x2", "Температура 25°C\nІрина ПЬЕСА ј ѕ\n"},
      {"cyrillic", {"--custom-glyphs", "--stand-ins"}, "16x2", "ПЬЕСА 25°C і\n"},
      // A module of the user's: its own glyph of ° at 99.
      {TAVRELCOD_SOURCE_DIR "/examples/displays/cyrillic_99.txt", {}, "16x2", ""},
  };
  testing::RussianLines source(11);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.display + " " + c.size);
    const ModuleSize size = *ParseModuleSize(c.size);
    std::string input = c.input;
    if (input.empty()) {
      // On two rows this makes five lines, and the degree line below a sixth, so three full
      // screens. On four rows it is ten lines, whose third screen is only half filled. The length
      // asked for is three more than the module is wide, to reach past its edge.
      for (int i = 0; i < 2 * size.rows + 1; ++i) {
        input += ToUtf8(source.Next(static_cast<std::size_t>(size.columns + 3))) + "\n";
      }
      input += "25°C\n";
    }
    // All three runs share these options, because a code for a custom glyph means something only
    // with the CGRAM planned under the same options.
    Args common = {"--display", c.display};
    common.insert(common.end(), c.options.begin(), c.options.end());
    Args svg_args = common, hex_args = common, cgram_args = common;
    // Only the picture gets --size: the tool refuses it with the formats of codes.
    svg_args.insert(svg_args.end(), {"-f", "svg", "--size", c.size});
    hex_args.insert(hex_args.end(), {"-f", "hex"});
    cgram_args.insert(cgram_args.end(), {"-f", "cgram"});
    const testing::RunResult svg = RunCli(svg_args, input);
    const testing::RunResult hex = RunCli(hex_args, input);
    const testing::RunResult cgram = RunCli(cgram_args, input);
    ASSERT_EQ(0, hex.status) << hex.err;
    ASSERT_EQ(0, svg.status) << svg.err;
    EXPECT_EQ(hex.err, svg.err);

    const auto lines = HexLines(hex.out);
    const testing::SvgPicture picture = testing::ReadSvg(svg.out);
    const auto rows = static_cast<std::size_t>(size.rows);
    // Rounded up, as a last screen with fewer lines still counts: ten lines on four rows give (10
    // + 3) / 4 = 3 screens.
    ASSERT_EQ((lines.size() + rows - 1) / rows, picture.screens.size());
    const PictureGeometry g = GeometryOf(size);
    // Null for a path, and then the file is read instead. The result is held in a variable of its
    // own, which has to live as long as rom, since rom may refer to the generator inside it.
    const CharacterGenerator* built_in = FindCharacterGenerator(c.display);
    const GeneratorFileResult file =
        built_in ? GeneratorFileResult{}
                 : ReadGeneratorFile(testing::ReadFile(c.display), c.display);
    ASSERT_TRUE(built_in || file.generator);
    const CharacterGenerator& rom = built_in ? *built_in : file.generator->generator();
    for (std::size_t s = 0; s < picture.screens.size(); ++s) {
      // Each screen gets a new module, so nothing of the screen before is left in it, but the same
      // glyphs: -f cgram gives one block for the whole input.
      testing::SimulatedDisplay module(rom, size.columns, size.rows);
      module.LoadCgram(testing::ParseCgram(cgram.out));
      // The second condition ends the last screen early when the lines run out; its other rows
      // stay as the new module has them.
      for (std::size_t r = 0; r < rows && s * rows + r < lines.size(); ++r) {
        module.SetCursor(0, static_cast<int>(r));
        module.Print(lines[s * rows + r]);
      }
      std::map<testing::Dot, std::string> drawn;
      // Keyed by the corner of the cell, so that a cell can be looked up by its place. A cell that
      // is missing here has nothing drawn in it.
      for (const testing::SvgUse& use : picture.screens[s].dots) drawn[{use.x, use.y}] = use.href;
      for (int r = 0; r < size.rows; ++r) {
        for (int col = 0; col < size.columns; ++col) {
          SCOPED_TRACE("screen " + std::to_string(s) + " row " + std::to_string(r) + " column " +
                       std::to_string(col));
          const PicturePoint at = CellOrigin(g, col, r);
          const auto it = drawn.find({at.x, at.y});
          // Three outcomes: where the module can give no glyph, the picture must use its path "v";
          // a glyph without a lit dot must have nothing drawn; any other must match dot by dot.
          const std::optional<Glyph> shown = module.CellGlyph(col, r);
          if (!shown) {
            ASSERT_NE(drawn.end(), it);
            EXPECT_EQ("v", it->second);
          } else if (*shown == Glyph{}) {
            EXPECT_EQ(drawn.end(), it);
          } else {
            ASSERT_NE(drawn.end(), it);
            // The dots behind the reference are compared, not its name, which is the picture's own
            // affair. at() throws if the picture refers to a path that it doesn't define, and that
            // fails the test too.
            EXPECT_EQ(GlyphPicture(*shown),
                      GlyphPicture(GlyphOfDots(picture.paths.at(it->second), g)));
          }
        }
      }
    }
  }
}

// The tool draws what the library draws for the same lines, from TEXT
// arguments and from standard input alike, into -o as well.
TEST(ToolPicture, PicturesAreTheLibrarys) {
  const std::vector<std::string> lines = {"Съешь же ещё", "этих мягких булок", "25°C"};
  const ModuleSize size{20, 2};
  // The generator, options, size and colours given to the library here have to say the same as the
  // arguments in common below; change one side and the other must follow. Three lines on two rows
  // also make a second screen that is not full.
  const ScreenLayout layout = LayOutText(A02Generator(), {false, true}, size, lines);
  const PictureOptions options{size, FindBacklight("blue-white")};
  const std::string svg = ScreenPictureSvg(A02Generator(), layout.screens, options);
  const std::string text = ScreenPictureText(A02Generator(), layout.screens, options);
  const Args common = {"--display=a02", "--capitals", "--size=20x2", "--colors=blue-white"};
  Args args = common;
  args.insert(args.end(), {"-f", "svg", lines[0], lines[1], lines[2]});
  EXPECT_EQ(svg, RunCli(args).out);
  args = common;
  args.insert(args.end(), {"-f", "svg"});
  // The second line ends in CR LF and the last has no line end at all: neither may change the
  // picture.
  EXPECT_EQ(svg, RunCli(args, lines[0] + "\n" + lines[1] + "\r\n" + lines[2]).out);
  // In a pipe, and so without colour.
  args = common;
  args.push_back("--preview");
  const testing::RunResult preview =
      RunCli(args, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
  EXPECT_EQ(text, preview.out);
  EXPECT_EQ("", preview.err) << "--preview lists its warnings under the picture";
  EXPECT_EQ(0, preview.status);

  testing::TempDir dir;
  const std::string file = (dir.path() / "chart.svg").string();
  const testing::RunResult chart = RunCli({"--chart", "a00", "-f", "svg", "-o", file});
  EXPECT_EQ(0, chart.status) << chart.err;
  EXPECT_EQ(CodeChartSvg(A00Generator()), testing::ReadFile(file));
  // With no -f given, --chart still writes SVG, here to standard output.
  EXPECT_EQ(CodeChartSvg(CyrillicGenerator(), FindBacklight("white-black")),
            RunCli({"--chart=cyrillic", "--colors=white-black"}).out);
  EXPECT_EQ(CodeChartSvg(CyrillicGenerator(), nullptr, Language::kEnglish, true),
            RunCli({"--chart=cyrillic", "--custom-glyphs"}).out);
}

TEST(ToolPicture, ErrorsStopThePictureAsTheyStopTheCodes) {
  struct Case {
    const char* name;
    Args args;
    std::string input;
    std::string err;
    int status;
  };
  // The last number of a place counts characters, not bytes: in the first case the Cyrillic letter
  // before the bad byte takes two bytes, and the error still stands at column 2.
  const Case kCases[] = {
      {"invalid UTF-8",
       {"-f", "svg"},
       "Ёж\nа\xFFб\n",
       "tavrelcod-cli: -:2:2: error: invalid UTF-8 (byte 0xFF)\n",
       1},
      {"strict",
       {"--preview", "--strict"},
       "Ёж 中\n",
       "tavrelcod-cli: -:1:4: error: '中' (U+4E2D) is not in Windows-1251\n",
       1},
      {"strict on a00",
       {"-f", "svg", "--strict", "--display", "a00"},
       "ok «\n",
       "tavrelcod-cli: -:1:4: error: '«' (U+00AB) has no glyph on a00\n",
       1},
      {"a missing file",
       {"-f", "svg", "-i", "/nonexistent/lines.txt"},
       "",
       "tavrelcod-cli: error: /nonexistent/lines.txt: No such file or directory\n",
       1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const testing::RunResult r = RunCli(c.args, c.input);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ(c.status, r.status);
    // A picture that fails in these ways leaves nothing behind, not even its beginning.
    EXPECT_EQ("", r.out);
  }
  // The same error as the codes get.
  EXPECT_EQ(RunCli({"-f", "hex"}, "Ёж\nа\xFFб\n").err, RunCli({"-f", "svg"}, "Ёж\nа\xFFб\n").err);

  // A screen that needs a ninth custom glyph is the codes' error at the
  // same place, and the picture, which sees the whole screen, shows it with
  // '?' and counts every letter.
  const Args nine = {"--display", "a00", "Дед бык", "лук жук щи ц"};
  Args svg_args = nine;
  svg_args.insert(svg_args.end(), {"-f", "svg"});
  Args hex_args = nine;
  hex_args.insert(hex_args.end(), {"-f", "hex"});
  const testing::RunResult svg = RunCli(svg_args);
  EXPECT_EQ(1, svg.status);
  // The first text takes slots for Д д б ы к, the second for л ж щ, which makes eight. The и at
  // column 10 of the second text is the ninth, so the error stands there, and ц brings the
  // picture's count to 10.
  const std::string kPlace = "tavrelcod-cli: arg 2:1:10: error: the screen needs ";
  EXPECT_EQ(kPlace +
                "10 custom glyphs, more than the 8 of a module: Д д б ы к л ж щ и ц; "
                "--stand-ins would bring it to 8; --capitals would bring it to 8\n",
            svg.err);
  // rfind from position 0 can match only at the start, so this asks how the message begins. The
  // codes' error says "at least 9" where the picture's gives the full count.
  EXPECT_EQ(0u, RunCli(hex_args).err.rfind(kPlace + "at least 9 custom glyphs", 0))
      << RunCli(hex_args).err;
  // Unlike the errors above, this one still writes the picture, though the status is 1.
  EXPECT_NE(std::string::npos,
            svg.out.find("needs a custom glyph, and the screen's eight are taken"))
      << svg.out.substr(0, 200);
}

// Characters that XML forbids, or that a terminal acts on (bidi marks,
// tags), reach no warning, title or preview list raw: the SVG parses, and
// each is named by its code point.
TEST(ToolPicture, InvisibleCharactersAreNamedByTheirCodePoints) {
  for (const char32_t c : {U'\uFFFE', U'\uFFFF', U'\u061C', U'\u0600', U'\u180E', U'\uFFF9',
                           U'\U000E0001', U'\U000E007F', U'\u202E'}) {
    std::string raw;
    AppendUtf8(c, raw);
    char name[16];
    // %04X pads to four digits but cuts nothing off: U+061C keeps its zero and U+E0001 has five
    // digits. Even eight digits would fit the buffer.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    SCOPED_TRACE(name);
    const std::string line = "a" + raw + "b\n";
    const testing::RunResult svg = RunCli({"-f", "svg"}, line);
    EXPECT_EQ(0, svg.status);
    // ReadSvg throws on text that it can't parse, which is how a forbidden character in the SVG
    // would show.
    EXPECT_NO_THROW(testing::ReadSvg(svg.out));
    EXPECT_EQ(std::string::npos, svg.out.find(raw));
    EXPECT_NE(std::string::npos, svg.out.find(name));
    EXPECT_EQ(std::string::npos, svg.err.find(raw)) << svg.err;
    EXPECT_NE(std::string::npos, svg.err.find(std::string(": warning: ") + name)) << svg.err;
    const testing::RunResult preview = RunCli({"--preview"}, line);
    EXPECT_EQ(std::string::npos, preview.out.find(raw));
    EXPECT_NE(std::string::npos, preview.out.find(name)) << preview.out;
  }
}

// -q silences the picture's warnings as it does the codes', and no error.
TEST(ToolPicture, QuietSilencesWarningsOnly) {
  struct Case {
    Args args;
    std::string input;
    // Whether the message of the run without -q is an error, which -q has to leave word for word,
    // or only warnings, which it has to remove.
    bool error;
  };
  // The input of nine different letters is an error on a00, as a module has eight slots for custom
  // glyphs; the single characters there only bring a warning.
  const Case kCases[] = {
      {{"-f", "svg"}, "25°C\n", false},
      {{"-f", "svg", "--display", "a02", "--stand-ins"}, "Где\n", false},
      {{"-f", "svg", "--display", "a00"}, "中\n", false},
      {{"-f", "svg", "--display", "a00"}, "бвгдёжзий\n", true},
      {{"-f", "svg", "--strict"}, "中\n", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.input);
    const testing::RunResult loud = RunCli(c.args, c.input);
    EXPECT_NE("", loud.err);
    Args quiet_args = c.args;
    quiet_args.push_back("-q");
    const testing::RunResult quiet = RunCli(quiet_args, c.input);
    EXPECT_EQ(c.error ? loud.err : "", quiet.err);
    // Being quiet changes neither the exit status nor the picture, only what is said about it.
    EXPECT_EQ(loud.status, quiet.status);
    EXPECT_EQ(loud.out, quiet.out);
  }
}

TEST(ToolPicture, MoreLinesThanAPictureTakesAreAnError) {
  std::string lines;
  // The <= makes one line more than the limit, so the error stands at the first line too many. The
  // expected message has the limit written out, and must be changed along with the constant.
  for (std::size_t i = 0; i <= cli::kMaxPictureLines; ++i) lines += "a\n";
  const testing::RunResult r = RunCli({"-f", "svg"}, lines);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("tavrelcod-cli: -:10001:1: error: a picture takes at most 10000 lines\n", r.err);
}

TEST(ToolPicture, UsageErrors) {
  struct Case {
    Args args;
    std::string message;
  };
  // --preview and -f svg are tried in both orders, since the answer must not depend on which was
  // read first.
  const Case kCases[] = {
      {{"--size", "16x3", "-f", "svg", "x"},
       "unknown module size '16x3' (use 8x1, 8x2, 16x1, 16x2, 16x4, 20x2, 20x4, 24x2, 40x2, 40x4)"},
      {{"--colors", "pink", "--preview", "x"},
       "unknown colors 'pink' (use yellow-green, blue-white, white-black)"},
      {{"--chart", "hd44780"}, "unknown character generator 'hd44780' (use cyrillic, a02, a00)"},
      {{"--chart", "a02", "x"}, "--chart draws a generator's codes and reads no text"},
      {{"--chart", "a02", "-i", "f.txt"}, "--chart draws a generator's codes and reads no text"},
      {{"--chart", "a02", "-f", "hex"}, "--chart draws SVG and takes no other --format"},
      {{"--chart", "a02", "--preview"}, "--chart draws SVG and takes no --preview"},
      {{"--chart", "a02", "--size", "20x4"}, "--chart shows every code and takes no --size"},
      {{"--preview", "-f", "svg", "x"},
       "--preview draws the screens in the terminal and takes no --format"},
      {{"-f", "svg", "--preview", "x"},
       "--preview draws the screens in the terminal and takes no --format"},
      {{"--size", "20x4", "x"}, "--size goes with -f svg or --preview"},
      {{"--colors", "blue-white", "-f", "hex", "x"},
       "--colors goes with -f svg, --preview or --chart"},
      {{"-f", "svg", "-l", "x"}, "a picture shows the lines' lengths and takes no --length"},
      {{"--preview", "-w", "16", "x"},
       "a picture shows what lies past the module's edge and takes no --width"},
      {{"--preview", "-d", "x"}, "a picture is drawn from text and takes no --decode"},
      {{"-f", "png", "x"},
       "unknown format 'png' (use list, hex, c-array, c-string, c-header, raw, cgram or svg)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.message);
    const testing::RunResult r = RunCli(c.args);
    // Status 2 is for a wrong command line; mistakes in the text or a missing file end with 1.
    EXPECT_EQ(2, r.status);
    EXPECT_EQ(
        "tavrelcod-cli: " + c.message + "\nTry 'tavrelcod-cli --help' for more information.\n",
        r.err);
    EXPECT_EQ("", r.out);
  }
}

// Sets the environment for one check and puts it back.
class Environment {
 public:
  // A null value removes the variable, which is not the same as setting it to "". Give each name
  // once: the old values go back in the order given, so a name given twice would end with its
  // first new value. The names are kept as pointers and must outlive the object, as literals do.
  explicit Environment(std::vector<std::pair<const char*, const char*>> settings) {
    for (const auto& [name, value] : settings) {
      const char* old = std::getenv(name);
      // The old value is copied before the change, as setenv may make the pointer from getenv
      // invalid. No value means that the variable was not set, and the destructor then removes it
      // again.
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value) {
        ::setenv(name, value, 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A pseudo-terminal whose far end takes bytes as they are, without turning
// LF into CR LF.
struct Terminal {
  int master = -1;
  int slave = -1;
  Terminal() {
    // A constructor can't use gtest's ASSERT macros, which return from the function, and without a
    // terminal there is nothing to go on with.
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) std::abort();
    // Filled from the terminal first, because cfmakeraw changes only some of the settings and
    // leaves the rest as they are.
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
  }
  ~Terminal() {
    ::close(master);
    ::close(slave);
  }
  // Takes what has been written to the slave so far. The slave is still open in this process, so a
  // plain read would wait for more once all is taken; without blocking it fails instead and ends
  // the loop. Call it after the writer is done. As nothing is read until then, the output must fit
  // the terminal's buffer, or the writer would wait forever.
  std::string Read() const {
    std::string text;
    char buffer[4096];
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    for (;;) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }
};

TEST(PreviewColors, ColourOnlyOnATerminalThatHasItAndWithoutNoColor) {
  struct Case {
    const char* name;
    // In this and the next two fields null means that the variable is not set. An empty NO_COLOR
    // is a case of its own, which leaves the colour on.
    const char* term;
    const char* colorterm;
    const char* no_color;
    TerminalColors want;
  };
  const Case kCases[] = {
      {"24-bit", "xterm-256color", "truecolor", nullptr, TerminalColors::kTrueColor},
      {"24bit", "xterm", "24bit", nullptr, TerminalColors::kTrueColor},
      {"256 colours", "xterm-256color", nullptr, nullptr, TerminalColors::k256},
      {"8 colours only", "linux", nullptr, nullptr, TerminalColors::kNone},
      {"dumb", "dumb", "truecolor", nullptr, TerminalColors::kNone},
      {"no TERM", nullptr, "truecolor", nullptr, TerminalColors::kNone},
      {"NO_COLOR", "xterm-256color", "truecolor", "1", TerminalColors::kNone},
      {"empty NO_COLOR", "xterm-256color", "truecolor", "", TerminalColors::kTrueColor},
  };
  Terminal terminal;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Made anew in each round, so the variables are back to their old values before the next case
    // sets them.
    const Environment env({{"TERM", c.term}, {"COLORTERM", c.colorterm}, {"NO_COLOR", c.no_color}});
    EXPECT_EQ(c.want, cli::PreviewColors(terminal.slave));
    // A pipe or a file never gets colour.
    int fds[2];
    ASSERT_EQ(0, ::pipe(fds));
    // The variables are still those of the case, so even the ones that promise 24-bit colour give
    // none here.
    EXPECT_EQ(TerminalColors::kNone, cli::PreviewColors(fds[1]));
    ::close(fds[0]);
    ::close(fds[1]);
  }

  // The tool on a terminal: the picture in colour, as the library draws it.
  const Environment env(
      {{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}, {"NO_COLOR", nullptr}});
  const std::vector<std::string_view> args = {"--preview", "Ёж 25°C"};
  // Run inside the test's own process, so that it writes straight to the slave and sees the
  // variables set above. Output and errors go to the same terminal, so a stray message would spoil
  // the comparison below.
  const int status = cli::RunProgram(args, {0, terminal.slave, terminal.slave});
  EXPECT_EQ(0, status);
  const std::vector<std::string> lines = {"Ёж 25°C"};
  // The arguments name no display or size, so this also holds the tool to its defaults: the
  // Cyrillic generator and the library's default module size.
  const ScreenLayout layout = LayOutText(CyrillicGenerator(), {}, kDefaultModuleSize, lines);
  EXPECT_EQ(ScreenPictureText(CyrillicGenerator(), layout.screens, {}, TerminalColors::kTrueColor),
            terminal.Read());
}

}  // namespace
}  // namespace tavrelcod
