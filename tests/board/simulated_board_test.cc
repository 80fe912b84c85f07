// Sketches built for an ATmega328P, run on simavr's core with our HD44780
// model on the pins they drive: what the module holds afterwards against
// the tool's codes for the same lines, and the faults the model must see
// when the board is wired wrong or the sketch does not wait.

#include "board/simulated_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/sketches/alphabet_cases/cases.h"
#include "board/sketches/cyrillic_custom_glyphs/lines.h"
#include "board/sketches/menu_in_place/screens.h"
#include "board/sketches/other_alphabets/lines.h"
#include "cli_test_support.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/custom_glyphs.h"

namespace tavrelcod::testing {
namespace {

// hello_lcd's wiring: LiquidCrystal lcd(12, 11, 5, 4, 3, 2).
const LcdWiring kHelloWiring = UnoWiring(12, 11, 5, 4, 3, 2);
// begin() and the first screen, with room to spare; the sketch waits 3 s
// before the next.
constexpr std::uint64_t kFirstScreenNs = 150'000'000;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The tool's codes for `line`, padded with spaces to a row of 16.
std::vector<std::uint8_t> ToolRow(const std::string& line) {
  const RunResult r = RunProgram(TAVRELCOD_CLI_PATH, {"-q", "-f", "raw", line}, "");
  EXPECT_EQ(0, r.status) << r.err;
  std::vector<std::uint8_t> codes(r.out.begin(), r.out.end());
  if (!codes.empty() && codes.back() == '\n') codes.pop_back();
  codes.resize(16, 0x20);
  return codes;
}

void SkipWithoutSketches() {
  if (std::string(TAVRELCOD_BOARD_SKETCHES).empty()) {
    GTEST_SKIP() << "no sketches built: install gcc-avr, avr-libc and arduino-core-avr";
  }
}

// The ELF of the build `name` of `sketch` (by default the sketch of that name).
std::string Sketch(const std::string& name, std::string sketch = "") {
  if (sketch.empty()) sketch = name;
  return std::string(TAVRELCOD_BOARD_SKETCHES) + "/" + name + "/" + sketch + ".elf";
}

TEST(SimulatedBoard, ShowsWhatTheToolGivesForHelloLcd) {
  SkipWithoutSketches();
  SimulatedBoard board(Sketch("hello_lcd"), kHelloWiring);
  board.RunUntil(kFirstScreenNs);
  EXPECT_TRUE(board.lcd().Faults().empty()) << Joined(board.lcd().Faults());
  EXPECT_TRUE(board.lcd().four_bit());
  EXPECT_TRUE(board.lcd().display_on());
  EXPECT_EQ(ToolRow("Привет, мир!"), board.lcd().Row(0));
  EXPECT_EQ(ToolRow("Съешь ещё булок"), board.lcd().Row(1));
}

// The tool's codes for `lines` converted together (one screen on a00),
// from -f hex, each row padded with spaces to `columns`.
std::vector<std::vector<std::uint8_t>> ToolRows(std::vector<std::string> options,
                                                const std::vector<std::string>& lines,
                                                std::size_t columns = 16) {
  options.insert(options.end(), {"-q", "-f", "hex"});
  options.insert(options.end(), lines.begin(), lines.end());
  const RunResult r = RunProgram(TAVRELCOD_CLI_PATH, options, "");
  EXPECT_EQ(0, r.status) << r.err;
  std::vector<std::vector<std::uint8_t>> rows;
  std::istringstream text(r.out);
  for (std::string line; std::getline(text, line);) {
    std::vector<std::uint8_t> codes;
    std::istringstream hex(line);
    for (unsigned code; hex >> std::hex >> code;) codes.push_back(static_cast<std::uint8_t>(code));
    codes.resize(columns, 0x20);
    rows.push_back(codes);
  }
  return rows;
}

// The glyph rows of the screen of `lines` (on a00 unless `options` say
// otherwise), from -f cgram: slot k's eight rows at k * 8, as CGRAM holds
// them; only the slots the plan uses.
std::vector<std::pair<int, std::vector<std::uint8_t>>> ToolGlyphs(
    const std::vector<std::string>& lines,
    const std::vector<std::string>& options = {"--display", "a00"}) {
  std::vector<std::string> args = options;
  args.insert(args.end(), {"-q", "-f", "cgram"});
  args.insert(args.end(), lines.begin(), lines.end());
  const RunResult r = RunProgram(TAVRELCOD_CLI_PATH, args, "");
  EXPECT_EQ(0, r.status) << r.err;
  std::vector<std::pair<int, std::vector<std::uint8_t>>> glyphs;
  std::istringstream text(r.out);
  for (std::string line; std::getline(text, line);) {
    const std::size_t slot = line.find("/* slot ");
    if (slot == std::string::npos) continue;
    std::vector<std::uint8_t> rows;
    for (std::size_t at = 0; (at = line.find("0x", at)) < slot; at += 2) {
      rows.push_back(static_cast<std::uint8_t>(std::stoul(line.substr(at, 4), nullptr, 16)));
    }
    glyphs.emplace_back(std::stoi(line.substr(slot + 8)), rows);
  }
  return glyphs;
}

// The text that the tool reads from `codes` on the Cyrillic generator.
std::string ToolDecode(const std::vector<std::uint8_t>& codes) {
  std::string hex;
  for (std::uint8_t code : codes) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X ", code);
    hex += text;
  }
  const RunResult r = RunProgram(TAVRELCOD_CLI_PATH, {"-d"}, hex + "\n");
  EXPECT_EQ(0, r.status) << r.err;
  return r.out.substr(0, r.out.find('\n'));
}

TEST(SimulatedBoard, EachExampleShowsWhatTheToolGives) {
  SkipWithoutSketches();
  struct Screen {
    std::uint64_t at_ns;            // when the screen stands
    std::vector<std::string> tool;  // the tool's options
    std::vector<std::string> lines;
    bool glyphs;  // whether CGRAM holds the screen's custom glyphs
  };
  struct Example {
    const char* name;
    std::vector<Screen> screens;
  };
  const Example kExamples[] = {
      // Both screens: each stays three seconds.
      {"hello_lcd",
       {{kFirstScreenNs, {}, {"Привет, мир!", "Съешь ещё булок"}, false},
        {3'200'000'000, {}, {"Погода: ясно", "Ветер 3 м/с, ЮЗ"}, false}}},
      {"a00_screen",
       {{kFirstScreenNs, {"--display", "a00"}, {"Погода: ясно", "Ветер 3 м/с, юг"}, true}}},
  };
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.name);
    SimulatedBoard board(Sketch(example.name), kHelloWiring);
    for (const Screen& screen : example.screens) {
      SCOPED_TRACE(screen.lines[0]);
      board.RunUntil(screen.at_ns);
      const std::vector<std::vector<std::uint8_t>> rows = ToolRows(screen.tool, screen.lines);
      ASSERT_EQ(2u, rows.size());
      EXPECT_EQ(rows[0], board.lcd().Row(0));
      EXPECT_EQ(rows[1], board.lcd().Row(1));
      if (screen.glyphs) {
        const auto glyphs = ToolGlyphs(screen.lines);
        EXPECT_FALSE(glyphs.empty());
        for (const auto& [slot, glyph_rows] : glyphs) {
          const auto* cgram = board.lcd().cgram().data() + slot * 8;
          EXPECT_EQ(glyph_rows, std::vector<std::uint8_t>(cgram, cgram + 8)) << "slot " << slot;
        }
      }
    }
    EXPECT_TRUE(board.lcd().Faults().empty()) << Joined(board.lcd().Faults());
    // No glyph was redrawn under text that showed it.
    for (const BusEvent& event : board.lcd().log()) {
      EXPECT_NE(BusEvent::Kind::kVisibleGlyphChanged, event.kind) << "slot " << int{event.value};
    }
  }
}

// The module's screen against the tool's for `lines` on a00, cell for cell:
// the same code where the tool gives one of the generator's; where it gives
// a slot, a slot of the module that holds the same glyph, the same slot for
// every cell of the tool's (the printer numbers its slots as letters come,
// the tool as they stand on the screen).
void ExpectTheToolsScreen(const Hd44780Model& lcd, const std::vector<std::string>& lines,
                          const std::vector<std::string>& options = {"--display", "a00"}) {
  const auto columns = static_cast<std::size_t>(lcd.columns());
  const std::vector<std::vector<std::uint8_t>> rows = ToolRows(options, lines, columns);
  ASSERT_EQ(static_cast<std::size_t>(lcd.rows()), rows.size());
  std::map<int, std::vector<std::uint8_t>> glyphs;
  for (const auto& [slot, glyph_rows] : ToolGlyphs(lines, options)) glyphs[slot] = glyph_rows;
  std::map<int, int> slot_of;  // the module's slot for each of the tool's
  for (int row = 0; row < lcd.rows(); ++row) {
    const std::vector<std::uint8_t> shown = lcd.Row(row);
    for (std::size_t column = 0; column < columns; ++column) {
      const std::uint8_t tool = rows[static_cast<std::size_t>(row)][column];
      const std::uint8_t board = shown[column];
      SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
      if (tool >= 0x10) {
        EXPECT_EQ(tool, board);
        continue;
      }
      ASSERT_LT(board, 0x10) << "the tool gives slot " << (tool & 7) << ", the module code "
                             << std::hex << int{board};
      const auto [it, first] = slot_of.emplace(tool & 7, board & 7);
      EXPECT_EQ(it->second, board & 7) << "two slots of the module for one of the tool's";
      if (!first) continue;
      const auto* cgram = lcd.cgram().data() + (board & 7) * 8;
      EXPECT_EQ(glyphs[tool & 7], std::vector<std::uint8_t>(cgram, cgram + 8))
          << "slot " << (board & 7) << " for the tool's slot " << (tool & 7);
    }
  }
}

void ExpectNoGlyphChangedOnScreen(const Hd44780Model& lcd) {
  for (const BusEvent& event : lcd.log()) {
    EXPECT_NE(BusEvent::Kind::kVisibleGlyphChanged, event.kind)
        << "slot " << int{event.value} << " at " << event.time_ns / 1000 << " us";
  }
}

const Backpack kBackpack{0x27, kCommonBackpack};

// A menu drawn in place on A00, screen over screen without a clear: after
// each, the module shows what the tool plans for that screen alone, and no
// glyph changed under text that showed it; on the parallel pins and on the
// I2C backpack.
TEST(SimulatedBoard, MenusDrawnInPlaceEndAsTheToolPlans) {
  SkipWithoutSketches();
  struct Menu {
    const char* sketch;
    bool on_backpack;
    int columns;
    int rows;
    std::vector<MenuScreen> screens;
  };
  const Menu kMenus[] = {
      {"menu_in_place_16x2", false, 16, 2, {std::begin(kMenu16x2), std::end(kMenu16x2)}},
      {"menu_in_place_20x4", false, 20, 4, {std::begin(kMenu20x4), std::end(kMenu20x4)}},
      {"menu_in_place_i2c_20x4", true, 20, 4, {std::begin(kMenu20x4), std::end(kMenu20x4)}},
  };
  for (const Menu& menu : kMenus) {
    SCOPED_TRACE(menu.sketch);
    SimulatedBoard board = menu.on_backpack ? SimulatedBoard(Sketch(menu.sketch, "menu_in_place"),
                                                             kBackpack, menu.columns, menu.rows)
                                            : SimulatedBoard(Sketch(menu.sketch, "menu_in_place"),
                                                             kHelloWiring, menu.columns, menu.rows);
    for (std::size_t n = 0; n < menu.screens.size(); ++n) {
      std::vector<std::string> lines(menu.screens[n].rows, menu.screens[n].rows + menu.rows);
      SCOPED_TRACE("screen " + std::to_string(n) + ": " + lines[0]);
      // Just before the next screen begins.
      board.RunUntil((kFirstScreenMs + (n + 1) * kScreenMs) * 1'000'000 - 1'000'000);
      ExpectTheToolsScreen(board.lcd(), lines);
    }
    EXPECT_TRUE(board.lcd().Faults().empty()) << Joined(board.lcd().Faults());
    ExpectNoGlyphChangedOnScreen(board.lcd());
  }
}

// A Ukrainian line and a Kazakh line on A00, and on the Cyrillic generator
// with custom glyphs: the module's DDRAM holds the tool's codes, slot for
// slot, and each slot its custom glyph; on the Cyrillic generator one of
// them is °, which A00 has in its ROM.
TEST(SimulatedBoard, UkrainianAndKazakhLinesAreTheToolsScreen) {
  SkipWithoutSketches();
  struct Case {
    const char* sketch;
    std::vector<std::string> options;
    std::size_t glyphs;
    bool degree_in_cgram;
  };
  const Case kCases[] = {
      {"other_alphabets", {"--display", "a00"}, 8, false},
      {"other_alphabets_cyrillic", {"--display", "cyrillic", "--custom-glyphs"}, 5, true},
  };
  const std::vector<std::string> lines = {kUkrainianLine, kKazakhLine};
  const Glyph& degree = FindCustomGlyph(U'\u00B0')->glyph;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sketch);
    SimulatedBoard board(Sketch(c.sketch, "other_alphabets"), kHelloWiring);
    board.RunUntil(kLinesMs * 1'000'000 + kFirstScreenNs);
    const std::vector<std::vector<std::uint8_t>> rows = ToolRows(c.options, lines);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(rows[0], board.lcd().Row(0));
    EXPECT_EQ(rows[1], board.lcd().Row(1));
    const auto glyphs = ToolGlyphs(lines, c.options);
    EXPECT_EQ(c.glyphs, glyphs.size());
    bool degree_seen = false;
    for (const auto& [slot, glyph_rows] : glyphs) {
      const auto* cgram = board.lcd().cgram().data() + slot * 8;
      const std::vector<std::uint8_t> held(cgram, cgram + 8);
      EXPECT_EQ(glyph_rows, held) << "slot " << slot;
      degree_seen = degree_seen || std::equal(held.begin(), held.end(), degree.begin());
    }
    EXPECT_EQ(c.degree_in_cgram, degree_seen);
    ExpectTheToolsScreen(board.lcd(), lines, c.options);
    EXPECT_TRUE(board.lcd().Faults().empty()) << Joined(board.lcd().Faults());
  }
}

