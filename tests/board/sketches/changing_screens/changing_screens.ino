// Screens that change at run time on an A00 module of 16x2, printed from
// UTF-8 by tavrelcod/lcd_printer.h with custom glyphs that follow the
// screen, through the library's driver, each step at the time screens.h
// gives; at the end the count of cells that show a fallback, at the start of
// row 1.

#include <TAVRELcod.h>
#include "screens.h"

tavrelcod::CustomGlyphLcd<tavrelcod::Hd44780, tavrelcod::LcdDisplay::kA00, 16, 2> lcd(12, 11, 5, 4,
                                                                                      3, 2);

void setup() {
  lcd.begin(16, 2);
  const unsigned steps = sizeof kScreenSteps / sizeof kScreenSteps[0];
  for (unsigned k = 0; k < steps; ++k) {
    while (millis() < kFirstStepMs + k * kStepMs) {
    }
    const ScreenStep& step = kScreenSteps[k];
    if (step.row == kClear) {
      lcd.clear();
      continue;
    }
    lcd.setCursor(step.column, step.row);
    lcd.print(step.text);
  }
  while (millis() < kFirstStepMs + steps * kStepMs) {
  }
  const unsigned fallbacks = lcd.fallbacks();
  lcd.setCursor(0, 1);
  lcd.print(fallbacks);
}

void loop() {}
