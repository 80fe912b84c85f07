// identify_module: which character generator does this module carry?
//
// The sketch shows, page after page, a few codes whose glyphs tell the
// three common generators apart, then every code from 0x80 to 0xFF with
// its value, so that the module can be held beside the charts in
// docs/ (tavrelcod-cli --chart cyrillic|a02|a00 -f svg draws them).
// README.md beside this file says what to look for.
//
// Wiring, for an Arduino Uno or Nano (ATmega328P) and a module of the usual
// 16-pin kind, in 4-bit mode (as for examples/hello_lcd):
//   LCD 4 RS -> pin 12, LCD 6 E -> pin 11, LCD 11..14 D4..D7 -> pins 5..2,
//   LCD 5 R/W -> GND, LCD 1 VSS -> GND, LCD 2 VDD -> 5V,
//   LCD 3 V0 -> the wiper of a 10k potentiometer between 5V and GND,
//   LCD 15 A -> 5V through 220 ohms, LCD 16 K -> GND.

#include <TAVRELcod.h>

// The module's size: change these two for a 20x4, a 40x2 or an 8x2.
const uint8_t kColumns = 16;
const uint8_t kRows = 2;
// How long each page stays.
const unsigned long kPageMillis = 4000;

// Codes whose glyphs differ on each of cyrillic, a02 and a00 (README.md).
const uint8_t kTellTaleCodes[] = {0xA0, 0xB1, 0xE0};
const uint8_t kTellTaleCount = sizeof kTellTaleCodes / sizeof kTellTaleCodes[0];

tavrelcod::Hd44780 lcd(12, 11, 5, 4, 3, 2);  // or LiquidCrystal

void PrintHex(uint8_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  lcd.write(kDigits[value >> 4]);
  lcd.write(kDigits[value & 15]);
}

// "A0:" and the code's glyph, four cells, as many as fit on a row with a
// blank between them.
void ShowTellTales() {
  const uint8_t per_row = (kColumns + 1) / 5;
  uint8_t shown = 0;
  while (shown < kTellTaleCount) {
    lcd.clear();
    for (uint8_t row = 0; row < kRows && shown < kTellTaleCount; ++row) {
      for (uint8_t i = 0; i < per_row && shown < kTellTaleCount; ++i, ++shown) {
        lcd.setCursor(i * 5, row);
        PrintHex(kTellTaleCodes[shown]);
        lcd.write(':');
        lcd.write(kTellTaleCodes[shown]);
      }
    }
    delay(kPageMillis);
  }
}

// Rows of "80:" and the glyphs of 0x80 and the codes after it, as many as
// the row holds of 4, 8 or 16.
void ShowCodes() {
  const uint8_t per_row = kColumns >= 19 ? 16 : kColumns >= 11 ? 8 : 4;
  unsigned code = 0x80;
  while (code < 0x100) {
    lcd.clear();
    for (uint8_t row = 0; row < kRows && code < 0x100; ++row) {
      lcd.setCursor(0, row);
      PrintHex(static_cast<uint8_t>(code));
      lcd.write(':');
      for (uint8_t i = 0; i < per_row; ++i, ++code) lcd.write(static_cast<uint8_t>(code));
    }
    delay(kPageMillis);
  }
}

void setup() { lcd.begin(kColumns, kRows); }

void loop() {
  ShowTellTales();
  ShowCodes();
}
