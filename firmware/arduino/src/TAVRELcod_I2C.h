// TAVRELcod for Arduino on a module behind a PCF8574 I2C backpack: all of
// TAVRELcod.h, and the backpack's driver with LiquidCrystal_I2C's calls,
// which needs the board's Wire library (a sketch on the parallel bus
// includes TAVRELcod.h alone, and links no Wire).
//
//   #include <TAVRELcod_I2C.h>
//   tavrelcod::CyrillicLcd<tavrelcod::Pcf8574Lcd> lcd(0x27, 16, 2);
//   lcd.init();
//   lcd.print("Привет");   // A8 70 B8 B3 65 BF, over SDA and SCL

#ifndef TAVRELCOD_TAVRELCOD_I2C_H_
#define TAVRELCOD_TAVRELCOD_I2C_H_

#include "TAVRELcod.h"
#include "tavrelcod/pcf8574_lcd.h"

#endif  // TAVRELCOD_TAVRELCOD_I2C_H_
