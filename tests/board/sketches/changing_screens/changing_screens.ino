// Screens that change at run time on an A00 module of 16x2, printed from
// UTF-8 by tavrelcod/lcd_printer.h with custom glyphs that follow the
// screen; at the end the count of fallbacks, at the start of row 1. The
// driver is hello_lcd's, with the two calls the printer needs besides.

#include <tavrelcod/lcd_printer.h>

#include "hd44780.h"
#include "screens.h"

class Module : public Hd44780 {
 public:
  using Hd44780::Hd44780;

  void home() {
    command(0x02);
    delayMicroseconds(2000);  // 1.52 ms, as clear
  }
  void createChar(uint8_t slot, uint8_t* rows) {
    command(static_cast<uint8_t>(0x40 | (slot & 7) << 3));
    for (uint8_t i = 0; i < 8; ++i) Hd44780::write(rows[i]);
  }
};

tavrelcod::CustomGlyphLcd<Module, tavrelcod::LcdDisplay::kA00, 16, 2> lcd(12, 11, 5, 4, 3, 2);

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
