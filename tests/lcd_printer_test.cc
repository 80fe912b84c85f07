// tavrelcod/lcd_printer.h against the library: every code point gets the
// library's code (Cyrillic generator) or its rendition (A02, A00, under each
// set of options), and text in NFC, split at every byte, prints as
// ConvertLine converts it. The printers drive FakeLcd, which stands for a
// LiquidCrystal object and its module: DDRAM, CGRAM, the address counter as
// the controller moves it, and createChar leaving the address in CGRAM. On
// A02 and A00, every write is followed by a look at every visible cell: each
// must show the glyph of the character typed there, or its fallback (counted).

#include <gtest/gtest.h>
#include <tavrelcod/lcd_printer.h>
#include <utf8proc.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/displays.h"
#include "conversion/line_conversion.h"
#include "conversion/string_conversion.h"
#include "tests/alphabet_cases.h"
#include "tests/fake_lcd.h"
#include "tests/lcd_printer_expectation.h"
#include "tests/nfc.h"
#include "tests/russian_lines.h"

// The C entry, as firmware in C gets it from one C++ file.
TAVRELCOD_LCD_C_PRINTER(tavrelcod::LcdDisplay::kA00, 16, 2, tavrelcod::LcdOptions::kNone)

namespace tavrelcod {
namespace {

using testing::Expected;
using testing::ExpectedFor;
using testing::FakeLcd;
using testing::Nfc;
using testing::RomGlyph;

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr std::uint8_t kQuestionMark = 0x3F;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Prints `c` alone, its UTF-8 made without allocating, for the loops over
// every code point.
template <class Lcd>
void PrintAlone(Lcd& lcd, char32_t c) {
  utf8proc_uint8_t bytes[4];
  const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), bytes);
  lcd.clear();  // no mark joins the character before; every slot is free
  lcd.ForgetWrites();
  lcd.write(bytes, static_cast<std::size_t>(n));
}

std::u32string Characters(const std::string& utf8) {
  std::u32string text;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(utf8.substr(i), c);
    EXPECT_GT(n, 0u);
    if (n == 0) break;
    text += c;
    i += n;
  }
  return text;
}

std::vector<std::uint8_t> LibraryCodes(const std::string& utf8) {
  const LineConversion line = ConvertLine(utf8);
  EXPECT_FALSE(line.error.has_value());
  std::vector<std::uint8_t> codes;
  for (const DisplayCode code : line.codes) codes.push_back(code.value());
  return codes;
}

// Text of Russian lines with signs, marks, CJK, emoji and the like mixed in,
// in NFC.
std::vector<std::string> RandomTexts(int count, std::size_t width) {
  static constexpr char32_t kExtras[] = {
      U'°', U'№',      U'€',      U'™',      U'—',          U'«',          U'»',  U'Ґ',
      U'ї', U'Ђ',      U'ё',      U'Й',      U'й',          U'中',         U'ア', U'Σ',
      U'ä', U'\u0306', U'\u0301', U'\u0308', U'\U0001F514', U'\U0001F600', U'←',  U'→',
      U'∞', U'♪',      U'\u00A0', U'\u200B', U'\t',         U'¥'};
  testing::RussianLines lines(0x51D3A5E7ull);
  std::mt19937 random(7);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    std::u32string line = lines.Next(width);
    for (int k = static_cast<int>(random() % 4); k > 0; --k) {
      line.insert(random() % (line.size() + 1), 1, kExtras[random() % std::size(kExtras)]);
    }
    texts.push_back(Nfc(ToUtf8(line)));
  }
  return texts;
}

TEST(CyrillicPrinter, EveryCodePointGetsTheLibrarysCode) {
  int wrong = 0;
  CyrillicLcd<FakeLcd> lcd;
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    if (IsSurrogate(c)) continue;
    PrintAlone(lcd, c);
    const auto& written = lcd.written();
    const std::uint8_t library = ConvertCharacter(c).value();
    if ((written.size() != 1 || written[0].code != library) && ++wrong <= 10) {
      ADD_FAILURE() << "U+" << std::hex << unsigned{c} << ": " << written.size() << " codes, first "
                    << (written.empty() ? 0u : unsigned{written[0].code}) << ", library "
                    << unsigned{library};
    }
  }
  EXPECT_EQ(0, wrong);
}

TEST(CyrillicPrinter, NfcTextSplitAtEveryByteGivesConvertLinesCodes) {
  for (const std::string& text : RandomTexts(60, 40)) {
    SCOPED_TRACE(text);
    const std::vector<std::uint8_t> expected = LibraryCodes(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      CyrillicLcd<FakeLcd> lcd;
      lcd.print(text.substr(0, cut));
      lcd.print(text.substr(cut));
      ASSERT_EQ(expected, lcd.Codes()) << "cut at byte " << cut;
    }
  }
}

// What the module shows in row 0 after `writes`, printed one after the
// other, and where the cursor stands.
struct ShownCase {
  const char* name;
  std::vector<std::string> writes;
  std::vector<std::uint8_t> shown;
};

template <class Lcd>
void ExpectShown(const ShownCase& c) {
  SCOPED_TRACE(c.name);
  Lcd lcd;
  for (const std::string& w : c.writes) lcd.print(w);
  for (std::size_t i = 0; i < c.shown.size(); ++i) {
    EXPECT_EQ(c.shown[i], lcd.Shown(static_cast<int>(i), 0)) << "cell " << i;
  }
  EXPECT_EQ(' ', lcd.Shown(static_cast<int>(c.shown.size()), 0));
  EXPECT_EQ(c.shown.size(), lcd.address());
}

// Every way a sketch prints: Print's calls as the AVR core has them, on a
// module whose class writes a buffer itself (BufferWritingLcd) as well as on
// one that leaves buffers to Print: each gives the library's codes (Cyrillic
// generator) or renditions (A00) of the text it prints.
struct WritePath {
  const char* name;
  const char* text;  // what the call prints, as UTF-8
  void (*print)(testing::Print& lcd);
};

const WritePath kWritePaths[] = {
    {"write(byte)", "Привет",
     [](testing::Print& lcd) {
       for (const char* p = "Привет"; *p != '\0'; ++p) lcd.write(static_cast<std::uint8_t>(*p));
     }},
    {"write(buffer, size)", "Привет",
     [](testing::Print& lcd) {
       const std::string text = "Привет";
       lcd.write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
     }},
    {"write(const char*)", "Ёж", [](testing::Print& lcd) { lcd.write("Ёж"); }},
    {"write(const char*, size)", "Ёж", [](testing::Print& lcd) { lcd.write("Ёжик", 4); }},
    {"print(const char*)", "Съешь ещё", [](testing::Print& lcd) { lcd.print("Съешь ещё"); }},
    {"print(String)", "Ток мА",
     [](testing::Print& lcd) { lcd.print(testing::ArduinoString{"Ток мА"}); }},
    {"print(F())", "Меню: щи",
     [](testing::Print& lcd) { lcd.print(testing::FlashText{"Меню: щи"}); }},
    {"print(char), a letter in two", "Жы",
     [](testing::Print& lcd) {
       for (const char c : std::string("Жы")) lcd.print(c);
     }},
    {"print(int)", "-250", [](testing::Print& lcd) { lcd.print(-250); }},
    {"print(unsigned long)", "4000000000", [](testing::Print& lcd) { lcd.print(4000000000ul); }},
    {"print(double)", "3.14", [](testing::Print& lcd) { lcd.print(3.14159, 2); }},
};

