// Russian text printed at run time: UTF-8 in, display codes out, on the
// board itself, for text that is known only when the firmware runs (a name
// read from a card, a line built with snprintf). tavrelcod/lcd.h converts
// literals while the firmware compiles; this header does the same work as
// the text arrives.
//
// On Arduino, a printer takes the place of the LCD object and keeps its
// interface (LiquidCrystal, the I2C variants, TAVRELcod's Hd44780 and
// Pcf8574Lcd, any class that derives from Print and has command, clear,
// home and createChar):
//
//   #include <LiquidCrystal.h>
//   #include <tavrelcod/lcd_printer.h>
//   tavrelcod::CyrillicLcd<LiquidCrystal> lcd(12, 11, 5, 4, 3, 2);
//   lcd.print("Привет");            // A8 70 B8 B3 65 BF
//
//   using tavrelcod::LcdDisplay;    // a module with the Japanese font, 16x2
//   tavrelcod::CustomGlyphLcd<LiquidCrystal, LcdDisplay::kA00, 16, 2> lcd(12, 11, 5, 4, 3, 2);
//   lcd.print(F("Привет"));         // П, и, в, т in CGRAM slots, defined as they come
//
// Every call of Print reaches the printer, print(String), print(F("...")),
// print(int) or write alike: it takes over both of Print's writes, of a
// byte and of a buffer, so a class that writes buffers itself gets codes
// too. A character split across two writes converts whole. A byte sequence
// that is no UTF-8 character (a stray continuation byte, a lead byte cut
// short, an overlong form, a surrogate, anything above U+10FFFF) shows one
// 3F, "?", and the byte that cut it short starts afresh; nothing is read
// beyond what was written.
//
// The codes are those of tavrelcod-cli with the same options for text in
// canonical composition (NFC), character for character. There is no room for
// composition on a microcontroller, so only the pairs that compose to a
// character of Windows-1251 or a letter with a custom glyph are joined
// (и + U+0306 is й, е + U+0308 is ё, и + U+0304 is ӣ, ...): the letter is
// written at once and rewritten when the mark follows.
// Other text not in NFC converts character by character, where the tool
// would compose first.
//
// On A02 and A00 a letter of a Cyrillic alphabet (Russian, Ukrainian,
// Kazakh, Serbian ...) that neither the generator's glyphs nor an exact
// look-alike shows gets a custom glyph of TAVRELcod's drawing, the
// tool's own, in one of the eight CGRAM slots, written as code 08 + slot
// (08 for slot 0, which would end a C string). The printer keeps a byte
// for each visible cell and how many cells show each slot, and follows the
// cursor through setCursor, clear, home and printing, wrapping as the
// module's address counter does (on a 16x2 module past column 15 into
// memory that is not shown, then to the next line at 40h). A slot is free
// again once no visible cell shows its letter, and a glyph that a visible
// cell shows is never redefined, so no cell ever shows another letter's
// glyph, not even for a moment. A letter that finds all eight slots shown
// shows its fallback and waits: its stand-in (Γ for Г), its capital's
// glyph where the generator has one, or 3F, as the fallback options allow.
// When a write frees a slot, the first waiting cell's letter gets its
// glyph there, and every cell that waits for it is written anew; so a
// screen drawn over another, cell by cell, ends with the glyphs the tool
// plans for it whenever it needs at most eight. fallbacks() counts the
// visible cells that wait.
//
// The Cyrillic generator does the same with LcdOptions::kCustomGlyphs, as
// tavrelcod-cli --custom-glyphs: °, Ь (unless stand-ins are asked for) and
// the other alphabets' letters that its ROM lacks (Є, Ґ, Қ, Ә ...) in CGRAM
// slots, І, Ј, Ѕ, Ү as I, J, S, Y, every other character as CyrillicLcd
// gives it:
//
//   tavrelcod::CustomGlyphLcd<LiquidCrystal, LcdDisplay::kCyrillic, 16, 2,
//                             tavrelcod::LcdOptions::kCustomGlyphs> lcd(12, 11, 5, 4, 3, 2);
//   lcd.print("25°C");              // 32 35 08 43, ° defined in slot 0
//
// CyrillicLcd itself keeps no screen and uses no slot.
//
// The printers follow the calls that change the cursor's path: leftToRight
// and rightToLeft (which clear sets back to left to right, as the
// controller does), autoscroll and noAutoscroll, and on A02 and A00
// scrollDisplayLeft and scrollDisplayRight, after which, until home or
// clear, cells that the printer does not keep may be shown, so it takes
// only slots never used. They do not follow the sketch's own command(),
// createChar or writes to the wrapped class past the printer; the C entry
// assumes left to right and a display that does not shift.
//
// The user's own glyphs (an icon, a battery, a bar of a graph; the glyph
// files of tavrelcod-cli --glyph-file) come as a table in program memory,
// each the character that text types it as and its eight rows, and are
// printed like the letters with custom glyphs, with the same bookkeeping:
// a slot of their own while a visible cell shows them, never redefined
// under a cell. A glyph of one of the letters replaces ours. Slots 0 to
// kReserved - 1 are left to the sketch, which may define its own there
// (a bar-graph library's); the printer never writes them:
//
//   const tavrelcod::LcdGlyph kIcons[] PROGMEM = {
//       {0x2665, {0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00}},  // ♥
//   };
//   TAVRELCOD_LCD_GLYPHS(Icons, kIcons);
//   tavrelcod::CustomGlyphLcd<LiquidCrystal, LcdDisplay::kA00, 16, 2, LcdOptions::kNone,
//                             LcdOptions::kStandIns | LcdOptions::kCapitals, Icons, 2> lcd(...);
//
// On a module with the Cyrillic generator, CustomGlyphLcd with
// LcdDisplay::kCyrillic prints the letters with the code table's codes, as
// CyrillicLcd does, and gives only the user's glyphs slots; with
// LcdOptions::kCustomGlyphs too, ° and Ь take ours, as above.
//
// Glyph rows and tables stay in program memory (PROGMEM on AVR), and only
// the chosen generator's are linked; the rows of a glyph being defined are
// on the stack meanwhile. C++11, freestanding: no heap and no
// standard-library header.
//
// Firmware in C gets the same printer through a C entry, with callbacks for
// writing a code, moving the cursor and defining a glyph; one C++ file of
// the firmware instantiates it:
//
//   // lcd_printer.cc
//   #include <tavrelcod/lcd_printer.h>
//   TAVRELCOD_LCD_C_PRINTER(tavrelcod::LcdDisplay::kA00, 16, 2, tavrelcod::LcdOptions::kNone)

#ifndef TAVRELCOD_LCD_PRINTER_H_
#define TAVRELCOD_LCD_PRINTER_H_

#ifdef __cplusplus
extern "C" {
#endif

/// What the C entry does to the module, each with the context given to
/// tavrelcod_lcd_begin.
typedef struct tavrelcod_lcd_callbacks {
  /// Writes one display code at the cursor (a data write).
  void (*write_code)(void* context, unsigned char code);
  /// Moves the cursor to a DDRAM address: the instruction 80h | address.
  void (*set_address)(void* context, unsigned char address);
  /// Writes eight glyph rows to CGRAM slot 0..7 (40h | slot << 3, then the
  /// rows); the printer moves the cursor back to DDRAM afterwards.
  void (*define_glyph)(void* context, unsigned char slot, const unsigned char* rows);
} tavrelcod_lcd_callbacks;

/// Starts printing on a module that has just been cleared.
void tavrelcod_lcd_begin(const tavrelcod_lcd_callbacks* callbacks, void* context);
/// Prints `size` bytes of UTF-8; a character may continue in the next call.
void tavrelcod_lcd_write(const char* utf8, __SIZE_TYPE__ size);
/// Prints a NUL-terminated UTF-8 string.
void tavrelcod_lcd_print(const char* utf8);
/// Moves the cursor to `column` and `row` (from 0; clamped to the screen).
void tavrelcod_lcd_set_cursor(unsigned char column, unsigned char row);
/// Tells the printer that the firmware has cleared the module (instruction 01h).
void tavrelcod_lcd_cleared(void);
/// Visible cells that show a fallback, waiting for a free slot.
unsigned tavrelcod_lcd_fallbacks(void);

#ifdef __cplusplus
}  // extern "C"

// lcd.h, and with it lcd_tables.h: the printers' tables, InFlash (what they
// read at run time) and lcd_printer_internal::Tables (what their own are
// made from), generated from the library's character generators.
#include "lcd.h"

