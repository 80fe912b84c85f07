// A Ukrainian line and a Kazakh line printed from UTF-8 by
// tavrelcod/lcd_printer.h on a 16x2 module with A00, through the library's
// driver: their letters that A00 lacks in CGRAM slots, as the tool plans
// them.

#include <TAVRELcod.h>
#include "lines.h"

tavrelcod::CustomGlyphLcd<tavrelcod::Hd44780, tavrelcod::LcdDisplay::kA00, 16, 2> lcd(12, 11, 5, 4,
                                                                                      3, 2);

void setup() {
  lcd.begin(16, 2);
  lcd.print(kUkrainianLine);
  lcd.setCursor(0, 1);
  lcd.print(kKazakhLine);
}

void loop() {}
