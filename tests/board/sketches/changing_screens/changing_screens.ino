// Screens that change at run time on an A00 module of 16x2, printed from
// UTF-8 by tavrelcod/lcd_printer.h with custom glyphs that follow the
// screen, through the library's driver; at the end the count of fallbacks,
// at the start of row 1.

#include <TAVRELcod.h>
#include "screens.h"

tavrelcod::CustomGlyphLcd<tavrelcod::Hd44780, tavrelcod::LcdDisplay::kA00, 16, 2> lcd(12, 11, 5, 4,
                                                                                      3, 2);

void setup() {
  lcd.begin(16, 2);
  for (const ScreenStep& step : kScreenSteps) {
    if (step.row == kClear) {
      lcd.clear();
      continue;
    }
    lcd.setCursor(step.column, step.row);
    lcd.print(step.text);
  }
  lcd.setCursor(0, 1);
  lcd.print(lcd.fallbacks());
}

void loop() {}