#if defined(__AVR__)
#include <avr/pgmspace.h>
#define TAVRELCOD_PROGMEM PROGMEM
#else
#define TAVRELCOD_PROGMEM
#endif

namespace tavrelcod {

/// One of the user's glyphs: the character that text types it as, and its
/// eight rows, top row first, bit 4 the leftmost pixel (as createChar takes
/// them). A table of them lives in program memory.
struct LcdGlyph {
  unsigned long character;
  unsigned char rows[8];
};

/// The user's glyphs of a printer: none.
struct NoLcdGlyphs {
  static constexpr unsigned char kCount = 0;
  static const LcdGlyph* Glyphs() { return nullptr; }
};

/// Declares `name`, the user's glyphs of the table `table` (an array of
/// LcdGlyph in program memory), for a printer's template.
#define TAVRELCOD_LCD_GLYPHS(name, table)                                     \
  struct name {                                                               \
    static constexpr unsigned char kCount = sizeof(table) / sizeof(table[0]); \
    static const ::tavrelcod::LcdGlyph* Glyphs() { return table; }            \
  }

namespace lcd_printer_internal {

#if defined(__AVR__)
inline unsigned char ReadByte(const unsigned char* p) { return pgm_read_byte(p); }
inline unsigned ReadWord(const unsigned short* p) { return pgm_read_word(p); }
inline unsigned long ReadLong(const unsigned long* p) { return pgm_read_dword(p); }
#else
inline unsigned char ReadByte(const unsigned char* p) { return *p; }
inline unsigned ReadWord(const unsigned short* p) { return *p; }
inline unsigned long ReadLong(const unsigned long* p) { return *p; }
#endif

#if defined(__GNUC__)
#define TAVRELCOD_NOINLINE __attribute__((noinline))
#define TAVRELCOD_INLINE inline __attribute__((always_inline))
#else
#define TAVRELCOD_NOINLINE
#define TAVRELCOD_INLINE inline
#endif

// A noncharacter, which every generator shows as 3F: what an invalid
// sequence decodes to.
constexpr unsigned kInvalid = 0xFFFF;
constexpr unsigned char kQuestionMark = 0x3F;

// Characters as the printers see them: 16 bits where no character above
// U+FFFF has a glyph (each such is kInvalid then), 32 where one has.
template <bool kWide>
struct CharacterOf {
  using Type = unsigned short;
};
template <>
struct CharacterOf<true> {
  using Type = unsigned long;
};

// The bits of a character so far, a byte apiece, shifted six up as each
// continuation byte comes: AVR shifts a value of two bytes a bit at a time
// in a loop, and avr-gcc widens a byte shifted left to two, but multiplies
// a byte by 64 in one instruction.
template <bool kWide>
struct CharacterBits {
  void Start(unsigned char bits) {
    low = bits;
    high = 0;
  }
  void Shift(unsigned char six) {
    const unsigned char l = low;
    high = static_cast<unsigned char>(static_cast<unsigned char>(high * 64u) |
                                      static_cast<unsigned char>(l >> 2));
    low = static_cast<unsigned char>(static_cast<unsigned char>(l * 64u) | six);
  }
  unsigned short Value() const { return static_cast<unsigned short>(high << 8 | low); }

  unsigned char low = 0;
  unsigned char high = 0;
};
template <>
struct CharacterBits<true> {
  void Start(unsigned char bits) {
    low = bits;
    high = 0;
    plane = 0;
  }
  void Shift(unsigned char six) {
    const unsigned char h = high;
    const unsigned char l = low;
    plane = static_cast<unsigned char>(static_cast<unsigned char>(plane * 64u) |
                                       static_cast<unsigned char>(h >> 2));
    high = static_cast<unsigned char>(static_cast<unsigned char>(h * 64u) |
                                      static_cast<unsigned char>(l >> 2));
    low = static_cast<unsigned char>(static_cast<unsigned char>(l * 64u) | six);
  }
  unsigned long Value() const {
    return static_cast<unsigned long>(plane) << 16 | static_cast<unsigned>(high) << 8 | low;
  }

  unsigned char low = 0;
  unsigned char high = 0;
  unsigned char plane = 0;
};

/// UTF-8 decoding one byte at a time, in three bytes of state (four when
/// `kWide`). CyrillicPrinter decodes by the same rules in fewer.
template <bool kWide>
class Utf8Stream {
 public:
  using Character = typename CharacterOf<kWide>::Type;

  /// Takes the next byte, and calls sink.Take(c) for each character it
  /// completes: none, one, or two when it also ends a sequence cut short.
  template <class Sink>
  TAVRELCOD_INLINE void Take(unsigned char byte, Sink& sink) {
    if ((state_ & kRemaining) != 0) {
      if ((byte & 0xC0) == 0x80) {
        --state_;
        bits_.Shift(byte & 0x3F);
        if ((state_ & kRemaining) != 0) return;
        const unsigned char length = static_cast<unsigned char>(state_ >> 2);
        state_ = 0;
        const Character c = static_cast<Character>(bits_.Value());
        sink.Take(Valid(c, length) ? c : static_cast<Character>(kInvalid));
        return;
      }
      state_ = 0;
      sink.Take(static_cast<Character>(kInvalid));  // cut short: the byte starts afresh
    }
    if (byte < 0x80) {
      state_ = 0;
      sink.Take(byte);
    } else if (byte < 0xC2 || byte > 0xF4) {
      // A continuation byte that no lead byte owns, or a byte that UTF-8
      // never uses (C0h and C1h would only begin overlong forms, F5h and
      // above characters past U+10FFFF): one 3F for the run of them.
      if ((state_ & kInGarbage) == 0) sink.Take(static_cast<Character>(kInvalid));
      state_ = kInGarbage;
    } else if (byte >= 0xF0) {
      bits_.Start(byte & 0x07);
      state_ = 4 << 2 | 3;
    } else if (byte >= 0xE0) {
      bits_.Start(byte & 0x0F);
      state_ = 3 << 2 | 2;
    } else {
      bits_.Start(byte & 0x1F);
      state_ = 2 << 2 | 1;
    }
  }

  /// Ends a sequence that was cut short: true (and 3F is due) if one was.
  bool Cut() {
    const bool cut = (state_ & kRemaining) != 0;
    state_ = 0;
    return cut;
  }

 private:
  static constexpr unsigned char kRemaining = 0x03;
  static constexpr unsigned char kInGarbage = 0x80;

  // Neither an overlong form nor a surrogate nor above U+10FFFF (a lead
  // byte of two is C2h or above); in 16 bits every sequence of four bytes
  // is invalid.
  static bool Valid(Character c, unsigned char length) {
    return length == 2   ? true
           : length == 3 ? c >= 0x800 && (c & 0xF800) != 0xD800
                         : kWide && c >= 0x10000 && c <= 0x10FFFF;
  }

