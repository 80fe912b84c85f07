// A Ukrainian line and a Kazakh line printed from UTF-8 by
// tavrelcod/lcd_printer.h on a 16x2 module, through the library's driver:
// with A00, the letters that it lacks in CGRAM slots, as the tool plans
// them; built with OTHER_ALPHABETS_CYRILLIC, on the Cyrillic generator with
// custom glyphs (LcdOptions::kCustomGlyphs), where the letters that its ROM
// lacks and ° take the slots.

#include <TAVRELcod.h>
#include "lines.h"

#ifdef OTHER_ALPHABETS_CYRILLIC
tavrelcod::CustomGlyphLcd<tavrelcod::Hd44780, tavrelcod::LcdDisplay::kCyrillic, 16, 2,
                          tavrelcod::LcdOptions::kCustomGlyphs>
    lcd(12, 11, 5, 4, 3, 2);
#else
tavrelcod::CustomGlyphLcd<tavrelcod::Hd44780, tavrelcod::LcdDisplay::kA00, 16, 2> lcd(12, 11, 5, 4,
                                                                                      3, 2);
#endif

void setup() {
  lcd.begin(16, 2);
  lcd.print(kUkrainianLine);
  lcd.setCursor(0, 1);
  lcd.print(kKazakhLine);
}

void loop() {}
