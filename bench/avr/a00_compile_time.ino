// Two screens on an A00 module, their codes and CGRAM glyphs made by
// tavrelcod-cli --display a00 -f c-header --progmem from a00_screens.txt, all
// in program memory: the glyphs of each screen are loaded before it is shown.
// bench/avr_lcd_cost.sh measures a00_printer.ino against it.

#include <avr/pgmspace.h>

#include "a00_screens.h"
#include "bench_driver.h"

BenchDriver lcd(BENCH_DRIVER_ARGUMENTS);

void LoadGlyphs(const unsigned char (*cgram)[8]) {
  uint8_t rows[8];
  for (uint8_t slot = 0; slot < 8; ++slot) {
    memcpy_P(rows, cgram[slot], 8);
    lcd.createChar(slot, rows);
  }
}

void ShowScreen(const unsigned char (*cgram)[8], const char* first, const char* second) {
  LoadGlyphs(cgram);
  lcd.clear();
  lcd.print(tavrelcod::InFlash(first));
  lcd.setCursor(0, 1);
  lcd.print(tavrelcod::InFlash(second));
}

void setup() { lcd.begin(16, 2); }

void loop() {
  ShowScreen(MENU_CGRAM, MENU_TITLE, MENU_ITEM);
  delay(3000);
  ShowScreen(STATUS_CGRAM, STATUS_TEMP, STATUS_WIND);
  delay(3000);
}