// Every row of tests/alphabet_cases.h printed at run time on a cleared
// module, by a sketch for each generator and set of options: the first cell
// holds the row's code, or a slot's code whose slot holds the custom glyph
// of the row's letter, and nothing else was written.
TEST(SimulatedBoard, LettersOfEveryCyrillicAlphabetAsTheTableGivesThem) {
  SkipWithoutSketches();
  struct Row {
    AlphabetRow row;
    int code;
    const char* glyph;
  };
#define TAVRELCOD_BOARD_CASE(text, display, options, code, glyph, warning) \
  {{alphabet_row::display, alphabet_row::options, text}, code, glyph},
  const Row kRows[] = {TAVRELCOD_ALPHABET_CASES(TAVRELCOD_BOARD_CASE)};
#undef TAVRELCOD_BOARD_CASE
  using namespace alphabet_row;
  struct Group {
    const char* sketch;
    Display display;
    Options options;
  };
  const Group kGroups[] = {
      {"A00_None", A00, None},
      {"A00_StandIns", A00, StandIns},
      {"A00_Capitals", A00, Capitals},
      {"A00_Both", A00, Both},
      {"A02_None", A02, None},
      {"A02_StandIns", A02, StandIns},
      {"A02_Capitals", A02, Capitals},
      {"A02_Both", A02, Both},
      {"Cyrillic_None", Cyrillic, None},
      {"Cyrillic_Custom", Cyrillic, Custom},
      {"Cyrillic_CustomStandIns", Cyrillic, CustomStandIns},
      {"Cyrillic_CustomCapitals", Cyrillic, CustomCapitals},
  };
  std::size_t checked = 0;
  for (const Group& group : kGroups) {
    SCOPED_TRACE(group.sketch);
    SimulatedBoard board(Sketch(std::string("alphabet_cases_") + group.sketch, "alphabet_cases"),
                         kHelloWiring);
    std::size_t k = 0;
    for (const Row& r : kRows) {
      if (r.row.display != group.display || r.row.options != group.options) continue;
      SCOPED_TRACE(r.row.text);
      // Just before the next row's print.
      board.RunUntil((kFirstCaseMs + (k + 1) * kCaseMs - 1) * 1'000'000);
      ++k;
      const std::vector<std::uint8_t> shown = board.lcd().Row(0);
      ASSERT_EQ(16u, shown.size());
      EXPECT_EQ(0x20, shown[1]);
      if (r.code != TAVRELCOD_CUSTOM_GLYPH) {
        EXPECT_EQ(r.code, shown[0]);
        continue;
      }
      ASSERT_LT(shown[0], 0x10);
      char32_t letter = 0;
      ASSERT_NE(0u, DecodeUtf8(r.glyph, letter));
      ASSERT_NE(nullptr, FindCustomGlyph(letter));
      const Glyph& glyph = FindCustomGlyph(letter)->glyph;
      const auto* slot = board.lcd().cgram().data() + (shown[0] & 7) * 8;
      EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), slot)) << "slot " << (shown[0] & 7);
    }
    EXPECT_NE(0u, k);
    checked += k;
    EXPECT_TRUE(board.lcd().Faults().empty()) << Joined(board.lcd().Faults());
  }
  // No row of the table is left out.
  EXPECT_EQ(std::size(kRows), checked);
}

