// Compile-time conversions of the test lines in every form that the
// compiler has, each object in a section of its own (.lcd.FORM.INDEX) for
// the test to read back from the object file, with static assertions on a
// few worked examples.

// The lines hold signs and characters that the macro and literal forms warn
// about, as the tool does; lcd_warnings.cc has those warnings checked.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <tavrelcod/lcd.h>

#include "lcd_lines.h"

#define TAVRELCOD_IN_SECTION(form, index) __attribute__((section(".lcd." #form "." #index), used))

#define TAVRELCOD_FUNCTION_FORM(index, text) \
  constexpr auto kFunction##index TAVRELCOD_IN_SECTION(function, index) = tavrelcod::Lcd(text);
#define TAVRELCOD_MACRO_FORM(index, text) \
  constexpr auto kMacro##index TAVRELCOD_IN_SECTION(macro, index) = TAVRELCOD_LCD(text);

TAVRELCOD_LCD_LINES(TAVRELCOD_FUNCTION_FORM)
TAVRELCOD_LCD_LINES(TAVRELCOD_MACRO_FORM)

// The literal form, where the compiler has it (not GCC under C++11).
#if defined(TAVRELCOD_LCD_LITERAL)
using namespace tavrelcod::literals;
#define TAVRELCOD_LITERAL_FORM(index, text) \
  constexpr auto kLiteral##index TAVRELCOD_IN_SECTION(literal, index) = text ""_lcd;
TAVRELCOD_LCD_LINES(TAVRELCOD_LITERAL_FORM)

static_assert(kLiteral3[11] == '\xB5' && kLiteral2[14] == '\xB0' && kLiteral6.size() == 5,
              "as the macro form");
static_assert(kLiteral8.size() == 0, "an empty line");
static_assert(sizeof(kLiteral0) == 7, "the codes and their NUL, and nothing more");
#endif

// a02 and a00, through the function form's display and options.
#define TAVRELCOD_OPTIONS_None tavrelcod::LcdOptions::kNone
#define TAVRELCOD_OPTIONS_StandIns tavrelcod::LcdOptions::kStandIns
#define TAVRELCOD_OPTIONS_Capitals tavrelcod::LcdOptions::kCapitals
#define TAVRELCOD_OPTIONS_Both (tavrelcod::LcdOptions::kStandIns | tavrelcod::LcdOptions::kCapitals)
#define TAVRELCOD_OPTIONS_Custom tavrelcod::LcdOptions::kCustomGlyphs
#define TAVRELCOD_OPTIONS_CustomStandIns \
  (tavrelcod::LcdOptions::kCustomGlyphs | tavrelcod::LcdOptions::kStandIns)
#define TAVRELCOD_OPTIONS_CustomCapitals \
  (tavrelcod::LcdOptions::kCustomGlyphs | tavrelcod::LcdOptions::kCapitals)
#define TAVRELCOD_GENERATOR_FORM(index, display, options, text)             \
  constexpr auto kGenerator##index TAVRELCOD_IN_SECTION(generator, index) = \
      tavrelcod::Lcd<tavrelcod::LcdDisplay::k##display, TAVRELCOD_OPTIONS_##options>(text);

TAVRELCOD_LCD_GENERATOR_LINES(TAVRELCOD_GENERATOR_FORM)

