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

// The entry follows the cursor's address for the step back that a mark in
// a later write takes to join its letter: after cleared or begin, which
// come with the module's clear, from 00h.
TEST(CyrillicCPrinter, ClearedAndBeginBringTheFollowedAddressToTheStart) {
  static testing::FakeLcd lcd;
  static const tavrelcod_lcd_callbacks callbacks = {
      [](void* context, unsigned char code) {
        static_cast<testing::FakeLcd*>(context)->write(code);
      },
      [](void* context, unsigned char address) {
        static_cast<testing::FakeLcd*>(context)->command(static_cast<std::uint8_t>(0x80 | address));
      },
      [](void*, unsigned char, const unsigned char*) {
        ADD_FAILURE() << "the Cyrillic generator needs no custom glyph";
      }};
  struct Reset {
    const char* name;
    void (*reset)();
  };
  const Reset resets[] = {
      {"cleared", [] { tavrelcod_lcd_cleared(); }},
      {"begin", [] { tavrelcod_lcd_begin(&callbacks, &lcd); }},
  };
  for (const Reset& r : resets) {
    SCOPED_TRACE(r.name);
    tavrelcod_lcd_begin(&callbacks, &lcd);
    tavrelcod_lcd_set_cursor(4, 1);
    tavrelcod_lcd_print("Привет");
    lcd.clear();  // as the firmware clears the module, then tells the printer
    r.reset();
    tavrelcod_lcd_print("е");
    tavrelcod_lcd_print("\u0308");  // joins е: one step back, to 00h
    std::vector<std::uint8_t> row = Codes("ё");
    row.resize(16, ' ');
    EXPECT_EQ(row, lcd.Row(0));
    EXPECT_EQ(std::vector<std::uint8_t>(16, ' '), lcd.Row(1));
  }
}

}  // namespace
}  // namespace tavrelcod
