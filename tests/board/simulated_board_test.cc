// Sketches built for an ATmega328P, run on simavr's core with our HD44780
// model on the pins they drive: what the module holds afterwards against
// the tool's codes for the same lines, and the faults the model must see
// when the board is wired wrong or the sketch does not wait.

#include "board/simulated_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_test_support.h"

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

std::string Sketch(const std::string& name) {
  return std::string(TAVRELCOD_BOARD_SKETCHES) + "/" + name + "/" + name + ".elf";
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
