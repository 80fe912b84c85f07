// The screens of a00_compile_time.ino printed from UTF-8 by
// tavrelcod/lcd_printer.h, with custom glyphs that follow the screen, the
// lines in program memory. bench/avr_lcd_cost.sh measures it.

#include "bench_driver.h"

tavrelcod::CustomGlyphLcd<BenchDriver, tavrelcod::LcdDisplay::kA00, 16, 2> lcd(
    BENCH_DRIVER_ARGUMENTS);

void ShowScreen(const __FlashStringHelper* first, const __FlashStringHelper* second) {
  lcd.clear();
  lcd.print(first);
  lcd.setCursor(0, 1);
  lcd.print(second);
}

void setup() { lcd.begin(16, 2); }

void loop() {
  ShowScreen(F("Меню"), F("> Настройки"));
  delay(3000);
  ShowScreen(F("Температура 25"), F("Ветер 3 м/с"));
  delay(3000);
}