// Russian letters, a battery and a bar printed at run time with the user's
// glyphs, two slots kept by the sketch: the codes and the glyphs of the
// other slots are the tool's with the same glyph file and slots reserved,
// and the sketch's slots hold what it drew there.
TEST(SimulatedBoard, UsersGlyphsBesideTheSketchsOwnSlots) {
  SkipWithoutSketches();
  SimulatedBoard board(Sketch("user_glyphs"), kHelloWiring);
  board.RunUntil(kFirstScreenNs);
  EXPECT_TRUE(board.lcd().Faults().empty()) << Joined(board.lcd().Faults());
  const std::vector<std::string> lines = {"Заряд \uE002 50%", "Ток \uE013"};
  const std::vector<std::string> options = {
      "--display",       "a00",
      "--reserve-slots", "2",
      "--glyph-file",    std::string(TAVRELCOD_SOURCE_DIR) + "/examples/glyphs/icons.txt"};
  const std::vector<std::vector<std::uint8_t>> rows = ToolRows(options, lines);
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(rows[0], board.lcd().Row(0));
  EXPECT_EQ(rows[1], board.lcd().Row(1));
  std::vector<std::string> args = options;
  args.insert(args.end(), {"-q", "-f", "cgram"});
  args.insert(args.end(), lines.begin(), lines.end());
  const RunResult r = RunProgram(TAVRELCOD_CLI_PATH, args, "");
  ASSERT_EQ(0, r.status) << r.err;
  std::set<int> used;
  std::istringstream text(r.out);
  for (std::string line; std::getline(text, line);) {
    const std::size_t slot = line.find("/* slot ");
    if (slot == std::string::npos) continue;
    std::vector<std::uint8_t> glyph;
    for (std::size_t at = 0; (at = line.find("0x", at)) < slot; at += 2) {
      glyph.push_back(static_cast<std::uint8_t>(std::stoul(line.substr(at, 4), nullptr, 16)));
    }
    const int s = std::stoi(line.substr(slot + 8));
    used.insert(s);
    const auto* cgram = board.lcd().cgram().data() + s * 8;
    EXPECT_EQ(glyph, std::vector<std::uint8_t>(cgram, cgram + 8)) << "slot " << s;
  }
  // Four letters and the two icons, after the two slots kept.
  EXPECT_EQ((std::set<int>{2, 3, 4, 5, 6, 7}), used);
  const std::vector<std::uint8_t> own = {0x15, 0x0A, 0x15, 0x0A, 0x15, 0x0A, 0x15, 0x0A,
                                         0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};
  EXPECT_EQ(own, std::vector<std::uint8_t>(board.lcd().cgram().begin(),
                                           board.lcd().cgram().begin() + 16));
  // The sketch's slots were written once, by the sketch, before the text.
  int cgram_writes_to_own = 0;
  bool in_own = false;
  for (const BusEvent& event : board.lcd().log()) {
    if (event.kind == BusEvent::Kind::kInstruction && (event.value & 0xC0) == 0x40) {
      in_own = (event.value & 0x3F) < 16;
    } else if (event.kind == BusEvent::Kind::kInstruction && (event.value & 0x80) != 0) {
      in_own = false;
    } else if (event.kind == BusEvent::Kind::kData && in_own) {
      ++cgram_writes_to_own;
    }
  }
  EXPECT_EQ(16, cgram_writes_to_own);
  ExpectNoGlyphChangedOnScreen(board.lcd());
}