template <class Lcd>
void CheckWritePaths() {
  const CharacterGenerator& a00 = A00Generator();
  const DisplayOptions fallback{.stand_ins = true, .capitals = true};
  for (const WritePath& path : kWritePaths) {
    SCOPED_TRACE(path.name);
    CyrillicLcd<Lcd> cyrillic;
    path.print(cyrillic);
    EXPECT_EQ(LibraryCodes(path.text), cyrillic.Codes());

    CustomGlyphLcd<Lcd, LcdDisplay::kA00, 16, 2> glyphs;
    path.print(glyphs);
    const std::u32string characters = Characters(path.text);
    ASSERT_EQ(characters.size(), glyphs.written().size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const std::uint8_t code = glyphs.Shown(static_cast<int>(i), 0);
      const Glyph shown = code < 0x10 ? glyphs.Slot(code) : RomGlyph(a00, code);
      EXPECT_EQ(ExpectedFor(a00, {}, fallback, characters[i]).glyph, shown) << "cell " << i;
    }
  }
}

TEST(Printers, RecodeEveryWritePath) {
  CheckWritePaths<FakeLcd>();
  CheckWritePaths<testing::BufferWritingLcd>();
  // Without a printer, that module sends what Print's buffers hold: UTF-8.
  testing::BufferWritingLcd bare;
  bare.print("Ж");
  EXPECT_EQ((std::vector<std::uint8_t>{0xD0, 0x96}), bare.Codes());
}

// Byte sequences that are no character: one 3F for each, on every generator.
TEST(Printers, ShowOneQuestionMarkPerInvalidSequence) {
  const ShownCase cases[] = {
      {"lead byte cut short by ASCII", {"\xD0", "A"}, {kQuestionMark, 'A'}},
      {"lead byte cut short by a lead byte", {"\xD0\xD0\x9C"}, {kQuestionMark, 0x4D}},
      {"stray continuation bytes", {"\x80\xBF\x80", "A"}, {kQuestionMark, 'A'}},
      {"stray after a letter", {"\xD0\x9C\x80"}, {0x4D, kQuestionMark}},
      {"overlong two bytes", {"\xC0\xAF"}, {kQuestionMark}},
      {"overlong three bytes", {"\xE0\x80\xAF"}, {kQuestionMark}},
      {"overlong М in three bytes", {"\xE0\x90\x9C"}, {kQuestionMark}},
      {"surrogate", {"\xED\xA0\x80"}, {kQuestionMark}},
      {"above U+10FFFF", {"\xF4\x90\x80\x80"}, {kQuestionMark}},
      {"U+1041C, whose low bits are М's", {"\xF0\x90\x90\x9C"}, {kQuestionMark}},
      {"unused byte", {"\xFF", "\xFE", "b"}, {kQuestionMark, 'b'}},
      {"a run of bytes UTF-8 never uses",
       {"\xC0\xC1\xF5",
        "\xF8\x80"
        "b"},
       {kQuestionMark, 'b'}},
      {"four bytes cut", {"\xF0\x9F\x98", "A"}, {kQuestionMark, 'A'}},
      {"three bytes cut by an unused byte", {"\xE2\x80\xFF"}, {kQuestionMark, kQuestionMark}},
  };
  for (const ShownCase& c : cases) {
    ExpectShown<CyrillicLcd<FakeLcd>>(c);
    ExpectShown<CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2>>(c);
    ExpectShown<CustomGlyphLcd<FakeLcd, LcdDisplay::kA02, 16, 2>>(c);
  }
}

// Marks typed apart from their letter, and signs whose three bytes come in
// two writes.
TEST(CyrillicPrinter, JoinsMarksAndKeepsSplitSigns) {
  const ShownCase cases[] = {
      {"breve after и", {"и\u0306"}, {0xB9}},
      {"diaeresis after Е, split", {"Е\xCC", "\x88ж"}, {0xA2, 0xB6}},
      {"acute after к", {"к\u0301"}, {0x9D}},
      {"mark after a letter it does not join", {"ж\u0306"}, {0xB6, kQuestionMark}},
      {"mark alone", {"\u0308"}, {kQuestionMark}},
      {"em dash split after its lead byte", {"\xE2", "\x80\x94"}, {0x97}},
      {"numero sign split before its last byte", {"\xE2\x84", "\x96"}, {0xB9}},
  };
  for (const ShownCase& c : cases) ExpectShown<CyrillicLcd<FakeLcd>>(c);
}

// Every letter of U+0400..U+04FF typed before every mark of U+0300..U+030F:
// one character where canonical composition makes one of Windows-1251 of
// them, else the two apart, the mark shown as 3F; on A00 too, glyph for
// glyph.
// One letter of another Cyrillic alphabet, typed on a cleared module: the
// code of its cell, and the glyph in the slot where a custom glyph shows it.
template <LcdDisplay kDisplay, LcdOptions kOptions>
void CheckAlphabetCase(const char* text, int code, const char* glyph) {
  SCOPED_TRACE(std::string(text) + " with options " + std::to_string(unsigned(kOptions)));
  if constexpr (kDisplay == LcdDisplay::kCyrillic &&
                !lcd_printer_internal::Has(kOptions, LcdOptions::kCustomGlyphs)) {
    CyrillicLcd<FakeLcd> lcd;
    lcd.print(text);
    EXPECT_EQ(code, lcd.Shown(0, 0));
    EXPECT_EQ(1u, lcd.address());
  } else {
    CustomGlyphLcd<FakeLcd, kDisplay, 16, 2, kOptions> lcd;
    lcd.print(text);
    EXPECT_EQ(1u, lcd.address());
    if (code != TAVRELCOD_CUSTOM_GLYPH) {
      EXPECT_EQ(code, lcd.Shown(0, 0));
      return;
    }
    // A letter and its mark typed apart take a second slot: the letter
    // is written first, and rewritten when the mark follows.
    const std::uint8_t shown = lcd.Shown(0, 0);
    EXPECT_TRUE(shown >= 0x08 && shown <= 0x0F) << int{shown};
    char32_t letter = 0;
    ASSERT_NE(0u, DecodeUtf8(glyph, letter));
    ASSERT_NE(nullptr, FindCustomGlyph(letter));
    EXPECT_EQ(FindCustomGlyph(letter)->glyph, lcd.Slot(shown));
  }
}

TEST(Printers, LettersOfEveryCyrillicAlphabetAsTheTableGivesThem) {
#define TAVRELCOD_PRINTER_OPTIONS_None LcdOptions::kNone
#define TAVRELCOD_PRINTER_OPTIONS_StandIns LcdOptions::kStandIns
#define TAVRELCOD_PRINTER_OPTIONS_Capitals LcdOptions::kCapitals
#define TAVRELCOD_PRINTER_OPTIONS_Both (LcdOptions::kStandIns | LcdOptions::kCapitals)
#define TAVRELCOD_PRINTER_OPTIONS_Custom LcdOptions::kCustomGlyphs
#define TAVRELCOD_PRINTER_OPTIONS_CustomStandIns (LcdOptions::kCustomGlyphs | LcdOptions::kStandIns)
#define TAVRELCOD_PRINTER_OPTIONS_CustomCapitals (LcdOptions::kCustomGlyphs | LcdOptions::kCapitals)
#define TAVRELCOD_PRINTER_CASE(text, display, options, code, glyph, warning) \
  CheckAlphabetCase<LcdDisplay::k##display, TAVRELCOD_PRINTER_OPTIONS_##options>(text, code, glyph);
  TAVRELCOD_ALPHABET_CASES(TAVRELCOD_PRINTER_CASE)
}

