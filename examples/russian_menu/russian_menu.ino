// russian_menu: a menu on a 16x2 module with A00, the Japanese standard
// font that most cheap modules carry, which has no Russian letters but
// those that look like Latin ones. tavrelcod/lcd_printer.h draws the others
// as custom glyphs while it prints, in the module's eight CGRAM slots, and
// frees a slot once no cell of the screen shows its letter: the menu goes
// through far more than eight distinct letters, a screen at a time.
//
// A button between pin 7 and GND moves to the next item; without one the
// menu moves on by itself every two seconds. The module is wired as in
// hello_lcd. With Arduino's own LiquidCrystal, write
// tavrelcod::CustomGlyphLcd<LiquidCrystal, ...> instead.

#include <TAVRELcod.h>

using tavrelcod::LcdDisplay;

tavrelcod::CustomGlyphLcd<tavrelcod::Hd44780, LcdDisplay::kA00, 16, 2> lcd(12, 11, 5, 4, 3, 2);

const char kItem0[] PROGMEM = "Яркость";
const char kItem1[] PROGMEM = "Громкость";
const char kItem2[] PROGMEM = "Подсветка";
const char kItem3[] PROGMEM = "Язык: русский";
const char kItem4[] PROGMEM = "Часы";
const char kItem5[] PROGMEM = "Будильник";
const char kItem6[] PROGMEM = "Сброс настроек";
const char kItem7[] PROGMEM = "Выход";
const char* const kItems[] = {kItem0, kItem1, kItem2, kItem3, kItem4, kItem5, kItem6, kItem7};
const uint8_t kItemCount = sizeof kItems / sizeof kItems[0];
const uint8_t kButton = 7;

uint8_t item = 0;

void Show() {
  const unsigned fallbacks = lcd.fallbacks();
  lcd.clear();  // every slot is free again
  lcd.print(F("Меню "));
  lcd.print(item + 1);
  lcd.print('/');
  lcd.print(kItemCount);
  lcd.setCursor(0, 1);
  lcd.print(reinterpret_cast<const __FlashStringHelper*>(kItems[item]));
  // A screen that needed more than eight custom letters shows the rest
  // with stand-ins, capitals or "?": a sign to shorten its text.
  if (lcd.fallbacks() != fallbacks) {
    lcd.setCursor(15, 0);
    lcd.print('!');
  }
}

void setup() {
  pinMode(kButton, INPUT_PULLUP);
  lcd.begin(16, 2);
  Show();
}

void loop() {
  static unsigned long shown_at = 0;
  const bool pressed = digitalRead(kButton) == LOW;
  if (pressed || millis() - shown_at >= 2000) {
    item = (item + 1) % kItemCount;
    Show();
    shown_at = millis();
    if (pressed) delay(250);  // the button's bounce
  }
}