// The examples on the backpack: russian_menu_i2c's first screens (each
// stands two seconds), sensor_line_i2c's line, and the backlight on.
// The Cyrillic generator with custom glyphs, printed at run time: DDRAM
// holds the tool's codes with --custom-glyphs, and each slot that a cell
// shows the tool's glyph for it (° and Ь), none redrawn under a cell.
TEST(SimulatedBoard, CyrillicCustomGlyphsAreTheTools) {
  SkipWithoutSketches();
  SimulatedBoard board(Sketch("cyrillic_custom_glyphs"), kHelloWiring);
  board.RunUntil(kFirstScreenNs);
  const std::vector<std::string> lines(std::begin(kCustomGlyphLines), std::end(kCustomGlyphLines));
  ExpectTheToolsScreen(board.lcd(), lines, {"--custom-glyphs"});
  // The line shows two glyphs of CGRAM, and the tool plans two.
  EXPECT_EQ(2u, ToolGlyphs(lines, {"--custom-glyphs"}).size());
  EXPECT_TRUE(board.lcd().Faults().empty()) << Joined(board.lcd().Faults());
  ExpectNoGlyphChangedOnScreen(board.lcd());
}

TEST(SimulatedBoard, I2cExamplesShowWhatTheToolGives) {
  SkipWithoutSketches();
  {
    SimulatedBoard board(Sketch("russian_menu_i2c"), kBackpack);
    const std::vector<std::vector<std::string>> screens = {
        {"Меню 1/7", "> Яркость"}, {"Меню 2/7", "> Громкость"}, {"Меню 3/7", "> Подсветка"}};
    for (std::size_t n = 0; n < screens.size(); ++n) {
      SCOPED_TRACE(screens[n][1]);
      board.RunUntil(kFirstScreenNs + n * 2'000'000'000);
      ExpectTheToolsScreen(board.lcd(), screens[n]);
    }
    EXPECT_TRUE(board.expander().backlight_on());
    EXPECT_TRUE(board.lcd().Faults().empty()) << Joined(board.lcd().Faults());
    EXPECT_TRUE(board.expander().Faults().empty()) << Joined(board.expander().Faults());
    ExpectNoGlyphChangedOnScreen(board.lcd());
  }
  {
    SimulatedBoard board(Sketch("sensor_line_i2c"), kBackpack);
    board.RunUntil(kFirstScreenNs);
    EXPECT_EQ(ToolRow("Напряжение на A0"), board.lcd().Row(0));
    // A0 reads 0 on the simulated board, and the first second has not passed.
    EXPECT_EQ(ToolRow("0,00 В, 0 с"), board.lcd().Row(1));
    EXPECT_TRUE(board.expander().backlight_on());
    EXPECT_TRUE(board.lcd().Faults().empty()) << Joined(board.lcd().Faults());
    EXPECT_TRUE(board.expander().Faults().empty()) << Joined(board.expander().Faults());
  }
}

// The sketch drives the common backpack; a board whose backpack wires the
// data lines to the low bits sees nibbles where RS, R/W, E and the
// backlight should be: no screen, and the module's faults or an expander
// that reports reads.
TEST(SimulatedBoard, CatchesABackpackWiredOtherwise) {
  SkipWithoutSketches();
  SimulatedBoard board(Sketch("sensor_line_i2c"), Backpack{0x27, kDataLowBackpack});
  board.RunUntil(kFirstScreenNs);
  EXPECT_NE(ToolRow("Напряжение на A0"), board.lcd().Row(0));
  EXPECT_FALSE(board.lcd().Faults().empty() && board.expander().Faults().empty());
  // The same sketch, told of the wiring by the other address, finds no
  // expander: nothing acknowledges, nothing reaches the module.
  SimulatedBoard elsewhere(Sketch("sensor_line_i2c"), Backpack{0x3F, kCommonBackpack});
  elsewhere.RunUntil(kFirstScreenNs);
  EXPECT_TRUE(elsewhere.expander().writes().empty());
  EXPECT_FALSE(elsewhere.lcd().four_bit());
}

// LiquidCrystal's calls through the library's drivers, on the pins and on
// the backpack in both its wirings (the second made with the constructor
// that takes one): after each step of driver_calls.ino, the state that the
// datasheet gives the controller.
TEST(SimulatedBoard, DriversMakeLiquidCrystalsCalls) {
  SkipWithoutSketches();
  struct Build {
    const char* name;
    bool on_backpack;
    Backpack backpack;
  };
  const Build kBuilds[] = {{"driver_calls", false, {}},
                           {"driver_calls_i2c", true, {0x27, kCommonBackpack}},
                           {"driver_calls_data_low", true, {0x3F, kDataLowBackpack}}};
  const std::uint8_t kGlyph[8] = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F, 0x00};
  for (const Build& build : kBuilds) {
    SCOPED_TRACE(build.name);
    SimulatedBoard board = build.on_backpack
                               ? SimulatedBoard(Sketch(build.name, "driver_calls"), build.backpack)
                               : SimulatedBoard(Sketch(build.name, "driver_calls"), kHelloWiring);
    const Hd44780Model& lcd = board.lcd();
    // Just before step `step + 1` begins.
    const auto after = [&](int step) {
      board.RunUntil((200 + static_cast<std::uint64_t>(step + 1) * 20) * 1'000'000 - 1'000'000);
    };
    after(0);
    EXPECT_EQ('a', lcd.Row(0)[0]);
    EXPECT_EQ('b', lcd.Row(0)[1]);
    EXPECT_EQ(2, lcd.address());
    after(1);
    EXPECT_TRUE(lcd.cursor_on());
    EXPECT_FALSE(lcd.blink_on());
    after(2);
    EXPECT_TRUE(lcd.blink_on());
    after(3);
    EXPECT_FALSE(lcd.cursor_on());
    EXPECT_FALSE(lcd.blink_on());
    after(4);
    EXPECT_FALSE(lcd.display_on());
    after(5);
    EXPECT_TRUE(lcd.display_on());
    after(6);
    EXPECT_EQ(2, lcd.shift());
    EXPECT_EQ(' ', lcd.Row(0)[0]);  // "ab" moved out to the left
    after(7);
    EXPECT_EQ(1, lcd.shift());
    EXPECT_EQ('b', lcd.Row(0)[0]);
    after(8);
    EXPECT_EQ(0, lcd.shift());
    EXPECT_EQ(0, lcd.address());
    after(9);
    EXPECT_FALSE(lcd.increments());
    EXPECT_EQ('x', lcd.Row(1)[5]);
    EXPECT_EQ('y', lcd.Row(1)[4]);
    after(10);
    // createChar came back to the cursor, which moves right to left.
    EXPECT_EQ('z', lcd.Row(1)[3]);
    EXPECT_EQ(std::vector<std::uint8_t>(kGlyph, kGlyph + 8),
              std::vector<std::uint8_t>(lcd.cgram().begin(), lcd.cgram().begin() + 8));
    after(11);
    EXPECT_TRUE(lcd.increments());
    EXPECT_TRUE(lcd.shifts_on_write());
    after(12);
    EXPECT_FALSE(lcd.shifts_on_write());
    EXPECT_EQ(std::vector<std::uint8_t>(16, 0x20), lcd.Row(1));
    EXPECT_TRUE(lcd.Faults().empty()) << Joined(lcd.Faults());
    if (build.on_backpack) {
      EXPECT_TRUE(board.expander().backlight_on());
      EXPECT_TRUE(board.expander().Faults().empty()) << Joined(board.expander().Faults());
    }
  }
}