TEST(Printers, JoinExactlyThePairsThatComposeToACharacterOfWindows1251OrACustomGlyph) {
  const CharacterGenerator& a00 = A00Generator();
  const DisplayOptions fallback{.stand_ins = true, .capitals = true};
  int joined = 0;
  for (char32_t base = 0x0400; base <= 0x04FF; ++base) {
    for (char32_t mark = 0x0300; mark <= 0x030F; ++mark) {
      const std::string text = ToUtf8(std::u32string{base, mark});
      const std::u32string composed = Characters(Nfc(text));
      const bool joins = composed.size() == 1 && (lcd_internal::CyrillicCode(composed[0]) >= 0 ||
                                                  FindCustomGlyph(composed[0]) != nullptr);
      joined += joins ? 1 : 0;
      const std::u32string shown = joins ? composed : std::u32string{base, mark};
      SCOPED_TRACE("U+" + std::to_string(base) + " U+" + std::to_string(mark));

      CyrillicLcd<FakeLcd> cyrillic;
      cyrillic.print(text);
      CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2> glyphs;
      glyphs.print(text);
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const int cell = static_cast<int>(i);
        EXPECT_EQ(ConvertCharacter(shown[i]).value(), cyrillic.Shown(cell, 0)) << "cell " << i;
        const std::uint8_t code = glyphs.Shown(cell, 0);
        const Glyph glyph = code < 0x10 ? glyphs.Slot(code) : RomGlyph(a00, code);
        EXPECT_EQ(ExpectedFor(a00, {}, fallback, shown[i]).glyph, glyph) << "cell " << i;
      }
      EXPECT_EQ(shown.size(), cyrillic.address());
      EXPECT_EQ(shown.size(), glyphs.address());
    }
  }
  // Ё ё Й й Ѓ ѓ Ќ ќ Ї ї Ў ў of Windows-1251, and Ѝ ѝ Ӣ ӣ Ӯ ӯ.
  EXPECT_EQ(18, joined);
}

TEST(CyrillicPrinter, ACutSequenceShowsItsQuestionMarkWhereItStands) {
  CyrillicLcd<FakeLcd> lcd;
  lcd.print("Ж\xD0");
  lcd.setCursor(0, 1);
  lcd.print("\u0306");  // no letter before it on this line to join
  EXPECT_EQ(0xA3, lcd.Shown(0, 0));
  EXPECT_EQ(kQuestionMark, lcd.Shown(1, 0));
  EXPECT_EQ(kQuestionMark, lcd.Shown(0, 1));
}

// A mark typed after the cursor moved (setCursor, home) joins nothing: the
// letter before the move stays as it was, and the mark, alone, shows 3F
// where the cursor went; on every printer, to the cell it was at, too.
template <class Lcd>
void CheckMarkAfterMove(const CharacterGenerator* generator) {
  struct Move {
    const char* name;
    void (*move)(Lcd& lcd);
    int column;
    int row;
  };
  const Move moves[] = {
      {"setCursor along the row", [](Lcd& lcd) { lcd.setCursor(5, 0); }, 5, 0},
      {"setCursor to the next row", [](Lcd& lcd) { lcd.setCursor(0, 1); }, 0, 1},
      {"setCursor to where the cursor is", [](Lcd& lcd) { lcd.setCursor(2, 0); }, 2, 0},
      {"home", [](Lcd& lcd) { lcd.home(); }, 0, 0},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    Lcd lcd;
    lcd.begin(16, 2);
    lcd.print("ее");
    m.move(lcd);
    lcd.print("\u0308");
    EXPECT_EQ(kQuestionMark, lcd.Shown(m.column, m.row));
    for (int column = 0; column < 2; ++column) {
      if (m.row == 0 && m.column == column) continue;
      const std::uint8_t code = lcd.Shown(column, 0);
      if (generator == nullptr) {
        EXPECT_EQ(ConvertCharacter(U'е').value(), code) << "cell " << column;
      } else {
        const Glyph shown = code < 0x10 ? lcd.Slot(code) : RomGlyph(*generator, code);
        EXPECT_EQ(ExpectedFor(*generator, {}, {.stand_ins = true, .capitals = true}, U'е').glyph,
                  shown)
            << "cell " << column;
      }
    }
  }
}

TEST(Printers, AMarkAfterAMoveJoinsNothing) {
  CheckMarkAfterMove<CyrillicLcd<FakeLcd>>(nullptr);
  CheckMarkAfterMove<CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2>>(&A00Generator());
  CheckMarkAfterMove<CustomGlyphLcd<FakeLcd, LcdDisplay::kA02, 16, 2>>(&A02Generator());
}

