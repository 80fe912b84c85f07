// Display codes at compile time, for firmware: a line of Russian text becomes
// the bytes that an HD44780-compatible LCD module shows it with, while the
// firmware compiles, so that the device holds the codes and nothing else.
//
//   #include <tavrelcod/lcd.h>
//   constexpr auto kHello = tavrelcod::Lcd("Привет");   // A8 70 B8 B3 65 BF
//   static_assert(kHello.size() == 6, "one code per display character");
//   lcd.print(kHello.c_str());
//
//   using namespace tavrelcod::literals;                 // GCC and clang
//   constexpr auto kWorld = "мир"_lcd;                    // sized exactly
//
// The codes are those that tavrelcod-cli gives for the same line. On the
// Cyrillic generator, the default: the code of the letter's glyph for the 66
// Cyrillic letters, the Windows-1251 byte for every other character the code
// page has, and 3F ("?") for one it lacks (StrictLcd and _lcd_strict make
// that a compile error instead). Nothing is guessed: a literal that is not
// valid UTF-8, or that holds a character which canonical composition would
// change or join to the one before it (a combining mark other than those
// that make Й, Ё and their kin), does not compile, and the name of the
// function in the compiler's message, or the text of the failed static
// assertion, says why.
//
// A module with A02 (the European standard font) or A00 (the Japanese one)
// takes the generator, and the tool's options, as template arguments:
//
//   using tavrelcod::LcdDisplay;
//   using tavrelcod::LcdOptions;
//   constexpr auto kHi = tavrelcod::Lcd<LcdDisplay::kA02>("ПРИВЕТ");  // 87 50 84 42 45 54
//   constexpr auto kTooth =                                           // 33 79 36
//       tavrelcod::Lcd<LcdDisplay::kA00, LcdOptions::kStandIns | LcdOptions::kCapitals>("зуб");
//
// There a character gets the code that tavrelcod-cli --display a02 (or a00)
// gives it: that of its own glyph or of an exact look-alike (Latin A for А,
// Ë for Ё); with LcdOptions::kStandIns (--stand-ins) that of a close
// stand-in (Γ for Г); with kCapitals (--capitals), for a small letter that
// has neither, its capital's; 3F for a character that nothing shows, or a
// compile error under StrictLcd. A Russian letter that only a custom glyph
// would show does not compile: the glyph needs a CGRAM slot, which only a
// plan of the whole screen can give it, and tavrelcod-cli --display a00
// -f c-header makes that plan. The literal forms are the Cyrillic
// generator's; a02 and a00 have the function forms.
//
// C++14 or later, freestanding: the header includes nothing and allocates
// nothing, so that avr-g++ (GCC 5.4), arm-none-eabi-g++ and host compilers
// alike take it. Loops live in plain functions and errors in conditional
// expressions, which is what GCC 5 can evaluate at compile time.
//
// The result must be a constant: declare it constexpr (C++20 checks that
// itself). Converted at run time, the function form does not link.
//
// In AVR program memory:
//   constexpr auto kHello PROGMEM = tavrelcod::Lcd("Привет");
//   for (const char* p = kHello.c_str(); char c = pgm_read_byte(p); ++p) lcd.write(c);
// The object then lies in flash, where a plain read of it finds RAM instead:
// read its codes with pgm_read_byte and take its size() in a constant
// expression only.

#ifndef TAVRELCOD_LCD_H_
#define TAVRELCOD_LCD_H_

namespace tavrelcod {

using LcdSize = decltype(sizeof(0));

/// The character generator of the display, as tavrelcod-cli's --display.
enum class LcdDisplay : unsigned char {
  /// The Cyrillic character generator, tavrelcod-cli's default.
  kCyrillic,
  /// The European standard font (a02).
  kA02,
  /// The Japanese standard font (a00).
  kA00,
};

/// What a conversion for a02 or a00 may use besides the glyphs of the
/// characters themselves and their exact look-alikes, as tavrelcod-cli's
/// --stand-ins and --capitals; combined with |. The Cyrillic generator has
/// a glyph for every letter, and they change nothing there.
enum class LcdOptions : unsigned char {
  kNone = 0,
  /// Close stand-ins: Γ for Г, the digit 3 for З, b for Ь.
  kStandIns = 1,
  /// A small letter without a glyph of its own takes its capital's.
  kCapitals = 2,
};

constexpr LcdOptions operator|(LcdOptions a, LcdOptions b) {
  return static_cast<LcdOptions>(static_cast<unsigned char>(a) | static_cast<unsigned char>(b));
}

namespace lcd_error {

// Declared and never defined. A conversion that finds a problem calls one of
// them, which stops constant evaluation; the function's name is the message.
void LiteralIsNotValidUtf8();
void CompositionWouldChangeOrJoinACharacter();
void Windows1251LacksACharacterOfTheStrictLiteral();
void DisplayHasNoGlyphForACharacterOfTheStrictLiteral();
// A custom glyph takes a CGRAM slot, which only a plan of the whole screen
// can give it: tavrelcod-cli --display a02 (or a00) -f c-header makes one.
void LetterNeedsACustomGlyphOnA02();
void LetterNeedsACustomGlyphOnA00();

}  // namespace lcd_error

namespace lcd_internal {

using Size = LcdSize;

enum class Problem : unsigned char {
  kNone,
  kInvalidUtf8,
  kComposition,
  kMissingCharacter,  // under a strict form, on the Cyrillic generator
  kNoGlyph,           // under a strict form, on a02 or a00
  kCustomGlyph,
};

struct Outcome {
  Size count;
  Problem problem;
};

struct Decoded {
  char32_t character;
  Size length;  // 1 to 4 bytes; 0 for an invalid sequence
};

struct Composition {
  char32_t base;
  char32_t mark;
  char32_t composite;
};

struct Range {
  char32_t first;
  char32_t last;
};

// Characters first..last, shown with codes code..code + (last - first).
struct GlyphRun {
  char32_t first;
  char32_t last;
  unsigned char code;
};

struct StandIn {
  char32_t character;
  unsigned char code;
};

// The tables are static members of a class template so that they take no
// memory on the device: a template's member is emitted only where code
// reads it at run time, and only constant evaluation reads these.
template <typename = void>
struct Tables {
  // The code points of Windows-1251 bytes 80..BF; 0 marks the undefined
  // byte 98. Bytes C0..FF are А..я, which kLetterCodes covers.
  // clang-format off
  static constexpr char16_t kWindows1251From80[64] = {
      0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
      0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
      0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
      0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
      0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
      0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
      0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
      0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
  };

