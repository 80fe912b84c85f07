// Display codes at compile time, for firmware: a line of Russian text becomes
// the bytes that an HD44780-compatible LCD module shows it with, while the
// firmware compiles, so that the device holds the codes and nothing else.
//
//   #include <tavrelcod/lcd.h>
//   constexpr auto kHello = TAVRELCOD_LCD("Привет");   // A8 70 B8 B3 65 BF, NUL
//   static_assert(sizeof kHello == 7, "the codes and a NUL");
//   lcd.print(kHello.c_str());
//
//   constexpr auto kWorld = tavrelcod::Lcd("мир");      // one byte per UTF-8 byte
//   using namespace tavrelcod::literals;                 // C++14 (GCC, clang), C++20
//   constexpr auto kPeace = "мир"_lcd;                    // sized exactly
//
// The codes are those that tavrelcod-cli gives for the same line. On the
// Cyrillic generator, the default: the code of the letter's glyph for the 66
// Cyrillic letters, the Windows-1251 byte for every other character the code
// page has, and 3F ("?") for one it lacks (the strict forms,
// TAVRELCOD_STRICT_LCD, StrictLcd and _lcd_strict, make that a compile
// error instead, as --strict does, and so is a character whose code shows
// a picture that varies between makers, such as — at 97). Nothing is
// guessed: a literal that is not valid UTF-8, or that holds a character
// which canonical composition would change or join to the one before it (a
// combining mark other than those that make Й, Ё, Ї, Ѝ, Ӣ and their kin),
// does not compile, and the name of the function in the compiler's message,
// or the text of the failed static assertion, says why. So does a literal of
// more than kLcdLongestLiteral
// bytes of UTF-8: split it.
//
// What the tool warns about, the macro and literal forms warn about too, as
// a deprecation warning whose text is the tool's: a sign whose code the
// display shows as a Cyrillic letter ("'°' (U+00B0) gives B0, which the
// display shows as 'Ю'"), a character whose code shows a picture that
// varies between makers of the Cyrillic generator ("'—' (U+2014) gives 97,
// ..."; the strict forms refuse it, as --strict does), a character that
// Windows-1251 lacks or that the display has no glyph for, a stand-in, a
// NUL (00, where the codes end for print() and strlen()). The function
// forms cannot: their literal is no template argument.
//
// A module with A02 (the European standard font) or A00 (the Japanese one)
// takes the generator, and the tool's options, as arguments:
//
//   using tavrelcod::LcdDisplay;
//   using tavrelcod::LcdOptions;
//   constexpr auto kHi = TAVRELCOD_LCD_FOR(LcdDisplay::kA02, LcdOptions::kNone, "ПРИВЕТ");
//   constexpr auto kTooth =                                           // 33 79 36
//       tavrelcod::Lcd<LcdDisplay::kA00, LcdOptions::kStandIns | LcdOptions::kCapitals>("зуб");
//
// There a character gets the code that tavrelcod-cli --display a02 (or a00)
// gives it: that of its own glyph or of an exact look-alike (Latin A for А,
// Ë for Ё); with LcdOptions::kStandIns (--stand-ins) that of a close
// stand-in (Γ for Г); with kCapitals (--capitals), for a small letter that
// has neither, its capital's; 3F for a character that nothing shows, or a
// compile error under a strict form. A letter that only a custom glyph
// would show (Д on A00, Ґ or Қ on either) does not compile: the glyph needs a CGRAM slot, which
// only a plan of the whole screen can give it, and tavrelcod-cli --display
// a00 -f c-header makes that plan. The literal forms are the Cyrillic
// generator's. On the Cyrillic generator LcdOptions::kCustomGlyphs
// (--custom-glyphs) gives І, Ј, Ѕ, Ү and their small letters (һ too) the
// Latin letters' codes, and a character that only a custom glyph shows
// there (°, Ь, Є, Қ ...) does not compile, for the same reason.
//
// C++11 or later, freestanding: the header includes nothing but its tables
// (tavrelcod/lcd_tables.h, generated from the library's character
// generators) and allocates nothing, so that avr-g++ (GCC 5.4, the Arduino AVR core's
// -std=gnu++11), arm-none-eabi-g++ and host compilers alike take it. Every function is one return
// statement, as C++11 asks, and a literal is converted by halves, so that the compiler's recursion
// stays a few dozen calls deep and its work grows as n log n with the literal's length.
//
// The result must be a constant: declare it constexpr. Converted at run
// time, a literal with a problem does not link.
//
// In AVR program memory, where the macro and literal forms take the codes
// and a NUL and nothing more:
//   constexpr auto kHello PROGMEM = TAVRELCOD_LCD("Привет");
//   for (const char* p = kHello.c_str(); char c = pgm_read_byte(p); ++p) lcd.write(c);
// The object then lies in flash, where a plain read of it finds RAM instead:
// read its codes with pgm_read_byte. Their size() is a constant of the type
// and reads nothing; that of the function form's LcdString is stored, so
// take it in a constant expression only.

#ifndef TAVRELCOD_LCD_H_
#define TAVRELCOD_LCD_H_

#if !defined(__cplusplus) || __cplusplus < 201103L
#error \
    "tavrelcod/lcd.h needs C++11 or later: compile with -std=gnu++11 (the Arduino AVR core's default), -std=c++11 or newer"
#endif

// Windows-1251, the Cyrillic generator's codes, composition, and what a02
// and a00 show: lcd_internal::Tables.
#include "lcd_tables.h"

