// A screen of Russian letters, a battery and a bar of a graph on an A00
// module, printed from UTF-8 by tavrelcod/lcd_printer.h with two of the
// example icons (examples/glyphs/icons.txt) as the user's glyphs, and slots
// 0 and 1 kept by the sketch, which draws its own glyphs there first.

#include <TAVRELcod.h>

// battery-half (U+E002) and bar-3 (U+E013) of the example icons.
const tavrelcod::LcdGlyph kIcons[] PROGMEM = {
    {0xE002, {0x0E, 0x1B, 0x11, 0x11, 0x1F, 0x1F, 0x1F, 0x1F}},
    {0xE013, {0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C}},
};
TAVRELCOD_LCD_GLYPHS(Icons, kIcons);

tavrelcod::CustomGlyphLcd<
    tavrelcod::Hd44780, tavrelcod::LcdDisplay::kA00, 16, 2, tavrelcod::LcdOptions::kNone,
    tavrelcod::LcdOptions::kStandIns | tavrelcod::LcdOptions::kCapitals, Icons, 2>
    lcd(12, 11, 5, 4, 3, 2);

// The sketch's own glyphs, as a bar-graph library would draw them.
uint8_t kOwn[2][8] = {
    {0x15, 0x0A, 0x15, 0x0A, 0x15, 0x0A, 0x15, 0x0A},
    {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F},
};

void setup() {
  lcd.begin(16, 2);
  lcd.createChar(0, kOwn[0]);
  lcd.createChar(1, kOwn[1]);
  lcd.setCursor(0, 0);
  lcd.print("Заряд \xEE\x80\x82 50%");  // U+E002
  lcd.setCursor(0, 1);
  lcd.print("Ток \xEE\x80\x93");  // U+E013
}

void loop() {}
