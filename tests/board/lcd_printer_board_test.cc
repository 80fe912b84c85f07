// tavrelcod/lcd_printer.h on the simulated board: changing_screens.ino
// prints the screens of screens.h on an A00 module, a step at a known time,
// and the bus log of our HD44780 model is replayed instruction by
// instruction. After every data write, to DDRAM or to a row of CGRAM, each
// visible cell must show the glyph of the character typed there or its
// fallback (or those of the character before, while the step that types it
// is under way), and no glyph may change under a cell that shows it; after
// each step, a fallback only while all eight slots show cells' own glyphs,
// and the count of such cells that the sketch prints at the end must be
// the one seen.

#include <gtest/gtest.h>
#include <tavrelcod/lcd_printer.h>

#include <array>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/simulated_board.h"
#include "board/sketches/changing_screens/screens.h"
#include "board/sketches/cyrillic_screens/screens.h"
#include "conversion/basics/utf8.h"
#include "fake_lcd.h"
#include "lcd_printer_expectation.h"

namespace tavrelcod::testing {
namespace {

// The module as the instructions of the log leave it, event by event.
class Replay {
 public:
  Replay() { ddram_.fill(0x20); }

  /// Applies one event; true if it wrote DDRAM, with the address.
  bool Apply(const BusEvent& event, int& address) {
    if (event.kind == BusEvent::Kind::kInstruction) {
      const std::uint8_t v = event.value;
      if (v == 0x01) {
        ddram_.fill(0x20);
        counter_ = 0;
        in_cgram_ = false;
      } else if ((v & 0xFE) == 0x02) {
        counter_ = 0;
        in_cgram_ = false;
      } else if ((v & 0x80) != 0) {
        counter_ = v & 0x7F;
        in_cgram_ = false;
      } else if ((v & 0xC0) == 0x40) {
        counter_ = v & 0x3F;
        in_cgram_ = true;
      }
      return false;
    }
    if (event.kind != BusEvent::Kind::kData) return false;
    if (in_cgram_) {
      cgram_[static_cast<std::size_t>(counter_)] = event.value;
      counter_ = (counter_ + 1) & 0x3F;
      return false;
    }
    address = counter_;
    ddram_[static_cast<std::size_t>(counter_)] = event.value;
    counter_ = counter_ == 0x27 ? 0x40 : counter_ == 0x67 ? 0 : counter_ + 1;
    return true;
  }

  std::uint8_t At(int address) const { return ddram_[static_cast<std::size_t>(address)]; }
  Glyph Slot(int slot) const {
    Glyph g;
    for (int r = 0; r < 8; ++r)
      g[static_cast<std::size_t>(r)] = cgram_[static_cast<std::size_t>(slot * 8 + r)];
    return g;
  }
  const std::array<std::uint8_t, 128>& ddram() const { return ddram_; }
  const std::array<std::uint8_t, 64>& cgram() const { return cgram_; }

 private:
  std::array<std::uint8_t, 128> ddram_{};
  std::array<std::uint8_t, 64> cgram_{};
  int counter_ = 0;
  bool in_cgram_ = false;
};

class LcdPrinterOnTheBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(TAVRELCOD_BOARD_SKETCHES).empty()) {
      GTEST_SKIP() << "no sketches built: install gcc-avr, avr-libc and arduino-core-avr";
    }
  }
  // The ELF of a sketch of tests/board/sketches, wired as the examples are.
  static SimulatedBoard Board(const std::string& sketch) {
    return SimulatedBoard(
        std::string(TAVRELCOD_BOARD_SKETCHES) + "/" + sketch + "/" + sketch + ".elf",
        UnoWiring(12, 11, 5, 4, 3, 2));
  }
};