namespace tavrelcod {

using LcdSize = decltype(sizeof(0));

/// The longest literal, in bytes of UTF-8 (2048 Russian letters), that the
/// header converts: longer ones are a compile error, which bounds the
/// compiler's time and memory.
constexpr LcdSize kLcdLongestLiteral = 4096;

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
/// a glyph for every Russian letter, and they change nothing there unless
/// kCustomGlyphs is given too.
enum class LcdOptions : unsigned char {
  kNone = 0,
  /// Close stand-ins: Γ for Г, the digit 3 for З, b for Ь.
  kStandIns = 1,
  /// A small letter without a glyph of its own takes its capital's.
  kCapitals = 2,
  /// On the Cyrillic generator, as tavrelcod-cli's --custom-glyphs: І, Ј,
  /// Ѕ, Ү and their small letters (һ too) take the Latin letters' codes,
  /// and a character that only a custom glyph of ours shows there (°, Ь,
  /// Є, Қ ...) does not compile, as a letter that needs one on a02 or a00;
  /// a02 and a00 take custom glyphs always.
  kCustomGlyphs = 4,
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
void PictureOfACharacterOfTheStrictLiteralVariesBetweenMakers();
void LiteralIsLongerThanKLcdLongestLiteralBytes();  // split it
// A custom glyph takes a CGRAM slot, which only a plan of the whole screen
// can give it: tavrelcod-cli --display a02 (or a00) -f c-header makes one.
void LetterNeedsACustomGlyphOnA02();
void LetterNeedsACustomGlyphOnA00();
void CharacterNeedsACustomGlyphOnCyrillic();

// The same in the macro forms, where the letter is known while the
// template is instantiated: the compiler's message names it by the four
// hex digits of its code point (U+041F is '0', '4', '1', 'F') and the
// character of the literal that it is (from 1).
template <char kHex3, char kHex2, char kHex1, char kHex0, LcdSize kCharacter>
struct ThisLetterNeedsACustomGlyphOnA00 {
  static_assert(kCharacter == 0,
                "tavrelcod: a letter of the literal has no glyph on A00 but a custom one, "
                "which needs one of the module's eight CGRAM slots: tavrelcod-cli --display a00 "
                "-f c-header plans them for a screen, and tavrelcod/lcd_printer.h's "
                "CustomGlyphLcd prints the line as it runs (the template's arguments are the "
                "letter's code point in hex and the character of the literal that it is)");
  static constexpr bool kOk = false;
};
template <char kHex3, char kHex2, char kHex1, char kHex0, LcdSize kCharacter>
struct ThisCharacterNeedsACustomGlyphOnCyrillic {
  static_assert(kCharacter == 0,
                "tavrelcod: a character of the literal has no glyph on the Cyrillic generator "
                "but a custom one, which needs one of the module's eight CGRAM slots: "
                "tavrelcod-cli --custom-glyphs -f c-header plans them for a screen (the "
                "template's arguments are the character's code point in hex and the character "
                "of the literal that it is)");
  static constexpr bool kOk = false;
};
template <char kHex3, char kHex2, char kHex1, char kHex0, LcdSize kCharacter>
struct ThisLetterNeedsACustomGlyphOnA02 {
  static_assert(kCharacter == 0,
                "tavrelcod: a letter of the literal has no glyph on A02 but a custom one, "
                "which needs one of the module's eight CGRAM slots: tavrelcod-cli --display a02 "
                "-f c-header plans them for a screen, and tavrelcod/lcd_printer.h's "
                "CustomGlyphLcd prints the line as it runs (the template's arguments are the "
                "letter's code point in hex and the character of the literal that it is)");
  static constexpr bool kOk = false;
};

}  // namespace lcd_error

namespace lcd_internal {

using Size = LcdSize;

enum class Problem : unsigned char {
  kNone,
  kInvalidUtf8,
  kComposition,
  kMissingCharacter,  // under a strict form, on the Cyrillic generator
  kNoGlyph,           // under a strict form, on a02 or a00
  kVaries,            // under a strict form, a code whose picture varies
  kCustomGlyph,
  kTooLong,
};

struct Decoded {
  char32_t character;
  Size length;  // 1 to 4 bytes; 0 for an invalid sequence
};

constexpr unsigned Byte(char c) { return static_cast<unsigned char>(c); }
#if defined(__cpp_char8_t)
constexpr unsigned Byte(char8_t c) { return c; }
#endif

constexpr bool IsContinuation(unsigned byte) { return (byte & 0xC0u) == 0x80u; }

constexpr Decoded Invalid() { return Decoded{0, 0}; }

/// The character that starts with `b0`, followed by `b1`..`b3`, by the rules
/// of the library's DecodeUtf8: no stray continuation bytes, no overlong
/// forms, no surrogates, nothing above U+10FFFF, nothing cut short.
constexpr Decoded DecodeBytes(unsigned b0, unsigned b1, unsigned b2, unsigned b3) {
  // clang-format off
  return b0 < 0x80 ? Decoded{b0, 1}
      : b0 >= 0xC2 && b0 < 0xE0
      ? (IsContinuation(b1) ? Decoded{((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu), 2} : Invalid())
      : b0 >= 0xE0 && b0 < 0xF0
      ? (IsContinuation(b1) && IsContinuation(b2) &&
         !(b0 == 0xE0 && b1 < 0xA0) &&   // overlong
         !(b0 == 0xED && b1 >= 0xA0)     // a surrogate
             ? Decoded{(char32_t{b0 & 0x0Fu} << 12) | (char32_t{b1 & 0x3Fu} << 6) | (b2 & 0x3Fu), 3}
             : Invalid())
      : b0 >= 0xF0 && b0 < 0xF5
      ? (IsContinuation(b1) && IsContinuation(b2) && IsContinuation(b3) &&
         !(b0 == 0xF0 && b1 < 0x90) &&   // overlong
         !(b0 == 0xF4 && b1 >= 0x90)     // above U+10FFFF
             ? Decoded{(char32_t{b0 & 0x07u} << 18) | (char32_t{b1 & 0x3Fu} << 12) |
                           (char32_t{b2 & 0x3Fu} << 6) | (b3 & 0x3Fu), 4}
             : Invalid())
      : Invalid();  // a stray continuation byte, C0, C1 or F5..FF
  // clang-format on
}

constexpr char32_t ComposeFrom(char32_t base, char32_t mark, Size i) {
  return i == sizeof Tables<>::kCompositions / sizeof(Composition) ? 0
         : Tables<>::kCompositions[i].base == base && Tables<>::kCompositions[i].mark == mark
             ? Tables<>::kCompositions[i].composite
             : ComposeFrom(base, mark, i + 1);
}

/// The letter that `base` and `mark` compose to, or 0 when they make none
/// that Windows-1251 has or a custom glyph draws.
constexpr char32_t Compose(char32_t base, char32_t mark) { return ComposeFrom(base, mark, 0); }

// Whether `character` lies in one of the ranges low..high - 1 of
// kChangedByComposition, the first of which starts at or below it.
constexpr bool InChangedRanges(char32_t character, Size low, Size high) {
  return high - low == 1 ? character <= Tables<>::kChangedByComposition[low].last
         : Tables<>::kChangedByComposition[low + (high - low) / 2].first <= character
             ? InChangedRanges(character, low + (high - low) / 2, high)
             : InChangedRanges(character, low, low + (high - low) / 2);
}

constexpr bool ChangedByComposition(char32_t character) {
  return character >= Tables<>::kChangedByComposition[0].first &&
         InChangedRanges(character, 0, sizeof Tables<>::kChangedByComposition / sizeof(Range));
}

constexpr int Windows1251From80(char32_t character, Size i) {
  return i == 64                                        ? -1
         : Tables<>::kWindows1251From80[i] == character ? static_cast<int>(0x80 + i)
                                                        : Windows1251From80(character, i + 1);
}

/// The code of `character` on the Cyrillic character generator, or -1 when
/// Windows-1251 lacks the character.
constexpr int CyrillicCode(char32_t character) {
  // clang-format off
  return character < 0x80 ? static_cast<int>(character)
      : character >= 0x0410 && character <= 0x044F ? Tables<>::kLetterCodes[character - 0x0410]
      : character == 0x0401 ? Tables<>::kCapitalYo
      : character == 0x0451 ? Tables<>::kSmallYo
      : character < 0xA0 ? -1  // C1 controls; 0 marks the byte 98 that Windows-1251 leaves undefined
      : Windows1251From80(character, 0);
  // clang-format on
}

/// Whether the Cyrillic generator shows a Cyrillic letter for `code` (a
/// code, or below 0 for none).
constexpr bool IsLetterGlyph(int code) {
  return code >= 0 && code < 0x100 && (Tables<>::kLetterGlyphs[code >> 3] >> (code & 7) & 1) != 0;
}

/// Whether what the Cyrillic generator shows for `code` (a code, or below 0
/// for none) differs between its makers.
constexpr bool VariesBetweenMakers(int code) {
  return code >= 0 && code < 0x100 &&
         (Tables<>::kVaryingPictures[code >> 3] >> (code & 7) & 1) != 0;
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

constexpr Rom RomOf(LcdDisplay display) {
  return display == LcdDisplay::kA02
             ? Rom{Tables<>::kA02Glyphs, sizeof Tables<>::kA02Glyphs / sizeof(GlyphRun),
                   Tables<>::kA02StandIns, sizeof Tables<>::kA02StandIns / sizeof(StandIn)}
             : Rom{Tables<>::kA00Glyphs, sizeof Tables<>::kA00Glyphs / sizeof(GlyphRun),
                   Tables<>::kA00StandIns, sizeof Tables<>::kA00StandIns / sizeof(StandIn)};
}

/// The first of the runs low..high - 1 that ends at or after `character`.
constexpr Size RunFor(const Rom& rom, char32_t character, Size low, Size high) {
  return low >= high ? low
         : rom.glyphs[low + (high - low) / 2].last < character
             ? RunFor(rom, character, low + (high - low) / 2 + 1, high)
             : RunFor(rom, character, low, low + (high - low) / 2);
}

constexpr int StandInFrom(const Rom& rom, char32_t character, Size i) {
  return i == rom.stand_in_count                   ? kNoCode
         : rom.stand_ins[i].character == character ? rom.stand_ins[i].code
                                                   : StandInFrom(rom, character, i + 1);
}

constexpr int OwnCodeIn(const Rom& rom, bool stand_ins, char32_t character, Size run) {
  return run < rom.glyph_count && rom.glyphs[run].first <= character
             ? static_cast<int>(rom.glyphs[run].code + (character - rom.glyphs[run].first))
         : stand_ins ? StandInFrom(rom, character, 0)
                     : kNoCode;
}

/// The code of `character` by its own glyph, an exact look-alike or, when
/// `stand_ins`, a close stand-in; kNoCode when none shows it.
constexpr int OwnCode(const Rom& rom, bool stand_ins, char32_t character) {
  return OwnCodeIn(rom, stand_ins, character, RunFor(rom, character, 0, rom.glyph_count));
}

constexpr char32_t CapitalFrom(char32_t character, Size i) {
  return i == sizeof Tables<>::kCapitals / sizeof(CasePair) ? 0
         : Tables<>::kCapitals[i].small == character        ? Tables<>::kCapitals[i].capital
                                                            : CapitalFrom(character, i + 1);
}

/// The capital of a small Russian letter, or of a small letter of another
/// alphabet that has a custom glyph; 0 for any other character.
constexpr char32_t CapitalOf(char32_t character) {
  return character >= 0x0430 && character <= 0x044F   ? character - 0x20
         : character == 0x0451                        ? 0x0401
         : character >= 0x0450 && character <= 0x04FF ? CapitalFrom(character, 0)
                                                      : 0;
}

/// Whether `character` is one of the 66 Russian letters, each of which has
/// a custom glyph where the generator shows it by no other way.
constexpr bool IsRussianLetter(char32_t character) {
  return (character >= 0x0410 && character <= 0x044F) || character == 0x0401 || character == 0x0451;
}

constexpr bool InCustomLetters(char32_t character, Size low, Size high) {
  return high - low == 1 ? Tables<>::kCustomLetters[low] == character
         : Tables<>::kCustomLetters[low + (high - low) / 2] <= character
             ? InCustomLetters(character, low + (high - low) / 2, high)
             : InCustomLetters(character, low, low + (high - low) / 2);
}

/// Whether `character` is a letter with a custom glyph: a Russian one, or
/// one of the other alphabets' that the ROMs lack (Ґ, Є, Қ, Ә ...).
constexpr bool HasCustomGlyph(char32_t character) {
  return IsRussianLetter(character) ||
         (character >= 0x0400 && character <= 0x052F &&
          InCustomLetters(character, 0, sizeof Tables<>::kCustomLetters / sizeof(char32_t)));
}

constexpr bool Has(LcdOptions options, LcdOptions option) {
  return (static_cast<unsigned>(options) & static_cast<unsigned>(option)) != 0;
}

constexpr int CodeOrCustomGlyph(int code) { return code != kNoCode ? code : kCustomGlyph; }

/// The code of `character` on a02 or a00: its own glyph or look-alike, a
/// stand-in, or its capital's rendition, in that order, as the options
/// allow; kCustomGlyph for a letter with a custom glyph that nothing else
/// shows (or whose capital needs one).
constexpr int RomCode(const Rom& rom, LcdOptions options, char32_t character) {
  // clang-format off
  return OwnCode(rom, Has(options, LcdOptions::kStandIns), character) != kNoCode
      ? OwnCode(rom, Has(options, LcdOptions::kStandIns), character)
      : Has(options, LcdOptions::kCapitals) && CapitalOf(character) != 0
      ? CodeOrCustomGlyph(OwnCode(rom, Has(options, LcdOptions::kStandIns), CapitalOf(character)))
      : HasCustomGlyph(character) ? kCustomGlyph
      : kNoCode;
  // clang-format on
}

// The code that a list of kCyrillicCustomGlyphs's kind gives: 0 for a
// custom glyph, FF for none; kUnchanged for a character it does not hold.
constexpr int kUnchanged = -3;

constexpr int ChangedCode(unsigned char code) {
  return code == 0 ? kCustomGlyph : code == 0xFF ? kNoCode : code;
}

constexpr int ChangedCodeFrom(const StandIn* changed, Size count, char32_t character, Size i) {
  return i == count                          ? kUnchanged
         : changed[i].character == character ? ChangedCode(changed[i].code)
                                             : ChangedCodeFrom(changed, count, character, i + 1);
}

/// The code of `character` on the Cyrillic generator with custom glyphs,
/// before capitals: what stand-ins or the option change, else the code
/// table's.
constexpr int CyrillicOwnCode(LcdOptions options, char32_t character) {
  // clang-format off
  return Has(options, LcdOptions::kStandIns) &&
                 ChangedCodeFrom(Tables<>::kCyrillicCustomStandIns,
                                 sizeof Tables<>::kCyrillicCustomStandIns / sizeof(StandIn),
                                 character, 0) != kUnchanged
      ? ChangedCodeFrom(Tables<>::kCyrillicCustomStandIns,
                        sizeof Tables<>::kCyrillicCustomStandIns / sizeof(StandIn), character, 0)
      : ChangedCodeFrom(Tables<>::kCyrillicCustomGlyphs,
                        sizeof Tables<>::kCyrillicCustomGlyphs / sizeof(StandIn), character,
                        0) != kUnchanged
      ? ChangedCodeFrom(Tables<>::kCyrillicCustomGlyphs,
                        sizeof Tables<>::kCyrillicCustomGlyphs / sizeof(StandIn), character, 0)
      : CyrillicCode(character);
  // clang-format on
}

/// The code of `character` on the Cyrillic generator with custom glyphs:
/// with kCapitals, a small letter that needs a custom glyph takes its
/// capital's code where the capital has one (ү as the Y of Ү).
constexpr int CyrillicCustomCode(LcdOptions options, char32_t character) {
  return CyrillicOwnCode(options, character) == kCustomGlyph &&
                 Has(options, LcdOptions::kCapitals) && CapitalOf(character) != 0
             ? CyrillicOwnCode(options, CapitalOf(character))
             : CyrillicOwnCode(options, character);
}

/// The code of `character` on `display` under `options`, kNoCode when the
/// display has none for it, kCustomGlyph when it needs a custom glyph.
constexpr int DisplayCode(LcdDisplay display, LcdOptions options, char32_t character) {
  return display != LcdDisplay::kCyrillic          ? RomCode(RomOf(display), options, character)
         : Has(options, LcdOptions::kCustomGlyphs) ? CyrillicCustomCode(options, character)
                                                   : CyrillicCode(character);
}

/// What a conversion is for: the generator, the tool's options, and whether
/// a character that the display lacks stops it (--strict).
struct Params {
  LcdDisplay display;
  LcdOptions options;
  bool strict;
};

/// The conversion of `kBytes` bytes of a literal: the codes of the
/// characters that start in them, then NULs; their count; the first problem
/// (and the count before it); and the first of each thing the tool warns
/// about: the code of a sign that the display shows as a Cyrillic letter,
/// the code of a character whose picture varies between makers,
/// a character that the display lacks (3F stands for it; with a problem,
/// the letter that needs a custom glyph, if that is the problem), one that
/// a close stand-in shows. 0 where there is none.
template <Size kBytes>
struct Block {
  char codes[kBytes];
  Size count;
  Problem problem;
  unsigned sign;
  unsigned varies;
  char32_t missing;
  char32_t stand_in;
};

constexpr Block<1> EmptyLeaf() { return Block<1>{{'\0'}, 0, Problem::kNone, 0, 0, 0, 0}; }
constexpr Block<1> ProblemLeaf(Problem problem) { return Block<1>{{'\0'}, 0, problem, 0, 0, 0, 0}; }

constexpr bool ShownByStandIn(Params p, char32_t character, int code) {
  return p.display != LcdDisplay::kCyrillic && Has(p.options, LcdOptions::kStandIns) && code >= 0 &&
         RomCode(RomOf(p.display),
                 static_cast<LcdOptions>(static_cast<unsigned>(p.options) &
                                         ~static_cast<unsigned>(LcdOptions::kStandIns)),
                 character) != code;
}

constexpr Block<1> CodeLeaf(char32_t character, int code, Params p) {
  // clang-format off
  return ChangedByComposition(character) ? ProblemLeaf(Problem::kComposition)
      : code == kCustomGlyph ? Block<1>{{'\0'}, 0, Problem::kCustomGlyph, 0, 0, character, 0}
      : code < 0 && p.strict
      ? ProblemLeaf(p.display == LcdDisplay::kCyrillic && CyrillicCode(character) < 0
                        ? Problem::kMissingCharacter
                        : Problem::kNoGlyph)
      : p.strict && p.display == LcdDisplay::kCyrillic && VariesBetweenMakers(code)
      ? ProblemLeaf(Problem::kVaries)
      : Block<1>{{static_cast<char>(code < 0 ? 0x3F : code)}, 1, Problem::kNone,
                 p.display == LcdDisplay::kCyrillic && IsLetterGlyph(code) &&
                         !IsRussianLetter(character)
                     ? static_cast<unsigned>(code) : 0u,
                 p.display == LcdDisplay::kCyrillic && VariesBetweenMakers(code)
                     ? static_cast<unsigned>(code) : 0u,
                 code < 0 ? character : char32_t{0},
                 ShownByStandIn(p, character, code) ? character : char32_t{0}};
  // clang-format on
}

/// The leaf of a character that starts at a byte: its code, or a problem.
constexpr Block<1> CharacterLeaf(char32_t character, Params p) {
  return CodeLeaf(character, DisplayCode(p.display, p.options, character), p);
}

/// `character`, or the letter it makes with the character of bytes `b0`
/// `b1` after it, when those are one of the marks that compose with a
/// letter before them (U+0300, U+0301, U+0304, U+0306, U+0308).
constexpr char32_t ComposedWith(char32_t character, unsigned b0, unsigned b1) {
  return b0 == 0xCC && b1 >= 0x80 && b1 <= 0x8F &&
                 Compose(character, ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu)) != 0
             ? Compose(character, ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu))
             : character;
}

/// Whether the mark `mark` joins the letter of bytes `p0` `p1` before it
/// (the letters that compose are all of two bytes), and so is part of it.
constexpr bool JoinsTheOneBefore(char32_t mark, unsigned p0, unsigned p1) {
  return DecodeBytes(p0, p1, 0, 0).length == 2 &&
         Compose(DecodeBytes(p0, p1, 0, 0).character, mark) != 0;
}

/// The leaf of a character, given the byte after it (`after`, 0 at the
/// end): the character's own problem comes first, then a stray
/// continuation byte after it.
constexpr Block<1> EndOfCharacter(const Block<1>& leaf, unsigned after) {
  return leaf.problem == Problem::kNone && IsContinuation(after)
             ? ProblemLeaf(Problem::kInvalidUtf8)
             : leaf;
}

// Byte `i` of the `n` at `s`, or 0 past them (which continues nothing).
// Calls are what constant evaluation spends its time and memory on, so
// the leaves read bytes and test marks inline and call only what the
// compiler can answer from its cache for a character seen before.
#define TAVRELCOD_LCD_BYTE_(i) ((i) < n ? static_cast<unsigned char>(s[i]) : 0u)
#define TAVRELCOD_LCD_CONTINUATION_(byte) (((byte)&0xC0u) == 0x80u)

template <typename C>
constexpr Block<1> LeadLeaf(const C* s, Size n, Size i, Decoded d, Params p) {
  // clang-format off
  return d.length == 0 ? ProblemLeaf(Problem::kInvalidUtf8)
      : (d.character == 0x0301 || d.character == 0x0306 || d.character == 0x0308) && i >= 2 &&
            JoinsTheOneBefore(d.character, TAVRELCOD_LCD_BYTE_(i - 2), TAVRELCOD_LCD_BYTE_(i - 1))
      ? (TAVRELCOD_LCD_CONTINUATION_(TAVRELCOD_LCD_BYTE_(i + 2)) ? ProblemLeaf(Problem::kInvalidUtf8)
                                                   : EmptyLeaf())
      : EndOfCharacter(
            CharacterLeaf(TAVRELCOD_LCD_BYTE_(i + d.length) == 0xCC
                              ? ComposedWith(d.character, TAVRELCOD_LCD_BYTE_(i + d.length),
                                             TAVRELCOD_LCD_BYTE_(i + d.length + 1))
                              : d.character,
                          p),
            TAVRELCOD_LCD_BYTE_(i + d.length));
  // clang-format on
}

template <Size... kI>
struct Indices {
  using Type = Indices;
};

template <typename A, typename B>
struct JoinIndices;

template <Size... kI, Size... kJ>
struct JoinIndices<Indices<kI...>, Indices<kJ...>> {
  using Type = Indices<kI..., (sizeof...(kI) + kJ)...>;
};

// 0..kN - 1, made by halves so that template recursion stays log2(kN) deep.
template <Size kN>
struct MakeIndicesOf
    : JoinIndices<typename MakeIndicesOf<kN / 2>::Type, typename MakeIndicesOf<kN - kN / 2>::Type> {
};
template <>
struct MakeIndicesOf<0> {
  using Type = Indices<>;
};
template <>
struct MakeIndicesOf<1> {
  using Type = Indices<0>;
};

template <Size kN>
using MakeIndices = typename MakeIndicesOf<kN>::Type;

/// The left half's codes, then the right half's after them.
template <Size kA, Size kB, Size... kI>
constexpr Block<kA + kB> Join(const Block<kA>& l, const Block<kB>& r, Indices<kI...>) {
  // clang-format off
  return Block<kA + kB>{
      {(kI < l.count ? l.codes[kI] : kI - l.count < kB ? r.codes[kI - l.count] : '\0')...},
      l.problem != Problem::kNone ? l.count : l.count + r.count,
      l.problem != Problem::kNone ? l.problem : r.problem,
      l.sign != 0 ? l.sign : r.sign,
      l.varies != 0 ? l.varies : r.varies,
      l.problem != Problem::kNone || (l.missing != 0 && r.problem == Problem::kNone) ? l.missing
                                                                                       : r.missing,
      l.stand_in != 0 ? l.stand_in : r.stand_in};
  // clang-format on
}

// Bytes lo..lo + kBytes - 1: a power of two by halves, three times one by
// a third and two thirds.
template <Size kBytes>
struct Converter {
  static constexpr Size kLeft = kBytes % 3 == 0 ? kBytes / 3 : kBytes / 2;
  template <typename C>
  static constexpr Block<kBytes> Run(const C* s, Size n, Size lo, Params p) {
    return lo >= n
               ? Block<kBytes>{{}, 0, Problem::kNone, 0, 0, 0, 0}
               : Join(Converter<kLeft>::Run(s, n, lo, p),
                      Converter<kBytes - kLeft>::Run(s, n, lo + kLeft, p), MakeIndices<kBytes>());
  }
};

// Byte `lo`: the code of the character that starts there, nothing for a
// byte within a character (the character's leaf checks that its
// continuation bytes end where it does), or a problem.
template <>
struct Converter<1> {
  template <typename C>
  static constexpr Block<1> Run(const C* s, Size n, Size lo, Params p) {
    // clang-format off
    return lo >= n ? EmptyLeaf()
        : TAVRELCOD_LCD_CONTINUATION_(TAVRELCOD_LCD_BYTE_(lo))
        ? (lo == 0 ? ProblemLeaf(Problem::kInvalidUtf8) : EmptyLeaf())
        : LeadLeaf(s, n, lo,
                   TAVRELCOD_LCD_BYTE_(lo) < 0x80
                       ? Decoded{TAVRELCOD_LCD_BYTE_(lo), 1}
                   // Two bytes, the Cyrillic letters among them, decoded here: a call
                   // costs more
                   : TAVRELCOD_LCD_BYTE_(lo) >= 0xC2 && TAVRELCOD_LCD_BYTE_(lo) < 0xE0 &&
                           TAVRELCOD_LCD_CONTINUATION_(TAVRELCOD_LCD_BYTE_(lo + 1))
                       ? Decoded{((TAVRELCOD_LCD_BYTE_(lo) & 0x1Fu) << 6) |
                                     (TAVRELCOD_LCD_BYTE_(lo + 1) & 0x3Fu),
                                 2}
                       : DecodeBytes(TAVRELCOD_LCD_BYTE_(lo), TAVRELCOD_LCD_BYTE_(lo + 1),
                                     TAVRELCOD_LCD_BYTE_(lo + 2), TAVRELCOD_LCD_BYTE_(lo + 3)),
                   p);
    // clang-format on
  }
};

// Four bytes in one step: the leaves' codes, each 0 or 1 of them, in order.
constexpr Block<4> JoinFour(const Block<1>& a, const Block<1>& b, const Block<1>& c,
                            const Block<1>& d) {
  // clang-format off
  return Block<4>{
      {a.count != 0 ? a.codes[0] : b.count != 0 ? b.codes[0] : c.count != 0 ? c.codes[0] : d.codes[0],
       a.count + b.count >= 2 ? b.codes[0]
           : a.count + b.count + c.count >= 2 ? c.codes[0]
           : a.count + b.count + c.count + d.count >= 2 ? d.codes[0] : '\0',
       a.count + b.count + c.count >= 3 ? c.codes[0]
           : a.count + b.count + c.count + d.count >= 3 ? d.codes[0] : '\0',
       a.count + b.count + c.count + d.count == 4 ? d.codes[0] : '\0'},
      a.problem != Problem::kNone ? a.count
          : b.problem != Problem::kNone ? a.count + b.count
          : c.problem != Problem::kNone ? a.count + b.count + c.count
          : a.count + b.count + c.count + d.count,
      a.problem != Problem::kNone ? a.problem
          : b.problem != Problem::kNone ? b.problem
          : c.problem != Problem::kNone ? c.problem : d.problem,
      a.sign != 0 ? a.sign : b.sign != 0 ? b.sign : c.sign != 0 ? c.sign : d.sign,
      a.varies != 0 ? a.varies : b.varies != 0 ? b.varies : c.varies != 0 ? c.varies : d.varies,
      a.problem != Problem::kNone ? a.missing
          : b.problem != Problem::kNone ? b.missing
          : c.problem != Problem::kNone ? c.missing
          : d.problem != Problem::kNone ? d.missing
          : a.missing != 0 ? a.missing : b.missing != 0 ? b.missing : c.missing != 0 ? c.missing
                                                                                   : d.missing,
      a.stand_in != 0 ? a.stand_in : b.stand_in != 0 ? b.stand_in : c.stand_in != 0 ? c.stand_in
                                                                                   : d.stand_in};
  // clang-format on
}

// A byte within a character, or past the end, takes no call of its own.
#define TAVRELCOD_LCD_LEAF_(i)                                                  \
  ((i) >= n || ((i) > 0 && TAVRELCOD_LCD_CONTINUATION_(TAVRELCOD_LCD_BYTE_(i))) \
       ? EmptyLeaf()                                                            \
       : Converter<1>::Run(s, n, i, p))
template <>
struct Converter<4> {
  template <typename C>
  static constexpr Block<4> Run(const C* s, Size n, Size lo, Params p) {
    return lo >= n ? Block<4>{{}, 0, Problem::kNone, 0, 0, 0, 0}
                   : JoinFour(TAVRELCOD_LCD_LEAF_(lo), TAVRELCOD_LCD_LEAF_(lo + 1),
                              TAVRELCOD_LCD_LEAF_(lo + 2), TAVRELCOD_LCD_LEAF_(lo + 3));
  }
};

#undef TAVRELCOD_LCD_LEAF_
#undef TAVRELCOD_LCD_BYTE_
#undef TAVRELCOD_LCD_CONTINUATION_

constexpr Size SpanFrom(Size length, Size power) {
  return power >= length                         ? power
         : power >= 8 && power * 3 / 2 >= length ? power * 3 / 2
                                                 : SpanFrom(length, power * 2);
}

/// The bytes a conversion of a literal of `length` bytes spans: a power of
/// two, or from 12 three times one, so that literals of all lengths share
/// the few instances of the templates that convert them and no piece of the
/// tree but the leaves is smaller than 4; one for a literal past the
/// longest, which converts nothing.
constexpr Size Span(Size length) { return length > kLcdLongestLiteral ? 1 : SpanFrom(length, 1); }

/// The conversion of the `kLength` bytes at `s`.
template <Size kLength, typename C>
constexpr Block<Span(kLength)> ConvertBytes(const C* s, Params p) {
  return kLength > kLcdLongestLiteral
             ? Block<Span(kLength)>{{'\0'}, 0, Problem::kTooLong, 0, 0, 0, 0}
             : Converter<Span(kLength)>::Run(s, kLength, 0, p);
}

template <typename C, Size N>
constexpr Block<Span(N - 1)> ConvertLiteral(const C (&literal)[N], Params p) {
  return ConvertBytes<N - 1>(literal, p);
}

/// The count of `block`, or a call to the function that names its problem.
/// Compilers quote the line of the call, so each has a line of its own, and
/// a custom glyph's says there how to get one.
template <Size kBytes>
constexpr Size CountOrError(const Block<kBytes>& block, LcdDisplay display) {
  // clang-format off
  return block.problem == Problem::kNone ? block.count
      : block.problem == Problem::kInvalidUtf8 ? (lcd_error::LiteralIsNotValidUtf8(), block.count)
      : block.problem == Problem::kComposition
      ? (lcd_error::CompositionWouldChangeOrJoinACharacter(), block.count)
      : block.problem == Problem::kMissingCharacter
      ? (lcd_error::Windows1251LacksACharacterOfTheStrictLiteral(), block.count)
      : block.problem == Problem::kNoGlyph
      ? (lcd_error::DisplayHasNoGlyphForACharacterOfTheStrictLiteral(), block.count)
      : block.problem == Problem::kVaries
      ? (lcd_error::PictureOfACharacterOfTheStrictLiteralVariesBetweenMakers(), block.count)
      : block.problem == Problem::kTooLong
      ? (lcd_error::LiteralIsLongerThanKLcdLongestLiteralBytes(), block.count)  // split it
      : display == LcdDisplay::kCyrillic
      ? (lcd_error::CharacterNeedsACustomGlyphOnCyrillic(), block.count)  // tavrelcod-cli --custom-glyphs -f c-header
      : display == LcdDisplay::kA02
      ? (lcd_error::LetterNeedsACustomGlyphOnA02(), block.count)  // tavrelcod-cli --display a02 -f c-header
      : (lcd_error::LetterNeedsACustomGlyphOnA00(), block.count);  // tavrelcod-cli --display a00 -f c-header
  // clang-format on
}

}  // namespace lcd_internal

/// The display codes of a line, sized exactly: its `kSize` codes and a NUL,
/// and nothing else, so that in flash it takes kSize + 1 bytes. The macro
/// and literal forms make it.
template <LcdSize kSize>
class LcdCodes {
 public:
  template <LcdSize kBytes, LcdSize... kI>
  constexpr LcdCodes(const lcd_internal::Block<kBytes>& block, lcd_internal::Indices<kI...>)
      : codes_{(kI < kBytes ? block.codes[kI] : '\0')...} {}

