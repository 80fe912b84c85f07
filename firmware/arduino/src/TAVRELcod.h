// TAVRELcod for Arduino: Russian text on HD44780-compatible character LCDs,
// as display codes made while the sketch compiles, or recoded from UTF-8 as
// it is printed.
//
//   #include <TAVRELcod.h>
//   tavrelcod::Hd44780 lcd(12, 11, 5, 4, 3, 2);       // or LiquidCrystal
//   constexpr auto kHello PROGMEM = TAVRELCOD_LCD("Привет");
//   lcd.print(tavrelcod::InFlash(kHello.c_str()));
//
//   tavrelcod::CustomGlyphLcd<LiquidCrystal, tavrelcod::LcdDisplay::kA00, 16, 2> lcd2(...);
//   lcd2.print(F("Привет"));                           // custom glyphs as needed
//
// tavrelcod/lcd.h holds the conversion (C++11 and later, any board);
// tavrelcod/lcd_printer.h the printers of UTF-8 at run time;
// tavrelcod/hd44780.h a driver with LiquidCrystal's calls for a module on
// the pins. TAVRELcod_I2C.h adds tavrelcod/pcf8574_lcd.h, the driver of a
// module on a PCF8574 I2C backpack, which needs Wire.

#ifndef TAVRELCOD_TAVRELCOD_H_
#define TAVRELCOD_TAVRELCOD_H_

#include "tavrelcod/lcd.h"
#include "tavrelcod/lcd_printer.h"

#if defined(ARDUINO)
#include "tavrelcod/hd44780.h"
#endif

#endif  // TAVRELCOD_TAVRELCOD_H_
