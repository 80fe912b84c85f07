// russian_menu: a menu on a 16x2 module with A00, the Japanese standard
// font that most cheap modules carry, which has no Russian letters but
// those that look like Latin ones. tavrelcod/lcd_printer.h draws the others
// as custom glyphs while it prints, in the module's eight CGRAM slots: the
// menu goes through far more than eight distinct letters, a screen at a
// time.
//
// Each screen is drawn over the one before, without a clear (which would
// make the screen flicker), every row to its end. While the new letters
// come, the old ones still hold the slots: a new letter shows a stand-in
// (or its capital, or "?") until the last cell of an old one is written,
// then takes its slot. A screen of at most eight custom letters ends with
// each of them in its own glyph.
//
// A button between pin 7 and GND moves to the next item; without one the
// menu moves on by itself every two seconds. The module is wired as in
// hello_lcd. With Arduino's own LiquidCrystal, write
// tavrelcod::CustomGlyphLcd<LiquidCrystal, ...> instead.

#include <TAVRELcod.h>

using tavrelcod::LcdDisplay;

const uint8_t kColumns = 16;
const uint8_t kRows = 2;

tavrelcod::CustomGlyphLcd<tavrelcod::Hd44780, LcdDisplay::kA00, kColumns, kRows> lcd(12, 11, 5, 4,
                                                                                     3, 2);

const char kItem0[] PROGMEM = "Яркость";
const char kItem1[] PROGMEM = "Громкость";
const char kItem2[] PROGMEM = "Подсветка";
const char kItem3[] PROGMEM = "Язык: русский";
const char kItem4[] PROGMEM = "Будильник";
const char kItem5[] PROGMEM = "Сброс настроек";
const char kItem6[] PROGMEM = "Выход";
const char* const kItems[] = {kItem0, kItem1, kItem2, kItem3, kItem4, kItem5, kItem6};
const uint8_t kItemCount = sizeof kItems / sizeof kItems[0];
const uint8_t kButton = 7;

uint8_t item = 0;

// Blanks the row from `shown` cells on to its end, so that nothing of the
// screen before stays.
void Pad(uint8_t shown) {
  while (shown++ < kColumns) lcd.write(' ');
}

// Prints "> " and `item` (UTF-8 in program memory) as row 1, padded.
void PrintItem(const char* item) {
  lcd.setCursor(0, 1);
  lcd.print(F("> "));
  uint8_t shown = 2;
  for (char c; (c = pgm_read_byte(item)) != '\0'; ++item) {
    lcd.write(c);
    if ((c & 0xC0) != 0x80) ++shown;  // a character begins here
  }
  Pad(shown);
}

void Show() {
  lcd.setCursor(0, 0);
  lcd.print(F("Меню "));
  lcd.print(item + 1);
  lcd.print('/');
  lcd.print(kItemCount);
  Pad(8);  // "Меню 1/7"
  PrintItem(kItems[item]);
  // A screen that needs more than eight custom letters shows the rest
  // with stand-ins, capitals or "?": a sign to shorten its text.
  if (lcd.fallbacks() != 0) {
    lcd.setCursor(kColumns - 1, 0);
    lcd.print('!');
  }
}

void setup() {
  pinMode(kButton, INPUT_PULLUP);
  lcd.begin(kColumns, kRows);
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