  constexpr const char* c_str() const { return codes_; }
  constexpr const char* data() const { return codes_; }
  /// The count of codes, one per display character; a constant of the
  /// type, which reads nothing (the object may lie in flash).
  constexpr LcdSize size() const { return kSize; }
  constexpr const char* begin() const { return codes_; }
  constexpr const char* end() const { return codes_ + kSize; }
  constexpr char operator[](LcdSize i) const { return codes_[i]; }

 private:
  char codes_[kSize + 1];
};

/// The display codes of a line as the function forms give them: `kCapacity`
/// bytes, one per byte of the literal (the codes followed by NULs), and the
/// count of codes.
template <LcdSize kCapacity>
class LcdString {
 public:
  template <LcdSize kBytes, LcdSize... kI>
  constexpr LcdString(const lcd_internal::Block<kBytes>& block, lcd_internal::Indices<kI...>,
                      LcdDisplay display)
      : codes_{(kI < kBytes ? block.codes[kI] : '\0')...},
        size_(lcd_internal::CountOrError(block, display)) {}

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

#if defined(__GNUC__)
#define TAVRELCOD_LCD_DEPRECATED(message) __attribute__((deprecated(message)))
#elif __cplusplus >= 201402L
#define TAVRELCOD_LCD_DEPRECATED(message) [[deprecated(message)]]
#else
#define TAVRELCOD_LCD_DEPRECATED(message)
#endif

// What the tool warns about, as deprecation warnings: each function below
// that is marked is called by the conversion of a literal that draws the
// warning, and its message is the tool's. The character in question is
// named by the hex digits of its code point, at least four, which the
// compiler's note shows as the template's arguments ("with char
// ...kCodePoint = {'4', 'E', '2', 'D'}" for U+4E2D): a char32_t argument
// would show in decimal. The overloads for 0000, no character, are quiet.
namespace lcd_warning {

template <unsigned kCode>
struct Code {};
template <char... kCodePoint>
struct CodePoint {};

constexpr char HexDigit(unsigned digit) {
  return static_cast<char>(digit < 10 ? '0' + digit : 'A' + (digit - 10));
}

// The digits of kRest, written before kDigits, until at least four stand.
template <char32_t kRest, unsigned kWritten, bool kDone, char... kDigits>
struct HexDigitsOf;
template <char32_t kRest, unsigned kWritten, char... kDigits>
struct HexDigitsOf<kRest, kWritten, true, kDigits...> {
  typedef CodePoint<kDigits...> Type;
};
template <char32_t kRest, unsigned kWritten, char... kDigits>
struct HexDigitsOf<kRest, kWritten, false, kDigits...> {
  typedef typename HexDigitsOf<(kRest >> 4), kWritten + 1, (kRest >> 4) == 0 && kWritten + 1 >= 4,
                               HexDigit(static_cast<unsigned>(kRest & 15)), kDigits...>::Type Type;
};
template <char32_t kCharacter>
using Character = typename HexDigitsOf<kCharacter, 0, false>::Type;
typedef CodePoint<'0', '0', '0', '0'> NoCharacter;

template <unsigned kCode>
constexpr int SignShownAsALetter(Code<kCode>) {
  return 0;
}

// The signs of Windows-1251 whose codes are Cyrillic glyphs on the display,
// each with the tool's warning: TAVRELCOD_LCD_SIGNS of lcd_tables.h.

#define TAVRELCOD_LCD_SIGN_WARNING(code, message)                                                \
  TAVRELCOD_LCD_DEPRECATED("tavrelcod: " message) constexpr int SignShownAsALetter(Code<code>) { \
    return 0;                                                                                    \
  }
TAVRELCOD_LCD_SIGNS(TAVRELCOD_LCD_SIGN_WARNING)
#undef TAVRELCOD_LCD_SIGN_WARNING

template <unsigned kCode>
constexpr int PictureVariesBetweenMakers(Code<kCode>) {
  return 0;
}

// The characters whose codes show a picture that varies between makers of
// the Cyrillic generator, each with the tool's warning:
// TAVRELCOD_LCD_VARYING of lcd_tables.h.
#define TAVRELCOD_LCD_VARYING_WARNING(code, message) \
  TAVRELCOD_LCD_DEPRECATED("tavrelcod: " message)    \
  constexpr int PictureVariesBetweenMakers(Code<code>) { return 0; }
TAVRELCOD_LCD_VARYING(TAVRELCOD_LCD_VARYING_WARNING)
#undef TAVRELCOD_LCD_VARYING_WARNING

template <char... kCodePoint>
TAVRELCOD_LCD_DEPRECATED("tavrelcod: " TAVRELCOD_LCD_MISSING_WARNING)
constexpr int Windows1251LacksACharacter(CodePoint<kCodePoint...>) {
  return 0;
}
constexpr int Windows1251LacksACharacter(NoCharacter) { return 0; }

template <char... kCodePoint>
TAVRELCOD_LCD_DEPRECATED("tavrelcod: " TAVRELCOD_LCD_NO_GLYPH_WARNING)
constexpr int DisplayHasNoGlyphForACharacter(CodePoint<kCodePoint...>) {
  return 0;
}
constexpr int DisplayHasNoGlyphForACharacter(NoCharacter) { return 0; }

template <char... kCodePoint>
TAVRELCOD_LCD_DEPRECATED("tavrelcod: " TAVRELCOD_LCD_STAND_IN_WARNING)
constexpr int ACharacterIsShownAsAStandIn(CodePoint<kCodePoint...>) {
  return 0;
}
constexpr int ACharacterIsShownAsAStandIn(NoCharacter) { return 0; }

// A NUL in the literal gives 00 on the Cyrillic generator, where the string
// ends for print() and strlen().
template <bool kHolds>
struct Nul {};
constexpr int CStringEndsAtNul(Nul<false>) { return 0; }
TAVRELCOD_LCD_DEPRECATED("tavrelcod: " TAVRELCOD_LCD_NUL_WARNING)
constexpr int CStringEndsAtNul(Nul<true>) { return 0; }

}  // namespace lcd_warning

namespace lcd_internal {

enum class Noted : unsigned char { kSign, kVaries, kMissing, kNoGlyph, kStandIn, kCustomLetter };

/// The first character of `block` that draws the warning `noted` (the code
/// for a sign and for a picture that varies), or the letter that needs a custom glyph
/// (kCustomLetter); 0 where there is none, and for every warning where the literal has a problem,
/// which is an error.
template <Size kBytes>
constexpr char32_t NotedIn(const Block<kBytes>& block, LcdDisplay display, Noted noted) {
  // clang-format off
  return noted == Noted::kCustomLetter
      ? (block.problem == Problem::kCustomGlyph ? block.missing : 0)
      : block.problem != Problem::kNone ? 0
      : noted == Noted::kSign ? block.sign
      : noted == Noted::kVaries ? block.varies
      // On cyrillic what Windows-1251 has and the display does not show
      // (a control whose code is a slot's, under custom glyphs) has no glyph.
      : noted == Noted::kMissing
      ? (display == LcdDisplay::kCyrillic && CyrillicCode(block.missing) < 0 ? block.missing : 0)
      : noted == Noted::kNoGlyph
      ? (display != LcdDisplay::kCyrillic || CyrillicCode(block.missing) >= 0 ? block.missing : 0)
      : block.stand_in;
  // clang-format on
}

/// The codes of `block`, sized exactly, with the warnings its literal draws.
template <Size kCount, unsigned kSign, unsigned kVaries, char32_t kMissing, char32_t kNoGlyph,
          char32_t kStandIn, Size kBytes>
constexpr LcdCodes<kCount> Finish(const Block<kBytes>& block) {
  return (void)(lcd_warning::SignShownAsALetter(lcd_warning::Code<kSign>()) +
                lcd_warning::PictureVariesBetweenMakers(lcd_warning::Code<kVaries>()) +
                lcd_warning::Windows1251LacksACharacter(lcd_warning::Character<kMissing>()) +
                lcd_warning::DisplayHasNoGlyphForACharacter(lcd_warning::Character<kNoGlyph>()) +
                lcd_warning::ACharacterIsShownAsAStandIn(lcd_warning::Character<kStandIn>())),
         LcdCodes<kCount>(block, MakeIndices<kCount + 1>());
}

// The macro forms' steps: each takes the literal again, so that its count
// and warnings become template arguments. A letter that needs a custom
// glyph is no error here, but the letter and its place are template
// arguments too, for Exact to name.
template <Size kBytes>
constexpr Size CountOrLetter(const Block<kBytes>& block, LcdDisplay display) {
  return block.problem == Problem::kCustomGlyph ? block.count : CountOrError(block, display);
}
template <typename C, Size N>
constexpr Size CountOf(const C (&literal)[N], LcdDisplay display, LcdOptions options, bool strict) {
  return CountOrLetter(ConvertLiteral(literal, Params{display, options, strict}), display);
}

template <typename C, Size N>
constexpr char32_t NotedOf(const C (&literal)[N], LcdDisplay display, LcdOptions options,
                           bool strict, Noted noted) {
  return NotedIn(ConvertLiteral(literal, Params{display, options, strict}), display, noted);
}

/// Whether bytes lo..hi - 1 of `s` hold a 0: by halves, so that the
/// compiler's recursion stays log2 deep, four bytes a leaf.
template <typename C>
constexpr bool HoldsNul(const C* s, Size lo, Size hi) {
  // clang-format off
  return hi - lo <= 4
      ? (lo < hi && s[lo] == C()) || (lo + 1 < hi && s[lo + 1] == C()) ||
            (lo + 2 < hi && s[lo + 2] == C()) || (lo + 3 < hi && s[lo + 3] == C())
      : HoldsNul(s, lo, lo + (hi - lo) / 2) || HoldsNul(s, lo + (hi - lo) / 2, hi);
  // clang-format on
}

/// Whether the codes of `literal` on `display` hold a 00 that its text
/// put there: a NUL before its end, which only the Cyrillic generator
/// gives a code (00); a02 and a00 show nothing for it (3F).
template <typename C, Size N>
constexpr bool HoldsNulOf(const C (&literal)[N], LcdDisplay display) {
  return display == LcdDisplay::kCyrillic && HoldsNul(literal, 0, N - 1);
}

// Of a literal of kBytes bytes: each specialization warns once, wherever
// it is used, so that literals of different lengths each warn.
template <bool kNul, Size kBytes>
constexpr int WarnOfNul() {
  return lcd_warning::CStringEndsAtNul(lcd_warning::Nul<kNul>());
}

constexpr char HexDigit(char32_t c, unsigned shift) {
  return "0123456789ABCDEF"[(c >> shift) & 0xF];
}

// Where `kLetter` is 0, nothing; else the error that names it, the
// character that it is (kCount before it, so kCount + 1) and the generator.
template <LcdDisplay kDisplay, char32_t kLetter, Size kCount, bool = kLetter != 0>
struct NoCustomGlyph {
  static constexpr bool kOk = true;
};
template <char32_t kLetter, Size kCount>
struct NoCustomGlyph<LcdDisplay::kA00, kLetter, kCount, true>
    : lcd_error::ThisLetterNeedsACustomGlyphOnA00<HexDigit(kLetter, 12), HexDigit(kLetter, 8),
                                                  HexDigit(kLetter, 4), HexDigit(kLetter, 0),
                                                  kCount + 1> {};
template <char32_t kLetter, Size kCount>
struct NoCustomGlyph<LcdDisplay::kCyrillic, kLetter, kCount, true>
    : lcd_error::ThisCharacterNeedsACustomGlyphOnCyrillic<
          HexDigit(kLetter, 12), HexDigit(kLetter, 8), HexDigit(kLetter, 4), HexDigit(kLetter, 0),
          kCount + 1> {};
template <char32_t kLetter, Size kCount>
struct NoCustomGlyph<LcdDisplay::kA02, kLetter, kCount, true>
    : lcd_error::ThisLetterNeedsACustomGlyphOnA02<HexDigit(kLetter, 12), HexDigit(kLetter, 8),
                                                  HexDigit(kLetter, 4), HexDigit(kLetter, 0),
                                                  kCount + 1> {};

// A class, not a function, so that a count that is no constant (a literal
// with a problem) is an error that shows why, not a candidate set aside.
template <LcdDisplay kDisplay, LcdOptions kOptions, bool kStrict, Size kCount, unsigned kSign,
          unsigned kVaries, char32_t kMissing, char32_t kNoGlyph, char32_t kStandIn,
          char32_t kCustomLetter>
struct Exact {
  template <typename C, Size N>
  static constexpr LcdCodes<kCount> Make(const C (&literal)[N]) {
    return (void)NoCustomGlyph<kDisplay, kCustomLetter, kCount>::kOk,
           Finish<kCount, kSign, kVaries, kMissing, kNoGlyph, kStandIn>(
               ConvertLiteral(literal, Params{kDisplay, kOptions, kStrict}));
  }
};

}  // namespace lcd_internal

#if defined(__cpp_consteval)
#define TAVRELCOD_LCD_CONSTEVAL consteval
#else
#define TAVRELCOD_LCD_CONSTEVAL constexpr
#endif

/// The codes of a UTF-8 string literal on `kDisplay`; a character that the
/// display has no glyph for (on the Cyrillic generator: that Windows-1251
/// lacks) gets 3F, as in tavrelcod-cli, and a letter that needs a custom
/// glyph stops the compile. The object holds one byte per byte of the
/// literal (the codes, then NULs) and the count; TAVRELCOD_LCD holds the
/// codes and a NUL.
template <LcdDisplay kDisplay = LcdDisplay::kCyrillic, LcdOptions kOptions = LcdOptions::kNone,
          LcdSize N>
TAVRELCOD_LCD_CONSTEVAL LcdString<N> Lcd(const char (&utf8)[N]) {
  return LcdString<N>(
      lcd_internal::ConvertLiteral(utf8, lcd_internal::Params{kDisplay, kOptions, false}),
      lcd_internal::MakeIndices<N>(), kDisplay);
}

/// As Lcd, but a character that the display has no glyph for stops the
/// compile, as --strict stops tavrelcod-cli.
template <LcdDisplay kDisplay = LcdDisplay::kCyrillic, LcdOptions kOptions = LcdOptions::kNone,
          LcdSize N>
TAVRELCOD_LCD_CONSTEVAL LcdString<N> StrictLcd(const char (&utf8)[N]) {
  return LcdString<N>(
      lcd_internal::ConvertLiteral(utf8, lcd_internal::Params{kDisplay, kOptions, true}),
      lcd_internal::MakeIndices<N>(), kDisplay);
}

#if defined(__cpp_char8_t)
template <LcdDisplay kDisplay = LcdDisplay::kCyrillic, LcdOptions kOptions = LcdOptions::kNone,
          LcdSize N>
consteval LcdString<N> Lcd(const char8_t (&utf8)[N]) {
  return LcdString<N>(
      lcd_internal::ConvertLiteral(utf8, lcd_internal::Params{kDisplay, kOptions, false}),
      lcd_internal::MakeIndices<N>(), kDisplay);
}

template <LcdDisplay kDisplay = LcdDisplay::kCyrillic, LcdOptions kOptions = LcdOptions::kNone,
          LcdSize N>
consteval LcdString<N> StrictLcd(const char8_t (&utf8)[N]) {
  return LcdString<N>(
      lcd_internal::ConvertLiteral(utf8, lcd_internal::Params{kDisplay, kOptions, true}),
      lcd_internal::MakeIndices<N>(), kDisplay);
}
#endif

/// TAVRELCOD_LCD_FOR(display, options, "...") (and the strict form): the
/// codes of a string literal on `display` (an LcdDisplay) under `options`
/// (LcdOptions), as an LcdCodes sized exactly, with the tool's warnings.
/// TAVRELCOD_LCD("...") and TAVRELCOD_STRICT_LCD("...") are those of the
/// Cyrillic generator. C++11: the literal is taken once for the count,
/// once for each warning and once for the codes.
#define TAVRELCOD_LCD_FORM_(display, options, strict, literal)                         \
  ((void)::tavrelcod::lcd_internal::WarnOfNul<                                         \
       ::tavrelcod::lcd_internal::HoldsNulOf(literal, display), sizeof(literal)>(),    \
   ::tavrelcod::lcd_internal::Exact<                                                   \
       display, options, strict,                                                       \
       ::tavrelcod::lcd_internal::CountOf(literal, display, options, strict),          \
       ::tavrelcod::lcd_internal::NotedOf(literal, display, options, strict,           \
                                          ::tavrelcod::lcd_internal::Noted::kSign),    \
       ::tavrelcod::lcd_internal::NotedOf(literal, display, options, strict,           \
                                          ::tavrelcod::lcd_internal::Noted::kVaries),  \
       ::tavrelcod::lcd_internal::NotedOf(literal, display, options, strict,           \
                                          ::tavrelcod::lcd_internal::Noted::kMissing), \
       ::tavrelcod::lcd_internal::NotedOf(literal, display, options, strict,           \
                                          ::tavrelcod::lcd_internal::Noted::kNoGlyph), \
       ::tavrelcod::lcd_internal::NotedOf(literal, display, options, strict,           \
                                          ::tavrelcod::lcd_internal::Noted::kStandIn), \
       ::tavrelcod::lcd_internal::NotedOf(                                             \
           literal, display, options, strict,                                          \
           ::tavrelcod::lcd_internal::Noted::kCustomLetter)>::Make(literal))
#define TAVRELCOD_LCD_FOR(display, options, literal) \
  TAVRELCOD_LCD_FORM_(display, options, false, literal)
#define TAVRELCOD_STRICT_LCD_FOR(display, options, literal) \
  TAVRELCOD_LCD_FORM_(display, options, true, literal)
#define TAVRELCOD_LCD(literal)                                                                   \
  TAVRELCOD_LCD_FORM_(::tavrelcod::LcdDisplay::kCyrillic, ::tavrelcod::LcdOptions::kNone, false, \
                      literal)
#define TAVRELCOD_STRICT_LCD(literal)                                                           \
  TAVRELCOD_LCD_FORM_(::tavrelcod::LcdDisplay::kCyrillic, ::tavrelcod::LcdOptions::kNone, true, \
                      literal)

// The literal form needs the literal's bytes as template arguments: C++20's
// class-type template parameters, or else the string literal operator
// templates that GCC (from C++14) and clang take as an extension. Other
// compilers, and GCC under C++11, have the function and macro forms.
#if defined(__cpp_nontype_template_args) && __cpp_nontype_template_args >= 201911L
#define TAVRELCOD_LCD_LITERAL 20
#elif defined(__clang__) || (defined(__GNUC__) && __cplusplus >= 201402L)
#define TAVRELCOD_LCD_LITERAL 14
#endif

#if defined(TAVRELCOD_LCD_LITERAL)
/// The longest literal of the literal forms, in bytes of UTF-8. GCC 5
/// reads a literal given as a template argument pack at a cost that grows
/// with its length at each byte, so that form takes 1024 bytes (512
/// Russian letters); TAVRELCOD_LCD takes kLcdLongestLiteral.
#if TAVRELCOD_LCD_LITERAL == 20
constexpr LcdSize kLcdLongestUserLiteral = kLcdLongestLiteral;
#else
constexpr LcdSize kLcdLongestUserLiteral = 1024;
#endif

namespace lcd_internal {

// A literal checked once, in static assertions whose texts are the
// compiler's messages, then converted into codes sized by their count.
template <bool kStrict, typename Text>
struct LiteralConversion {
  static constexpr Params kParams = {LcdDisplay::kCyrillic, LcdOptions::kNone, kStrict};
  // One past the longest converts nothing and says so.
  static constexpr Size kLength =
      Text::kLength <= kLcdLongestUserLiteral ? Text::kLength : kLcdLongestLiteral + 1;
  static constexpr Problem kProblem = ConvertBytes<kLength>(Text::kText, kParams).problem;
  static_assert(kProblem != Problem::kInvalidUtf8, "tavrelcod: the literal is not valid UTF-8");
  static_assert(kProblem != Problem::kComposition,
                "tavrelcod: canonical composition would change a character of the literal "
                "or join it to the one before (a combining mark, say): type the composed "
                "character");
  static_assert(kProblem != Problem::kMissingCharacter,
                "tavrelcod: Windows-1251 lacks a character of the strict literal");
  static_assert(kProblem != Problem::kVaries,
                "tavrelcod: the picture of a character of the strict literal varies between "
                "makers of the character generator");
  static_assert(kProblem != Problem::kTooLong,
                "tavrelcod: the literal is longer than kLcdLongestUserLiteral bytes: split it, "
                "or use TAVRELCOD_LCD, which takes kLcdLongestLiteral");
  static constexpr Size kCount = ConvertBytes<kLength>(Text::kText, kParams).count;