// The entry mode that LiquidCrystal's calls set: a mark joins the letter
// before it whichever way the cursor moves, and under autoscroll the
// display moves one cell for the pair, as for the letter it makes.
TEST(CyrillicPrinter, FollowsTheEntryModeAndAutoscroll) {
  struct Case {
    const char* name;
    bool right_to_left;
    bool autoscroll;
    bool clear_first;
    int column;
    const char* text;
    std::vector<std::pair<int, std::uint8_t>> shown;  // column of row 0, code
    int address;                                      // where the cursor ends
    int shift;
  };
  const Case cases[] = {
      {"right to left", true, false, false, 5, "и\u0306ж", {{5, 0xB9}, {4, 0xB6}}, 3, 0},
      {"autoscroll", false, true, false, 0, "и\u0306ж", {{0, 0xB9}, {1, 0xB6}}, 2, 2},
      {"autoscroll, right to left", true, true, false, 5, "и\u0306", {{5, 0xB9}}, 4, -1},
      {"clear moves left to right again",
       true,
       false,
       true,
       0,
       "и\u0306ж",
       {{0, 0xB9}, {1, 0xB6}},
       2,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CyrillicLcd<FakeLcd> lcd;
    lcd.begin(16, 2);
    if (c.right_to_left) lcd.rightToLeft();
    if (c.autoscroll) lcd.autoscroll();
    if (c.clear_first) lcd.clear();
    lcd.setCursor(static_cast<std::uint8_t>(c.column), 0);
    lcd.print(c.text);
    for (const auto& [column, code] : c.shown) EXPECT_EQ(code, lcd.Shown(column, 0)) << column;
    EXPECT_EQ(c.address, lcd.address());
    EXPECT_EQ(c.shift, lcd.shift());
  }
}

// Watches a printer drive FakeLcd. The test says where the cursor goes
// (MoveTo) and what the next print types (Typed), and the watch follows the
// address counter itself. After every write and glyph definition, each
// visible cell must show the glyph of the character typed there or its
// fallback (while a print that types the cell is under way, that of the
// character before it too), and no glyph may change while a visible cell
// shows it. After each print (Printed), every typed cell shows its
// character's glyph or its fallback, and a fallback only while all eight
// slots are shown by cells with their own glyphs.
class ScreenWatch {
 public:
  ScreenWatch(FakeLcd& lcd, const CharacterGenerator& generator, DisplayOptions options,
              DisplayOptions fallback)
      : lcd_(lcd), generator_(generator), options_(options), fallback_(fallback) {
    for (int slot = 0; slot < 8; ++slot) cgram_[static_cast<std::size_t>(slot)] = lcd.Slot(slot);
    lcd.on_change = [this] { Check(); };
  }

  void MoveTo(int column, int row) { cursor_ = lcd_.CellAddress(column, row); }
  /// The direction of the address counter, as leftToRight and rightToLeft
  /// set it.
  void LeftToRight(bool left_to_right) { left_to_right_ = left_to_right; }
  /// The characters that the next print writes, from the cursor on.
  void Typed(const std::u32string& text) {
    for (const char32_t c : text) {
      in_flight_[cursor_].push_back(c);
      cursor_ = left_to_right_ ? Next(cursor_) : Previous(cursor_);
    }
  }
  /// The print is done: what it typed stands, and the screen is checked.
  void Printed() {
    for (auto& [address, characters] : in_flight_) typed_[address] = characters.back();
    in_flight_.clear();
    CheckScreen();
  }
  void Cleared() {
    typed_.clear();
    in_flight_.clear();
    cursor_ = 0;
    left_to_right_ = true;  // as the controller's clear
  }
  /// The visible cells that showed a fallback after the last print.
  int fallbacks() const { return fallbacks_; }
  int faults() const { return faults_; }

 private:
  int Next(int a) const {
    if (lcd_.rows() == 1) return a == 79 ? 0 : a + 1;
    return a == 0x27 ? 0x40 : a == 0x67 ? 0x00 : a + 1;
  }
  int Previous(int a) const {
    if (lcd_.rows() == 1) return a == 0 ? 79 : a - 1;
    return a == 0x40 ? 0x27 : a == 0x00 ? 0x67 : a - 1;
  }

  Glyph ShownGlyph(std::uint8_t code) const {
    return code < 0x10 ? lcd_.Slot(code) : testing::CellPicture(generator_, code);
  }

  bool Shows(const Glyph& shown, char32_t c) const {
    const Expected e = ExpectedFor(generator_, options_, fallback_, c);
    if (shown == e.glyph) return true;
    for (const Glyph& f : e.fallbacks) {
      if (shown == f) return true;
    }
    return false;
  }

  void Fault(const std::string& text) {
    if (++faults_ <= 5) ADD_FAILURE() << text;
  }

  void Check() {
    for (int slot = 0; slot < 8; ++slot) {
      const Glyph& now = lcd_.Slot(slot);
      if (now == cgram_[static_cast<std::size_t>(slot)]) continue;
      cgram_[static_cast<std::size_t>(slot)] = now;
      for (int row = 0; row < lcd_.rows(); ++row) {
        for (int column = 0; column < lcd_.columns(); ++column) {
          const std::uint8_t code = lcd_.Shown(column, row);
          if (code < 0x10 && (code & 7) == slot) {
            Fault("slot " + std::to_string(slot) + " redefined under cell " +
                  std::to_string(column) + "," + std::to_string(row));
          }
        }
      }
    }
    for (int row = 0; row < lcd_.rows(); ++row) {
      for (int column = 0; column < lcd_.columns(); ++column) {
        const int address = lcd_.CellAddress(column, row);
        std::vector<char32_t> allowed;
        if (const auto it = typed_.find(address); it != typed_.end()) allowed.push_back(it->second);
        if (const auto it = in_flight_.find(address); it != in_flight_.end()) {
          if (allowed.empty()) allowed.push_back(U' ');  // blank since the clear
          allowed.insert(allowed.end(), it->second.begin(), it->second.end());
        }
        if (allowed.empty()) continue;
        const Glyph shown = ShownGlyph(lcd_.Shown(column, row));
        bool right = false;
        for (const char32_t c : allowed) right = right || Shows(shown, c);
        if (!right) {
          std::ostringstream text;
          text << "cell " << column << "," << row << " typed U+" << std::hex
               << unsigned{allowed.back()} << " shows a wrong glyph:\n"
               << GlyphPicture(shown);
          Fault(text.str());
        }
      }
    }
  }

  void CheckScreen() {
    Check();
    fallbacks_ = 0;
    std::set<int> own_slots;  // shown by cells with their own glyph
    for (int row = 0; row < lcd_.rows(); ++row) {
      for (int column = 0; column < lcd_.columns(); ++column) {
        const auto it = typed_.find(lcd_.CellAddress(column, row));
        if (it == typed_.end()) continue;
        const std::uint8_t code = lcd_.Shown(column, row);
        if (ShownGlyph(code) == ExpectedFor(generator_, options_, fallback_, it->second).glyph) {
          if (code < 0x10) own_slots.insert(code & 7);
        } else {
          ++fallbacks_;
        }
      }
    }
    if (fallbacks_ > 0 && own_slots.size() < 8) {
      Fault(std::to_string(fallbacks_) + " cells show a fallback while " +
            std::to_string(8 - own_slots.size()) + " slots are free");
    }
  }

  FakeLcd& lcd_;
  const CharacterGenerator& generator_;
  DisplayOptions options_;
  DisplayOptions fallback_;
  std::array<Glyph, 8> cgram_;
  int cursor_ = 0;
  bool left_to_right_ = true;
  std::map<int, char32_t> typed_;  // by DDRAM address
  std::map<int, std::vector<char32_t>> in_flight_;
  int fallbacks_ = 0;
  int faults_ = 0;
};

struct GlyphCase {
  const char* name;
  const CharacterGenerator& (*generator)();
  DisplayOptions options;
};

// The printers of one generator under each set of options, as a sketch
// declares them.
template <LcdDisplay kDisplay, LcdOptions kOptions, int kColumns = 16, int kRows = 2>
using Printer = CustomGlyphLcd<FakeLcd, kDisplay, kColumns, kRows, kOptions>;

constexpr LcdOptions kStandIns = LcdOptions::kStandIns;
constexpr LcdOptions kCapitals = LcdOptions::kCapitals;
constexpr LcdOptions kBoth = LcdOptions::kStandIns | LcdOptions::kCapitals;
constexpr LcdOptions kCustomGlyphs = LcdOptions::kCustomGlyphs;
constexpr LcdOptions kCustomStandIns = LcdOptions::kCustomGlyphs | LcdOptions::kStandIns;
constexpr DisplayOptions kDefaultFallback{.stand_ins = true, .capitals = true};

// The library's options for a printer's.
constexpr DisplayOptions OptionsOf(LcdOptions o) {
  return {.stand_ins = (static_cast<unsigned>(o) & 1) != 0,
          .capitals = (static_cast<unsigned>(o) & 2) != 0,
          .custom_glyphs = (static_cast<unsigned>(o) & 4) != 0};
}

// Every code point up to `last`.
template <LcdDisplay kDisplay, LcdOptions kOptions>
void CheckEveryCodePoint(const CharacterGenerator& generator, char32_t last = kLastCodePoint) {
  const DisplayOptions options = OptionsOf(kOptions);
  SCOPED_TRACE(std::string(generator.name()) + (options.stand_ins ? " stand-ins" : "") +
               (options.capitals ? " capitals" : ""));
  int wrong = 0;
  Printer<kDisplay, kOptions> lcd;
  for (char32_t c = 0; c <= last; ++c) {
    if (IsSurrogate(c)) continue;
    PrintAlone(lcd, c);
    const Rendition r = RenderCharacter(generator, c, options);
    const auto& written = lcd.written();
    bool same = written.size() == 1;
    const std::uint8_t code = same ? written[0].code : 0;
    if (same && r.custom()) {
      same = code >= 0x08 && code < 0x10 && lcd.Slot(code) == *r.glyph;
    } else if (same) {
      same = code == r.code->value();
    }
    if (!same && ++wrong <= 10) {
      ADD_FAILURE() << "U+" << std::hex << unsigned{c} << ": " << written.size() << " codes, first "
                    << unsigned{code} << "; the library's rendition: " << RenditionKindName(r.kind);
    }
  }
  EXPECT_EQ(0, wrong);
}

// The options choose only the letters' table; what the generator shows of
// other characters, above U+FFFF too, is the same table under every set, so
// the other sets go over the Basic Multilingual Plane.
TEST(GlyphPrinter, EveryCodePointGetsTheLibrarysRendition) {
  CheckEveryCodePoint<LcdDisplay::kA02, LcdOptions::kNone>(A02Generator());
  CheckEveryCodePoint<LcdDisplay::kA02, kStandIns>(A02Generator(), 0xFFFF);
  CheckEveryCodePoint<LcdDisplay::kA02, kCapitals>(A02Generator(), 0xFFFF);
  CheckEveryCodePoint<LcdDisplay::kA02, kBoth>(A02Generator(), 0xFFFF);
  CheckEveryCodePoint<LcdDisplay::kA00, LcdOptions::kNone>(A00Generator());
  CheckEveryCodePoint<LcdDisplay::kA00, kStandIns>(A00Generator(), 0xFFFF);
  CheckEveryCodePoint<LcdDisplay::kA00, kCapitals>(A00Generator(), 0xFFFF);
  CheckEveryCodePoint<LcdDisplay::kA00, kBoth>(A00Generator(), 0xFFFF);
  CheckEveryCodePoint<LcdDisplay::kCyrillic, kCustomGlyphs>(CyrillicGenerator());
  CheckEveryCodePoint<LcdDisplay::kCyrillic, kCustomStandIns>(CyrillicGenerator(), 0xFFFF);
}

template <LcdDisplay kDisplay, LcdOptions kOptions>
void CheckNfcText(const CharacterGenerator& generator) {
  const DisplayOptions options = OptionsOf(kOptions);
  for (const std::string& text : RandomTexts(12, 32)) {
    SCOPED_TRACE(text);
    const std::u32string characters = Characters(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      Printer<kDisplay, kOptions> lcd;
      ScreenWatch watch(lcd, generator, options, kDefaultFallback);
      watch.Typed(characters);
      lcd.print(text.substr(0, cut));
      lcd.print(text.substr(cut));
      watch.Printed();
      ASSERT_EQ(characters.size(), lcd.written().size()) << "cut at byte " << cut;
      ASSERT_EQ(0, watch.faults()) << "cut at byte " << cut;
      ASSERT_EQ(watch.fallbacks(), static_cast<int>(lcd.fallbacks())) << "cut at byte " << cut;
    }
  }
}

TEST(GlyphPrinter, NfcTextSplitAtEveryByteShowsTheLibrarysRenditions) {
  CheckNfcText<LcdDisplay::kA02, LcdOptions::kNone>(A02Generator());
  CheckNfcText<LcdDisplay::kA02, kCapitals>(A02Generator());
  CheckNfcText<LcdDisplay::kA00, LcdOptions::kNone>(A00Generator());
  CheckNfcText<LcdDisplay::kA00, kStandIns>(A00Generator());
  CheckNfcText<LcdDisplay::kCyrillic, kCustomGlyphs>(CyrillicGenerator());
  CheckNfcText<LcdDisplay::kCyrillic, kCustomStandIns>(CyrillicGenerator());
}

// The Cyrillic generator with custom glyphs, line by line on a cleared
// module: the printer writes the codes of the library's plan of the same
// line as a screen, and defines each slot it writes with the plan's glyph.
TEST(GlyphPrinter, CyrillicWithCustomGlyphsPrintsTheLibrarysPlan) {
  struct Case {
    std::u32string line;
    bool stand_ins;
  };
  const Case kCases[] = {
      {U"25°C", false},        {U"Ірина, ПЬЕСА ј ѕ", false}, {U"ПЬЕСА 5°", true},
      {U"° Ь ° ь Ь", false},   {U"Є ї ґ Ў 5°", false},       {U"№ «x» — €", false},
      {U"Ё и\u0306 °", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.line) + (c.stand_ins ? " with stand-ins" : ""));
    const DisplayOptions options{.stand_ins = c.stand_ins, .custom_glyphs = true};
    const std::u32string composed = Characters(Nfc(ToUtf8(c.line)));
    const std::u32string_view lines[] = {composed};
    const PlannedScreen plan = PlanScreen(CyrillicGenerator(), options, lines);
    ASSERT_FALSE(plan.overflow.has_value());
    std::vector<std::uint8_t> planned;
    for (const DisplayCode code : plan.lines[0]) planned.push_back(code.value());
    const auto check = [&](auto& lcd) {
      lcd.print(ToUtf8(c.line));
      // A mark rewrites its letter's cell: what the cells hold counts.
      const std::vector<std::uint8_t> row = lcd.Row(0);
      ASSERT_GE(row.size(), planned.size());
      EXPECT_EQ(planned,
                std::vector<std::uint8_t>(
                    row.begin(), row.begin() + static_cast<std::ptrdiff_t>(planned.size())));
      for (const std::uint8_t code : planned) {
        if (code >= 0x08 && code < 0x10) {
          EXPECT_EQ(plan.cgram[code & 7u], lcd.Slot(code)) << "slot " << (code & 7u);
        }
      }
    };
    if (c.stand_ins) {
      CustomGlyphLcd<FakeLcd, LcdDisplay::kCyrillic, 16, 2, kCustomStandIns> lcd;
      check(lcd);
    } else {
      CustomGlyphLcd<FakeLcd, LcdDisplay::kCyrillic, 16, 2, kCustomGlyphs> lcd;
      check(lcd);
    }
  }
}

