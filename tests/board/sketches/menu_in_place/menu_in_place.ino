// The screens of screens.h on an A00 module of MENU_COLUMNS x MENU_ROWS
// cells (16x2 unless defined), printed from UTF-8 by tavrelcod/lcd_printer.h,
// each drawn over the one before row by row, every row padded to the
// module's width, at the times screens.h gives. With MENU_I2C the module is
// on a PCF8574 backpack at 0x27, else on hello_lcd's pins.

#ifdef MENU_I2C
#include <TAVRELcod_I2C.h>
#else
#include <TAVRELcod.h>
#endif
#include "screens.h"

#ifndef MENU_COLUMNS
#define MENU_COLUMNS 16
#define MENU_ROWS 2
#endif

#ifdef MENU_I2C
tavrelcod::CustomGlyphLcd<tavrelcod::Pcf8574Lcd, tavrelcod::LcdDisplay::kA00, MENU_COLUMNS,
                          MENU_ROWS>
    lcd(0x27, MENU_COLUMNS, MENU_ROWS);
#else
tavrelcod::CustomGlyphLcd<tavrelcod::Hd44780, tavrelcod::LcdDisplay::kA00, MENU_COLUMNS, MENU_ROWS>
    lcd(12, 11, 5, 4, 3, 2);
#endif

#if MENU_ROWS == 4
const MenuScreen* const kScreens = kMenu20x4;
const uint8_t kScreenCount = sizeof kMenu20x4 / sizeof kMenu20x4[0];
#else
const MenuScreen* const kScreens = kMenu16x2;
const uint8_t kScreenCount = sizeof kMenu16x2 / sizeof kMenu16x2[0];
#endif

void PrintRow(uint8_t row, const char* text) {
  lcd.setCursor(0, row);
  uint8_t shown = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    lcd.write(*p);
    if ((*p & 0xC0) != 0x80) ++shown;
  }
  while (shown++ < MENU_COLUMNS) lcd.write(' ');
}

void setup() {
  lcd.begin(MENU_COLUMNS, MENU_ROWS);
  for (uint8_t screen = 0; screen < kScreenCount; ++screen) {
    while (millis() < kFirstScreenMs + screen * kScreenMs) {
    }
    for (uint8_t row = 0; row < MENU_ROWS; ++row) PrintRow(row, kScreens[screen].rows[row]);
  }
}

void loop() {}
