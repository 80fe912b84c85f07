// Compile-time conversions of the test lines in every form that the
// compiler has, each object in a section of its own (.lcd.FORM.INDEX) for
// the test to read back from the object file, with static assertions on a
// few worked examples.

#include <tavrelcod/lcd.h>

#include "lcd_lines.h"

using namespace tavrelcod::literals;

#define TAVRELCOD_IN_SECTION(form, index) __attribute__((section(".lcd." #form "." #index), used))

#define TAVRELCOD_FUNCTION_FORM(index, text) \
  constexpr auto kFunction##index TAVRELCOD_IN_SECTION(function, index) = tavrelcod::Lcd(text);
#define TAVRELCOD_LITERAL_FORM(index, text) \
  constexpr auto kLiteral##index TAVRELCOD_IN_SECTION(literal, index) = text ""_lcd;

TAVRELCOD_LCD_LINES(TAVRELCOD_FUNCTION_FORM)
TAVRELCOD_LCD_LINES(TAVRELCOD_LITERAL_FORM)

#if defined(__cpp_char8_t)
#define TAVRELCOD_U8_FUNCTION_FORM(index, text)                               \
  constexpr auto kU8Function##index TAVRELCOD_IN_SECTION(u8function, index) = \
      tavrelcod::Lcd(u8"" text);
#define TAVRELCOD_U8_LITERAL_FORM(index, text) \
  constexpr auto kU8Literal##index TAVRELCOD_IN_SECTION(u8literal, index) = u8"" text ""_lcd;

TAVRELCOD_LCD_LINES(TAVRELCOD_U8_FUNCTION_FORM)
TAVRELCOD_LCD_LINES(TAVRELCOD_U8_LITERAL_FORM)

static_assert(kU8Function0.size() == 6 && kU8Function0[0] == '\xA8', "u8 as plain");
static_assert(kU8Literal1.size() == 4 && kU8Literal1[0] == '\xA2', "u8 as plain");
#endif

// Привет: П and и have glyphs of their own, р and е use Latin p and e.
static_assert(kFunction0.size() == 6, "one code per character");
static_assert(kFunction0[0] == '\xA8' && kFunction0[1] == 'p' && kFunction0[2] == '\xB8' &&
                  kFunction0[3] == '\xB3' && kFunction0[4] == 'e' && kFunction0[5] == '\xBF',
              "Привет");
static_assert(kFunction0.c_str()[6] == '\0' && *kFunction0.end() == '\0', "NUL-terminated");
// Ё and ё reach their glyphs, not their Windows-1251 bytes A8 and B8.
static_assert(kFunction1[0] == '\xA2' && kLiteral3[11] == '\xB5', "Ё and ё");
// ° keeps its Windows-1251 code B0, the glyph of Ю.
static_assert(kLiteral2.size() == 16 && kLiteral2[14] == '\xB0', "a sign keeps its code");
// Capital Ь has no glyph; Latin b stands in.
static_assert(kFunction4.size() == 33 && kFunction4[29] == 'b', "Ь");
// A letter and its combining mark are the one letter they compose to.
static_assert(kLiteral6.size() == 5 && kLiteral6[0] == '\xB9' && kLiteral6[2] == '\xA2',
              "composed");
// A character that Windows-1251 lacks is one "?", wherever it lies.
static_assert(kFunction7.size() == 7 && kFunction7[0] == '?' && kFunction7[3] == '?',
              "missing characters");
static_assert(kFunction8.size() == 0 && kLiteral8.size() == 0, "an empty line");

// The literal form holds the codes and their NUL, and nothing more.
static_assert(sizeof(kLiteral0) == sizeof(tavrelcod::LcdString<7>), "sized exactly");
static_assert(sizeof(kFunction0) == sizeof(tavrelcod::LcdString<13>), "one byte per UTF-8 byte");

#if defined(__AVR__)
#include <avr/pgmspace.h>

// In program memory, read back byte by byte.
constexpr auto kInFlash PROGMEM = tavrelcod::Lcd("Привет");
static_assert(kInFlash.size() == 6, "size() in a constant expression");

char ReadFromFlash(unsigned char i) {
  return static_cast<char>(pgm_read_byte(kInFlash.c_str() + i));
}
#endif