// Screens that change as a sketch changes them: lines rewritten in place,
// words printed at random cells, clears; every write checked on every cell.
template <LcdDisplay kDisplay, int kColumns, int kRows>
void CheckChangingScreens(const CharacterGenerator& generator) {
  Printer<kDisplay, LcdOptions::kNone, kColumns, kRows> lcd(kColumns, kRows);
  ScreenWatch watch(lcd, generator, {}, kDefaultFallback);
  testing::RussianLines lines(0xC0FFEEull);
  std::mt19937 random(11);
  for (int step = 0; step < 400; ++step) {
    if (random() % 40 == 0) {
      lcd.clear();
      watch.Cleared();
      continue;
    }
    const auto column = static_cast<std::uint8_t>(random() % kColumns);
    const auto row = static_cast<std::uint8_t>(random() % kRows);
    lcd.setCursor(column, row);
    watch.MoveTo(column, row);
    const std::u32string line = lines.Next(static_cast<std::size_t>(kColumns - column));
    watch.Typed(line);
    lcd.print(ToUtf8(line));
    watch.Printed();
    ASSERT_EQ(0, watch.faults()) << "step " << step;
  }
  EXPECT_EQ(watch.fallbacks(), static_cast<int>(lcd.fallbacks()));
  // The screens put more than eight custom letters up, and slots were reused.
  EXPECT_GT(lcd.definitions(), 8);
}

TEST(GlyphPrinter, GlyphsFollowChangingScreens) {
  CheckChangingScreens<LcdDisplay::kA00, 16, 2>(A00Generator());
  CheckChangingScreens<LcdDisplay::kA00, 20, 4>(A00Generator());
  CheckChangingScreens<LcdDisplay::kA02, 16, 2>(A02Generator());
  CheckChangingScreens<LcdDisplay::kA00, 16, 1>(A00Generator());
}

