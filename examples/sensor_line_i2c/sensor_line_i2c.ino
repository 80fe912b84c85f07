// sensor_line_i2c: sensor_line on a module behind a PCF8574 I2C backpack,
// the kind most modules are sold with: a line that changes every second,
// built at run time and printed in Russian on a 16x2 module with the
// Cyrillic character generator. tavrelcod/lcd_printer.h recodes the UTF-8
// as it is printed, and tavrelcod::Pcf8574Lcd drives the backpack, with
// LiquidCrystal_I2C's calls.
//
// Wiring, for an Arduino Uno or Nano: the backpack's GND -> GND, VCC -> 5V,
// SDA -> A4, SCL -> A5 (on a Mega SDA -> 20, SCL -> 21; on a Leonardo SDA ->
// 2, SCL -> 3). The backpack's address is 0x27, or 0x3F on one with a
// PCF8574A: change kAddress if the screen stays blank. A backpack that
// wires D4..D7 to P0..P3 takes tavrelcod::kDataLowBackpack as a fourth
// argument. The "sensor" is the voltage on A0 (a potentiometer between 5V
// and GND, wiper to A0).

#include <TAVRELcod_I2C.h>

const uint8_t kAddress = 0x27;

tavrelcod::CyrillicLcd<tavrelcod::Pcf8574Lcd> lcd(kAddress, 16, 2);

void setup() {
  lcd.init();
  lcd.backlight();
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