  CharacterBits<kWide> bits_;
  // Bits 2..3: the sequence's length; bits 0..1: continuation bytes to come;
  // kInGarbage: inside a run of bytes that form no character.
  unsigned char state_ = 0;
};

template <unsigned... kIndex>
struct Indices {
  using Next = Indices<kIndex..., sizeof...(kIndex)>;
};
template <unsigned kCount>
struct MakeIndices {
  using Type = typename MakeIndices<kCount - 1>::Type::Next;
};
template <>
struct MakeIndices<0> {
  using Type = Indices<>;
};

// The letters by index: 0..63 for U+0410..U+044F, 64 for Ё, 65 for ё,
// then the other alphabets' letters of kOtherLetters, capital and small by
// turns, then the signs of kSigns (°); kNoLetter for any other character.
constexpr unsigned char kRussianLetters = 66;
constexpr unsigned char kFirstSign = kRussianLetters + kOtherLetterCount;
constexpr unsigned char kLetters = kFirstSign + kSignCount;
constexpr unsigned char kNoLetter = 0xFF;
static_assert(kLetters < kNoLetter, "a letter's index fits in a byte");
// The signs are letters with `kSigns` alone, on the Cyrillic generator: on
// A02 and A00 their ROM shows them, and the runs give their codes.
template <bool kSigns>
inline unsigned char LetterIndex(unsigned c) {
  if (c >= 0x0410 && c <= 0x044F) return static_cast<unsigned char>(c - 0x0410);
  if (c == 0x0401) return 64;
  if (c == 0x0451) return 65;
  if (kSigns && (c & ~0xFFu) == 0) {
    for (unsigned char i = 0; i < kSignCount; ++i) {
      if (ReadByte(&InFlash<>::kSigns[i]) == c) return static_cast<unsigned char>(kFirstSign + i);
    }
    return kNoLetter;
  }
  if ((c & ~0xFFu) != 0x0400) return kNoLetter;
  const unsigned char low = static_cast<unsigned char>(c);
  for (unsigned char i = 0; i < kOtherLetterCount; ++i) {
    if (ReadByte(&InFlash<>::kOtherLetters[i]) == low) {
      return static_cast<unsigned char>(kRussianLetters + i);
    }
  }
  return kNoLetter;
}
// The character of the letter of index `index` (below kLetters).
inline unsigned long LetterCharacter(unsigned char index) {
  return index < 64    ? 0x0410u + index
         : index == 64 ? 0x0401u
         : index == 65 ? 0x0451u
         : index < kFirstSign
             ? 0x0400u | ReadByte(&InFlash<>::kOtherLetters[index - kRussianLetters])
             : ReadByte(&InFlash<>::kSigns[index - kFirstSign]);
}
constexpr unsigned char CapitalIndex(unsigned index) {
  return index >= 32 && index < 64 ? static_cast<unsigned char>(index - 32)
         : index == 65             ? 64
         : index > kRussianLetters && index < kFirstSign && (index - kRussianLetters) % 2 == 1
             ? static_cast<unsigned char>(index - 1)
             : kNoLetter;
}

/// The low byte of the letter of U+04xx that the letter whose low byte is
/// `base` and the mark U+0300 + `mark` (below 10h) compose to, or 0.
inline unsigned char ComposeInBlock(unsigned char base, unsigned char mark) {
  const CompositionTable& t = InFlash<>::kCompositions;
  const unsigned char end = ReadByte(&t.first[mark + 1]);
  for (unsigned char i = ReadByte(&t.first[mark]); i != end; ++i) {
    if (ReadByte(&t.entries[i].base) == base) return ReadByte(&t.entries[i].composite);
  }
  return 0;
}

/// The code of `c` on the Cyrillic generator, as tavrelcod-cli gives it.
inline unsigned char CyrillicCode(unsigned c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  const CyrillicTables& t = InFlash<>::kCyrillic;
  if (c - kBlockFirst < kBlockSize) return ReadByte(&t.block[c - kBlockFirst]);
  if (c - kLatinFirst < 0x20) {
    return ReadByte(&t.latin[(c - kLatinFirst) >> 3]) >> (c & 7) & 1 ? static_cast<unsigned char>(c)
                                                                     : kQuestionMark;
  }
  for (unsigned char i = 0; i < kOtherSigns; ++i) {
    if (ReadWord(&t.signs[i]) == c) return ReadByte(&t.sign_codes[i]);
  }
  return kQuestionMark;
}

constexpr bool Has(LcdOptions options, LcdOptions flag) {
  return (static_cast<unsigned>(options) & static_cast<unsigned>(flag)) != 0;
}

constexpr unsigned char OwnCode(LcdDisplay display, unsigned letter) {
  return display == LcdDisplay::kA02   ? Tables<>::kA02Letters[letter]
         : display == LcdDisplay::kA00 ? Tables<>::kA00Letters[letter]
                                       : Tables<>::kCyrillicLetters[letter];
}
constexpr unsigned char StandInCode(LcdDisplay display, unsigned letter) {
  return display == LcdDisplay::kA02   ? Tables<>::kA02StandIns[letter]
         : display == LcdDisplay::kA00 ? Tables<>::kA00StandIns[letter]
                                       : Tables<>::kCyrillicStandIns[letter];
}

// A letter's entry as the tables are made: the code that shows it (33h or
// above, as every glyph of A02 and A00 that shows a letter is), kOwnGlyph
// for a letter with a custom glyph of its own, or kCapitalGlyph for a small
// letter shown with its capital's custom glyph.
constexpr unsigned char kOwnGlyph = 0x31;
constexpr unsigned char kCapitalGlyph = 0x32;
constexpr unsigned char kLowestLetterCode = 0x33;

// The code of the letter's glyph, look-alike or (as `options` allow)
// stand-in; 0 for none.
constexpr unsigned char ShownBy(LcdDisplay display, LcdOptions options, unsigned letter) {
  return OwnCode(display, letter) != 0         ? OwnCode(display, letter)
         : Has(options, LcdOptions::kStandIns) ? StandInCode(display, letter)
                                               : 0;
}

// The rendition of the library's RenderCharacter, as an entry.
constexpr unsigned char LetterEntry(LcdDisplay display, LcdOptions options, unsigned letter) {
  return ShownBy(display, options, letter) != 0 ? ShownBy(display, options, letter)
         : !Has(options, LcdOptions::kCapitals) || CapitalIndex(letter) == kNoLetter ? kOwnGlyph
         : ShownBy(display, options, CapitalIndex(letter)) != 0
             ? ShownBy(display, options, CapitalIndex(letter))
             : kCapitalGlyph;
}

// What a letter whose custom glyph finds no free slot shows: its stand-in,
// its capital's own or stand-in code, or 3F, as `fallback` allows. Never
// another slot's glyph: a cell that borrowed its capital's slot would keep
// that slot shown after the capital has gone, and the letter could not take
// it.
constexpr unsigned char FallbackEntry(LcdDisplay display, LcdOptions fallback, unsigned letter) {
  return Has(fallback, LcdOptions::kStandIns) && StandInCode(display, letter) != 0
             ? StandInCode(display, letter)
         : !Has(fallback, LcdOptions::kCapitals) || CapitalIndex(letter) == kNoLetter ||
                 ShownBy(display, fallback, CapitalIndex(letter)) == 0
             ? kQuestionMark
             : ShownBy(display, fallback, CapitalIndex(letter));
}

constexpr unsigned kGlyphCount = sizeof Tables<>::kGlyphs / sizeof(LetterGlyph);

constexpr unsigned GlyphOf(unsigned letter, unsigned i = 0) {
  return i == kGlyphCount || Tables<>::kGlyphs[i].letter == letter ? i : GlyphOf(letter, i + 1);
}

// The letters with a custom glyph of their own under `options`, counted, and
// the n-th of them.
constexpr unsigned OwnGlyphCount(LcdDisplay display, LcdOptions options, unsigned from = 0) {
  return from == kLetters ? 0
                          : (LetterEntry(display, options, from) == kOwnGlyph ? 1 : 0) +
                                OwnGlyphCount(display, options, from + 1);
}
constexpr unsigned NthOwnGlyph(LcdDisplay display, LcdOptions options, unsigned n,
                               unsigned letter = 0) {
  return LetterEntry(display, options, letter) == kOwnGlyph
             ? (n == 0 ? letter : NthOwnGlyph(display, options, n - 1, letter + 1))
             : NthOwnGlyph(display, options, n, letter + 1);
}
constexpr bool EveryOwnGlyphDrawn(LcdDisplay display, LcdOptions options, unsigned from = 0) {
  return from == kLetters ||
         ((LetterEntry(display, options, from) != kOwnGlyph || GlyphOf(from) != kGlyphCount) &&
          EveryOwnGlyphDrawn(display, options, from + 1));
}

// The letters with a custom glyph of their own before `letter`: its place.
constexpr unsigned char OwnGlyphsBefore(LcdDisplay display, LcdOptions options, unsigned letter) {
  return letter == 0 ? 0
                     : static_cast<unsigned char>(
                           (LetterEntry(display, options, letter - 1) == kOwnGlyph ? 1 : 0) +
                           OwnGlyphsBefore(display, options, letter - 1));
}

constexpr bool ShownByGlyph(LcdDisplay display, LcdOptions options, unsigned letter) {
  return LetterEntry(display, options, letter) == kOwnGlyph ||
         LetterEntry(display, options, letter) == kCapitalGlyph;
}

// A letter's entry in a printer's table: the code that shows it, or where
// ShownByGlyph, the place of the custom glyph (its own or its capital's)
// among the generator's.
constexpr unsigned char RunTimeEntry(LcdDisplay display, LcdOptions options, unsigned letter) {
  return LetterEntry(display, options, letter) == kOwnGlyph
             ? OwnGlyphsBefore(display, options, letter)
         : LetterEntry(display, options, letter) == kCapitalGlyph
             ? OwnGlyphsBefore(display, options, CapitalIndex(letter))
             : LetterEntry(display, options, letter);
}

// Byte `byte` of the bits of ShownByGlyph, a bit a letter (bit i & 7 of byte
// i >> 3).
constexpr unsigned char GlyphBits(LcdDisplay display, LcdOptions options, unsigned byte,
                                  unsigned bit = 0) {
  return bit == 8 ? 0
                  : static_cast<unsigned char>(
                        (byte * 8 + bit < kLetters && ShownByGlyph(display, options, byte * 8 + bit)
                             ? 1u << bit
                             : 0u) |
                        GlyphBits(display, options, byte, bit + 1));
}

// The fallback of the custom glyph at place `n`.
constexpr unsigned char RunTimeFallback(LcdDisplay display, LcdOptions options, LcdOptions fallback,
                                        unsigned n) {
  return FallbackEntry(display, fallback, NthOwnGlyph(display, options, n));
}

constexpr bool CodesAboveMarkers(LcdDisplay display, unsigned letter = 0) {
  return letter == kLetters ||
         ((OwnCode(display, letter) == 0 || OwnCode(display, letter) >= kLowestLetterCode) &&
          (StandInCode(display, letter) == 0 ||
           StandInCode(display, letter) >= kLowestLetterCode) &&
          CodesAboveMarkers(display, letter + 1));
}

constexpr unsigned kGlyphBitBytes = (kLetters + 7) / 8;

template <unsigned kGlyphs>
struct LetterTable {
  unsigned char entries[kLetters];
  unsigned char glyph_bits[kGlyphBitBytes];  // ShownByGlyph, a bit a letter
  unsigned char fallbacks[kGlyphs > 0 ? kGlyphs : 1];
};
template <LcdDisplay kDisplay, LcdOptions kOptions, LcdOptions kFallback, unsigned... kIndex,
          unsigned... kByte, unsigned... kPlace>
constexpr LetterTable<sizeof...(kPlace)> MakeLetterTable(Indices<kIndex...>, Indices<kByte...>,
                                                         Indices<kPlace...>) {
  return LetterTable<sizeof...(kPlace)>{
      {RunTimeEntry(kDisplay, kOptions, kIndex)...},
      {GlyphBits(kDisplay, kOptions, kByte)...},
      {RunTimeFallback(kDisplay, kOptions, kFallback, kPlace)...}};
}

// Unpacks a PackedGlyph from program memory. Every shift is by a constant
// and of one byte: AVR shifts a bit per instruction, and a shift by a
// variable or of two bytes becomes a loop.
inline void UnpackRows(unsigned char* rows, const unsigned char* packed) {
  const unsigned char b0 = ReadByte(packed);
  const unsigned char b1 = ReadByte(packed + 1);
  const unsigned char b2 = ReadByte(packed + 2);
  const unsigned char b3 = ReadByte(packed + 3);
  const unsigned char b4 = ReadByte(packed + 4);
  rows[0] = b0 & 0x1F;
  rows[1] = b1 & 0x1F;
  rows[2] = b2 & 0x1F;
  rows[3] = b3 & 0x1F;
  rows[4] = b4 & 0x1F;
  rows[5] = static_cast<unsigned char>(b0 >> 5 | (b1 >> 2 & 0x18));
  rows[6] = static_cast<unsigned char>(b1 >> 7 | (b2 >> 4 & 0x0E) | (b3 >> 1 & 0x10));
  rows[7] = static_cast<unsigned char>(b3 >> 6 | (b4 >> 3 & 0x1C));
}

template <unsigned kCount>
struct GlyphTable {
  PackedGlyph glyphs[kCount > 0 ? kCount : 1];
};
template <LcdDisplay kDisplay, LcdOptions kOptions, unsigned... kIndex>
constexpr GlyphTable<sizeof...(kIndex)> MakeGlyphTable(Indices<kIndex...>) {
  return GlyphTable<sizeof...(kIndex)>{
      {Tables<>::kGlyphs[GlyphOf(NthOwnGlyph(kDisplay, kOptions, kIndex))].glyph...}};
}

template <LcdDisplay kDisplay>
struct RomTraits;
template <>
struct RomTraits<LcdDisplay::kA02> {
  static constexpr unsigned kRunCount = sizeof InFlash<>::kA02Runs / sizeof(RomRun);
  static const RomRun* Runs() { return InFlash<>::kA02Runs; }
  static constexpr char32_t kAstralCharacter = Tables<>::kA02AstralCharacter;
  static constexpr unsigned char kAstralCode = Tables<>::kA02AstralCode;
  static unsigned char Unlisted(unsigned) { return kQuestionMark; }
};
template <>
struct RomTraits<LcdDisplay::kA00> {
  static constexpr unsigned kRunCount = sizeof InFlash<>::kA00Runs / sizeof(RomRun);
  static const RomRun* Runs() { return InFlash<>::kA00Runs; }
  static constexpr char32_t kAstralCharacter = Tables<>::kA00AstralCharacter;
  static constexpr unsigned char kAstralCode = Tables<>::kA00AstralCode;
  static unsigned char Unlisted(unsigned) { return kQuestionMark; }
};
// With custom glyphs, the Cyrillic generator lists only what the option
// changes besides the letters (І as I); the rest keeps the code table's
// code, as CyrillicLcd gives it.
template <>
struct RomTraits<LcdDisplay::kCyrillic> {
  static constexpr unsigned kRunCount = sizeof InFlash<>::kCyrillicRuns / sizeof(RomRun);
  static const RomRun* Runs() { return InFlash<>::kCyrillicRuns; }
  static constexpr char32_t kAstralCharacter = 0;
  static constexpr unsigned char kAstralCode = 0;
  // A control below 10 would show a slot that the screen fills.
  static unsigned char Unlisted(unsigned c) { return c < 0x10 ? kQuestionMark : CyrillicCode(c); }
};

// The tables that a printer for one generator and set of options reads
// besides its generator's runs, in program memory; a template's member is
// linked only where code reads it. The Cyrillic generator has a glyph for
// every letter, so that its printer with custom glyphs has only the user's.
template <LcdDisplay kDisplay, LcdOptions kOptions, LcdOptions kFallback>
struct PrinterTables {
  // Without custom glyphs the Cyrillic generator prints the code table's
  // codes, and only the user's glyphs take slots.
  static constexpr bool kCodeTable =
      kDisplay == LcdDisplay::kCyrillic && !Has(kOptions, LcdOptions::kCustomGlyphs);
  static_assert(kCodeTable || EveryOwnGlyphDrawn(kDisplay, kOptions),
                "a letter without a custom glyph");
  static_assert(kCodeTable || CodesAboveMarkers(kDisplay), "a letter's code is taken for a marker");
  static constexpr unsigned kGlyphs = kCodeTable ? 0 : OwnGlyphCount(kDisplay, kOptions);
  static const LetterTable<kGlyphs> kLetterTable;
  static const GlyphTable<kGlyphs> kGlyphRows;
};
template <LcdDisplay kDisplay, LcdOptions kOptions, LcdOptions kFallback>
const LetterTable<PrinterTables<kDisplay, kOptions, kFallback>::kGlyphs>
    PrinterTables<kDisplay, kOptions, kFallback>::kLetterTable TAVRELCOD_PROGMEM =
        MakeLetterTable<kDisplay, kOptions, kFallback>(
            MakeIndices<kLetters>::Type(), MakeIndices<kGlyphBitBytes>::Type(),
            typename MakeIndices<PrinterTables<kDisplay, kOptions, kFallback>::kGlyphs>::Type());
template <LcdDisplay kDisplay, LcdOptions kOptions, LcdOptions kFallback>
const GlyphTable<PrinterTables<kDisplay, kOptions, kFallback>::kGlyphs>
    PrinterTables<kDisplay, kOptions, kFallback>::kGlyphRows TAVRELCOD_PROGMEM =
        MakeGlyphTable<kDisplay, kOptions>(
            typename MakeIndices<PrinterTables<kDisplay, kOptions, kFallback>::kGlyphs>::Type());

/// Where the module's address counter goes, and which visible cell an
/// address is: one line of 80 cells for a one-row module, else two of 40
/// (00h..27h and 40h..67h), rows 3 and 4 continuing rows 1 and 2.
template <unsigned char kColumns, unsigned char kRows>
struct Geometry {
  static_assert(kRows == 1 || kRows == 2 || kRows == 4, "a module of 1, 2 or 4 rows");
  static_assert(kColumns >= 1 && kColumns * (kRows == 4 ? 2 : 1) <= (kRows == 1 ? 80 : 40),
                "the rows fit in the module's memory");
  static constexpr unsigned char kCells = kColumns * kRows;
  static constexpr unsigned char kHidden = 0xFF;

