// sensor_line: a line that changes every second, built at run time and
// printed in Russian on a 16x2 module with the Cyrillic character
// generator. tavrelcod/lcd_printer.h recodes the UTF-8 as it is printed:
// print(F("...")), print(int) and a buffer filled by snprintf alike.
//
// The "sensor" is the voltage on A0 (a potentiometer between 5V and GND,
// wiper to A0); the module is wired as in hello_lcd. With Arduino's own
// LiquidCrystal, write tavrelcod::CyrillicLcd<LiquidCrystal> instead.

#include <tavrelcod/lcd_printer.h>

#include "hd44780.h"

tavrelcod::CyrillicLcd<Hd44780> lcd(12, 11, 5, 4, 3, 2);

void setup() {
  lcd.begin(16, 2);
  lcd.print(F("Напряжение на A0"));
}

void loop() {
  const long millivolts = analogRead(A0) * 5000L / 1023;
  char line[40];  // UTF-8: two bytes for each Russian letter
  snprintf(line, sizeof line, "%ld,%02ld В, ", millivolts / 1000, millivolts % 1000 / 10);
  lcd.setCursor(0, 1);
  lcd.print(line);
  lcd.print(millis() / 1000);
  lcd.print(F(" с   "));  // clears what a longer line left
  delay(1000);
}
