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
#include <string>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/displays.h"
#include "conversion/line_conversion.h"
#include "conversion/string_conversion.h"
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
TEST(Printers, JoinExactlyThePairsThatComposeToACharacterOfWindows1251) {
  const CharacterGenerator& a00 = A00Generator();
  const DisplayOptions fallback{.stand_ins = true, .capitals = true};
  int joined = 0;
  for (char32_t base = 0x0400; base <= 0x04FF; ++base) {
    for (char32_t mark = 0x0300; mark <= 0x030F; ++mark) {
      const std::string text = ToUtf8(std::u32string{base, mark});
      const std::u32string composed = Characters(Nfc(text));
      const bool joins = composed.size() == 1 && lcd_internal::CyrillicCode(composed[0]) >= 0;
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
  EXPECT_EQ(12, joined);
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

// Every visible cell shows its typed character's glyph or a fallback of it;
// counts the cells written with a fallback, and each must have found all
// eight slots shown on the screen, the cell written included.
class ScreenWatch {
 public:
  ScreenWatch(FakeLcd& lcd, const CharacterGenerator& generator, DisplayOptions options,
              DisplayOptions fallback)
      : lcd_(lcd), generator_(generator), options_(options), fallback_(fallback) {
    lcd.on_change = [this] { Check(); };
  }

  /// The characters that the next data writes stand for, in order.
  void Typed(const std::u32string& text) { pending_ += text; }
  void Cleared() { typed_.clear(); }
  int fallbacks() const { return fallbacks_; }
  int faults() const { return faults_; }

 private:
  void Check() {
    const auto& written = lcd_.written();
    while (seen_ < written.size()) {
      const FakeLcd::Write& w = written[seen_++];
      ASSERT_LT(next_, pending_.size()) << "a write that no character stands for";
      const char32_t c = pending_[next_++];
      typed_[w.address] = c;
      const Expected e = ExpectedFor(generator_, options_, fallback_, c);
      if (ShownGlyph(w.code) != e.glyph) {
        ++fallbacks_;
        const int free = FreeSlot(w);
        if (free >= 0 && ++faults_ <= 5) {
          ADD_FAILURE() << "U+" << std::hex << unsigned{c} << " shows its fallback at address "
                        << w.address << " while slot " << free << " is free";
        }
      }
    }
    for (int row = 0; row < lcd_.rows(); ++row) {
      for (int column = 0; column < lcd_.columns(); ++column) {
        const auto it = typed_.find(lcd_.CellAddress(column, row));
        if (it == typed_.end()) continue;
        const Expected e = ExpectedFor(generator_, options_, fallback_, it->second);
        const Glyph shown = ShownGlyph(lcd_.Shown(column, row));
        bool right = shown == e.glyph;
        for (const Glyph& f : e.fallbacks) right = right || shown == f;
        if (!right && ++faults_ <= 5) {
          ADD_FAILURE() << "cell " << column << "," << row << " typed U+" << std::hex
                        << unsigned{it->second} << " shows a wrong glyph:\n"
                        << GlyphPicture(shown);
        }
      }
    }
  }

  // A slot that no visible cell showed before write `w`, or -1.
  int FreeSlot(const FakeLcd::Write& w) const {
    bool shown[8] = {};
    for (int row = 0; row < lcd_.rows(); ++row) {
      for (int column = 0; column < lcd_.columns(); ++column) {
        const int address = lcd_.CellAddress(column, row);
        const std::uint8_t code = address == w.address ? w.replaced : lcd_.Shown(column, row);
        if (code >= 0x08 && code < 0x10) shown[code & 7] = true;
      }
    }
    for (int slot = 0; slot < 8; ++slot) {
      if (!shown[slot]) return slot;
    }
    return -1;
  }

  Glyph ShownGlyph(std::uint8_t code) const {
    return code < 0x10 ? lcd_.Slot(code) : RomGlyph(generator_, code);
  }

  FakeLcd& lcd_;
  const CharacterGenerator& generator_;
  DisplayOptions options_;
  DisplayOptions fallback_;
  std::u32string pending_;
  std::size_t next_ = 0;
  std::size_t seen_ = 0;
  std::map<int, char32_t> typed_;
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
constexpr DisplayOptions kDefaultFallback{.stand_ins = true, .capitals = true};

// Every code point up to `last`.
template <LcdDisplay kDisplay, LcdOptions kOptions>
void CheckEveryCodePoint(const CharacterGenerator& generator, char32_t last = kLastCodePoint) {
  const DisplayOptions options{.stand_ins = (static_cast<unsigned>(kOptions) & 1) != 0,
                               .capitals = (static_cast<unsigned>(kOptions) & 2) != 0};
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
}

template <LcdDisplay kDisplay, LcdOptions kOptions>
void CheckNfcText(const CharacterGenerator& generator) {
  const DisplayOptions options{.stand_ins = (static_cast<unsigned>(kOptions) & 1) != 0,
                               .capitals = (static_cast<unsigned>(kOptions) & 2) != 0};
  for (const std::string& text : RandomTexts(12, 32)) {
    SCOPED_TRACE(text);
    const std::u32string characters = Characters(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      Printer<kDisplay, kOptions> lcd;
      ScreenWatch watch(lcd, generator, options, kDefaultFallback);
      watch.Typed(characters);
      lcd.print(text.substr(0, cut));
      lcd.print(text.substr(cut));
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
    const std::u32string line = lines.Next(static_cast<std::size_t>(kColumns - column));
    watch.Typed(line);
    lcd.print(ToUtf8(line));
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
// and a ninth letter on a screen of eight shows its fallback.
template <LcdOptions kFallback>
void CheckSlots() {
  struct Case {
    const char* name;
    const char* before;  // printed from cell 0
    int column;          // then the cursor moves here
    const char* after;
    int check;  // the cell looked at afterwards
    std::uint8_t shown;
    unsigned fallbacks;
  };
  constexpr bool kAny = kFallback == kBoth;
  // бгджзийл take the eight slots in order (08..0F).
  const Case cases[] = {
      {"a letter again takes its slot", "бгджзийл", 8, "д", 8, 0x0A, 0},
      {"ninth letter", "бгджзийл", 8, "к", 8, kAny ? 0x6B : kQuestionMark, 1},
      {"ninth letter, capital in a slot", "Гбджзийл", 8, "г", 8, kAny ? 0x08 : kQuestionMark, 1},
      {"a slot freed goes to a new letter", "бгджзийл", 0, " п", 1, 0x08, 0},
      {"the cell being written keeps its slot until written", "бгджзийл", 0, "ф", 0, kQuestionMark,
       1},
      {"a slot's last cell overwritten frees that slot", "бгджзийл", 3, " к", 4, 0x0B, 0},
      {"a cell rewritten with its own slot keeps it shown", "бгджзийл", 0, "бк", 1,
       kAny ? 0x6B : kQuestionMark, 1},
      {"a slot stays taken while one of its cells shows it", "бгджзийлб", 8, " к", 9,
       kAny ? 0x6B : kQuestionMark, 1},
      {"a slot never used comes before one freed", "бг", 0, " д", 1, 0x0A, 0},
      {"of the slots freed, the first", "бгджзийл", 2, "  п", 4, 0x0A, 0},
  };
  const DisplayOptions fallback{.stand_ins = kAny, .capitals = kAny};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CustomGlyphLcd<FakeLcd, LcdDisplay::kA00, 16, 2, LcdOptions::kNone, kFallback> lcd;
    ScreenWatch watch(lcd, A00Generator(), {}, fallback);
    watch.Typed(Characters(c.before) + Characters(c.after));
    lcd.print(c.before);
    lcd.setCursor(static_cast<std::uint8_t>(c.column), 0);
    lcd.print(c.after);
    EXPECT_EQ(c.shown, lcd.Shown(c.check, 0));
    EXPECT_EQ(c.fallbacks, lcd.fallbacks());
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
    watch.Typed(Characters(text));
    lcd.print(text);
  }
  EXPECT_EQ(shown, lcd.Shown(column, row));
  EXPECT_EQ(fallbacks, lcd.fallbacks());
  EXPECT_EQ(0, watch.faults());
}

TEST(GlyphPrinter, SlotsFollowTheVisibleCellsOfEachGeometry) {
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
  watch.Typed(Characters(first) + Characters("Съешь ещё ") + U"?" + Characters("булок"));
  tavrelcod_lcd_print(first.c_str());
  tavrelcod_lcd_set_cursor(0, 1);
  tavrelcod_lcd_write(second.data(), second.size());
  tavrelcod_lcd_set_cursor(0, 0);
  tavrelcod_lcd_print("булок");
  EXPECT_EQ(0, watch.faults());
  EXPECT_EQ(static_cast<unsigned>(watch.fallbacks()), tavrelcod_lcd_fallbacks());
  EXPECT_GT(tavrelcod_lcd_fallbacks(), 0u);  // more than eight letters on the screen
  EXPECT_EQ(kQuestionMark, lcd.Shown(10, 1));
}

}  // namespace
}  // namespace tavrelcod