  static unsigned char Next(unsigned char a) {
    return kRows == 1 ? (a == 0x4F ? 0 : a + 1) : a == 0x27 ? 0x40 : a == 0x67 ? 0 : a + 1;
  }
  static unsigned char Previous(unsigned char a) {
    return kRows == 1 ? (a == 0 ? 0x4F : a - 1) : a == 0x40 ? 0x27 : a == 0 ? 0x67 : a - 1;
  }
  static unsigned char Address(unsigned char column, unsigned char row) {
    if (row >= kRows) row = kRows - 1;
    if (column >= kColumns) column = kColumns - 1;
    return static_cast<unsigned char>((row & 1) * 0x40 + (row >= 2 ? kColumns : 0) + column);
  }
  /// The address of visible cell `cell` (row by row from 0).
  static unsigned char CellAddress(unsigned char cell) {
    unsigned char row = 0;
    while (cell >= kColumns) {
      cell = static_cast<unsigned char>(cell - kColumns);
      ++row;
    }
    return static_cast<unsigned char>((row & 1) * 0x40 + (row >= 2 ? kColumns : 0) + cell);
  }
  static unsigned char Cell(unsigned char a) {
    // Bit 6 is the line: a shift of six would take AVR six steps.
    unsigned char row = kRows != 1 && (a & 0x40) != 0 ? 1 : 0;
    unsigned char column = kRows == 1 ? a : a & 0x3F;
    if (column >= kColumns) {
      if (kRows != 4 || column >= 2 * kColumns) return kHidden;
      column = static_cast<unsigned char>(column - kColumns);
      row = static_cast<unsigned char>(row + 2);
    }
    return static_cast<unsigned char>(row * kColumns + column);
  }
};

// Whether `Lcd` writes a buffer itself rather than leaving it to Print,
// whose write(buffer, size) calls write(byte) for each byte: the class
// that declares the buffer write that Lcd has, against Print. A class with
// no Print base counts as one that does.
template <class C>
C* BufferWriter(decltype(sizeof 0) (C::*)(const unsigned char*, decltype(sizeof 0)));
template <class A, class B>
struct Same {
  static constexpr bool kValue = false;
};
template <class A>
struct Same<A, A> {
  static constexpr bool kValue = true;
};
template <class T>
struct Void {
  using Type = void;
};
template <class Lcd, class = void>
struct WritesBuffers {
  static constexpr bool kValue = true;
};
template <class Lcd>
struct WritesBuffers<Lcd, typename Void<typename Lcd::Print>::Type> {
  static constexpr bool kValue =
      !Same<decltype(BufferWriter(&Lcd::write)), typename Lcd::Print*>::kValue;
};

// How a printer's module moves: the entry mode's direction and autoscroll,
// and whether the display has been shifted since the last clear or home.
// Clear sets the direction to left to right, as the controller does, and
// keeps autoscroll.
class EntryMode {
 public:
  bool decrements() const { return (bits_ & kDecrement) != 0; }
  bool autoscrolls() const { return (bits_ & kAutoscroll) != 0; }
  /// Whether the cells shown may be others than those at the display's
  /// home: shifted, or shifting with every write.
  bool shifted() const { return (bits_ & (kShifted | kAutoscroll)) != 0; }