  // The glyph codes of А..Я and а..я (U+0410..U+044F), from the display code
  // table: Latin codes for the eighteen letters of Latin shape, Latin b for
  // capital Ь, the generator's Cyrillic glyphs for the rest. Ё and ё, which
  // lie outside the block, are kCapitalYo and kSmallYo.
  static constexpr unsigned char kLetterCodes[64] = {
      0x41, 0xA0, 0x42, 0xA1, 0xE0, 0x45, 0xA3, 0xA4,  // А Б В Г Д Е Ж З
      0xA5, 0xA6, 0x4B, 0xA7, 0x4D, 0x48, 0x4F, 0xA8,  // И Й К Л М Н О П
      0x50, 0x43, 0x54, 0xA9, 0xAA, 0x58, 0xE1, 0xAB,  // Р С Т У Ф Х Ц Ч
      0xAC, 0xE2, 0xAD, 0xAE, 0x62, 0xAF, 0xB0, 0xB1,  // Ш Щ Ъ Ы Ь Э Ю Я
      0x61, 0xB2, 0xB3, 0xB4, 0xE3, 0x65, 0xB6, 0xB7,  // а б в г д е ж з
      0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0x6F, 0xBE,  // и й к л м н о п
      0x70, 0x63, 0xBF, 0x79, 0xE4, 0x78, 0xE5, 0xC0,  // р с т у ф х ц ч
      0xC1, 0xE6, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7,  // ш щ ъ ы ь э ю я
  };
  static constexpr unsigned char kCapitalYo = 0xA2;
  static constexpr unsigned char kSmallYo = 0xB5;

  // The canonical compositions whose result Windows-1251 has: a letter and
  // U+0301, U+0306 or U+0308 typed apart convert as the one letter they make.
  static constexpr Composition kCompositions[12] = {
      {0x0413, 0x0301, 0x0403}, {0x0433, 0x0301, 0x0453},  // Ѓ ѓ
      {0x0415, 0x0308, 0x0401}, {0x0435, 0x0308, 0x0451},  // Ё ё
      {0x0406, 0x0308, 0x0407}, {0x0456, 0x0308, 0x0457},  // Ї ї
      {0x0418, 0x0306, 0x0419}, {0x0438, 0x0306, 0x0439},  // Й й
      {0x041A, 0x0301, 0x040C}, {0x043A, 0x0301, 0x045C},  // Ќ ќ
      {0x0423, 0x0306, 0x040E}, {0x0443, 0x0306, 0x045E},  // Ў ў
  };