TEST(SimulatedBoard, IdentifyModuleShowsTheTellTaleCodes) {
  SkipWithoutSketches();
  SimulatedBoard board(Sketch("identify_module"), kHelloWiring);
  board.RunUntil(kFirstScreenNs);
  // A0, B1 and E0, each with its glyph, as the Cyrillic generator shows them.
  const std::string shown = ToolDecode(board.lcd().Row(0));
  EXPECT_EQ(0u, shown.rfind("A0:Б B1:Я E0:Д", 0)) << shown;
  EXPECT_TRUE(board.lcd().Faults().empty()) << Joined(board.lcd().Faults());
}

TEST(SimulatedBoard, CatchesTwoSwappedDataLines) {
  SkipWithoutSketches();
  // D4 and D5 on each other's pins: the sketch is right, the board is not.
  SimulatedBoard board(Sketch("hello_lcd"), UnoWiring(12, 11, 4, 5, 3, 2));
  board.RunUntil(kFirstScreenNs);
  // The switch to 4 bits (0x2) reaches the module as 0x1, a cursor shift
  // in 8-bit mode; every byte after it has two bits crossed.
  EXPECT_NE(ToolRow("Привет, мир!"), board.lcd().Row(0));
  EXPECT_NE(ToolRow("Съешь ещё булок"), board.lcd().Row(1));
}

TEST(SimulatedBoard, CatchesAMissingWaitAfterClear) {
  SkipWithoutSketches();
  SimulatedBoard board(Sketch("clear_without_wait"), kHelloWiring);
  board.RunUntil(kFirstScreenNs);
  const std::vector<std::string> faults = board.lcd().Faults();
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(std::string::npos, faults[0].find("busy")) << Joined(faults);
  EXPECT_NE(std::string::npos, faults[0].find("instruction 01")) << Joined(faults);
  // Up to the clear that begin() sends and waits for, and the one after it
  // that the sketch does not wait for, the bus is faultless.
  int clears = 0;
  for (const BusEvent& event : board.lcd().log()) {
    if (event.kind == BusEvent::Kind::kInstruction && event.value == 0x01 && ++clears == 2) break;
    EXPECT_NE(BusEvent::Kind::kFault, event.kind) << event.text;
  }
  EXPECT_EQ(2, clears);
}

TEST(SimulatedBoard, RefusesAFileThatIsNoElf) {
  EXPECT_THROW(SimulatedBoard(TAVRELCOD_TESTS_DIR "/board/hd44780_model.h", kHelloWiring),
               std::runtime_error);
}

}  // namespace
}  // namespace tavrelcod::testing
