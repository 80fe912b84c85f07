// LiquidCrystal's calls through the library's drivers, one step every
// 20 ms from 200 ms after power-up, for the test to read the module's state
// after each: on hello_lcd's pins, or with DRIVER_I2C on a backpack at
// 0x27, with DRIVER_DATA_LOW one wired D4..D7 to P0..P3 at 0x3F.

#if defined(DRIVER_I2C) || defined(DRIVER_DATA_LOW)
#include <TAVRELcod_I2C.h>
#else
#include <TAVRELcod.h>
#endif

#if defined(DRIVER_DATA_LOW)
tavrelcod::Pcf8574Lcd lcd(0x3F, 16, 2, tavrelcod::kDataLowBackpack);
#elif defined(DRIVER_I2C)
tavrelcod::Pcf8574Lcd lcd(0x27, 16, 2);
#else
tavrelcod::Hd44780 lcd(12, 11, 5, 4, 3, 2);
#endif

const uint8_t kGlyph[8] = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F, 0x00};

void Step(uint8_t step) {
  switch (step) {
    case 0:
      lcd.print("ab");
      break;
    case 1:
      lcd.cursor();
      break;
    case 2:
      lcd.blink();
      break;
    case 3:
      lcd.noCursor();
      lcd.noBlink();
      break;
    case 4:
      lcd.noDisplay();
      break;
    case 5:
      lcd.display();
      break;
    case 6:
      lcd.scrollDisplayLeft();
      lcd.scrollDisplayLeft();
      break;
    case 7:
      lcd.scrollDisplayRight();
      break;
    case 8:
      lcd.home();
      break;
    case 9:
      lcd.setCursor(5, 1);
      lcd.rightToLeft();
      lcd.print("xy");
      break;
    case 10:
      lcd.createChar(0, kGlyph);
      lcd.print("z");
      break;  // z left of y
    case 11:
      lcd.leftToRight();
      lcd.autoscroll();
      break;
    case 12:
      lcd.noAutoscroll();
      lcd.clear();
      break;
    default:
      break;
  }
}

void setup() {
  lcd.begin(16, 2);
  for (uint8_t step = 0; step < 13; ++step) {
    while (millis() < 200 + step * 20UL) {
    }
    Step(step);
  }
}

void loop() {}