  // The characters that canonical composition (NFC) may change or join to
  // the character before them, from the Unicode Character Database as
  // utf8proc holds it: those it maps to others (U+212A Kelvin sign to K),
  // and those that are the second part of some composition (combining marks,
  // Hangul vowels and final consonants). In ascending order.
  static constexpr Range kChangedByComposition[112] = {
    {0x00300, 0x00304}, {0x00306, 0x0030C}, {0x0030F, 0x0030F}, {0x00311, 0x00311},
    {0x00313, 0x00314}, {0x0031B, 0x0031B}, {0x00323, 0x00328}, {0x0032D, 0x0032E},
    {0x00330, 0x00331}, {0x00338, 0x00338}, {0x00340, 0x00345}, {0x00374, 0x00374},
    {0x0037E, 0x0037E}, {0x00387, 0x00387}, {0x00653, 0x00655}, {0x0093C, 0x0093C},
    {0x00958, 0x0095F}, {0x009BE, 0x009BE}, {0x009D7, 0x009D7}, {0x009DC, 0x009DD},
    {0x009DF, 0x009DF}, {0x00A33, 0x00A33}, {0x00A36, 0x00A36}, {0x00A59, 0x00A5B},
    {0x00A5E, 0x00A5E}, {0x00B3E, 0x00B3E}, {0x00B56, 0x00B57}, {0x00B5C, 0x00B5D},
    {0x00BBE, 0x00BBE}, {0x00BD7, 0x00BD7}, {0x00C56, 0x00C56}, {0x00CC2, 0x00CC2},
    {0x00CD5, 0x00CD6}, {0x00D3E, 0x00D3E}, {0x00D57, 0x00D57}, {0x00DCA, 0x00DCA},
    {0x00DCF, 0x00DCF}, {0x00DDF, 0x00DDF}, {0x00F43, 0x00F43}, {0x00F4D, 0x00F4D},
    {0x00F52, 0x00F52}, {0x00F57, 0x00F57}, {0x00F5C, 0x00F5C}, {0x00F69, 0x00F69},
    {0x00F73, 0x00F73}, {0x00F75, 0x00F76}, {0x00F78, 0x00F78}, {0x00F81, 0x00F81},
    {0x00F93, 0x00F93}, {0x00F9D, 0x00F9D}, {0x00FA2, 0x00FA2}, {0x00FA7, 0x00FA7},
    {0x00FAC, 0x00FAC}, {0x00FB9, 0x00FB9}, {0x0102E, 0x0102E}, {0x01161, 0x01175},
    {0x011A8, 0x011C2}, {0x01B35, 0x01B35}, {0x01F71, 0x01F71}, {0x01F73, 0x01F73},
    {0x01F75, 0x01F75}, {0x01F77, 0x01F77}, {0x01F79, 0x01F79}, {0x01F7B, 0x01F7B},
    {0x01F7D, 0x01F7D}, {0x01FBB, 0x01FBB}, {0x01FBE, 0x01FBE}, {0x01FC9, 0x01FC9},
    {0x01FCB, 0x01FCB}, {0x01FD3, 0x01FD3}, {0x01FDB, 0x01FDB}, {0x01FE3, 0x01FE3},
    {0x01FEB, 0x01FEB}, {0x01FEE, 0x01FEF}, {0x01FF9, 0x01FF9}, {0x01FFB, 0x01FFB},
    {0x01FFD, 0x01FFD}, {0x02000, 0x02001}, {0x02126, 0x02126}, {0x0212A, 0x0212B},
    {0x02329, 0x0232A}, {0x02ADC, 0x02ADC}, {0x03099, 0x0309A}, {0x0F900, 0x0FA0D},
    {0x0FA10, 0x0FA10}, {0x0FA12, 0x0FA12}, {0x0FA15, 0x0FA1E}, {0x0FA20, 0x0FA20},
    {0x0FA22, 0x0FA22}, {0x0FA25, 0x0FA26}, {0x0FA2A, 0x0FA6D}, {0x0FA70, 0x0FAD9},
    {0x0FB1D, 0x0FB1D}, {0x0FB1F, 0x0FB1F}, {0x0FB2A, 0x0FB36}, {0x0FB38, 0x0FB3C},
    {0x0FB3E, 0x0FB3E}, {0x0FB40, 0x0FB41}, {0x0FB43, 0x0FB44}, {0x0FB46, 0x0FB4E},
    {0x110BA, 0x110BA}, {0x11127, 0x11127}, {0x1133E, 0x1133E}, {0x11357, 0x11357},
    {0x114B0, 0x114B0}, {0x114BA, 0x114BA}, {0x114BD, 0x114BD}, {0x115AF, 0x115AF},
    {0x11930, 0x11930}, {0x1D15E, 0x1D164}, {0x1D1BB, 0x1D1C0}, {0x2F800, 0x2FA1D},
  };