// Where the slots go: a slot is free once no visible cell shows its letter,
// a ninth letter on a screen of eight shows its fallback and waits, and a
// waiting cell takes the first slot that frees.
template <LcdOptions kFallback>
void CheckSlots() {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> steps;  // column of row 0, text
    int check;                                       // the cell looked at afterwards
    std::uint8_t shown;
    unsigned fallbacks;
  };
  constexpr bool kAny = kFallback == kBoth;
  const std::uint8_t k = kAny ? 0x6B : kQuestionMark;   // к's fallback
  const std::uint8_t pe = kAny ? 0xF7 : kQuestionMark;  // п's
  // бгджзийл take the eight slots in order (08..0F).
  const Case cases[] = {
      {"a letter again takes its slot", {{0, "бгджзийл"}, {8, "д"}}, 8, 0x0A, 0},
      {"ninth letter", {{0, "бгджзийл"}, {8, "к"}}, 8, k, 1},
      {"ninth letter borrows no slot of its capital",
       {{0, "Гбджзийл"}, {8, "г"}},
       8,
       kQuestionMark,
       1},
      {"a slot freed goes to a new letter", {{0, "бгджзийл"}, {0, " п"}}, 1, 0x08, 0},
      {"the cell being written keeps its slot until written, then takes it",
       {{0, "бгджзийл"}, {0, "ф"}},
       0,
       0x08,
       0},
      {"a slot's last cell overwritten frees that slot", {{0, "бгджзийл"}, {3, " к"}}, 4, 0x0B, 0},
      {"a cell rewritten with its own slot keeps it shown",
       {{0, "бгджзийл"}, {0, "бк"}},
       1,
       0x09,
       0},
      {"a slot stays taken while one of its cells shows it",
       {{0, "бгджзийлб"}, {8, " к"}},
       9,
       k,
       1},
      {"a slot never used comes before one freed", {{0, "бг"}, {0, " д"}}, 1, 0x0A, 0},
      {"of the slots freed, the first", {{0, "бгджзийл"}, {2, "  п"}}, 4, 0x0A, 0},
      {"a waiting cell takes a slot freed later",
       {{0, "бгджзийл"}, {8, "к"}, {0, " "}},
       8,
       0x08,
       0},
      {"the cells waiting for one letter take one slot",
       {{0, "бгджзийл"}, {8, "кк"}, {1, " "}},
       9,
       0x09,
       0},
      {"the first waiting cell goes first", {{0, "бгджзийл"}, {8, "кп"}, {0, " "}}, 9, pe, 1},
      {"two slots freed at once serve two letters",
       {{0, "бгджзийл"}, {8, "кп"}, {0, "  "}},
       9,
       0x09,
       0},
  };
  const DisplayOptions fallback{.stand_ins = kAny, .capitals = kAny};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2, LcdOptions::kNone, kFallback> lcd;
    ScreenWatch watch(lcd, A00Generator(), {}, fallback);
    for (const auto& [column, text] : c.steps) {
      lcd.setCursor(static_cast<std::uint8_t>(column), 0);
      watch.MoveTo(column, 0);
      watch.Typed(Characters(text));
      lcd.print(text);
      watch.Printed();
    }
    EXPECT_EQ(c.shown, lcd.Shown(c.check, 0));
    EXPECT_EQ(c.fallbacks, lcd.fallbacks());
    EXPECT_EQ(static_cast<int>(c.fallbacks), watch.fallbacks());
    EXPECT_EQ(0, watch.faults());
  }
}

TEST(GlyphPrinter, SlotsAreFreedByTheScreenAndFallbacksAreCounted) {
  CheckSlots<kBoth>();
  CheckSlots<LcdOptions::kNone>();
}

// Slots follow the visible cells of each geometry: printing that wraps from
// row 0 into row 2 (20x4), and text past the end of a row into memory that
// is not shown (16x2), which holds no slot.
template <int kColumns, int kRows>
void CheckGeometry(const char* name, std::initializer_list<std::pair<int, const char*>> steps,
                   int column, int row, std::uint8_t shown, unsigned fallbacks) {
  SCOPED_TRACE(name);
  Printer<LcdDisplay::kA00, LcdOptions::kNone, kColumns, kRows> lcd(kColumns, kRows);
  ScreenWatch watch(lcd, A00Generator(), {}, kDefaultFallback);
  for (const auto& [cell, text] : steps) {
    lcd.setCursor(static_cast<std::uint8_t>(cell % kColumns),
                  static_cast<std::uint8_t>(cell / kColumns));
    watch.MoveTo(cell % kColumns, cell / kColumns);
    watch.Typed(Characters(text));
    lcd.print(text);
    watch.Printed();
  }
  EXPECT_EQ(shown, lcd.Shown(column, row));
  EXPECT_EQ(fallbacks, lcd.fallbacks());
  EXPECT_EQ(0, watch.faults());
}

TEST(GlyphPrinter, SlotsFollowTheVisibleCellsOfEachGeometry) {
  // 16x4: row 2 is the memory after row 0's end, from 10h.
  CheckGeometry<16, 4>("16x4: row 0 runs on into row 2, all eight shown", {{12, "бгджзийлк"}}, 4, 2,
                       0x6B, 1);
  CheckGeometry<16, 4>("16x4: row 0 runs on into row 2, a slot freed",
                       {{12, "бгджзийл"}, {12, " "}, {35, "лп"}}, 4, 2, 0x08, 0);
  // Past row 2's end (1Fh) on 16x4 lies memory that no row shows, from
  // column 2 x 16 of the line.
  CheckGeometry<16, 4>("16x4: past row 2's end, not shown", {{40, "бгджзийлк"}}, 15, 2, 0x0F, 0);
  // 20x4: past row 2's end (27h) the address goes on at 40h, row 1; past
  // row 3's (67h) at 00h, row 0.
  CheckGeometry<20, 4>("20x4: row 2 wraps into row 1, all eight shown", {{52, "бгджзийлк"}}, 0, 1,
                       0x6B, 1);
  CheckGeometry<20, 4>("20x4: row 2 wraps into row 1, a slot freed",
                       {{52, "бгджзийл"}, {52, " "}, {59, "лп"}}, 0, 1, 0x08, 0);
  CheckGeometry<20, 4>("20x4: row 3 wraps into row 0, all eight shown", {{72, "бгджзийлк"}}, 0, 0,
                       0x6B, 1);
  CheckGeometry<20, 4>("20x4: row 3 wraps into row 0, a slot freed",
                       {{72, "бгджзийл"}, {72, " "}, {79, "лп"}}, 0, 0, 0x08, 0);
  // The first column past a 2-row module's right edge is not shown: a
  // letter there waits for no slot.
  CheckGeometry<16, 2>("16x2: the first hidden column", {{8, "бгджзийлк"}}, 15, 0, 0x0F, 0);
  CheckGeometry<20, 2>("20x2: the first hidden column", {{12, "бгджзийлк"}}, 19, 0, 0x0F, 0);
  // бгджзийл end row 0 at columns 12..19; к and п go on into row 2.
  CheckGeometry<20, 4>("wrapped into row 2, all eight shown", {{12, "бгджзийлк"}}, 0, 2, 0x6B, 1);
  CheckGeometry<20, 4>("wrapped into row 2, a slot freed",
                       {{12, "бгджзийл"}, {12, " "}, {19, "лп"}}, 0, 2, 0x08, 0);
  CheckGeometry<20, 4>("row 1 wraps into row 3", {{32, "бгджзийл"}, {32, " "}, {39, "лп"}}, 0, 3,
                       0x08, 0);
  // з, и, й and л are written past column 15, where no cell shows them.
  CheckGeometry<16, 2>("cells not shown hold no slot", {{12, "бгджзийл"}, {16, "кмнп"}}, 3, 1, 0x0F,
                       0);
}

// From right to left the slots follow the cells as from left to right, and
// a mark joins the letter to the right of the cursor.
TEST(GlyphPrinter, FollowsTheEntryMode) {
  CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2> lcd;
  lcd.begin(16, 2);
  ScreenWatch watch(lcd, A00Generator(), {}, kDefaultFallback);
  const auto print = [&](int column, const char* text) {
    lcd.setCursor(static_cast<std::uint8_t>(column), 0);
    watch.MoveTo(column, 0);
    watch.Typed(Characters(text));
    lcd.print(text);
    watch.Printed();
  };
  lcd.rightToLeft();
  watch.LeftToRight(false);
  print(15, "бгджзийл");  // columns 15 down to 8
  print(7, "к");          // waits: every slot is shown
  EXPECT_EQ(1u, lcd.fallbacks());
  print(15, " ");  // б's slot is free: к takes it
  EXPECT_EQ(0x08, lcd.Shown(7, 0));
  EXPECT_EQ(0u, lcd.fallbacks());
  lcd.setCursor(3, 0);
  lcd.print("и\u0306");
  EXPECT_EQ(FindCustomGlyph(U'й')->glyph, lcd.Slot(lcd.Shown(3, 0)));
  EXPECT_EQ(lcd.CellAddress(2, 0), lcd.address());
  EXPECT_EQ(0, watch.faults());
}

