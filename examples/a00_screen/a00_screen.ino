// a00_screen: a screen of Russian text on a 16x2 module with the A00
// (Japanese) character generator, which has no Cyrillic: the letters that
// have no Latin look-alike are custom glyphs that tavrelcod-cli drew and
// planned, eight at most, in a00_screen_strings.h beside this sketch (made
// from a00_screen_strings.txt; the library's copy of this example has it
// made already).
//
// The custom glyphs are written while no cell shows them: the screen is
// cleared first. Every cell that shows a glyph changes the moment its rows
// are written, so glyphs drawn under old text would show that text in the
// new shapes until it is replaced.
//
// Wiring as for hello_lcd: RS -> 12, E -> 11, D4..D7 -> 5, 4, 3, 2, R/W -> GND.

#include <TAVRELcod.h>

#include "a00_screen_strings.h"

using tavrelcod::InFlash;

tavrelcod::Hd44780 lcd(12, 11, 5, 4, 3, 2);  // or LiquidCrystal

// Glyph rows in program memory, copied to RAM one glyph at a time.
void LoadGlyphs(const unsigned char (*glyphs)[8]) {
  for (uint8_t slot = 0; slot < 8; ++slot) {
    uint8_t rows[8];
    memcpy_P(rows, glyphs[slot], sizeof rows);
    lcd.createChar(slot, rows);
  }
}

void setup() {
  lcd.begin(16, 2);
  lcd.clear();  // no cell shows a custom glyph while they are written
  LoadGlyphs(WEATHER_CGRAM);
  lcd.setCursor(0, 0);
  lcd.print(InFlash(WEATHER_TITLE));
  lcd.setCursor(0, 1);
  lcd.print(InFlash(WEATHER_WIND));
}

void loop() {}
