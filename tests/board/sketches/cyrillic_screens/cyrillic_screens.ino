// Screens printed from UTF-8 by tavrelcod/lcd_printer.h on a 16x2 module
// with the Cyrillic character generator, through the library's driver, one
// every kScreenMs from kFirstScreenMs.

#include <TAVRELcod.h>
#include "screens.h"

tavrelcod::CyrillicLcd<tavrelcod::Hd44780> lcd(12, 11, 5, 4, 3, 2);

void setup() {
  lcd.begin(16, 2);
  unsigned long at = kFirstScreenMs;
  for (const CyrillicStep& step : kCyrillicSteps) {
    if (step.row == kNextScreen) {
      while (millis() < at) {
      }
      at += kScreenMs;
      lcd.clear();
      continue;
    }
    lcd.setCursor(step.column, step.row);
    lcd.print(step.text);
  }
}

void loop() {}
