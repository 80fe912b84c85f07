// The C entry of the Cyrillic printer, in a program of its own, as a
// firmware has one entry: what its callbacks are given, against the
// library's codes for the same text.

#include <gtest/gtest.h>
#include <tavrelcod/lcd_printer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/line_conversion.h"
#include "tests/fake_lcd.h"

TAVRELCOD_LCD_C_PRINTER(tavrelcod::LcdDisplay::kCyrillic, 16, 2, tavrelcod::LcdOptions::kNone)

namespace tavrelcod {
namespace {

std::vector<std::uint8_t> Codes(const std::string& utf8) {
  std::vector<std::uint8_t> codes;
  for (const DisplayCode code : ConvertLine(utf8).codes) codes.push_back(code.value());
  return codes;
}

TEST(CyrillicCPrinter, CallbacksWriteAndMoveTheCursor) {
  testing::FakeLcd lcd;
  const tavrelcod_lcd_callbacks callbacks = {
      [](void* context, unsigned char code) {
        static_cast<testing::FakeLcd*>(context)->write(code);
      },
      [](void* context, unsigned char address) {
        static_cast<testing::FakeLcd*>(context)->command(static_cast<std::uint8_t>(0x80 | address));
      },
      [](void*, unsigned char, const unsigned char*) {
        ADD_FAILURE() << "the Cyrillic generator needs no custom glyph";
      }};
  tavrelcod_lcd_begin(&callbacks, &lcd);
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
  EXPECT_EQ(first_row, lcd.Row(0));
  EXPECT_EQ(second_row, lcd.Row(1));
  EXPECT_EQ(0u, tavrelcod_lcd_fallbacks());
}

}  // namespace
}  // namespace tavrelcod
