// The screens of examples/hello_lcd, their codes made while the sketch
// compiles (the first screen by TAVRELCOD_LCD, the second by the tool's
// header of hello_lcd_strings.txt), on the bench's module: the sketch that
// bench/avr_lcd_cost.sh measures printer_cyrillic.ino against, on the pins
// (where it is hello_lcd, byte for byte) and on the backpack.

#include "bench_driver.h"
#include "hello_lcd_strings.h"

constexpr auto kGreeting PROGMEM = TAVRELCOD_LCD("Привет, мир!");
constexpr auto kPangram PROGMEM = TAVRELCOD_LCD("Съешь ещё булок");

BenchDriver lcd(BENCH_DRIVER_ARGUMENTS);

void ShowScreen(const char* first, const char* second) {
  lcd.clear();
  lcd.print(tavrelcod::InFlash(first));
  lcd.setCursor(0, 1);
  lcd.print(tavrelcod::InFlash(second));
}

void setup() { lcd.begin(16, 2); }

void loop() {
  ShowScreen(kGreeting.c_str(), kPangram.c_str());
  delay(3000);
  ShowScreen(WEATHER, WIND);
  delay(3000);
}
