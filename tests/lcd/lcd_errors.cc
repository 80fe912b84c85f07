// Literals that must not compile, one per value of TAVRELCOD_LCD_ERROR.

#include <tavrelcod/lcd.h>

using namespace tavrelcod::literals;

#if TAVRELCOD_LCD_ERROR == 1
constexpr auto kCutShort = tavrelcod::Lcd("Прив\xD0");
#elif TAVRELCOD_LCD_ERROR == 2
constexpr auto kCutShort = "Прив\xD0"_lcd;
#elif TAVRELCOD_LCD_ERROR == 3
constexpr auto kOverlong = tavrelcod::Lcd("\xC0\xAF");
#elif TAVRELCOD_LCD_ERROR == 4
constexpr auto kSurrogate = "\xED\xA0\x80"_lcd;
#elif TAVRELCOD_LCD_ERROR == 5
constexpr auto kMissing = tavrelcod::StrictLcd("Привет, 中");
#elif TAVRELCOD_LCD_ERROR == 6
constexpr auto kMissing = "Привет, 中"_lcd_strict;
#elif TAVRELCOD_LCD_ERROR == 7
constexpr auto kAcute = tavrelcod::Lcd("за\u0301мок");
#elif TAVRELCOD_LCD_ERROR == 8
constexpr auto kKelvin = "300 \u212A"_lcd;
#elif TAVRELCOD_LCD_ERROR == 9
constexpr auto kCustom = tavrelcod::Lcd<tavrelcod::LcdDisplay::kA00>("ВЕСНА, ПРИВЕТ");
#elif TAVRELCOD_LCD_ERROR == 10
constexpr auto kCustomCapital =
    tavrelcod::Lcd<tavrelcod::LcdDisplay::kA02, tavrelcod::LcdOptions::kCapitals>("мир, где");
#elif TAVRELCOD_LCD_ERROR == 11
constexpr auto kNoGlyph = tavrelcod::StrictLcd<tavrelcod::LcdDisplay::kA02>("ПРИВЕТ, 中");
#endif