  void Direction(bool left_to_right) { Set(kDecrement, !left_to_right); }
  /// Autoscroll on shifts the display with the next write, and it stays
  /// shifted when autoscroll goes off.
  void Autoscroll(bool on) { Set(on ? kAutoscroll | kShifted : kAutoscroll, on); }
  void Shifted() { bits_ |= kShifted; }
  void Homed() { bits_ &= static_cast<unsigned char>(~kShifted); }
  void Cleared() { bits_ &= kAutoscroll; }
  void Began() { bits_ = 0; }

 private:
  static constexpr unsigned char kDecrement = 0x01;
  static constexpr unsigned char kAutoscroll = 0x02;
  static constexpr unsigned char kShifted = 0x04;

  void Set(unsigned bit, bool on) {
    bits_ = on ? static_cast<unsigned char>(bits_ | bit) : static_cast<unsigned char>(bits_ & ~bit);
  }

  unsigned char bits_ = 0;
};

/// The printer for the Cyrillic generator: codes out as characters come.
/// `Output` writes codes (OutputCode) and sends instructions
/// (OutputInstruction): where a mark joins the letter before it, the
/// cursor moves back a cell (10h, or 14h from right to left) and the
/// letter is written anew, and under autoscroll the display is shifted
/// back by the second write's shift.
///
/// Every character of Windows-1251 is one or two bytes of UTF-8, or three
/// that begin with E2h (U+2000..U+2FFF), so the decoder keeps a byte of the
/// character so far: a sequence of three bytes with another lead byte, or
/// of four, is read to its end and shows 3F, as every character in it does.
class CyrillicPrinter {
 public:
  template <class Output>
  TAVRELCOD_INLINE void Write(unsigned char byte, Output& out) {
    unsigned c = kInvalid;
    if ((state_ & kRemaining) != 0) {
      if ((byte & 0xC0) == 0x80) {
        const unsigned bits = static_cast<unsigned>(partial_) << 6 | (byte & 0x3F);
        partial_ = static_cast<unsigned char>(bits);
        if ((--state_ & kRemaining) != 0) return;
        if ((state_ & kOutside) == 0) c = bits;
        state_ = 0;
        Print(c, out);
        return;
      }
      state_ = 0;
      Print(c, out);  // cut short: the byte starts afresh
    }
    if (byte >= 0x80) {
      if (byte >= 0xC2 && byte <= 0xF4) {
        partial_ = byte & 0x1F;
        state_ = byte < 0xE0 ? 1 : byte == 0xE2 ? 2 : byte < 0xF0 ? kOutside | 2 : kOutside | 3;
        return;
      }
      // As Utf8Stream's: one 3F for a run of bytes that begin no character.
      const bool in_garbage = state_ != 0;
      state_ = kInGarbage;
      if (in_garbage) return;
    } else {
      state_ = 0;
      c = byte;
    }
    Print(c, out);
  }

  /// Before the cursor moves: a sequence cut short shows its 3F where it
  /// stands, and no mark joins across the move.
  template <class Output>
  TAVRELCOD_NOINLINE void Move(Output& out) {
    if ((state_ & kRemaining) != 0) out.OutputCode(kQuestionMark);
    state_ = 0;
    last_ = 0;
  }

  /// After the module was cleared: what was pending is gone with the text.
  void Cleared() {
    state_ = 0;
    last_ = 0;
    mode_.Cleared();
  }

  /// After the module was started: cleared, left to right, no autoscroll.
  void Began() {
    Cleared();
    mode_.Began();
  }

  EntryMode& mode() { return mode_; }

 private:
  static constexpr unsigned char kRemaining = 0x03;
  static constexpr unsigned char kOutside = 0x40;
  static constexpr unsigned char kInGarbage = 0x80;

  // Where a mark joins the letter before it into one of U+04xx, the cursor
  // moves back over the letter (and, under autoscroll, the display too, by
  // the shift of the write to come) and the joined letter is written there.
  template <class Output>
  TAVRELCOD_NOINLINE void Print(unsigned c, Output& out) {
    if (last_ != 0 && c - 0x0300 < 0x10) {
      const unsigned char composite = ComposeInBlock(last_, static_cast<unsigned char>(c));
      if (composite != 0) {
        out.OutputInstruction(mode_.decrements() ? 0x14 : 0x10);
        if (mode_.autoscrolls()) out.OutputInstruction(mode_.decrements() ? 0x18 : 0x1C);
        c = 0x0400 | composite;
      }
    }
    last_ = c >> 8 == 0x04 ? static_cast<unsigned char>(c) : 0;
    out.OutputCode(CyrillicCode(c));
  }