  // What a02 and a00 show, from the library's model of each generator
  // (conversion/displays/), as RenderCharacter decides it: kA02Glyphs and
  // kA00Glyphs the characters that their own glyph or an exact look-alike
  // shows, in ascending order, and kA02StandIns and kA00StandIns those that
  // a close stand-in shows when stand-ins are asked for. lcd_tables_test
  // checks them on every code point and prints them anew when they differ.
  static constexpr GlyphRun kA02Glyphs[78] = {
      {0x00020, 0x0007E, 0x20}, {0x000A0, 0x000A0, 0x20}, {0x000A1, 0x000A7, 0xA1},
      {0x000A9, 0x000AB, 0xA9}, {0x000AE, 0x000AE, 0xAE}, {0x000B0, 0x000B3, 0xB0},
      {0x000B5, 0x000B7, 0xB5}, {0x000B9, 0x000D7, 0xB9}, {0x000D9, 0x000F7, 0xD9},
      {0x000F9, 0x000FF, 0xF9}, {0x00192, 0x00192, 0xA8}, {0x00393, 0x00393, 0x92},
      {0x00398, 0x00398, 0x99}, {0x003A3, 0x003A3, 0x94}, {0x003A6, 0x003A6, 0xD8},
      {0x003A9, 0x003A9, 0x9A}, {0x003B1, 0x003B1, 0x90}, {0x003B4, 0x003B4, 0x9B},
      {0x003B5, 0x003B5, 0x9E}, {0x003BC, 0x003BC, 0xB5}, {0x003C0, 0x003C0, 0x93},
      {0x003C3, 0x003C3, 0x95}, {0x003C4, 0x003C4, 0x97}, {0x003C6, 0x003C6, 0xF8},
      {0x003C9, 0x003C9, 0xB8}, {0x00401, 0x00401, 0xCB}, {0x00410, 0x00410, 0x41},
      {0x00411, 0x00411, 0x80}, {0x00412, 0x00412, 0x42}, {0x00414, 0x00414, 0x81},
      {0x00415, 0x00415, 0x45}, {0x00416, 0x00419, 0x82}, {0x0041A, 0x0041A, 0x4B},
      {0x0041B, 0x0041B, 0x86}, {0x0041C, 0x0041C, 0x4D}, {0x0041D, 0x0041D, 0x48},
      {0x0041E, 0x0041E, 0x4F}, {0x0041F, 0x0041F, 0x87}, {0x00420, 0x00420, 0x50},
      {0x00421, 0x00421, 0x43}, {0x00422, 0x00422, 0x54}, {0x00423, 0x00423, 0x88},
      {0x00425, 0x00425, 0x58}, {0x00426, 0x0042B, 0x89}, {0x0042D, 0x0042D, 0x8F},
      {0x0042E, 0x0042F, 0xAC}, {0x00430, 0x00430, 0x61}, {0x00435, 0x00435, 0x65},
      {0x0043E, 0x0043E, 0x6F}, {0x00440, 0x00440, 0x70}, {0x00441, 0x00441, 0x63},
      {0x00443, 0x00443, 0x79}, {0x00445, 0x00445, 0x78}, {0x00451, 0x00451, 0xEB},
      {0x02018, 0x02018, 0xAF}, {0x0201C, 0x0201D, 0x12}, {0x020A7, 0x020A7, 0xB4},
      {0x02126, 0x02126, 0x9A}, {0x02190, 0x02190, 0x1B}, {0x02191, 0x02191, 0x18},
      {0x02192, 0x02192, 0x1A}, {0x02193, 0x02193, 0x19}, {0x021B5, 0x021B5, 0x17},
      {0x0221E, 0x0221E, 0x9C}, {0x02229, 0x02229, 0x9F}, {0x02264, 0x02265, 0x1C},
      {0x02302, 0x02302, 0x7F}, {0x023EB, 0x023EC, 0x14}, {0x023F8, 0x023F8, 0xA0},
      {0x025B2, 0x025B2, 0x1E}, {0x025B6, 0x025B6, 0x10}, {0x025BC, 0x025BC, 0x1F},
      {0x025C0, 0x025C0, 0x11}, {0x025CF, 0x025CF, 0x16}, {0x02665, 0x02665, 0x9D},
      {0x0266A, 0x0266A, 0x91}, {0x0266C, 0x0266C, 0x96}, {0x1F514, 0x1F514, 0x98},
  };
  static constexpr StandIn kA02StandIns[9] = {
      {0x00413, 0x92}, {0x00424, 0xD8}, {0x0042C, 0x62},  // Г Ф Ь
      {0x00431, 0x36}, {0x0043A, 0x6B}, {0x0043F, 0x93},  // б к п
      {0x00442, 0x97}, {0x00444, 0xF8}, {0x0044C, 0x62},  // т ф ь
  };
  static constexpr GlyphRun kA00Glyphs[52] = {
      {0x00020, 0x0005B, 0x20}, {0x0005D, 0x0007D, 0x5D}, {0x000A0, 0x000A0, 0x20},
      {0x000A2, 0x000A3, 0xEC}, {0x000A5, 0x000A5, 0x5C}, {0x000B0, 0x000B0, 0xDF},
      {0x000B5, 0x000B5, 0xE4}, {0x000B7, 0x000B7, 0xA5}, {0x000E4, 0x000E4, 0xE1},
      {0x000F1, 0x000F1, 0xEE}, {0x000F6, 0x000F6, 0xEF}, {0x000F7, 0x000F7, 0xFD},
      {0x000FC, 0x000FC, 0xF5}, {0x002E3, 0x002E3, 0xEB}, {0x003A3, 0x003A3, 0xF6},
      {0x003A9, 0x003A9, 0xF4}, {0x003B1, 0x003B1, 0xE0}, {0x003B2, 0x003B2, 0xE2},
      {0x003B5, 0x003B5, 0xE3}, {0x003B8, 0x003B8, 0xF2}, {0x003BC, 0x003BC, 0xE4},
      {0x003C0, 0x003C0, 0xF7}, {0x003C1, 0x003C1, 0xE6}, {0x003C3, 0x003C3, 0xE5},
      {0x00410, 0x00410, 0x41}, {0x00412, 0x00412, 0x42}, {0x00415, 0x00415, 0x45},
      {0x0041A, 0x0041A, 0x4B}, {0x0041C, 0x0041C, 0x4D}, {0x0041D, 0x0041D, 0x48},
      {0x0041E, 0x0041E, 0x4F}, {0x00420, 0x00420, 0x50}, {0x00421, 0x00421, 0x43},
      {0x00422, 0x00422, 0x54}, {0x00425, 0x00425, 0x58}, {0x00430, 0x00430, 0x61},
      {0x00435, 0x00435, 0x65}, {0x0043E, 0x0043E, 0x6F}, {0x00440, 0x00440, 0x70},
      {0x00441, 0x00441, 0x63}, {0x00443, 0x00443, 0x79}, {0x00445, 0x00445, 0x78},
      {0x02126, 0x02126, 0xF4}, {0x02190, 0x02190, 0x7F}, {0x02192, 0x02192, 0x7E},
      {0x0221A, 0x0221A, 0xE8}, {0x0221E, 0x0221E, 0xF3}, {0x02588, 0x02588, 0xFF},
      {0x04E07, 0x04E07, 0xFB}, {0x05186, 0x05186, 0xFC}, {0x05343, 0x05343, 0xFA},
      {0x0FF61, 0x0FF9F, 0xA1},
  };
  static constexpr StandIn kA00StandIns[7] = {
      {0x00417, 0x33}, {0x00423, 0x59}, {0x0042C, 0x62},  // З У Ь
      {0x00431, 0x36}, {0x0043A, 0x6B}, {0x0043F, 0xF7},  // б к п
      {0x0044C, 0x62},  // ь
  };
  // clang-format on
};

#if __cplusplus < 201703L
template <typename T>
constexpr char16_t Tables<T>::kWindows1251From80[64];
template <typename T>
constexpr unsigned char Tables<T>::kLetterCodes[64];
template <typename T>
constexpr unsigned char Tables<T>::kCapitalYo;
template <typename T>
constexpr unsigned char Tables<T>::kSmallYo;
template <typename T>
constexpr Composition Tables<T>::kCompositions[12];
template <typename T>
constexpr Range Tables<T>::kChangedByComposition[112];
template <typename T>
constexpr GlyphRun Tables<T>::kA02Glyphs[78];
template <typename T>
constexpr StandIn Tables<T>::kA02StandIns[9];
template <typename T>
constexpr GlyphRun Tables<T>::kA00Glyphs[52];
template <typename T>
constexpr StandIn Tables<T>::kA00StandIns[7];
#endif

constexpr unsigned Byte(char c) { return static_cast<unsigned char>(c); }
#if defined(__cpp_char8_t)
constexpr unsigned Byte(char8_t c) { return c; }
#endif

constexpr bool IsContinuation(unsigned byte) { return (byte & 0xC0u) == 0x80u; }

/// The character at the start of `s` (`n` bytes, n >= 1), by the rules of
/// the library's DecodeUtf8: no stray continuation bytes, no overlong forms,
/// no surrogates, nothing above U+10FFFF, nothing cut short.
template <typename C>
constexpr Decoded DecodeUtf8(const C* s, Size n) {
  const unsigned lead = Byte(s[0]);
  if (lead < 0x80) return Decoded{lead, 1};
  if (lead >= 0xC2 && lead < 0xE0) {
    if (n < 2 || !IsContinuation(Byte(s[1]))) return Decoded{0, 0};
    return Decoded{((lead & 0x1Fu) << 6) | (Byte(s[1]) & 0x3Fu), 2};
  }
  if (lead >= 0xE0 && lead < 0xF0) {
    if (n < 3 || !IsContinuation(Byte(s[1])) || !IsContinuation(Byte(s[2]))) {
      return Decoded{0, 0};
    }
    if (lead == 0xE0 && Byte(s[1]) < 0xA0) return Decoded{0, 0};   // overlong
    if (lead == 0xED && Byte(s[1]) >= 0xA0) return Decoded{0, 0};  // a surrogate
    return Decoded{
        (char32_t{lead & 0x0Fu} << 12) | (char32_t{Byte(s[1]) & 0x3Fu} << 6) | (Byte(s[2]) & 0x3Fu),
        3};
  }
  if (lead >= 0xF0 && lead < 0xF5) {
    if (n < 4 || !IsContinuation(Byte(s[1])) || !IsContinuation(Byte(s[2])) ||
        !IsContinuation(Byte(s[3]))) {
      return Decoded{0, 0};
    }
    if (lead == 0xF0 && Byte(s[1]) < 0x90) return Decoded{0, 0};   // overlong
    if (lead == 0xF4 && Byte(s[1]) >= 0x90) return Decoded{0, 0};  // above U+10FFFF
    return Decoded{(char32_t{lead & 0x07u} << 18) | (char32_t{Byte(s[1]) & 0x3Fu} << 12) |
                       (char32_t{Byte(s[2]) & 0x3Fu} << 6) | (Byte(s[3]) & 0x3Fu),
                   4};
  }
  return Decoded{0, 0};  // a stray continuation byte, C0, C1 or F5..FF
}

/// The letter that `base` and `mark` compose to, or 0 when they make none
/// that Windows-1251 has.
constexpr char32_t Compose(char32_t base, char32_t mark) {
  for (Size i = 0; i < 12; ++i) {
    const Composition& c = Tables<>::kCompositions[i];
    if (c.base == base && c.mark == mark) return c.composite;
  }
  return 0;
}

constexpr bool ChangedByComposition(char32_t character) {
  if (character < Tables<>::kChangedByComposition[0].first) return false;
  Size low = 0;
  Size high = 112;
  while (high - low > 1) {
    const Size middle = low + (high - low) / 2;
    if (Tables<>::kChangedByComposition[middle].first <= character) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return character <= Tables<>::kChangedByComposition[low].last;
}

/// The code of `character` on the Cyrillic character generator, or -1 when
/// Windows-1251 lacks the character.
constexpr int CyrillicCode(char32_t character) {
  if (character < 0x80) return static_cast<int>(character);
  if (character >= 0x0410 && character <= 0x044F) {
    return Tables<>::kLetterCodes[character - 0x0410];
  }
  if (character == 0x0401) return Tables<>::kCapitalYo;
  if (character == 0x0451) return Tables<>::kSmallYo;
  for (Size i = 0; i < 64; ++i) {
    if (Tables<>::kWindows1251From80[i] == character && character != 0) {
      return static_cast<int>(0x80 + i);
    }
  }
  return -1;
}

// What DisplayCode gives for a character without a code of its own: one
// that the display lacks (3F, or an error under a strict form), or a letter
// that needs a custom glyph (always an error).
constexpr int kNoCode = -1;
constexpr int kCustomGlyph = -2;

// The tables of one generator besides the Cyrillic one.
struct Rom {
  const GlyphRun* glyphs;
  Size glyph_count;
  const StandIn* stand_ins;
  Size stand_in_count;
};

constexpr Rom A02Rom() {
  return Rom{Tables<>::kA02Glyphs, sizeof Tables<>::kA02Glyphs / sizeof(GlyphRun),
             Tables<>::kA02StandIns, sizeof Tables<>::kA02StandIns / sizeof(StandIn)};
}

constexpr Rom A00Rom() {
  return Rom{Tables<>::kA00Glyphs, sizeof Tables<>::kA00Glyphs / sizeof(GlyphRun),
             Tables<>::kA00StandIns, sizeof Tables<>::kA00StandIns / sizeof(StandIn)};
}

/// The code of `character` by its own glyph, an exact look-alike or, when
/// `stand_ins`, a close stand-in; kNoCode when none shows it.
constexpr int OwnCode(const Rom& rom, bool stand_ins, char32_t character) {
  Size low = 0;
  Size high = rom.glyph_count;
  while (low < high) {  // to the first run that ends at or after the character
    const Size middle = low + (high - low) / 2;
    if (rom.glyphs[middle].last < character) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < rom.glyph_count && rom.glyphs[low].first <= character) {
    return static_cast<int>(rom.glyphs[low].code + (character - rom.glyphs[low].first));
  }
  if (!stand_ins) return kNoCode;
  for (Size i = 0; i < rom.stand_in_count; ++i) {
    if (rom.stand_ins[i].character == character) return rom.stand_ins[i].code;
  }
  return kNoCode;
}

/// The capital of a small Russian letter, or 0.
constexpr char32_t CapitalOf(char32_t character) {
  return character >= 0x0430 && character <= 0x044F ? character - 0x20
         : character == 0x0451                      ? 0x0401
                                                    : 0;
}

/// Whether `character` is one of the 66 Russian letters, each of which has
/// a custom glyph where the generator shows it by no other way.
constexpr bool IsRussianLetter(char32_t character) {
  return (character >= 0x0410 && character <= 0x044F) || character == 0x0401 || character == 0x0451;
}

/// The code of `character` on a02 or a00: its own glyph or look-alike, a
/// stand-in, or its capital's rendition, in that order, as the options
/// allow; kCustomGlyph for a Russian letter that nothing else shows (or
/// whose capital needs one).
constexpr int RomCode(const Rom& rom, LcdOptions options, char32_t character) {
  const bool stand_ins = (static_cast<unsigned>(options) & 1u) != 0;
  const bool capitals = (static_cast<unsigned>(options) & 2u) != 0;
  const int own = OwnCode(rom, stand_ins, character);
  if (own != kNoCode) return own;
  const char32_t capital = capitals ? CapitalOf(character) : 0;
  if (capital != 0) {
    const int code = OwnCode(rom, stand_ins, capital);
    return code != kNoCode ? code : kCustomGlyph;
  }
  return IsRussianLetter(character) ? kCustomGlyph : kNoCode;
}

/// The code of `character` on `display` under `options`, kNoCode when the
/// display has none for it, kCustomGlyph when it needs a custom glyph.
constexpr int DisplayCode(LcdDisplay display, LcdOptions options, char32_t character) {
  switch (display) {
    case LcdDisplay::kCyrillic:
      return CyrillicCode(character);
    case LcdDisplay::kA02:
      return RomCode(A02Rom(), options, character);
    case LcdDisplay::kA00:
      return RomCode(A00Rom(), options, character);
  }
  return kNoCode;
}

/// Converts `n` bytes of UTF-8 at `in`, writing one code per character and
/// a NUL to `out` when `write` is true (GCC 5 cannot compare a pointer into
/// an object under construction with null at compile time, so a flag says
/// whether there is one). Stops at the first problem and reports it with
/// the count of the characters before it.
template <typename C>
constexpr Outcome Convert(const C* in, Size n, char* out, bool write, LcdDisplay display,
                          LcdOptions options, bool strict) {
  Size count = 0;
  Size i = 0;
  while (i < n) {
    const Decoded decoded = DecodeUtf8(in + i, n - i);
    if (decoded.length == 0) return Outcome{count, Problem::kInvalidUtf8};
    i += decoded.length;
    char32_t character = decoded.character;
    if (i < n) {
      const Decoded next = DecodeUtf8(in + i, n - i);
      const char32_t composite = next.length == 0 ? 0 : Compose(character, next.character);
      if (composite != 0) {
        character = composite;
        i += next.length;
      }
    }
    if (ChangedByComposition(character)) return Outcome{count, Problem::kComposition};
    const int code = DisplayCode(display, options, character);
    if (code == kCustomGlyph) return Outcome{count, Problem::kCustomGlyph};
    if (code < 0 && strict) {
      return Outcome{
          count, display == LcdDisplay::kCyrillic ? Problem::kMissingCharacter : Problem::kNoGlyph};
    }
    if (write) out[count] = static_cast<char>(code < 0 ? 0x3F : code);
    ++count;
  }
  if (write) out[count] = '\0';
  return Outcome{count, Problem::kNone};
}

/// The count of `outcome`, or a call to the function that names its problem.
/// Compilers quote the line of the call, so each has a line of its own, and
/// a custom glyph's says there how to get one.
constexpr Size CountOrError(Outcome outcome, LcdDisplay display) {
  const Size n = outcome.count;
  const Problem p = outcome.problem;
  // clang-format off
  return p == Problem::kNone ? n
      : p == Problem::kInvalidUtf8 ? (lcd_error::LiteralIsNotValidUtf8(), n)
      : p == Problem::kComposition ? (lcd_error::CompositionWouldChangeOrJoinACharacter(), n)
      : p == Problem::kMissingCharacter
      ? (lcd_error::Windows1251LacksACharacterOfTheStrictLiteral(), n)
      : p == Problem::kNoGlyph ? (lcd_error::DisplayHasNoGlyphForACharacterOfTheStrictLiteral(), n)
      : display == LcdDisplay::kA02
      ? (lcd_error::LetterNeedsACustomGlyphOnA02(), n)  // tavrelcod-cli --display a02 -f c-header
      : (lcd_error::LetterNeedsACustomGlyphOnA00(), n);  // tavrelcod-cli --display a00 -f c-header
  // clang-format on
}

// For a conversion whose problems a static assertion has reported already.
struct Unchecked {};

}  // namespace lcd_internal

/// The display codes of a line: `kCapacity` bytes, the codes followed by
/// NULs. size() counts the codes, one per display character.
template <LcdSize kCapacity>
class LcdString {
 public:
  /// Converts `n` bytes of UTF-8 at `utf8`; a problem stops the compile.
  template <typename C>
  constexpr LcdString(const C* utf8, LcdSize n, LcdDisplay display, LcdOptions options, bool strict)
      : codes_{},
        size_(lcd_internal::CountOrError(
            lcd_internal::Convert(utf8, n, codes_, true, display, options, strict), display)) {}