TEST_F(LcdPrinterOnTheBoard, EveryCellShowsItsLetterAtEveryWrite) {
  SimulatedBoard board = Board("changing_screens");
  constexpr std::size_t kSteps = std::size(kScreenSteps);
  board.RunUntil((kFirstStepMs + (kSteps + 1) * kStepMs) * 1'000'000);
  const Hd44780Model& lcd = board.lcd();
  ASSERT_TRUE(lcd.Faults().empty()) << lcd.Faults().front();
  const CharacterGenerator& a00 = A00Generator();
  const DisplayOptions fallback{.stand_ins = true, .capitals = true};

  Replay replay;
  std::map<int, char32_t> typed;                   // by DDRAM address
  std::map<int, std::vector<char32_t>> in_flight;  // typed by the step under way
  std::set<int> letters;                           // distinct custom letters typed
  int faults = 0;
  const auto fault = [&](const std::string& text) {
    if (++faults <= 5) ADD_FAILURE() << text;
  };
  const auto glyph_at = [&](int address) {
    const std::uint8_t code = replay.At(address);
    return code < 0x10 ? replay.Slot(code & 7) : RomGlyph(a00, code);
  };
  const auto shows = [&](const Glyph& shown, char32_t c) {
    const Expected e = ExpectedFor(a00, {}, fallback, c);
    return shown == e.glyph || (!e.fallbacks.empty() && shown == e.fallbacks[0]);
  };
  int fallbacks = 0;  // after the last step
  // The step under way: its characters go in flight at their addresses.
  const auto start = [&](std::size_t k) {
    const ScreenStep& step = kScreenSteps[k];
    if (step.row == kClear) {
      typed.clear();
      return;
    }
    int address = step.row * 0x40 + step.column;
    for (std::string_view text = step.text; !text.empty();) {
      char32_t c = 0;
      const std::size_t n = DecodeUtf8(text, c);
      ASSERT_GT(n, 0u) << step.text;
      text.remove_prefix(n);
      in_flight[address].push_back(c);
      const Rendition r = RenderCharacter(a00, c);
      if (r.custom()) letters.insert(static_cast<int>(r.custom_letter));
      address = address == 0x27 ? 0x40 : address == 0x67 ? 0 : address + 1;
    }
  };
  // The step done: what it typed stands, and the screen is as it should be.
  const auto finish = [&](std::size_t k) {
    for (const auto& [address, characters] : in_flight) typed[address] = characters.back();
    in_flight.clear();
    fallbacks = 0;
    std::set<int> own_slots;
    for (const auto& [address, c] : typed) {
      if ((address & 0x3F) >= 16) continue;
      const Glyph shown = glyph_at(address);
      if (shown == ExpectedFor(a00, {}, fallback, c).glyph) {
        if (replay.At(address) < 0x10) own_slots.insert(replay.At(address) & 7);
      } else if (shows(shown, c)) {
        ++fallbacks;
      } else {
        fault("after step " + std::to_string(k) + ", address " + std::to_string(address) +
              " shows a wrong glyph");
      }
    }
    if (fallbacks > 0 && own_slots.size() < 8) {
      fault("after step " + std::to_string(k) + ", " + std::to_string(fallbacks) +
            " cells show a fallback while a slot is free");
    }
  };

  std::size_t step = 0;  // the next step to start
  std::string count;     // the digits written after the last step
  for (const BusEvent& event : lcd.log()) {
    ASSERT_NE(BusEvent::Kind::kVisibleGlyphChanged, event.kind) << "slot " << int{event.value};
    while (step <= kSteps && event.time_ns >= (kFirstStepMs + step * kStepMs) * 1'000'000) {
      if (step > 0) finish(step - 1);
      if (step < kSteps) start(step);
      ++step;
    }
    int address = 0;
    const bool wrote = replay.Apply(event, address);
    if (event.kind != BusEvent::Kind::kData) continue;
    if (step > kSteps) {
      if (wrote) count += static_cast<char>(event.value);
      continue;
    }
    for (int line : {0x00, 0x40}) {
      for (int cell = line; cell < line + 16; ++cell) {
        std::vector<char32_t> allowed;
        if (const auto it = typed.find(cell); it != typed.end()) allowed.push_back(it->second);
        if (const auto it = in_flight.find(cell); it != in_flight.end()) {
          if (allowed.empty()) allowed.push_back(U' ');
          allowed.insert(allowed.end(), it->second.begin(), it->second.end());
        }
        const Glyph shown = glyph_at(cell);
        bool right = allowed.empty();
        for (const char32_t c : allowed) right = right || shows(shown, c);
        if (!right) {
          fault("at " + std::to_string(event.time_ns) + " ns, address " + std::to_string(cell) +
                " shows\n" + GlyphPicture(shown));
        }
      }
    }
  }
  EXPECT_EQ(0, faults);
  EXPECT_EQ(kSteps + 1, step) << "the sketch did not print every step";
  EXPECT_GT(letters.size(), 8u) << "the screens must bring more than eight custom letters";
  EXPECT_GT(fallbacks, 0) << "the last screen must need more than eight";
  EXPECT_EQ(std::to_string(fallbacks), count);
  EXPECT_EQ(lcd.ddram(), replay.ddram());
  EXPECT_EQ(lcd.cgram(), replay.cgram());
}

// The AVR build of the Cyrillic printer, run by the simulated ATmega328P,
// against the same printer built for this machine, which lcd_printer_test
// checks against the library on every code point.
TEST_F(LcdPrinterOnTheBoard, CyrillicScreensAreThoseOfTheHostBuild) {
  SimulatedBoard board = Board("cyrillic_screens");
  CyrillicLcd<FakeLcd> host;
  host.begin(16, 2);
  int screen = -1;
  const auto compare = [&] {
    SCOPED_TRACE("screen " + std::to_string(screen));
    board.RunUntil(
        (kFirstScreenMs + static_cast<unsigned long>(screen) * kScreenMs + kScreenMs / 2) *
        1'000'000);
    EXPECT_EQ(host.Row(0), board.lcd().Row(0));
    EXPECT_EQ(host.Row(1), board.lcd().Row(1));
  };
  for (const CyrillicStep& step : kCyrillicSteps) {
    if (step.row == kNextScreen) {
      if (screen >= 0) compare();
      ++screen;
      host.clear();
      continue;
    }
    host.setCursor(step.column, step.row);
    host.print(step.text);
  }
  compare();
  EXPECT_TRUE(board.lcd().Faults().empty()) << board.lcd().Faults().front();
}

}  // namespace
}  // namespace tavrelcod::testing
