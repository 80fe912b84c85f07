// The screens of examples/hello_lcd recoded on the board instead: the lines
// stay UTF-8, and a table of our own gives each Cyrillic letter its code as
// it prints, the way sketches do without TAVRELcod. It exists to be
// measured against the example by bench/avr_lcd_cost.sh. With
// STRINGS_IN_RAM the lines are plain string literals, which AVR copies
// into RAM at start-up; without it they stay in program memory, as the
// example's codes do.

#include <avr/pgmspace.h>

#include <TAVRELcod.h>

// The codes of А..я (U+0410..U+044F) in alphabet order, then Ё and ё.
const uint8_t kLetterCodes[66] PROGMEM = {
    0x41, 0xA0, 0x42, 0xA1, 0xE0, 0x45, 0xA3, 0xA4, 0xA5, 0xA6, 0x4B, 0xA7, 0x4D, 0x48,
    0x4F, 0xA8, 0x50, 0x43, 0x54, 0xA9, 0xAA, 0x58, 0xE1, 0xAB, 0xAC, 0xE2, 0xAD, 0xAE,
    0x62, 0xAF, 0xB0, 0xB1, 0x61, 0xB2, 0xB3, 0xB4, 0xE3, 0x65, 0xB6, 0xB7, 0xB8, 0xB9,
    0xBA, 0xBB, 0xBC, 0xBD, 0x6F, 0xBE, 0x70, 0x63, 0xBF, 0x79, 0xE4, 0x78, 0xE5, 0xC0,
    0xC1, 0xE6, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xA2, 0xB5};

#if defined(STRINGS_IN_RAM)
#define LINE(name, text) const char name[] = text
uint8_t ReadByte(const char* p) { return static_cast<uint8_t>(*p); }
#else
#define LINE(name, text) const char name[] PROGMEM = text
uint8_t ReadByte(const char* p) { return pgm_read_byte(p); }
#endif

LINE(kGreeting, "Привет, мир!");
LINE(kPangram, "Съешь ещё булок");
LINE(kWeather, "Погода: ясно");
LINE(kWind, "Ветер 3 м/с, ЮЗ");

tavrelcod::Hd44780 lcd(12, 11, 5, 4, 3, 2);

// ASCII as it is, Cyrillic letters through the table, anything else "?".
void PrintUtf8(const char* text) {
  for (const char* p = text; uint8_t lead = ReadByte(p); ++p) {
    if (lead < 0x80) {
      lcd.write(lead);
      continue;
    }
    uint16_t character = 0;
    if ((lead & 0xE0) == 0xC0) {
      ++p;
      character = static_cast<uint16_t>(((lead & 0x1F) << 6) | (ReadByte(p) & 0x3F));
    } else {
      while ((ReadByte(p + 1) & 0xC0) == 0x80) ++p;
    }
    uint8_t code = '?';
    if (character >= 0x410 && character <= 0x44F) {
      code = pgm_read_byte(&kLetterCodes[character - 0x410]);
    } else if (character == 0x401) {
      code = pgm_read_byte(&kLetterCodes[64]);
    } else if (character == 0x451) {
      code = pgm_read_byte(&kLetterCodes[65]);
    }
    lcd.write(code);
  }
}

void ShowScreen(const char* first, const char* second) {
  lcd.clear();
  PrintUtf8(first);
  lcd.setCursor(0, 1);
  PrintUtf8(second);
}

void setup() { lcd.begin(16, 2); }

void loop() {
  ShowScreen(kGreeting, kPangram);
  delay(3000);
  ShowScreen(kWeather, kWind);
  delay(3000);
}
