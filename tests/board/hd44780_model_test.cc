// The HD44780 model against the datasheet's sequences, driven pin by pin
// with the bus timing a sketch would have, and against the faults a sketch
// can make on the bus.

#include "board/hd44780_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavrelcod::testing {
namespace {

// Drives the model's pins as a driver in 4-bit mode does, keeping the time.
class Bus {
 public:
  explicit Bus(Hd44780Model& lcd) : lcd_(lcd) {}

  void Wait(std::uint64_t us) { now_ += us * 1000; }

  // One transfer: RS and D4..D7 set, then E high for `high_ns` and low again.
  void Nibble(bool rs, std::uint8_t nibble, std::uint64_t high_ns = 500) {
    lcd_.SetPin(LcdPin::kRs, rs, now_);
    lcd_.SetPin(LcdPin::kD4, nibble & 1, now_);
    lcd_.SetPin(LcdPin::kD5, nibble & 2, now_);
    lcd_.SetPin(LcdPin::kD6, nibble & 4, now_);
    lcd_.SetPin(LcdPin::kD7, nibble & 8, now_);
    // These steps satisfy the model's limits: RS is stable for 100 ns before E rises, the data for
    // 600 ns before it falls, and a full cycle takes 100 + 500 + 600 = 1200 ns.
    now_ += 100;
    lcd_.SetPin(LcdPin::kE, true, now_);
    now_ += high_ns;
    lcd_.SetPin(LcdPin::kE, false, now_);
    now_ += 600;
  }

  // Only for 4-bit mode. No wait is needed between the halves, since the controller becomes busy
  // only once it has the whole byte.
  void Byte(bool rs, std::uint8_t value) {
    Nibble(rs, value >> 4);
    Nibble(rs, value & 15);
  }
  // The default 40 us covers the 37 us of ordinary instructions; clear and home take 1520 us, so
  // callers pass 2000 for them.
  void Command(std::uint8_t value, std::uint64_t wait_us = 40) {
    Byte(false, value);
    Wait(wait_us);
  }
  void Write(const std::string& text) {
    for (char c : text) {
      Byte(true, static_cast<std::uint8_t>(c));
      // A data write keeps the controller busy for 41 us.
      Wait(45);
    }
  }