  // The bits of the character so far.
  unsigned char partial_ = 0;
  // Bits 0..1: continuation bytes to come; kOutside: the sequence is no
  // character of Windows-1251; kInGarbage: inside a run of bytes that form
  // no character.
  unsigned char state_ = 0;
  // The low byte of the character before, while it is a letter of U+04xx
  // that a mark may join (U+0400 joins none); else 0.
  unsigned char last_ = 0;
  EntryMode mode_;
};

/// The printer for A02 and A00, with custom glyphs that follow the screen.
/// `Output` writes codes (OutputCode), moves the cursor to a DDRAM address
/// (OutputAddress) and defines a glyph (OutputGlyph, eight rows in RAM).
///
/// Each visible cell has a byte: 0 where it shows a code of the generator,
/// 08h + slot where it shows a slot's glyph, kWaiting + the glyph's place
/// where it shows a fallback for want of a slot; and each slot a count of
/// the cells that show it, so that a free slot is found without a look at
/// the screen. When a write frees a slot while cells wait, the first
/// waiting cell's glyph is defined there and every cell waiting for it is
/// rewritten; so no free slot is left while a cell waits, and a screen of
/// at most eight custom glyphs ends with every cell showing its own.
///
/// The places of the user's glyphs (`UserGlyphs`, NoLcdGlyphs for none)
/// follow those of the letters' glyphs; slots 0 to kReserved - 1 are never
/// used.
template <LcdDisplay kDisplay, unsigned char kColumns, unsigned char kRows, LcdOptions kOptions,
          LcdOptions kFallback, class UserGlyphs = NoLcdGlyphs, unsigned char kReserved = 0>
class GlyphPrinter {
  using Screen = Geometry<kColumns, kRows>;
  using Rom = RomTraits<kDisplay>;
  using Config = PrinterTables<kDisplay, kOptions, kFallback>;
  // Characters above U+FFFF decode in full where the ROM or the user's
  // glyphs may show one.
  using Stream = Utf8Stream<Rom::kAstralCharacter != 0 || UserGlyphs::kCount != 0>;
  using Character = typename Stream::Character;

 public:
  GlyphPrinter() { Began(); }

  template <class Output>
  void Write(unsigned char byte, Output& out) {
    To<Output> to{*this, out};
    stream_.Take(byte, to);
  }

  template <class Output>
  void SetCursor(unsigned char column, unsigned char row, Output& out) {
    Move(out);
    address_ = Screen::Address(column, row);
    out.OutputAddress(address_);
  }

  /// Before the cursor moves by other means (home): as SetCursor.
  template <class Output>
  void Move(Output& out) {
    if (stream_.Cut()) Print(static_cast<Character>(kInvalid), out);
    last_ = 0;
  }

  /// After home: the cursor is at 00h, and the display where it started.
  template <class Output>
  void Homed(Output& out) {
    address_ = 0;
    mode_.Homed();
    if (waiting_ != 0 && !mode_.shifted()) Settle(out);
  }

  /// After the module was cleared: every cell blank, so every slot free
  /// (each keeps its glyph, for its letter to come back to).
  void Cleared() {
    stream_.Cut();
    last_ = 0;
    address_ = 0;
    waiting_ = 0;
    mode_.Cleared();
    for (unsigned char i = 0; i < Screen::kCells; ++i) cells_[i] = 0;
    for (unsigned char s = 0; s < 8; ++s) showing_[s] = 0;
  }

  /// After the module was started: cleared, left to right, no autoscroll.
  void Began() {
    mode_.Began();
    Cleared();
  }

  /// The display moved (scrollDisplayLeft, scrollDisplayRight): until home
  /// or clear, cells other than those the printer keeps may be shown, so
  /// no slot that was used is used again.
  void Shifted() { mode_.Shifted(); }

  EntryMode& mode() { return mode_; }

  unsigned fallbacks() const { return waiting_; }

 private:
  template <class Output>
  struct To {
    GlyphPrinter& printer;
    Output& out;
    void Take(Character c) { printer.Print(c, out); }
  };

  // A code, and what the cell that shows it keeps.
  struct Shown {
    unsigned char code;
    unsigned char kept;
  };

  template <class Output>
  TAVRELCOD_NOINLINE void Print(Character c, Output& out) {
    if (last_ != 0 && (c & ~static_cast<Character>(0x0F)) == 0x0300) {
      const unsigned char composite = ComposeInBlock(last_, static_cast<unsigned char>(c));
      if (composite != 0) {
        // The letter before and its mark make this one: written over it.
        address_ = Back(address_);
        out.OutputAddress(address_);
        c = static_cast<Character>(0x0400 | composite);
      }
    }
    last_ = (c & ~static_cast<Character>(0xFF)) == 0x0400 ? static_cast<unsigned char>(c) : 0;
    const Shown shown = Code(c, out);
    const unsigned char cell = Screen::Cell(address_);
    out.OutputCode(shown.code);
    address_ = Forward(address_);
    if (cell != Screen::kHidden && Keep(cell, shown.kept) && waiting_ != 0 && !mode_.shifted()) {
      Settle(out);
    }
  }

  template <class Output>
  Shown Code(Character c, Output& out) {
    // A glyph of the user's goes before anything the generator shows.
    if (UserGlyphs::kCount != 0) {
      const unsigned char user = UserPlace(c);
      if (user != kNoSlot) return GlyphCode(user, out);
    }
    if (Config::kCodeTable) {
      return Shown{c <= 0xFFFF ? CyrillicCode(static_cast<unsigned>(c)) : kQuestionMark, 0};
    }
    const unsigned char letter =
        c <= 0xFFFF ? LetterIndex<kDisplay == LcdDisplay::kCyrillic>(static_cast<unsigned>(c))
                    : kNoLetter;
    if (letter == kNoLetter) return Shown{RomCode(c), 0};
    const unsigned char entry = ReadByte(&Config::kLetterTable.entries[letter]);
    const unsigned char bits = ReadByte(&Config::kLetterTable.glyph_bits[letter >> 3]);
    if ((bits >> (letter & 7) & 1) == 0) return Shown{entry, 0};
    if (UserGlyphs::kCount != 0) {
      // A small letter shown as its capital shows the user's glyph of it:
      // its entry is then the capital's place.
      const unsigned char capital = CapitalIndex(letter);
      if (capital != kNoLetter && ReadByte(&Config::kLetterTable.entries[capital]) == entry) {
        const unsigned char user = UserPlace(LetterCharacter(capital));
        if (user != kNoSlot) return GlyphCode(user, out);
      }
    }
    return GlyphCode(entry, out);
  }

  // The place of the user's glyph of `c`, or kNoSlot.
  static unsigned char UserPlace(unsigned long c) {
    const LcdGlyph* glyph = UserGlyphs::Glyphs();
    for (unsigned char i = 0; i < UserGlyphs::kCount; ++i, ++glyph) {
      if (ReadLong(&glyph->character) == c) return static_cast<unsigned char>(Config::kGlyphs + i);
    }
    return kNoSlot;
  }

  static unsigned char RomCode(Character c) {
    if (c > 0xFFFF) return c == Rom::kAstralCharacter ? Rom::kAstralCode : kQuestionMark;
    const RomRun* run = Rom::Runs();
    for (unsigned i = 0; i < Rom::kRunCount; ++i, ++run) {
      const unsigned first = ReadWord(&run->first);
      if (c < first) break;
      if (c - first <= ReadByte(&run->span)) {
        return static_cast<unsigned char>(ReadByte(&run->code) + (c - first));
      }
    }
    return Rom::Unlisted(static_cast<unsigned>(c));
  }

  // The code of a slot holding the custom glyph at `place`: the slot it
  // has, else one that no visible cell shows (the cell about to be written
  // included, which shows its old character until then), defined anew; else
  // the fallback, the cell waiting.
  template <class Output>
  Shown GlyphCode(unsigned char place, Output& out) {
    // The slot that holds the glyph; else the first slot never used, else
    // the first that no cell shows. Slots are first used in order, as no
    // cell shows a slot never used: those never used come last, and while
    // the last is one of them, no count need be read. While the display is
    // shifted, a slot that was used may show under a cell the printer does
    // not keep: only those never used are taken.
    const unsigned char held = static_cast<unsigned char>(place + 1);
    unsigned char free = kNoSlot;
    const unsigned char* holds = slots_ + kReserved;
    if (slots_[7] == 0) {
      for (unsigned char s = kReserved;; ++s) {
        const unsigned char glyph = *holds++;
        if (glyph == held) return Slot(s);
        if (glyph == 0) {
          free = s;
          break;
        }
      }
    } else {
      const unsigned char* showing = showing_ + kReserved;
      const bool reuse = !mode_.shifted();
      for (unsigned char s = kReserved; s < 8; ++s) {
        const unsigned char cells = *showing++;
        if (*holds++ == held) return Slot(s);
        if (cells == 0 && free == kNoSlot && reuse) free = s;
      }
    }
    if (free != kNoSlot) {
      Define(free, place, out);
      if (waiting_ != 0) Rewrite(place, free, 0, out);
      out.OutputAddress(address_);
      return Slot(free);
    }
    // A glyph of the user's has no stand-in: it waits as 3F.
    return Shown{UserGlyphs::kCount != 0 && place >= Config::kGlyphs
                     ? kQuestionMark
                     : ReadByte(&Config::kLetterTable.fallbacks[place]),
                 static_cast<unsigned char>(kWaiting | place)};
  }

