// sensor_line: a line that changes every second, built at run time and
// printed in Russian on a 16x2 module with the Cyrillic character
// generator. tavrelcod/lcd_printer.h recodes the UTF-8 as it is printed:
// print(F("...")), print(long), print(char), and buffers (from snprintf,
// say) alike.
//
// The "sensor" is the voltage on A0 (a potentiometer between 5V and GND,
// wiper to A0); the module is wired as in hello_lcd. With Arduino's own
// LiquidCrystal, write tavrelcod::CyrillicLcd<LiquidCrystal> instead.

#include <TAVRELcod.h>

tavrelcod::CyrillicLcd<tavrelcod::Hd44780> lcd(12, 11, 5, 4, 3, 2);

void setup() {
  lcd.begin(16, 2);
  lcd.print(F("Напряжение на A0"));
}

void loop() {
  const long centivolts = analogRead(A0) * 500L / 1023;
  lcd.setCursor(0, 1);
  lcd.print(centivolts / 100);
  lcd.print(',');
  lcd.print(centivolts / 10 % 10);
  lcd.print(centivolts % 10);
  lcd.print(F(" В, "));
  lcd.print(millis() / 1000);
  lcd.print(F(" с   "));  // clears what a longer line left
  delay(1000);
}
