// tavrelcod/lcd_printer.h on the simulated board: changing_screens.ino
// prints the screens of screens.h on an A00 module, and the bus log of our
// HD44780 model is replayed instruction by instruction. After every data
// write, to DDRAM or to a row of CGRAM, each visible cell must show the
// glyph of the character typed there or its fallback, a fallback only where
// all eight slots are shown, and the count of fallbacks that the sketch
// prints at the end must be the one seen.

#include <gtest/gtest.h>
#include <tavrelcod/lcd_printer.h>

#include <array>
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

constexpr std::uint64_t kRunNs = 600'000'000;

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
  board.RunUntil(kRunNs);
  const Hd44780Model& lcd = board.lcd();
  ASSERT_TRUE(lcd.Faults().empty()) << lcd.Faults().front();

  // The characters that the data writes stand for, in order; the clears.
  std::u32string typed_text;
  for (const ScreenStep& step : kScreenSteps) {
    if (step.row == kClear) continue;
    for (std::string_view text = step.text; !text.empty();) {
      char32_t c = 0;
      const std::size_t n = DecodeUtf8(text, c);
      ASSERT_GT(n, 0u) << step.text;
      typed_text += c;
      text.remove_prefix(n);
    }
  }
  const CharacterGenerator& a00 = A00Generator();
  const DisplayOptions fallback{.stand_ins = true, .capitals = true};

  Replay replay;
  std::map<int, char32_t> typed;  // by DDRAM address
  std::size_t next = 0;
  int fallbacks = 0;
  std::string count;  // the digits written after the screens
  int faults = 0;
  std::set<int> letters;  // distinct custom letters shown
  for (const BusEvent& event : lcd.log()) {
    ASSERT_NE(BusEvent::Kind::kVisibleGlyphChanged, event.kind) << "slot " << int{event.value};
    if (event.kind == BusEvent::Kind::kInstruction && event.value == 0x01) typed.clear();
    const std::array<std::uint8_t, 128> before = replay.ddram();
    int address = 0;
    const bool wrote = replay.Apply(event, address);
    if (event.kind != BusEvent::Kind::kData) continue;
    if (wrote) {
      if (next == typed_text.size()) {
        count += static_cast<char>(event.value);
        continue;
      }
      const char32_t c = typed_text[next++];
      typed[address] = c;
      const Rendition r = RenderCharacter(a00, c);
      if (r.custom()) letters.insert(static_cast<int>(r.custom_letter));
      const Glyph shown =
          event.value < 0x10 ? replay.Slot(event.value & 7) : RomGlyph(a00, event.value);
      if (shown != ExpectedFor(a00, {}, fallback, c).glyph) {
        ++fallbacks;
        std::set<int> slots;  // shown before this write, on the 16x2 cells
        for (const int line : {0x00, 0x40}) {
          for (int column = 0; column < 16; ++column) {
            const std::uint8_t code = before[static_cast<std::size_t>(line + column)];
            if (code >= 0x08 && code < 0x10) slots.insert(code & 7);
          }
        }
        if (slots.size() < 8 && ++faults <= 5) {
          ADD_FAILURE() << "at " << event.time_ns << " ns, U+" << std::hex << unsigned{c}
                        << " shows its fallback with " << std::dec << slots.size()
                        << " slots shown";
        }
      }
    }
    for (const auto& [cell, c] : typed) {
      const bool visible = (cell & 0x3F) < 16;
      if (!visible) continue;
      const std::uint8_t code = replay.At(cell);
      const Glyph shown = code < 0x10 ? replay.Slot(code & 7) : RomGlyph(a00, code);
      const Expected e = ExpectedFor(a00, {}, fallback, c);
      bool right = shown == e.glyph;
      for (const Glyph& f : e.fallbacks) right = right || shown == f;
      if (!right && ++faults <= 5) {
        ADD_FAILURE() << "at " << event.time_ns << " ns, address " << std::hex << cell
                      << " typed U+" << unsigned{c} << " shows\n"
                      << GlyphPicture(shown);
      }
    }
  }
  EXPECT_EQ(0, faults);
  EXPECT_EQ(typed_text.size(), next) << "the sketch did not print every screen";
  EXPECT_GT(letters.size(), 8u) << "the screens must bring more than eight custom letters";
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
