// Literals that must not compile, one per value of TAVRELCOD_LCD_ERROR.

#include <tavrelcod/lcd.h>

#if defined(TAVRELCOD_LCD_LITERAL)
using namespace tavrelcod::literals;
#endif

#define TAVRELCOD_16(x) x x x x x x x x x x x x x x x x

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
#elif TAVRELCOD_LCD_ERROR == 12
constexpr auto kMissing = TAVRELCOD_STRICT_LCD("Привет, 中");
#elif TAVRELCOD_LCD_ERROR == 13
constexpr auto kNoGlyph =
    TAVRELCOD_STRICT_LCD_FOR(tavrelcod::LcdDisplay::kA00, tavrelcod::LcdOptions::kNone, "ABC 中");
#elif TAVRELCOD_LCD_ERROR == 14
// One byte past the longest literal: 4097 bytes.
constexpr auto kTooLong = TAVRELCOD_LCD(TAVRELCOD_16(TAVRELCOD_16("жжжжжжжж")) "!");
#elif TAVRELCOD_LCD_ERROR == 15
constexpr auto kCutShort = TAVRELCOD_LCD("Прив\xD0");
#elif TAVRELCOD_LCD_ERROR == 17
// One byte past the longest literal of the literal form before C++20: 1025.
constexpr auto kTooLong = TAVRELCOD_16(TAVRELCOD_16("жж")) "!"_lcd;
#elif TAVRELCOD_LCD_ERROR == 16
constexpr auto kCustom =
    TAVRELCOD_LCD_FOR(tavrelcod::LcdDisplay::kA00, tavrelcod::LcdOptions::kNone, "ВЕСНА, ПРИВЕТ");
#elif TAVRELCOD_LCD_ERROR == 18
using namespace tavrelcod::literals;
constexpr auto kWorld = "мир"_lcd;
#elif TAVRELCOD_LCD_ERROR == 20
// — is 97, whose picture varies between makers of the Cyrillic generator.
constexpr auto kVaries = tavrelcod::StrictLcd("Привет — мир");
#elif TAVRELCOD_LCD_ERROR == 21
constexpr auto kVaries = "Ђорђе"_lcd_strict;
#elif TAVRELCOD_LCD_ERROR == 19
// The ninth character, Ф, after letters that A02 has glyphs for.
constexpr auto kCustom =
    TAVRELCOD_LCD_FOR(tavrelcod::LcdDisplay::kA02, tavrelcod::LcdOptions::kCapitals, "ВОДА 12 Ф");
#elif TAVRELCOD_LCD_ERROR == 30
// The boundaries of UTF-8, each one byte past what it takes: E0 A0 is the
// first three-byte lead, F4 8F the last four-byte one, C2 the first lead,
// ED 9F the last before the surrogates.
constexpr auto kOverlongThree = tavrelcod::Lcd("\xE0\x9F\xBF");
#elif TAVRELCOD_LCD_ERROR == 31
constexpr auto kAboveTheLast = TAVRELCOD_LCD("\xF4\x90\x80\x80");
#elif TAVRELCOD_LCD_ERROR == 32
constexpr auto kOverlongTwo = TAVRELCOD_LCD("\xC1\xBF");
#elif TAVRELCOD_LCD_ERROR == 33
constexpr auto kSurrogate = tavrelcod::Lcd("\xED\xA0\x80");
#elif TAVRELCOD_LCD_ERROR == 34
constexpr auto kOverlongThree = "\xE0\x9F\xBF"_lcd;
#elif TAVRELCOD_LCD_ERROR == 35
constexpr auto kAboveTheLast = "\xF4\x90\x80\x80"_lcd;
#elif TAVRELCOD_LCD_ERROR == 36
constexpr auto kOverlongTwo = "\xC0\x80"_lcd;
#elif TAVRELCOD_LCD_ERROR == 37
constexpr auto kSurrogate = TAVRELCOD_LCD("\xED\xBF\xBF");
#elif TAVRELCOD_LCD_ERROR == 60
constexpr auto kCustom =
    tavrelcod::Lcd<tavrelcod::LcdDisplay::kCyrillic, tavrelcod::LcdOptions::kCustomGlyphs>("25°C");
#elif TAVRELCOD_LCD_ERROR == 61
// The second character, Ь, which the option draws in a slot.
constexpr auto kCustom = TAVRELCOD_LCD_FOR(tavrelcod::LcdDisplay::kCyrillic,
                                           tavrelcod::LcdOptions::kCustomGlyphs, "ПЬЕСА");
#endif

// The same boundaries from the other side, which are characters: each
// compiles (to 3F, as the tool gives them).
constexpr auto kFirstThree = tavrelcod::Lcd("\xE0\xA0\x80");
constexpr auto kLastFour = tavrelcod::Lcd("\xF4\x8F\xBF\xBF");
constexpr auto kFirstTwo = tavrelcod::Lcd("\xC2\xA0");
constexpr auto kBeforeTheSurrogates = tavrelcod::Lcd("\xED\x9F\xBF");
constexpr auto kAfterTheSurrogates = tavrelcod::Lcd("\xEE\x80\x80");
static_assert(kFirstThree.c_str()[0] == 0x3F && kLastFour.c_str()[0] == 0x3F &&
                  kBeforeTheSurrogates.c_str()[0] == 0x3F && kAfterTheSurrogates.c_str()[0] == 0x3F,
              "one 3F for each");
static_assert(kFirstTwo.c_str()[0] == static_cast<char>(0xA0), "U+00A0 is A0 in Windows-1251");