// home() brings the cursor to 00h, and the printer follows it there: the
// letters printed after it are known at their cells, so that the slot that
// overwriting one frees goes to the next letter.
TEST(GlyphPrinter, HomeBringsTheFollowedAddressToTheStart) {
  CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2> lcd;
  lcd.begin(16, 2);
  ScreenWatch watch(lcd, A00Generator(), {}, kDefaultFallback);
  const auto print = [&](const char* text) {
    watch.Typed(Characters(text));
    lcd.print(text);
    watch.Printed();
  };
  lcd.setCursor(4, 1);
  watch.MoveTo(4, 1);
  print("abc");
  lcd.home();
  watch.MoveTo(0, 0);
  print("бгджзийл");  // columns 0..7: every slot
  lcd.setCursor(0, 0);
  watch.MoveTo(0, 0);
  print(" ");  // б's slot is free
  lcd.setCursor(8, 0);
  watch.MoveTo(8, 0);
  print("к");
  EXPECT_EQ(0x08, lcd.Shown(8, 0));
  EXPECT_EQ(0u, lcd.fallbacks());
  EXPECT_EQ(0, watch.faults());
}

// While the display is shifted, cells that the printer does not keep may
// be shown: no slot that was used is used again until home or clear brings
// the display back, and then the waiting cells take the free slots.
TEST(GlyphPrinter, ReusesNoSlotWhileTheDisplayIsShifted) {
  struct Case {
    const char* name;
    void (*shift)(CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2>& lcd);
  };
  const Case cases[] = {
      {"scrollDisplayLeft", [](auto& lcd) { lcd.scrollDisplayLeft(); }},
      {"scrollDisplayRight", [](auto& lcd) { lcd.scrollDisplayRight(); }},
      {"autoscroll, then off",
       [](auto& lcd) {
         lcd.autoscroll();
         lcd.noAutoscroll();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2> lcd;
    lcd.begin(16, 2);
    lcd.print("бгджзийл");
    c.shift(lcd);
    lcd.setCursor(0, 0);
    lcd.print(" к");  // б's slot 0 is free, but the display is shifted
    EXPECT_EQ(0x6B, lcd.Shown(1, 0));
    EXPECT_EQ(1u, lcd.fallbacks());
    lcd.setCursor(2, 1);
    lcd.print("п");  // the same
    EXPECT_EQ(0xF7, lcd.Shown(2, 1));
    lcd.home();
    EXPECT_EQ(0, lcd.shift());
    // The free slots in order, to the waiting cells row by row: б's and
    // г's, which к freed.
    EXPECT_EQ(0x08, lcd.Shown(1, 0));
    EXPECT_EQ(0x09, lcd.Shown(2, 1));
    EXPECT_EQ(FindCustomGlyph(U'к')->glyph, lcd.Slot(0x08));
    EXPECT_EQ(FindCustomGlyph(U'п')->glyph, lcd.Slot(0x09));
    EXPECT_EQ(0u, lcd.fallbacks());
  }
}

TEST(GlyphPrinter, ClearFreesEverySlotAndAMarkJoinsItsLetter) {
  CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2> lcd;
  lcd.print("бгджзийл");
  lcd.clear();
  lcd.print("пфцчшщъы");
  EXPECT_EQ(0u, lcd.fallbacks());
  lcd.clear();
  lcd.print("и");
  lcd.print("\u0306!");
  const Glyph short_i = FindCustomGlyph(U'й')->glyph;
  EXPECT_EQ(short_i, lcd.Slot(lcd.Shown(0, 0)));
  EXPECT_EQ('!', lcd.Shown(1, 0));
}

// The C entry's callbacks drive the module as the Arduino printer's calls do.
TEST(CPrinter, CallbacksWriteMoveAndDefineGlyphs) {
  FakeLcd lcd;
  ScreenWatch watch(lcd, A00Generator(), {}, kDefaultFallback);
  const tavrelcod_lcd_callbacks callbacks = {
      [](void* context, unsigned char code) { static_cast<FakeLcd*>(context)->write(code); },
      [](void* context, unsigned char address) {
        static_cast<FakeLcd*>(context)->command(static_cast<std::uint8_t>(0x80 | address));
      },
      [](void* context, unsigned char slot, const unsigned char* rows) {
        std::uint8_t copy[8];
        std::memcpy(copy, rows, 8);
        static_cast<FakeLcd*>(context)->createChar(slot, copy);
      }};
  tavrelcod_lcd_begin(&callbacks, &lcd);
  const std::string first = "Привет, мир!";
  const std::string second = "Съешь ещё \xD0";  // cut short before the cursor moves
  watch.Typed(Characters(first));
  tavrelcod_lcd_print(first.c_str());
  watch.Printed();
  watch.MoveTo(0, 1);
  watch.Typed(Characters("Съешь ещё ") + U"?");
  tavrelcod_lcd_set_cursor(0, 1);
  tavrelcod_lcd_write(second.data(), second.size());
  tavrelcod_lcd_set_cursor(0, 0);
  watch.Printed();
  watch.MoveTo(0, 0);
  watch.Typed(Characters("булок"));
  tavrelcod_lcd_print("булок");
  watch.Printed();
  EXPECT_EQ(0, watch.faults());
  EXPECT_EQ(static_cast<unsigned>(watch.fallbacks()), tavrelcod_lcd_fallbacks());
  // Eleven custom letters on the screen: three wait.
  EXPECT_EQ(3u, tavrelcod_lcd_fallbacks());
  EXPECT_EQ(kQuestionMark, lcd.Shown(10, 1));
}

// After the C entry's cleared and begin, which come with the module's
// clear, the printer follows the cursor from 00h. (After the test above,
// which starts the one entry with a module of its own: the entry keeps the
// glyphs it defined there, as a module's CGRAM keeps them, so the letters
// here are others.)
TEST(CPrinter, ClearedAndBeginBringTheFollowedAddressToTheStart) {
  static FakeLcd lcd;
  static const tavrelcod_lcd_callbacks callbacks = {
      [](void* context, unsigned char code) { static_cast<FakeLcd*>(context)->write(code); },
      [](void* context, unsigned char address) {
        static_cast<FakeLcd*>(context)->command(static_cast<std::uint8_t>(0x80 | address));
      },
      [](void* context, unsigned char slot, const unsigned char* rows) {
        std::uint8_t copy[8];
        std::memcpy(copy, rows, 8);
        static_cast<FakeLcd*>(context)->createChar(slot, copy);
      }};
  struct Reset {
    const char* name;
    void (*reset)();
  };
  const Reset resets[] = {
      {"cleared", [] { tavrelcod_lcd_cleared(); }},
      {"begin", [] { tavrelcod_lcd_begin(&callbacks, &lcd); }},
  };
  for (const Reset& r : resets) {
    SCOPED_TRACE(r.name);
    lcd.clear();
    tavrelcod_lcd_begin(&callbacks, &lcd);
    ScreenWatch watch(lcd, A00Generator(), {}, kDefaultFallback);
    const auto print = [&](const char* text) {
      watch.Typed(Characters(text));
      tavrelcod_lcd_print(text);
      watch.Printed();
    };
    tavrelcod_lcd_set_cursor(4, 1);
    watch.MoveTo(4, 1);
    print("abc");
    lcd.clear();  // as the firmware clears the module, then tells the printer
    r.reset();
    watch.Cleared();
    print("гджзйфцч");  // columns 0..7: every slot, none of them the test's above
    const std::uint8_t freed = lcd.Shown(0, 0);
    tavrelcod_lcd_set_cursor(0, 0);
    watch.MoveTo(0, 0);
    print(" ");  // г's slot is free
    tavrelcod_lcd_set_cursor(8, 0);
    watch.MoveTo(8, 0);
    print("ы");
    EXPECT_EQ(freed, lcd.Shown(8, 0));
    EXPECT_EQ(0u, tavrelcod_lcd_fallbacks());
    EXPECT_EQ(0, watch.faults());
  }
}

// The user's glyphs of the printer below, and the same for the planner.
const UserGlyphs& PrinterUserGlyphs() {
  static const UserGlyphs glyphs({
      {"heart", U'♥',
       DrawGlyph(".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....", ".....")},
      {"battery", 0xE003,
       DrawGlyph(".###.", "#####", "#####", "#####", "#####", "#####", "#####", "#####")},
      {"bar-2", 0xE012,
       DrawGlyph("##...", "##...", "##...", "##...", "##...", "##...", "##...", "##...")},
      {"zhe", U'Ж',
       DrawGlyph("#.#.#", "#.#.#", ".###.", "#.#.#", "#.#.#", ".....", ".....", ".....")},
      {"bell", 0x1F514,
       DrawGlyph("..#..", ".###.", ".###.", ".###.", "#####", "#####", ".....", "..#..")},
  });
  return glyphs;
}

// The printer's table, made from the same glyphs.
LcdGlyph kPrinterGlyphs[5];
TAVRELCOD_LCD_GLYPHS(PrinterGlyphs, kPrinterGlyphs);

void FillPrinterGlyphs() {
  const auto glyphs = PrinterUserGlyphs().glyphs();
  ASSERT_EQ(std::size(kPrinterGlyphs), glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    kPrinterGlyphs[i].character = glyphs[i].character;
    std::copy(glyphs[i].glyph.begin(), glyphs[i].glyph.end(), kPrinterGlyphs[i].rows);
  }
}

// A screen printed on a cleared module shows the tool's plan of it: the
// same codes, the same glyphs in the same slots, those of the user's among
// them, and the reserved slots as the sketch left them.
template <LcdDisplay kDisplay, LcdOptions kOptions, unsigned char kReserved>
void CheckUserGlyphScreens(const CharacterGenerator& generator) {
  FillPrinterGlyphs();
  const DisplayOptions options{lcd_printer_internal::Has(kOptions, LcdOptions::kStandIns),
                               lcd_printer_internal::Has(kOptions, LcdOptions::kCapitals)};
  const std::vector<std::vector<std::u32string>> screens = {
      {U"Дом \uE003", U"Жук"},
      {U"Пир!", U"ж♥ЖЖж"},
      {U"♥♥♥", U""},
      {U"Ёлка \uE012", U"\U0001F514"},
  };
  for (const auto& lines : screens) {
    SCOPED_TRACE(ToUtf8(lines[0]) + " / " + ToUtf8(lines[1]));
    const std::u32string_view views[] = {lines[0], lines[1]};
    const PlannedScreen plan =
        PlanScreen(generator, options, views, {&PrinterUserGlyphs(), kReserved});
    ASSERT_FALSE(plan.overflow);
    CustomGlyphLcd<FakeLcd, kDisplay, 16, 2, kOptions, kBoth, PrinterGlyphs, kReserved> lcd;
    lcd.begin(16, 2);
    // The sketch's own glyphs in the slots it keeps.
    std::uint8_t own[8] = {0x15, 0x0A, 0x15, 0x0A, 0x15, 0x0A, 0x15, 0x0A};
    for (std::uint8_t slot = 0; slot < kReserved; ++slot) lcd.createChar(slot, own);
    lcd.setCursor(0, 0);
    for (std::size_t row = 0; row < 2; ++row) {
      lcd.setCursor(0, static_cast<std::uint8_t>(row));
      lcd.print(ToUtf8(lines[row]));
      for (std::size_t column = 0; column < lines[row].size(); ++column) {
        EXPECT_EQ(plan.lines[row][column].value(),
                  lcd.Shown(static_cast<int>(column), static_cast<int>(row)))
            << "row " << row << ", column " << column;
      }
    }
    for (int slot = 0; slot < 8; ++slot) {
      const auto s = static_cast<std::size_t>(slot);
      if (slot < kReserved) {
        EXPECT_EQ((Glyph{0x15, 0x0A, 0x15, 0x0A, 0x15, 0x0A, 0x15, 0x0A}), lcd.Slot(slot))
            << "the sketch's slot " << slot;
      } else if (plan.slot_letters[s] != 0) {
        EXPECT_EQ(plan.cgram[s], lcd.Slot(slot)) << "slot " << slot;
      }
    }
    EXPECT_EQ(0u, lcd.fallbacks());
  }
}

TEST(GlyphPrinter, PrintsTheUsersGlyphsAsTheToolPlansThem) {
  CheckUserGlyphScreens<LcdDisplay::kA00, LcdOptions::kNone, 0>(A00Generator());
  CheckUserGlyphScreens<LcdDisplay::kA00, LcdOptions::kNone, 2>(A00Generator());
  CheckUserGlyphScreens<LcdDisplay::kA00, LcdOptions::kCapitals, 3>(A00Generator());
  CheckUserGlyphScreens<LcdDisplay::kA02, LcdOptions::kNone, 2>(A02Generator());
  // On the Cyrillic generator only the user's glyphs take slots.
  CheckUserGlyphScreens<LcdDisplay::kCyrillic, LcdOptions::kNone, 0>(CyrillicGenerator());
  CheckUserGlyphScreens<LcdDisplay::kCyrillic, LcdOptions::kNone, 4>(CyrillicGenerator());
}

// On the Cyrillic generator, every other character gets the code table's
// code, as the Cyrillic printer gives it.
TEST(GlyphPrinter, OnTheCyrillicGeneratorTheRestIsTheCodeTables) {
  FillPrinterGlyphs();
  CustomGlyphLcd<FakeLcd, LcdDisplay::kCyrillic, 16, 2, LcdOptions::kNone, kBoth, PrinterGlyphs>
      lcd;
  lcd.begin(16, 2);
  for (char32_t c = 0x20; c < 0x3000; ++c) {
    if (IsSurrogate(c) || PrinterUserGlyphs().Find(c) != nullptr) {
      continue;
    }
    // The library composes first, the printer only the pairs it joins.
    const std::string utf8 = ToUtf8(std::u32string(1, c));
    if (Nfc(utf8) != utf8) continue;
    PrintAlone(lcd, c);
    const std::vector<std::uint8_t> want = LibraryCodes(utf8);
    ASSERT_EQ(1u, want.size()) << std::hex << unsigned{c};
    ASSERT_EQ(want[0], lcd.Shown(0, 0)) << std::hex << unsigned{c};
  }
}

// With every slot but the reserved ones shown, a glyph of the user's waits
// as 3F, and takes the first slot that frees; the reserved slots stay the
// sketch's throughout.
TEST(GlyphPrinter, UsersGlyphsWaitForASlotLikeLetters) {
  FillPrinterGlyphs();
  CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2, LcdOptions::kNone, kBoth, PrinterGlyphs, 6> lcd;
  lcd.begin(16, 2);
  std::uint8_t own[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (std::uint8_t slot = 0; slot < 6; ++slot) lcd.createChar(slot, own);
  lcd.setCursor(0, 0);
  lcd.print("бг♥");  // б and г take slots 6 and 7
  EXPECT_EQ(0x0E, lcd.Shown(0, 0));
  EXPECT_EQ(0x0F, lcd.Shown(1, 0));
  EXPECT_EQ(kQuestionMark, lcd.Shown(2, 0));
  EXPECT_EQ(1u, lcd.fallbacks());
  lcd.setCursor(1, 0);
  lcd.print(" ");  // г's slot frees, and the heart takes it
  EXPECT_EQ(0x0F, lcd.Shown(2, 0));
  EXPECT_EQ(PrinterUserGlyphs().Find(U'♥')->glyph, lcd.Slot(7));
  EXPECT_EQ(0u, lcd.fallbacks());
  for (int slot = 0; slot < 6; ++slot) {
    EXPECT_EQ((Glyph{1, 2, 3, 4, 5, 6, 7, 8}), lcd.Slot(slot)) << slot;
  }
}

}  // namespace
}  // namespace tavrelcod