  // The datasheet's initialisation by instruction for 4 bits and two lines,
  // then display on, clear and entry mode "increment".
  void Begin() {
    // Well past the 15 ms of the power-up reset, during which transfers are lost.
    Wait(50'000);
    // Still 8 bits wide, so each single nibble is a whole instruction, here 0x30. The waits exceed
    // the 4.1 ms and 100 us that the first two take.
    Nibble(false, 3);
    Wait(4500);
    Nibble(false, 3);
    Wait(150);
    Nibble(false, 3);
    Wait(150);
    // 0x20 in one transfer switches to 4 bits; from here on Command can send bytes as pairs.
    Nibble(false, 2);
    Wait(150);
    Command(0x28);
    Command(0x0C);
    Command(0x01, 2000);
    Command(0x06);
  }

 private:
  // Not owned: the model must outlive the bus.
  Hd44780Model& lcd_;
  // Nanoseconds since power-up, as SetPin expects; it only grows.
  std::uint64_t now_ = 0;
};

std::string Text(const std::vector<std::uint8_t>& codes) {
  return std::string(codes.begin(), codes.end());
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// One scenario on a fresh module. Rows are given at full width, trailing spaces included; a first
// row of a single character marks the case that stays in 8-bit mode, which is checked by its first
// cell alone.
struct Case {
  const char* name;
  int columns;
  int rows;
  std::function<void(Bus&)> run;
  std::vector<std::string> shown;  // each visible row
  const char* fault;               // a part of the first fault expected, or nullptr
};

TEST(Hd44780Model, FollowsTheDatasheetAndReportsBusFaults) {
  const Case kCases[] = {
      {"two lines",
       16,
       2,
       [](Bus& bus) {
         bus.Begin();
         bus.Write("Hello");
         // 0x80 | 0x40, the start of the second line.
         bus.Command(0xC0);  // row 2
         bus.Write("world");
       },
       {"Hello           ", "world           "},
       nullptr},
      {"a 20x4 module: rows 3 and 4 continue rows 1 and 2",
       20,
       4,
       [](Bus& bus) {
         bus.Begin();
         bus.Command(0x80 | 0x14);
         bus.Write("three");
         bus.Command(0x80 | 0x54);
         bus.Write("four");
         bus.Command(0x80 | 0x13);
         // The b therefore replaces the t of "three".
         bus.Write("ab");  // 0x13, then 0x14: the start of row 3
       },
       {"                   a", "                    ", "bhree               ",
        "four                "},
       nullptr},
      {"row 1 ends at 27 and goes on at 40",
       16,
       2,
       [](Bus& bus) {
         bus.Begin();
         bus.Command(0x80 | 0x27);
         // The x lands in cell 0x27, beyond the 16 visible columns, and only the y shows.
         bus.Write("xy");
       },
       {"                ", "y               "},
       nullptr},
      {"entry mode: decrement",
       16,
       2,
       [](Bus& bus) {
         bus.Begin();
         bus.Command(0x04);
         bus.Command(0x80 | 0x02);
         // Written at cells 2, 1 and 0, so the text reads backwards.
         bus.Write("abc");
       },
       {"cba             ", "                "},
       nullptr},
      {"display shift left, then home",
       16,
       2,
       [](Bus& bus) {
         bus.Begin();
         bus.Write("0123");
         bus.Command(0x18);  // display shift left
         // The shift is now 2, so the first column shows cell 2 and the text in DDRAM is
         // untouched.
         bus.Command(0x18);
       },
       {"23              ", "                "},
       nullptr},
      {"home undoes the shift",
       16,
       2,
       [](Bus& bus) {
         bus.Begin();
         bus.Write("0123");
         bus.Command(0x18);
         bus.Command(0x02, 2000);
         // Home puts both the shift and the address back to 0 but keeps the text, so only the 0 is
         // overwritten.
         bus.Write("x");
       },
       {"x123            ", "                "},
       nullptr},
      {"cursor shift right",
       16,
       2,
       [](Bus& bus) {
         bus.Begin();
         bus.Command(0x14);
         // The cursor shift moved the address to 1 without writing, so cell 0 keeps its space.
         bus.Write("a");
       },
       {" a              ", "                "},
       nullptr},
      {"clear",
       16,
       2,
       [](Bus& bus) {
         bus.Begin();
         bus.Write("old");
         bus.Command(0x01, 2000);
         bus.Write("n");
       },
       {"n               ", "                "},
       nullptr},
      {"a write right after clear is lost",
       16,
       2,
       [](Bus& bus) {
         bus.Begin();
         bus.Command(0x01, 40);
         // Both nibbles fall into the 1520 us of the clear and are dropped; the clear itself has
         // already taken effect.
         bus.Write("n");
       },
       {"                ", "                "},
       "busy"},
      {"a transfer during the power-up reset",
       16,
       2,
       [](Bus& bus) { bus.Nibble(false, 3); },
       {"                ", "                "},
       "busy"},
      {"the second 8-bit function set too soon",
       16,
       2,
       [](Bus& bus) {
         bus.Wait(50'000);
         bus.Nibble(false, 3);
         // 1000 us is less than the 4100 us that the first function set takes.
         bus.Wait(1000);
         bus.Nibble(false, 3);
       },
       {"                ", "                "},
       "busy"},
      {"an E pulse of 200 ns",
       16,
       2,
       [](Bus& bus) {
         bus.Wait(50'000);
         // The data still stands for 100 + 200 = 300 ns before E falls, above the 195 needed, so
         // the short pulse is the only fault.
         bus.Nibble(false, 3, 200);
       },
       {"                ", "                "},
       "E was high"},
      {"8-bit mode: one transfer is one instruction",
       16,
       2,
       [](Bus& bus) {
         bus.Wait(50'000);
         bus.Nibble(false, 3);
         bus.Wait(4500);
         bus.Nibble(false, 3);
         bus.Wait(150);
         bus.Nibble(false, 3);
         bus.Wait(150);
         // It still occupies the controller for 37 us, hence the wait after it.
         bus.Nibble(false, 0);  // 0x00: no instruction
         bus.Wait(50);
         bus.Nibble(false, 8);  // 0x80: DDRAM address 0
         bus.Wait(50);
         bus.Nibble(true, 4);  // data 0x40, '@'
       },
       {"@", ""},
       nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Hd44780Model lcd(c.columns, c.rows);
    Bus bus(lcd);
    c.run(bus);
    const std::vector<std::string> faults = lcd.Faults();
    if (c.fault == nullptr) {
      EXPECT_TRUE(faults.empty()) << Joined(faults);
    } else {
      ASSERT_FALSE(faults.empty());
      // Only the first fault is matched, since one mistake can bring more: a byte sent while busy
      // gives a fault for each nibble.
      EXPECT_NE(std::string::npos, faults[0].find(c.fault)) << faults[0];
    }
    if (c.shown[0].size() > 1) {
      for (int row = 0; row < c.rows; ++row) {
        EXPECT_EQ(c.shown[static_cast<std::size_t>(row)], Text(lcd.Row(row))) << "row " << row;
      }
    } else {
      // One line in 8-bit mode: the first cell only.
      EXPECT_EQ(c.shown[0][0], static_cast<char>(lcd.Row(0)[0]));
      EXPECT_FALSE(lcd.four_bit());
    }
  }
}

TEST(Hd44780Model, WritesGlyphRowsToCgramAndSaysWhenAShownGlyphChanges) {
  Hd44780Model lcd;
  Bus bus(lcd);
  bus.Begin();
  // 0x48 sets CGRAM address 8, as each slot has 8 rows.
  bus.Command(0x40 | 8);  // slot 1, row 0
  // The address moves on by itself, so these fill rows 0 to 2. 0xFF has bits above the five of a
  // row, to show that they are dropped.
  for (int row : {0xFF, 0x11, 0x0E}) {
    bus.Byte(true, static_cast<std::uint8_t>(row));
    bus.Wait(45);
  }
  // Without this the next write would go into row 3 of the glyph instead of onto the screen.
  bus.Command(0x80);
  bus.Write("\x09");  // slot 1, by its alias
  EXPECT_EQ(0x1F, lcd.cgram()[8]) << "five low bits";
  EXPECT_EQ(0x11, lcd.cgram()[9]);
  EXPECT_EQ(0x0E, lcd.cgram()[10]);
  EXPECT_EQ(0x09, lcd.Row(0)[0]);
  EXPECT_EQ(0x09, lcd.ddram()[0]) << "data after the DDRAM address goes to DDRAM";
  std::size_t changed = 0;
  for (const BusEvent& event : lcd.log()) {
    changed += event.kind == BusEvent::Kind::kVisibleGlyphChanged;
  }
  EXPECT_EQ(0u, changed) << "no cell showed slot 1 while it was written";

  // Slot 1 is on the screen now: redrawing it shows on the module at once.
  bus.Command(0x40 | 8);
  // It must differ from the 0x1F stored in that row, as an unchanged row is not reported.
  bus.Byte(true, 0x04);
  bus.Wait(45);
  // Stops here if the log is empty, because back() needs an element.
  ASSERT_FALSE(lcd.log().empty());
  // The glyph event comes after the data event of the same write, so it is the last one.
  EXPECT_EQ(BusEvent::Kind::kVisibleGlyphChanged, lcd.log().back().kind);
  EXPECT_EQ(1, lcd.log().back().value);
  EXPECT_TRUE(lcd.Faults().empty()) << Joined(lcd.Faults());
}

}  // namespace
}  // namespace tavrelcod::testing