#define TAVRELCOD_MACRO_GENERATOR_FORM(index, display, options, text)                 \
  constexpr auto kMacroGenerator##index TAVRELCOD_IN_SECTION(macrogenerator, index) = \
      TAVRELCOD_LCD_FOR(tavrelcod::LcdDisplay::k##display, TAVRELCOD_OPTIONS_##options, text);

TAVRELCOD_LCD_GENERATOR_LINES(TAVRELCOD_MACRO_GENERATOR_FORM)

#if defined(__cpp_char8_t)
#define TAVRELCOD_U8_GENERATOR_FORM(index, display, options, text)              \
  constexpr auto kU8Generator##index TAVRELCOD_IN_SECTION(u8generator, index) = \
      tavrelcod::Lcd<tavrelcod::LcdDisplay::k##display, TAVRELCOD_OPTIONS_##options>(u8"" text);

TAVRELCOD_LCD_GENERATOR_LINES(TAVRELCOD_U8_GENERATOR_FORM)

#define TAVRELCOD_U8_FUNCTION_FORM(index, text)                               \
  constexpr auto kU8Function##index TAVRELCOD_IN_SECTION(u8function, index) = \
      tavrelcod::Lcd(u8"" text);
#define TAVRELCOD_U8_LITERAL_FORM(index, text) \
  constexpr auto kU8Literal##index TAVRELCOD_IN_SECTION(u8literal, index) = u8"" text ""_lcd;

TAVRELCOD_LCD_LINES(TAVRELCOD_U8_FUNCTION_FORM)
TAVRELCOD_LCD_LINES(TAVRELCOD_U8_LITERAL_FORM)

static_assert(kU8Function0.size() == 6 && kU8Function0[0] == '\xA8', "u8 as plain");
static_assert(kU8Literal1.size() == 4 && kU8Literal1[0] == '\xA2', "u8 as plain");
static_assert(TAVRELCOD_LCD(u8"Ёж").size() == 2, "u8 in the macro form");
#endif

// Привет: П and и have glyphs of their own, р and е use Latin p and e.
static_assert(kFunction0.size() == 6, "one code per character");
static_assert(kFunction0[0] == '\xA8' && kFunction0[1] == 'p' && kFunction0[2] == '\xB8' &&
                  kFunction0[3] == '\xB3' && kFunction0[4] == 'e' && kFunction0[5] == '\xBF',
              "Привет");
static_assert(kFunction0.c_str()[6] == '\0' && *kFunction0.end() == '\0', "NUL-terminated");
// Ё and ё reach their glyphs, not their Windows-1251 bytes A8 and B8.
static_assert(kFunction1[0] == '\xA2' && kMacro3[11] == '\xB5', "Ё and ё");
// ° keeps its Windows-1251 code B0, the glyph of Ю.
static_assert(kMacro2.size() == 16 && kMacro2[14] == '\xB0', "a sign keeps its code");
// Capital Ь has no glyph; Latin b stands in.
static_assert(kFunction4.size() == 33 && kFunction4[29] == 'b', "Ь");
// A letter and its combining mark are the one letter they compose to.
static_assert(kMacro6.size() == 5 && kMacro6[0] == '\xB9' && kMacro6[2] == '\xA2' &&
                  kFunction6.size() == 5,
              "composed");
// A character that Windows-1251 lacks is one "?", wherever it lies.
static_assert(kFunction7.size() == 7 && kFunction7[0] == '?' && kFunction7[3] == '?',
              "missing characters");
static_assert(kFunction8.size() == 0 && kMacro8.size() == 0, "an empty line");

// On a02: П has a glyph of its own, Р is Latin P, Ё is Ë, and И with U+0306
// composes to Й, which has a glyph.
static_assert(kGenerator0.size() == 12 && kGenerator0[0] == '\x87' && kGenerator0[2] == '\x84',
              "ПРИВЕТ on a02");
static_assert(kGenerator1[0] == '\xCB' && kGenerator1[6] == '\x85' && kGenerator1[8] == '\x85',
              "Ё and Й on a02");
// What a02 lacks (a tab, 中, €) is one "?" each; a bell beyond U+FFFF it has.
static_assert(kGenerator2[3] == '?' && kGenerator2[9] == '?' && kGenerator2[11] == '\x98' &&
                  kGenerator2[13] == '?',
              "missing characters on a02");
// Γ stands in for Г; with capitals д is shown as Д, but б as its stand-in 6,
// which comes first.
static_assert(kGenerator3[0] == '\x92' && kGenerator5[1] == '\x81' && kGenerator5[4] == '6',
              "stand-ins and capitals on a02");
// On a00: ¥ is 5C, where a02 and ASCII have a backslash, which a00 lacks.
static_assert(kGenerator6[12] == '\x5C' && kGenerator6[27] == '?', "¥ and \\ on a00");
// The capital of з is З, whose stand-in is the digit 3.
static_assert(kGenerator9.size() == 8 && kGenerator9[0] == '3', "зуб on a00");
static_assert(kMacroGenerator9.size() == 8 && sizeof kMacroGenerator9 == 9, "зуб on a00, exactly");
static_assert(kGenerator10.size() == 0, "an empty line");
// A strict form takes a line that the display shows whole.
static_assert(tavrelcod::StrictLcd<tavrelcod::LcdDisplay::kA02>("ПРИВЕТ, МИР!").size() == 12,
              "strict on a02");

// The macro form holds the codes and their NUL, and nothing more; the
// function form one byte per byte of UTF-8, and the count.
static_assert(sizeof(kMacro0) == 7 && sizeof(kMacro3) == kMacro3.size() + 1, "sized exactly");
static_assert(sizeof(kFunction0) == sizeof(tavrelcod::LcdString<13>), "one byte per UTF-8 byte");
// The longest literal converts; kLcdLongestLiteral bytes of "ж", 2 each.
#define TAVRELCOD_16(x) x x x x x x x x x x x x x x x x
constexpr auto kLongest = TAVRELCOD_LCD(TAVRELCOD_16(TAVRELCOD_16("жжжжжжжж")));
static_assert(tavrelcod::kLcdLongestLiteral == 4096 && kLongest.size() == 2048 &&
                  kLongest[2047] == '\xB6' && sizeof kLongest == 2049,
              "the longest literal");

#if defined(__AVR__)
#include <avr/pgmspace.h>

// In program memory, read back byte by byte.
constexpr auto kInFlash PROGMEM = tavrelcod::Lcd("Привет");
static_assert(kInFlash.size() == 6, "size() in a constant expression");
constexpr auto kExactlyInFlash PROGMEM = TAVRELCOD_LCD("Привет");
static_assert(sizeof kExactlyInFlash == 7, "the codes and a NUL in flash");

// size() of the macro form reads nothing, so it works on the object in flash.
unsigned char ExactSize() { return static_cast<unsigned char>(kExactlyInFlash.size()); }

char ReadFromFlash(unsigned char i) {
  return static_cast<char>(pgm_read_byte(kInFlash.c_str() + i));
}
#endif

// The letters of the other Cyrillic alphabets (alphabet_cases.h), as the
// tool gives them: a code and its warning, or a custom glyph, which only a
// plan of the screen places, so that lcd.h refuses the letter.
#include "alphabet_cases.h"

// Whether a code of a block, a char, is `code`.
constexpr bool CodeIs(char c, int code) { return static_cast<unsigned char>(c) == code; }

#define TAVRELCOD_CASE_BLOCK(text, display, options)                           \
  tavrelcod::lcd_internal::ConvertLiteral(                                     \
      text, tavrelcod::lcd_internal::Params{tavrelcod::LcdDisplay::k##display, \
                                            TAVRELCOD_OPTIONS_##options, false})
#define TAVRELCOD_WARNS_None(block) \
  ((block).stand_in == 0 && (block).missing == 0 && (block).sign == 0 && (block).varies == 0)
#define TAVRELCOD_WARNS_StandIn(block) ((block).stand_in != 0)
#define TAVRELCOD_WARNS_NoGlyph(block) ((block).missing != 0)
#define TAVRELCOD_WARNS_Missing(block) ((block).missing != 0)
#define TAVRELCOD_WARNS_Letter(block) ((block).sign != 0)
#define TAVRELCOD_WARNS_Varies(block) ((block).varies != 0)
#define TAVRELCOD_LCD_CASE(text, display, options, code, glyph, warning)                           \
  static_assert((code) == TAVRELCOD_CUSTOM_GLYPH                                                   \
                    ? TAVRELCOD_CASE_BLOCK(text, display, options).problem ==                      \
                          tavrelcod::lcd_internal::Problem::kCustomGlyph                           \
                    : TAVRELCOD_CASE_BLOCK(text, display, options).problem ==                      \
                              tavrelcod::lcd_internal::Problem::kNone &&                           \
                          TAVRELCOD_CASE_BLOCK(text, display, options).count == 1 &&               \
                          CodeIs(TAVRELCOD_CASE_BLOCK(text, display, options).codes[0], code) &&   \
                          TAVRELCOD_WARNS_##warning(TAVRELCOD_CASE_BLOCK(text, display, options)), \
                text " on " #display " with " #options);
TAVRELCOD_ALPHABET_CASES(TAVRELCOD_LCD_CASE)
