// The screens of examples/hello_lcd printed from UTF-8 by
// tavrelcod/lcd_printer.h on the board, the lines in program memory as the
// example's codes are. bench/avr_lcd_cost.sh measures it against the example.
// With BENCH_CUSTOM_GLYPHS the printer keeps the screen and its CGRAM slots
// for ° and what else the ROM lacks (LcdOptions::kCustomGlyphs).

#include "bench_driver.h"

#ifdef BENCH_CUSTOM_GLYPHS
tavrelcod::CustomGlyphLcd<BenchDriver, tavrelcod::LcdDisplay::kCyrillic, 16, 2,
                          tavrelcod::LcdOptions::kCustomGlyphs>
    lcd(BENCH_DRIVER_ARGUMENTS);
#else
tavrelcod::CyrillicLcd<BenchDriver> lcd(BENCH_DRIVER_ARGUMENTS);
#endif

void ShowScreen(const __FlashStringHelper* first, const __FlashStringHelper* second) {
  lcd.clear();
  lcd.print(first);
  lcd.setCursor(0, 1);
  lcd.print(second);
}

void setup() { lcd.begin(16, 2); }

void loop() {
  ShowScreen(F("Привет, мир!"), F("Съешь ещё булок"));
  delay(3000);
  ShowScreen(F("Погода: ясно"), F("Ветер 3 м/с, ЮЗ"));
  delay(3000);
}
