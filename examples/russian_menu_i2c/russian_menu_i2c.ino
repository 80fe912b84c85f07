// russian_menu_i2c: russian_menu on a module behind a PCF8574 I2C
// backpack, the kind most modules are sold with: a menu on a 16x2 module
// with A00, the Japanese standard font of cheap modules, whose Russian
// letters without a Latin look-alike tavrelcod/lcd_printer.h draws as
// custom glyphs while it prints, in the module's eight CGRAM slots.
//
// Each screen is drawn over the one before, without a clear (which would
// make the screen flicker), every row to its end. While the new letters
// come, the old ones still hold the slots: a new letter shows a stand-in
// (or its capital, or "?") until the last cell of an old one is written,
// then takes its slot. A screen of at most eight custom letters ends with
// each of them in its own glyph.
//
// Wiring, for an Arduino Uno or Nano: the backpack's GND -> GND, VCC -> 5V,
// SDA -> A4, SCL -> A5 (on a Mega SDA -> 20, SCL -> 21; on a Leonardo SDA ->
// 2, SCL -> 3). The backpack's address is 0x27, or 0x3F on one with a
// PCF8574A: change kAddress if the screen stays blank. A backpack that
// wires D4..D7 to P0..P3 takes tavrelcod::kDataLowBackpack as a fourth
// argument. A button between pin 7 and GND moves to the next item; without
// one the menu moves on by itself every two seconds.

#include <TAVRELcod_I2C.h>

using tavrelcod::LcdDisplay;

const uint8_t kColumns = 16;
const uint8_t kRows = 2;

const uint8_t kAddress = 0x27;

tavrelcod::CustomGlyphLcd<tavrelcod::Pcf8574Lcd, LcdDisplay::kA00, kColumns, kRows> lcd(kAddress,
                                                                                        kColumns,
                                                                                        kRows);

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
  lcd.init();
  lcd.backlight();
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