  template <typename C>
  constexpr LcdString(lcd_internal::Unchecked, const C* utf8, LcdSize n, LcdDisplay display,
                      LcdOptions options, bool strict)
      : codes_{},
        size_(lcd_internal::Convert(utf8, n, codes_, true, display, options, strict).count) {}

  constexpr const char* c_str() const { return codes_; }
  constexpr const char* data() const { return codes_; }
  constexpr LcdSize size() const { return size_; }
  constexpr const char* begin() const { return codes_; }
  constexpr const char* end() const { return codes_ + size_; }
  constexpr char operator[](LcdSize i) const { return codes_[i]; }

 private:
  char codes_[kCapacity];
  LcdSize size_;
};

#if defined(__cpp_consteval)
#define TAVRELCOD_LCD_CONSTEVAL consteval
#else
#define TAVRELCOD_LCD_CONSTEVAL constexpr
#endif

/// The codes of a UTF-8 string literal on `kDisplay`; a character that the
/// display has no glyph for (on the Cyrillic generator: that Windows-1251
/// lacks) gets 3F, as in tavrelcod-cli, and a letter that needs a custom
/// glyph stops the compile. The object holds one byte per byte of the
/// literal (the codes, then NULs); the literal form holds size() + 1.
template <LcdDisplay kDisplay = LcdDisplay::kCyrillic, LcdOptions kOptions = LcdOptions::kNone,
          LcdSize N>
TAVRELCOD_LCD_CONSTEVAL LcdString<N> Lcd(const char (&utf8)[N]) {
  return LcdString<N>(utf8, N - 1, kDisplay, kOptions, false);
}

/// As Lcd, but a character that the display has no glyph for stops the
/// compile, as --strict stops tavrelcod-cli.
template <LcdDisplay kDisplay = LcdDisplay::kCyrillic, LcdOptions kOptions = LcdOptions::kNone,
          LcdSize N>
TAVRELCOD_LCD_CONSTEVAL LcdString<N> StrictLcd(const char (&utf8)[N]) {
  return LcdString<N>(utf8, N - 1, kDisplay, kOptions, true);
}

#if defined(__cpp_char8_t)
template <LcdDisplay kDisplay = LcdDisplay::kCyrillic, LcdOptions kOptions = LcdOptions::kNone,
          LcdSize N>
consteval LcdString<N> Lcd(const char8_t (&utf8)[N]) {
  return LcdString<N>(utf8, N - 1, kDisplay, kOptions, false);
}

template <LcdDisplay kDisplay = LcdDisplay::kCyrillic, LcdOptions kOptions = LcdOptions::kNone,
          LcdSize N>
consteval LcdString<N> StrictLcd(const char8_t (&utf8)[N]) {
  return LcdString<N>(utf8, N - 1, kDisplay, kOptions, true);
}
#endif

// The literal form needs the literal's bytes as template arguments, so that
// its size can be part of its type: C++20's class-type template parameters,
// or else the string literal operator templates that GCC and clang take as
// an extension. Other compilers have the function form only.
#if defined(__cpp_nontype_template_args) && __cpp_nontype_template_args >= 201911L
#define TAVRELCOD_LCD_LITERAL 20
#elif defined(__GNUC__)
#define TAVRELCOD_LCD_LITERAL 14
#endif

#if defined(TAVRELCOD_LCD_LITERAL)
namespace lcd_internal {

// A literal checked and counted once, in static assertions whose texts are
// the compiler's messages, then converted into a string of that size.
template <bool kStrict, typename Text>
struct LiteralConversion {
  static constexpr Outcome kOutcome = Convert(Text::kText, Text::kLength, nullptr, false,
                                              LcdDisplay::kCyrillic, LcdOptions::kNone, kStrict);
  static_assert(kOutcome.problem != Problem::kInvalidUtf8,
                "tavrelcod: the literal is not valid UTF-8");
  static_assert(kOutcome.problem != Problem::kComposition,
                "tavrelcod: canonical composition would change a character of the literal "
                "or join it to the one before (a combining mark, say): type the composed "
                "character");
  static_assert(kOutcome.problem != Problem::kMissingCharacter,
                "tavrelcod: Windows-1251 lacks a character of the strict literal");

