// The C entry of the Cyrillic printer, in a program of its own, as a
// firmware has one entry: what its callbacks are given, against the
// library's codes for the same text.

#include <gtest/gtest.h>
#include <tavrelcod/lcd_printer.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "conversion/line_conversion.h"

TAVRELCOD_LCD_C_PRINTER(tavrelcod::LcdDisplay::kCyrillic, 16, 2, tavrelcod::LcdOptions::kNone)

namespace tavrelcod {
namespace {

// DDRAM of a 16x2 module and its address counter, as the callbacks move it.
struct Module {
  Module() { ddram.fill(' '); }
  std::vector<std::uint8_t> Row(int row) const {
    const auto* start = ddram.data() + row * 0x40;
    return {start, start + 16};
  }
  std::array<std::uint8_t, 128> ddram{};
  std::uint8_t address = 0;
};

std::vector<std::uint8_t> Codes(const std::string& utf8) {
  std::vector<std::uint8_t> codes;
  for (const DisplayCode code : ConvertLine(utf8).codes) codes.push_back(code.value());
  return codes;
}

TEST(CyrillicCPrinter, CallbacksWriteAndMoveTheCursor) {
  Module module;
  const tavrelcod_lcd_callbacks callbacks = {
      [](void* context, unsigned char code) {
        Module& m = *static_cast<Module*>(context);
        m.ddram[m.address] = code;
        m.address = static_cast<std::uint8_t>(m.address == 0x27 ? 0x40 : m.address + 1);
      },
      [](void* context, unsigned char address) {
        static_cast<Module*>(context)->address = address;
      },
      [](void*, unsigned char, const unsigned char*) {
        ADD_FAILURE() << "the Cyrillic generator needs no custom glyph";
      }};
  tavrelcod_lcd_begin(&callbacks, &module);
  tavrelcod_lcd_print("Привет, мир!");
  tavrelcod_lcd_set_cursor(0, 1);
  // A mark that joins the letter before it, in the second of two writes,
  // and a lead byte that the next move cuts short.
  const std::string second = "Съешь е\xCC\x88щё \xD0";
  tavrelcod_lcd_write(second.data(), 12);
  tavrelcod_lcd_write(second.data() + 12, second.size() - 12);
  tavrelcod_lcd_set_cursor(15, 1);
  tavrelcod_lcd_print("Ж");

  std::vector<std::uint8_t> first_row = Codes("Привет, мир!");
  first_row.resize(16, ' ');
  std::vector<std::uint8_t> second_row = Codes("Съешь ёщё ");
  second_row.push_back(0x3F);
  second_row.resize(15, ' ');
  second_row.push_back(Codes("Ж")[0]);
  EXPECT_EQ(first_row, module.Row(0));
  EXPECT_EQ(second_row, module.Row(1));
  EXPECT_EQ(0u, tavrelcod_lcd_fallbacks());
}

}  // namespace
}  // namespace tavrelcod
