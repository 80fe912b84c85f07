// The C entry of the Cyrillic printer with custom glyphs, in a program of
// its own, as a firmware has one entry: what its callbacks are given,
// against the library's plan of the same screen.

#include <gtest/gtest.h>
#include <tavrelcod/lcd_printer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/basics/utf8.h"
#include "conversion/displays/displays.h"
#include "tests/fake_lcd.h"

// Prints two rows through the C entry into a fake 16x2 module, then compares its cells and CGRAM
// slots with the library's plan of the same text. The macro fixes the generator, size and options,
// so the planner call must name the same generator and custom_glyphs.
TAVRELCOD_LCD_C_PRINTER(tavrelcod::LcdDisplay::kCyrillic, 16, 2,
                        tavrelcod::LcdOptions::kCustomGlyphs)

namespace tavrelcod {
namespace {

TEST(CyrillicCPrinterWithCustomGlyphs, CallbacksWriteTheLibrarysPlan) {
  testing::FakeLcd lcd;
  // Lambdas without captures convert to C function pointers, so the module reaches them only as
  // context.
  const tavrelcod_lcd_callbacks callbacks = {
      [](void* context, unsigned char code) {
        static_cast<testing::FakeLcd*>(context)->write(code);
      },
      [](void* context, unsigned char address) {
        // Bit 7 makes the address a set-DDRAM-address command: 40h, where row 1 starts, becomes
        // C0h.
        static_cast<testing::FakeLcd*>(context)->command(static_cast<std::uint8_t>(0x80 | address));
      },
      [](void* context, unsigned char slot, const unsigned char* rows) {
        unsigned char copy[8];
        for (int i = 0; i < 8; ++i) copy[i] = rows[i];
        static_cast<testing::FakeLcd*>(context)->createChar(slot, copy);
      }};
  const std::u32string lines[] = {U"Темп. 25°C", U"ПЬЕСА Ірина 5°"};
  tavrelcod_lcd_begin(&callbacks, &lcd);
  for (unsigned char row = 0; row < 2; ++row) {
    tavrelcod_lcd_set_cursor(0, row);
    tavrelcod_lcd_print(ToUtf8(lines[row]).c_str());
  }
  const std::u32string_view views[] = {lines[0], lines[1]};
  // Both rows are planned together because they share the eight slots.
  const PlannedScreen plan = PlanScreen(CyrillicGenerator(), {.custom_glyphs = true}, views);
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    std::vector<std::uint8_t> planned;
    for (const DisplayCode code : plan.lines[static_cast<std::size_t>(row)]) {
      planned.push_back(code.value());
    }
    // Cells past the text stay blank: row 0 has 10 codes and gains 6 spaces.
    planned.resize(16, ' ');
    EXPECT_EQ(planned, lcd.Row(row));
    for (const std::uint8_t code : planned) {
      // Codes 08h to 0Fh show CGRAM, the low three bits naming the slot: 0Ah is slot 2.
      if (code >= 0x08 && code < 0x10) {
        EXPECT_EQ(plan.cgram[code & 7u], lcd.Slot(code));
      }
    }
  }
  // Zero means no cell is left waiting for a slot.
  EXPECT_EQ(0u, tavrelcod_lcd_fallbacks());
}

}  // namespace
}  // namespace tavrelcod