  using Result = LcdCodes<kCount>;
  static constexpr Result Make() {
    return (void)WarnOfNul<HoldsNul(Text::kText, 0, kLength), kLength>(),
           Finish<kCount,
                  NotedIn(ConvertBytes<kLength>(Text::kText, kParams), LcdDisplay::kCyrillic,
                          Noted::kSign),
                  NotedIn(ConvertBytes<kLength>(Text::kText, kParams), LcdDisplay::kCyrillic,
                          Noted::kVaries),
                  NotedIn(ConvertBytes<kLength>(Text::kText, kParams), LcdDisplay::kCyrillic,
                          Noted::kMissing),
                  0, 0>(ConvertBytes<kLength>(Text::kText, kParams));
  }
};

#if __cplusplus < 201703L
template <bool kStrict, typename Text>
constexpr Params LiteralConversion<kStrict, Text>::kParams;
template <bool kStrict, typename Text>
constexpr Size LiteralConversion<kStrict, Text>::kLength;
template <bool kStrict, typename Text>
constexpr Problem LiteralConversion<kStrict, Text>::kProblem;
template <bool kStrict, typename Text>
constexpr Size LiteralConversion<kStrict, Text>::kCount;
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

/// As _lcd, but a character that Windows-1251 lacks, or whose code's
/// picture varies between makers, stops the compile.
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

/// As _lcd, but a character that Windows-1251 lacks, or whose code's
/// picture varies between makers, stops the compile.
template <typename C, C... kBytes>
constexpr
    typename lcd_internal::LiteralConversion<true, lcd_internal::PackText<C, kBytes...>>::Result
    operator""_lcd_strict() {
  return lcd_internal::LiteralConversion<true, lcd_internal::PackText<C, kBytes...>>::Make();
}
#pragma GCC diagnostic pop
#endif

}  // namespace literals
#else
namespace lcd_error {

// The literal form, where the compiler has none (C++11 with GCC, or below
// C++20 with another compiler): a use of "..."_lcd instantiates this, and
// the text says why and what to write instead.
template <typename C>
struct TheLiteralFormNeedsCpp14 {
  static_assert(sizeof(C) == 0,
                "tavrelcod: \"...\"_lcd needs C++14 or later with GCC or clang (-std=gnu++14), "
                "or C++20 with another compiler; under C++11 write TAVRELCOD_LCD(\"...\"), "
                "which gives the same codes");
};

}  // namespace lcd_error

inline namespace literals {

/// Declared only, so that "..."_lcd names the standard it needs.
lcd_error::TheLiteralFormNeedsCpp14<char> operator"" _lcd(const char*, LcdSize);
lcd_error::TheLiteralFormNeedsCpp14<char> operator"" _lcd_strict(const char*, LcdSize);

}  // namespace literals
#endif  // TAVRELCOD_LCD_LITERAL

#undef TAVRELCOD_LCD_CONSTEVAL

}  // namespace tavrelcod

#endif  // TAVRELCOD_LCD_H_
