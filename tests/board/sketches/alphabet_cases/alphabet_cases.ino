// The letters of tests/alphabet_cases.h printed from UTF-8 by
// tavrelcod/lcd_printer.h on a 16x2 module, through the library's driver:
// built for one generator and set of options (CASES_DISPLAY, CASES_OPTIONS:
// the table's words), each row of those on a cleared module, at the time
// cases.h gives. The Cyrillic generator without custom glyphs prints with
// CyrillicLcd, every other with CustomGlyphLcd.

#include <TAVRELcod.h>
#include <avr/pgmspace.h>

#include "cases.h"

#define CASES_LCD_OPTIONS_None tavrelcod::LcdOptions::kNone
#define CASES_LCD_OPTIONS_StandIns tavrelcod::LcdOptions::kStandIns
#define CASES_LCD_OPTIONS_Capitals tavrelcod::LcdOptions::kCapitals
#define CASES_LCD_OPTIONS_Both (tavrelcod::LcdOptions::kStandIns | tavrelcod::LcdOptions::kCapitals)
#define CASES_LCD_OPTIONS_Custom tavrelcod::LcdOptions::kCustomGlyphs
#define CASES_LCD_OPTIONS_CustomStandIns \
  (tavrelcod::LcdOptions::kCustomGlyphs | tavrelcod::LcdOptions::kStandIns)
#define CASES_LCD_OPTIONS_CustomCapitals \
  (tavrelcod::LcdOptions::kCustomGlyphs | tavrelcod::LcdOptions::kCapitals)
#define CASES_JOIN(a, b) a##b
#define CASES_EXPAND_JOIN(a, b) CASES_JOIN(a, b)

#ifdef CASES_CODE_TABLE
tavrelcod::CyrillicLcd<tavrelcod::Hd44780> lcd(12, 11, 5, 4, 3, 2);
#else
tavrelcod::CustomGlyphLcd<tavrelcod::Hd44780,
                          CASES_EXPAND_JOIN(tavrelcod::LcdDisplay::k, CASES_DISPLAY), 16, 2,
                          CASES_EXPAND_JOIN(CASES_LCD_OPTIONS_, CASES_OPTIONS)>
    lcd(12, 11, 5, 4, 3, 2);
#endif

const AlphabetRow kRows[] PROGMEM = {TAVRELCOD_ALPHABET_CASES(TAVRELCOD_ALPHABET_ROW)};

void setup() {
  lcd.begin(16, 2);
  unsigned long at = kFirstCaseMs;
  for (unsigned i = 0; i < sizeof kRows / sizeof kRows[0]; ++i) {
    if (pgm_read_byte(&kRows[i].display) != alphabet_row::CASES_DISPLAY ||
        pgm_read_byte(&kRows[i].options) != alphabet_row::CASES_OPTIONS) {
      continue;
    }
    while (millis() < at) {
    }
    lcd.clear();
    lcd.print(reinterpret_cast<const char*>(pgm_read_word(&kRows[i].text)));
    at += kCaseMs;
  }
}

void loop() {}