  static Shown Slot(unsigned char slot) {
    const unsigned char code = static_cast<unsigned char>(8 + slot);
    return Shown{code, code};
  }

  // Defines the glyph at `place` in `slot`, which no visible cell shows.
  // The rows go on the stack for the call, a function of its own so that
  // only a definition sets up the frame: a glyph is defined seldom, and
  // eight bytes of static RAM are dear.
  template <class Output>
  TAVRELCOD_NOINLINE void Define(unsigned char slot, unsigned char place, Output& out) {
    unsigned char rows[8];
    if (UserGlyphs::kCount != 0 && place >= Config::kGlyphs) {
      const unsigned char* from = UserGlyphs::Glyphs()[place - Config::kGlyphs].rows;
      for (unsigned char i = 0; i < 8; ++i) rows[i] = ReadByte(from + i);
    } else {
      UnpackRows(rows, Config::kGlyphRows.glyphs[place].bytes);
    }
    out.OutputGlyph(slot, rows);
    slots_[slot] = static_cast<unsigned char>(place + 1);
  }

  // Records that visible cell `cell` keeps `kept` from now on; true when a
  // slot that it showed is shown no more.
  bool Keep(unsigned char cell, unsigned char kept) {
    const unsigned char before = cells_[cell];
    if (before == kept) return false;
    cells_[cell] = kept;
    if ((kept & kWaiting) != 0) {
      ++waiting_;
    } else if (kept != 0) {
      ++showing_[kept & 7];
    }
    if ((before & kWaiting) != 0) {
      --waiting_;
      return false;
    }
    return before != 0 && --showing_[before & 7] == 0;
  }

  // Gives the glyphs of waiting cells the slots that no visible cell shows,
  // the first waiting cell's glyph first, until no cell waits or no slot is
  // free; then puts the cursor back.
  template <class Output>
  TAVRELCOD_NOINLINE void Settle(Output& out) {
    for (unsigned char s = kReserved; s < 8 && waiting_ != 0; ++s) {
      if (showing_[s] != 0) continue;
      const unsigned char* kept = cells_;
      while ((*kept & kWaiting) == 0) ++kept;
      const unsigned char place = *kept & kPlaces;
      Define(s, place, out);
      Rewrite(place, s, static_cast<unsigned char>(kept - cells_), out);
    }
    out.OutputAddress(address_);
  }

  // Rewrites every visible cell from `cell` on that waits for the glyph at
  // `place` with `slot`, which holds it now.
  template <class Output>
  TAVRELCOD_NOINLINE void Rewrite(unsigned char place, unsigned char slot, unsigned char cell,
                                  Output& out) {
    const unsigned char waiting = static_cast<unsigned char>(kWaiting | place);
    const unsigned char code = static_cast<unsigned char>(8 + slot);
    for (unsigned char* kept = cells_ + cell; kept != cells_ + Screen::kCells; ++kept) {
      if (*kept != waiting) continue;
      *kept = code;
      --waiting_;
      ++showing_[slot];
      out.OutputAddress(Screen::CellAddress(static_cast<unsigned char>(kept - cells_)));
      out.OutputCode(code);
    }
  }

  unsigned char Forward(unsigned char a) const {
    return mode_.decrements() ? Screen::Previous(a) : Screen::Next(a);
  }
  unsigned char Back(unsigned char a) const {
    return mode_.decrements() ? Screen::Next(a) : Screen::Previous(a);
  }

  static constexpr unsigned char kNoSlot = 0xFF;
  static constexpr unsigned char kWaiting = 0x80;
  static constexpr unsigned char kPlaces = 0x7F;
  static_assert(Config::kGlyphs + UserGlyphs::kCount <= kPlaces + 1,
                "a glyph's place fits in a cell's byte");
  static_assert(kReserved < 8, "a slot is left for the printer");

  // The small members first: AVR reaches a member at a displacement of up
  // to 63 from the object in one instruction.
  Stream stream_;
  unsigned char last_ = 0;     // as CyrillicPrinter's
  unsigned char waiting_ = 0;  // the cells that wait
  unsigned char address_ = 0;
  EntryMode mode_;
  // How many visible cells show each slot: a slot is free at 0.
  unsigned char showing_[8];
  unsigned char slots_[8] = {};  // each slot's glyph place + 1; 0 for none yet
  // What each visible cell shows, row by row: 0 for a code of the
  // generator, 08h + slot, or kWaiting + the place of the glyph it waits for.
  unsigned char cells_[Screen::kCells];
};

}  // namespace lcd_printer_internal

/// Prints UTF-8 on a module with the Cyrillic character generator: `Lcd`,
/// with its constructor and calls, whose write takes UTF-8 instead of codes.
/// Lcd::command(10h) moves the cursor back where a mark joins the letter
/// before it (14h from right to left).
template <class Lcd>
class CyrillicLcd : public Lcd {
 public:
  template <typename... Args>
  explicit CyrillicLcd(Args&&... args) : Lcd(static_cast<Args&&>(args)...) {}

  /// Takes the next byte of UTF-8 (Print's calls all come here).
  decltype(sizeof 0) write(unsigned char byte) override {
    printer_.Write(byte, *this);
    return 1;
  }
  /// Takes `size` bytes of UTF-8 (print(const char*), print(String) and
  /// the numbers come here): through Print's write, which calls write(byte)
  /// for each, unless `Lcd` writes buffers itself.
  decltype(sizeof 0) write(const unsigned char* bytes, decltype(sizeof 0) size) override {
    if (!lcd_printer_internal::WritesBuffers<Lcd>::kValue) return Lcd::write(bytes, size);
    for (decltype(sizeof 0) i = 0; i < size; ++i) CyrillicLcd::write(bytes[i]);
    return size;
  }
  using Lcd::write;

  template <typename... Args>
  void begin(Args... args) {
    Lcd::begin(args...);
    printer_.Began();
  }
  /// LiquidCrystal_I2C's begin with the constructor's size.
  template <typename... Args>
  void init(Args... args) {
    Lcd::init(args...);
    printer_.Began();
  }
  void clear() {
    Lcd::clear();
    printer_.Cleared();
  }
  void home() {
    printer_.Move(*this);
    Lcd::home();
  }
  void setCursor(unsigned char column, unsigned char row) {
    printer_.Move(*this);
    Lcd::setCursor(column, row);
  }
  void leftToRight() {
    Lcd::leftToRight();
    printer_.mode().Direction(true);
  }
  void rightToLeft() {
    Lcd::rightToLeft();
    printer_.mode().Direction(false);
  }
  void autoscroll() {
    Lcd::autoscroll();
    printer_.mode().Autoscroll(true);
  }
  void noAutoscroll() {
    Lcd::noAutoscroll();
    printer_.mode().Autoscroll(false);
  }

 private:
  friend class lcd_printer_internal::CyrillicPrinter;
  void OutputCode(unsigned char code) { Lcd::write(code); }
  void OutputInstruction(unsigned char instruction) { Lcd::command(instruction); }

  lcd_printer_internal::CyrillicPrinter printer_;
};

/// Prints UTF-8 on a module with A02 or A00 of `kColumns` x `kRows` cells
/// (or with the Cyrillic generator, where only the user's glyphs take slots):
/// `Lcd`, with its constructor and calls, whose write takes UTF-8 and gives
/// Cyrillic letters custom glyphs that follow the screen. `kOptions` are the
/// tool's --stand-ins and --capitals; `kFallback` what a letter shows when
/// every slot is shown; `UserGlyphs` the user's glyphs (TAVRELCOD_LCD_GLYPHS)
/// and slots 0 to kReserved - 1 the sketch's own, as the tool's --glyph-file
/// and --reserve-slots. Moves the cursor with Lcd::command(80h | address)
/// and defines glyphs with Lcd::createChar.
template <class Lcd, LcdDisplay kDisplay, unsigned char kColumns, unsigned char kRows,
          LcdOptions kOptions = LcdOptions::kNone,
          LcdOptions kFallback = LcdOptions::kStandIns | LcdOptions::kCapitals,
          class UserGlyphs = NoLcdGlyphs, unsigned char kReserved = 0>
class CustomGlyphLcd : public Lcd {
  using Printer = lcd_printer_internal::GlyphPrinter<kDisplay, kColumns, kRows, kOptions, kFallback,
                                                     UserGlyphs, kReserved>;

