// The lines of lines.h printed from UTF-8 by tavrelcod/lcd_printer.h on a
// 16x2 module with the Cyrillic character generator, its CGRAM used for
// what the ROM lacks, through the library's driver.

#include <TAVRELcod.h>
#include "lines.h"

tavrelcod::CustomGlyphLcd<tavrelcod::Hd44780, tavrelcod::LcdDisplay::kCyrillic, 16, 2,
                          tavrelcod::LcdOptions::kCustomGlyphs>
    lcd(12, 11, 5, 4, 3, 2);

void setup() {
  lcd.begin(16, 2);
  for (unsigned char row = 0; row < 2; ++row) {
    lcd.setCursor(0, row);
    lcd.print(kCustomGlyphLines[row]);
  }
}

void loop() {}
