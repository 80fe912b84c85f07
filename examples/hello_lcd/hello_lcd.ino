// hello_lcd: Russian lines on a 16x2 character LCD with the Cyrillic
// character generator, their codes made while the sketch compiles, all of
// them in program memory: nothing is converted on the board.
//
// The first screen comes from TAVRELCOD_LCD, the second from
// hello_lcd_strings.h, which tavrelcod-cli makes from hello_lcd_strings.txt
// (the library's copy of this example has it made already). The two
// screens take turns every three seconds. With Arduino's LiquidCrystal in
// place of tavrelcod::Hd44780 the sketch runs the same.
//
// Wiring, for an Arduino Uno or Nano (ATmega328P) and a module of the usual
// 16-pin kind, in 4-bit mode:
//   LCD 1  VSS  -> GND            LCD 9-10  D2, D3 -> not connected
//   LCD 2  VDD  -> 5V             LCD 11    D4     -> pin 5
//   LCD 3  V0   -> wiper of a 10k potentiometer between 5V and GND
//   LCD 4  RS   -> pin 12         LCD 12    D5     -> pin 4
//   LCD 5  R/W  -> GND            LCD 13    D6     -> pin 3
//   LCD 6  E    -> pin 11         LCD 14    D7     -> pin 2
//   LCD 7-8 D0, D1 -> not connected
//   LCD 15 A (backlight +) -> 5V through 220 ohms, LCD 16 K -> GND

#include <TAVRELcod.h>

#include "hello_lcd_strings.h"

using tavrelcod::InFlash;

// Sized exactly: each array holds its codes and a NUL, in flash.
constexpr auto kGreeting PROGMEM = TAVRELCOD_LCD("Привет, мир!");
constexpr auto kPangram PROGMEM = TAVRELCOD_LCD("Съешь ещё булок");
static_assert(kGreeting.size() <= 16 && kPangram.size() <= 16, "a line of the module");

tavrelcod::Hd44780 lcd(12, 11, 5, 4, 3, 2);

void ShowScreen(const char* first, const char* second) {
  lcd.clear();
  lcd.print(InFlash(first));
  lcd.setCursor(0, 1);
  lcd.print(InFlash(second));
}

void setup() { lcd.begin(16, 2); }

void loop() {
  ShowScreen(kGreeting.c_str(), kPangram.c_str());
  delay(3000);
  ShowScreen(WEATHER, WIND);
  delay(3000);
}