  using Result = LcdString<kOutcome.count + 1>;
  static constexpr Result Make() {
    return Result(Unchecked{}, Text::kText, Text::kLength, LcdDisplay::kCyrillic, LcdOptions::kNone,
                  kStrict);
  }
};

#if __cplusplus < 201703L
template <bool kStrict, typename Text>
constexpr Outcome LiteralConversion<kStrict, Text>::kOutcome;
#endif

#if TAVRELCOD_LCD_LITERAL == 20
template <typename C, Size N>
struct LiteralText {
  constexpr LiteralText(const C (&text)[N]) {  // NOLINT: converts from the literal
    for (Size i = 0; i < N; ++i) bytes[i] = text[i];
  }
  C bytes[N] = {};
};

template <LiteralText kLiteral>
struct ObjectText {
  static constexpr Size kLength = sizeof(kLiteral.bytes) / sizeof(kLiteral.bytes[0]) - 1;
  static constexpr const auto* kText = kLiteral.bytes;
};
#else
template <typename C, C... kBytes>
struct PackText {
  static constexpr Size kLength = sizeof...(kBytes);
  static constexpr C kText[sizeof...(kBytes) + 1] = {kBytes..., C()};
};

#if __cplusplus < 201703L
template <typename C, C... kBytes>
constexpr C PackText<C, kBytes...>::kText[sizeof...(kBytes) + 1];
#endif
#endif

}  // namespace lcd_internal

inline namespace literals {

#if TAVRELCOD_LCD_LITERAL == 20
/// "Привет"_lcd: the codes of the literal, sized exactly.
template <lcd_internal::LiteralText kLiteral>
consteval auto operator""_lcd() {
  return lcd_internal::LiteralConversion<false, lcd_internal::ObjectText<kLiteral>>::Make();
}

/// As _lcd, but a character that Windows-1251 lacks stops the compile.
template <lcd_internal::LiteralText kLiteral>
consteval auto operator""_lcd_strict() {
  return lcd_internal::LiteralConversion<true, lcd_internal::ObjectText<kLiteral>>::Make();
}
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif
/// "Привет"_lcd: the codes of the literal, sized exactly.
template <typename C, C... kBytes>
constexpr
    typename lcd_internal::LiteralConversion<false, lcd_internal::PackText<C, kBytes...>>::Result
    operator""_lcd() {
  return lcd_internal::LiteralConversion<false, lcd_internal::PackText<C, kBytes...>>::Make();
}

/// As _lcd, but a character that Windows-1251 lacks stops the compile.
template <typename C, C... kBytes>
constexpr
    typename lcd_internal::LiteralConversion<true, lcd_internal::PackText<C, kBytes...>>::Result
    operator""_lcd_strict() {
  return lcd_internal::LiteralConversion<true, lcd_internal::PackText<C, kBytes...>>::Make();
}
#pragma GCC diagnostic pop
#endif

}  // namespace literals
#endif  // TAVRELCOD_LCD_LITERAL

#undef TAVRELCOD_LCD_CONSTEVAL

}  // namespace tavrelcod

#endif  // TAVRELCOD_LCD_H_