 public:
  template <typename... Args>
  explicit CustomGlyphLcd(Args&&... args) : Lcd(static_cast<Args&&>(args)...) {}

  /// Takes the next byte of UTF-8 (Print's calls all come here).
  decltype(sizeof 0) write(unsigned char byte) override {
    printer_.Write(byte, *this);
    return 1;
  }
  /// Takes `size` bytes of UTF-8 (print(const char*), print(String) and
  /// the numbers come here): through Print's write, which calls write(byte)
  /// for each, unless `Lcd` writes buffers itself.
  decltype(sizeof 0) write(const unsigned char* bytes, decltype(sizeof 0) size) override {
    if (!lcd_printer_internal::WritesBuffers<Lcd>::kValue) return Lcd::write(bytes, size);
    for (decltype(sizeof 0) i = 0; i < size; ++i) CustomGlyphLcd::write(bytes[i]);
    return size;
  }
  using Lcd::write;

  template <typename... Args>
  void begin(Args... args) {
    Lcd::begin(args...);
    printer_.Began();
  }
  /// LiquidCrystal_I2C's begin with the constructor's size.
  template <typename... Args>
  void init(Args... args) {
    Lcd::init(args...);
    printer_.Began();
  }
  void clear() {
    Lcd::clear();
    printer_.Cleared();
  }
  void home() {
    printer_.Move(*this);
    Lcd::home();
    printer_.Homed(*this);
  }
  void setCursor(unsigned char column, unsigned char row) {
    printer_.SetCursor(column, row, *this);
  }
  void leftToRight() {
    Lcd::leftToRight();
    printer_.mode().Direction(true);
  }
  void rightToLeft() {
    Lcd::rightToLeft();
    printer_.mode().Direction(false);
  }
  void autoscroll() {
    Lcd::autoscroll();
    printer_.mode().Autoscroll(true);
  }
  void noAutoscroll() {
    Lcd::noAutoscroll();
    printer_.mode().Autoscroll(false);
  }
  void scrollDisplayLeft() {
    Lcd::scrollDisplayLeft();
    printer_.Shifted();
  }
  void scrollDisplayRight() {
    Lcd::scrollDisplayRight();
    printer_.Shifted();
  }

  /// The visible cells that show a fallback for want of a free slot: more
  /// than eight custom letters are on the screen at once, or the display
  /// is shifted.
  unsigned fallbacks() const { return printer_.fallbacks(); }

 private:
  friend Printer;
  void OutputCode(unsigned char code) { Lcd::write(code); }
  void OutputAddress(unsigned char address) {
    Lcd::command(static_cast<unsigned char>(0x80 | address));
  }
  // The address counter moves as the entry mode says in CGRAM too, and
  // createChar writes the rows first to last: from right to left the entry
  // mode goes left to right while it does.
  void OutputGlyph(unsigned char slot, unsigned char* rows) {
    const bool turn = printer_.mode().decrements();
    const unsigned char scroll = printer_.mode().autoscrolls() ? 0x01 : 0x00;
    if (turn) Lcd::command(static_cast<unsigned char>(0x06 | scroll));
    Lcd::createChar(slot, rows);
    if (turn) Lcd::command(static_cast<unsigned char>(0x04 | scroll));
  }

  Printer printer_;
};

namespace lcd_printer_internal {

// The C entry's printer: the generator's printer and the callbacks, with the
// cursor's address followed for the Cyrillic printer's step back.
template <LcdDisplay kDisplay, unsigned char kColumns, unsigned char kRows, LcdOptions kOptions,
          LcdOptions kFallback,
          bool kGlyphs =
              kDisplay != LcdDisplay::kCyrillic || Has(kOptions, LcdOptions::kCustomGlyphs)>
struct CEntry {
  using Printer = GlyphPrinter<kDisplay, kColumns, kRows, kOptions, kFallback>;
  void Begin() { printer.Began(); }
  void SetCursor(unsigned char column, unsigned char row) { printer.SetCursor(column, row, *this); }
  void OutputCode(unsigned char code) { callbacks->write_code(context, code); }
  void OutputAddress(unsigned char address) { callbacks->set_address(context, address); }
  void OutputGlyph(unsigned char slot, unsigned char* rows) {
    callbacks->define_glyph(context, slot, rows);
  }
  unsigned fallbacks() const { return printer.fallbacks(); }

  const tavrelcod_lcd_callbacks* callbacks;
  void* context;
  Printer printer;
};

template <unsigned char kColumns, unsigned char kRows, LcdOptions kOptions, LcdOptions kFallback>
struct CEntry<LcdDisplay::kCyrillic, kColumns, kRows, kOptions, kFallback, false> {
  using Screen = Geometry<kColumns, kRows>;
  void Begin() {
    printer.Cleared();
    address = 0;
  }
  void SetCursor(unsigned char column, unsigned char row) {
    printer.Move(*this);
    address = Screen::Address(column, row);
    callbacks->set_address(context, address);
  }
  void OutputCode(unsigned char code) {
    callbacks->write_code(context, code);
    address = Screen::Next(address);
  }
  // The C entry's module moves left to right, so the one instruction is
  // the step back, 10h.
  void OutputInstruction(unsigned char) {
    address = Screen::Previous(address);
    callbacks->set_address(context, address);
  }
  unsigned fallbacks() const { return 0; }

  const tavrelcod_lcd_callbacks* callbacks;
  void* context;
  CyrillicPrinter printer;
  unsigned char address;
};

}  // namespace lcd_printer_internal
}  // namespace tavrelcod

/// Defines the C entry's functions for a module of `columns` x `rows` cells
/// with `display`'s generator, under `options` (the tool's --stand-ins and
/// --capitals; on A02 and A00 a letter without a free slot shows its
/// stand-in or its capital's glyph, else 3F). Once, in one C++ file.
#define TAVRELCOD_LCD_C_PRINTER(display, columns, rows, options)                                   \
  namespace {                                                                                      \
  ::tavrelcod::lcd_printer_internal::CEntry<display, columns, rows, options,                       \
                                            ::tavrelcod::LcdOptions::kStandIns |                   \
                                                ::tavrelcod::LcdOptions::kCapitals>                \
      tavrelcod_lcd_entry;                                                                         \
  }                                                                                                \
  extern "C" void tavrelcod_lcd_begin(const tavrelcod_lcd_callbacks* callbacks, void* context) {   \
    tavrelcod_lcd_entry.callbacks = callbacks;                                                     \
    tavrelcod_lcd_entry.context = context;                                                         \
    tavrelcod_lcd_entry.Begin();                                                                   \
  }                                                                                                \
  extern "C" void tavrelcod_lcd_write(const char* utf8, __SIZE_TYPE__ size) {                      \
    for (__SIZE_TYPE__ i = 0; i < size; ++i) {                                                     \
      tavrelcod_lcd_entry.printer.Write(static_cast<unsigned char>(utf8[i]), tavrelcod_lcd_entry); \
    }                                                                                              \
  }                                                                                                \
  extern "C" void tavrelcod_lcd_print(const char* utf8) {                                          \
    for (; *utf8 != '\0'; ++utf8) {                                                                \
      tavrelcod_lcd_entry.printer.Write(static_cast<unsigned char>(*utf8), tavrelcod_lcd_entry);   \
    }                                                                                              \
  }                                                                                                \
  extern "C" void tavrelcod_lcd_set_cursor(unsigned char column, unsigned char row) {              \
    tavrelcod_lcd_entry.SetCursor(column, row);                                                    \
  }                                                                                                \
  extern "C" void tavrelcod_lcd_cleared(void) { tavrelcod_lcd_entry.Begin(); }                     \
  extern "C" unsigned tavrelcod_lcd_fallbacks(void) { return tavrelcod_lcd_entry.fallbacks(); }

#endif  // __cplusplus

#endif  // TAVRELCOD_LCD_PRINTER_H_
