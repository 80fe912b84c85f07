/*
 * Holds RenderCharacter to expectations from several sides: tables written by hand, the display
 * code table and ConvertCharacter, and the cells and custom glyphs that a rendition points at. The
 * letter tables write an expectation as a short string, which Parse turns into an Expected and
 * ExpectRendition compares with the result. The sign tables use KindOf but read the code
 * themselves, because they have marks that Parse does not know. The last tests sweep ranges of
 * code points, two of them the whole of Unicode, and check rules there instead of rows.
 */
#include "conversion/displays/rendition.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/display_decode.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/custom_glyphs.h"
#include "conversion/string_conversion.h"

namespace tavrelcod {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the enum's own
// namespace and outside the unnamed one below. With it a failed comparison of two kinds prints
// their names.
void PrintTo(RenditionKind kind, std::ostream* os) { *os << RenditionKindName(kind); }

namespace {

// The view covers the by-value parameter itself, which lives until the conversion has returned its
// own string.
std::string Utf8(char32_t c) { return ToUtf8(std::u32string_view(&c, 1)); }

// The order inside a pair is stand_ins, capitals. The member custom_glyphs keeps its default here,
// so sweeps over this array do not turn it on; the two tests of that option set it by name.
constexpr std::array<DisplayOptions, 4> kAllOptions = {
    {{false, false}, {true, false}, {false, true}, {true, true}}};

// Names the options for failure traces. The space after the first name separates the two when both
// are on, and with neither the result is empty. custom_glyphs is not named here: the test that
// varies it appends that name itself.
std::string OptionsName(DisplayOptions o) {
  return std::string(o.stand_ins ? "--stand-ins " : "") + (o.capitals ? "--capitals" : "");
}

// What a letter becomes, written short: "B80" the built-in glyph at 80,
// "L41" a look-alike, "S92" a stand-in, "C" the letter's own custom glyph;
// "K" and one of those for the capital's rendition ("KB80", "KC").
struct Expected {
  // The two kinds differ just for a capital's rendition: "KB80" has kind kCapital and glyph_kind
  // kBuiltIn, while "B80" has kBuiltIn in both.
  RenditionKind kind;
  RenditionKind glyph_kind;
  std::uint8_t code = 0;  // unless custom
};

// Knows the marks of the letter tables. The sign tables' "P", "V" and "M" are not among them, so
// those tests must deal with such marks before they call this.
RenditionKind KindOf(char c) {
  switch (c) {
    case 'B':
      return RenditionKind::kBuiltIn;
    case 'L':
      return RenditionKind::kLookAlike;
    case 'S':
      return RenditionKind::kStandIn;
    case 'C':
      return RenditionKind::kCustom;
    case 'K':
      return RenditionKind::kCapital;
  }
  // The failure is non-fatal because GoogleTest's fatal assertions need a function that returns
  // void. The value returned after it lets the test go on to its next row.
  ADD_FAILURE() << "no kind " << c;
  return RenditionKind::kMissing;
}

// Reads one short expectation, which must not be empty. "KB80" gives kCapital, loses its K, and
// then gives kBuiltIn and code 0x80. "KC" gives kCapital and kCustom and leaves the code at 0.
Expected Parse(std::string_view text) {
  Expected e;
  e.kind = KindOf(text[0]);
  if (e.kind == RenditionKind::kCapital) text.remove_prefix(1);
  e.glyph_kind = KindOf(text[0]);
  // Digits follow in every notation but the custom one. Without this check "C" would hand
  // std::stoul an empty string, and it would throw.
  if (text.size() > 1)
    e.code = static_cast<std::uint8_t>(std::stoul(std::string(text.substr(1)), nullptr, 16));
  return e;
}

// Finds the capital by position, so it relies on both alphabets listing their letters in the same
// order. A character that is not in LowerAlphabet gives 0, which ExpectRendition then fails to
// find among the custom glyphs or to match.
char32_t CapitalOf(char32_t small) {
  for (std::size_t i = 0; i < LowerAlphabet.size(); ++i) {
    if (LowerAlphabet[i] == small) return UpperAlphabet[i];
  }
  return 0;
}

// Compares one rendition in full: kinds, warning, code or custom letter, shown text and glyph. An
// ASSERT here leaves this function alone, so CheckLetters still goes on to the next option and
// letter.
void ExpectRendition(const CharacterGenerator& generator, char32_t letter, DisplayOptions options,
                     std::string_view want) {
  // The trace names generator, letter, options and the short expectation, because the assertions
  // below are shared by all rows and their own text would not tell which row failed.
  SCOPED_TRACE(std::string(generator.name()) + " " + Utf8(letter) + " " + OptionsName(options) +
               " expects " + std::string(want));
  const Expected e = Parse(want);
  const Rendition r = RenderCharacter(generator, letter, options);
  EXPECT_EQ(e.kind, r.kind);
  EXPECT_EQ(e.glyph_kind, r.glyph_kind);
  // Stand-ins warn, on a02 and a00; nothing else that a letter becomes does.
  EXPECT_EQ(e.glyph_kind == RenditionKind::kStandIn, r.warns);
  if (e.glyph_kind == RenditionKind::kCustom) {
    // A custom glyph is filed under the letter it pictures. For "KC" on г that is the capital Г,
    // so the rendition must report Г as its custom letter and as its shown text.
    const char32_t owner = e.kind == RenditionKind::kCapital ? CapitalOf(letter) : letter;
    EXPECT_EQ(owner, r.custom_letter);
    EXPECT_FALSE(r.code.has_value());
    // Fatal, because the next line dereferences the result.
    ASSERT_NE(nullptr, FindCustomGlyph(owner));
    // Addresses are compared, not pictures: the rendition has to point at the table's own glyph,
    // and an equal copy elsewhere would fail.
    EXPECT_EQ(&FindCustomGlyph(owner)->glyph, r.glyph);
    EXPECT_EQ(std::u32string_view(&owner, 1), r.shown);
  } else {
    // Fatal, because the code is dereferenced below to look up its cell.
    ASSERT_TRUE(r.code.has_value());
    EXPECT_EQ(e.code, r.code->value());
    EXPECT_EQ(0u, r.custom_letter);
    const Cell& cell = generator.At(*r.code);
    ASSERT_EQ(CellKind::kBuiltIn, cell.kind);
    EXPECT_EQ(cell.built_in->text, r.shown);
    EXPECT_EQ(&cell.built_in->glyph, r.glyph);
  }
}

struct LetterCase {
  char32_t letter;
  std::string_view plain, stand_ins, capitals, both;
};

void CheckLetters(const CharacterGenerator& generator, std::span<const LetterCase> cases) {
  // The Russian alphabet has 33 letters, Ё among them, in two cases: 66 rows. The loop walks the
  // given cases, so without this count a forgotten letter would go unnoticed.
  ASSERT_EQ(66u, cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const LetterCase& c = cases[i];
    // Keeping the code table's order makes a duplicate or swapped row stop the test here. Being
    // fatal, it also avoids a run of misleading failures from rows that are shifted by one.
    ASSERT_EQ(DisplayCodeTable[i].letter, c.letter) << "rows in the code table's order";
    ExpectRendition(generator, c.letter, {false, false}, c.plain);
    ExpectRendition(generator, c.letter, {true, false}, c.stand_ins);
    ExpectRendition(generator, c.letter, {false, true}, c.capitals);
    ExpectRendition(generator, c.letter, {true, true}, c.both);
  }
}

// clang-format off
constexpr LetterCase kA02Letters[] = {
    {U'А', "L41", "L41", "L41", "L41"}, {U'Б', "B80", "B80", "B80", "B80"},
    {U'В', "L42", "L42", "L42", "L42"}, {U'Г', "C", "S92", "C", "S92"},
    {U'Д', "B81", "B81", "B81", "B81"}, {U'Е', "L45", "L45", "L45", "L45"},
    {U'Ё', "LCB", "LCB", "LCB", "LCB"}, {U'Ж', "B82", "B82", "B82", "B82"},
    {U'З', "B83", "B83", "B83", "B83"}, {U'И', "B84", "B84", "B84", "B84"},
    {U'Й', "B85", "B85", "B85", "B85"}, {U'К', "L4B", "L4B", "L4B", "L4B"},
    {U'Л', "B86", "B86", "B86", "B86"}, {U'М', "L4D", "L4D", "L4D", "L4D"},
    {U'Н', "L48", "L48", "L48", "L48"}, {U'О', "L4F", "L4F", "L4F", "L4F"},
    {U'П', "B87", "B87", "B87", "B87"}, {U'Р', "L50", "L50", "L50", "L50"},
    {U'С', "L43", "L43", "L43", "L43"}, {U'Т', "L54", "L54", "L54", "L54"},
    {U'У', "B88", "B88", "B88", "B88"}, {U'Ф', "C", "SD8", "C", "SD8"},
    {U'Х', "L58", "L58", "L58", "L58"}, {U'Ц', "B89", "B89", "B89", "B89"},
    {U'Ч', "B8A", "B8A", "B8A", "B8A"}, {U'Ш', "B8B", "B8B", "B8B", "B8B"},
    {U'Щ', "B8C", "B8C", "B8C", "B8C"}, {U'Ъ', "B8D", "B8D", "B8D", "B8D"},
    {U'Ы', "B8E", "B8E", "B8E", "B8E"}, {U'Ь', "C", "S62", "C", "S62"},
    {U'Э', "B8F", "B8F", "B8F", "B8F"}, {U'Ю', "BAC", "BAC", "BAC", "BAC"},
    {U'Я', "BAD", "BAD", "BAD", "BAD"},
    {U'а', "L61", "L61", "L61", "L61"}, {U'б', "C", "S36", "KB80", "S36"},
    {U'в', "C", "C", "KL42", "KL42"},   {U'г', "C", "C", "KC", "KS92"},
    {U'д', "C", "C", "KB81", "KB81"},   {U'е', "L65", "L65", "L65", "L65"},
    {U'ё', "LEB", "LEB", "LEB", "LEB"},{U'ж', "C", "C", "KB82", "KB82"},
    {U'з', "C", "C", "KB83", "KB83"},   {U'и', "C", "C", "KB84", "KB84"},
    {U'й', "C", "C", "KB85", "KB85"},   {U'к', "C", "S6B", "KL4B", "S6B"},
    {U'л', "C", "C", "KB86", "KB86"},   {U'м', "C", "C", "KL4D", "KL4D"},
    {U'н', "C", "C", "KL48", "KL48"},   {U'о', "L6F", "L6F", "L6F", "L6F"},
    {U'п', "C", "S93", "KB87", "S93"},  {U'р', "L70", "L70", "L70", "L70"},
    {U'с', "L63", "L63", "L63", "L63"}, {U'т', "C", "S97", "KL54", "S97"},
    {U'у', "L79", "L79", "L79", "L79"}, {U'ф', "C", "SF8", "KC", "SF8"},
    {U'х', "L78", "L78", "L78", "L78"}, {U'ц', "C", "C", "KB89", "KB89"},
    {U'ч', "C", "C", "KB8A", "KB8A"},   {U'ш', "C", "C", "KB8B", "KB8B"},
    {U'щ', "C", "C", "KB8C", "KB8C"},   {U'ъ', "C", "C", "KB8D", "KB8D"},
    {U'ы', "C", "C", "KB8E", "KB8E"},   {U'ь', "C", "S62", "KC", "S62"},
    {U'э', "C", "C", "KB8F", "KB8F"},   {U'ю', "C", "C", "KBAC", "KBAC"},
    {U'я', "C", "C", "KBAD", "KBAD"},
};

constexpr LetterCase kA00Letters[] = {
    {U'А', "L41", "L41", "L41", "L41"}, {U'Б', "C", "C", "C", "C"},
    {U'В', "L42", "L42", "L42", "L42"}, {U'Г', "C", "C", "C", "C"},
    {U'Д', "C", "C", "C", "C"},         {U'Е', "L45", "L45", "L45", "L45"},
    {U'Ё', "C", "C", "C", "C"},         {U'Ж', "C", "C", "C", "C"},
    {U'З', "C", "S33", "C", "S33"},     {U'И', "C", "C", "C", "C"},
    {U'Й', "C", "C", "C", "C"},         {U'К', "L4B", "L4B", "L4B", "L4B"},
    {U'Л', "C", "C", "C", "C"},         {U'М', "L4D", "L4D", "L4D", "L4D"},
    {U'Н', "L48", "L48", "L48", "L48"}, {U'О', "L4F", "L4F", "L4F", "L4F"},
    {U'П', "C", "C", "C", "C"},         {U'Р', "L50", "L50", "L50", "L50"},
    {U'С', "L43", "L43", "L43", "L43"}, {U'Т', "L54", "L54", "L54", "L54"},
    {U'У', "C", "S59", "C", "S59"},     {U'Ф', "C", "C", "C", "C"},
    {U'Х', "L58", "L58", "L58", "L58"}, {U'Ц', "C", "C", "C", "C"},
    {U'Ч', "C", "C", "C", "C"},         {U'Ш', "C", "C", "C", "C"},
    {U'Щ', "C", "C", "C", "C"},         {U'Ъ', "C", "C", "C", "C"},
    {U'Ы', "C", "C", "C", "C"},         {U'Ь', "C", "S62", "C", "S62"},
    {U'Э', "C", "C", "C", "C"},         {U'Ю', "C", "C", "C", "C"},
    {U'Я', "C", "C", "C", "C"},
    {U'а', "L61", "L61", "L61", "L61"}, {U'б', "C", "S36", "KC", "S36"},
    {U'в', "C", "C", "KL42", "KL42"},   {U'г', "C", "C", "KC", "KC"},
    {U'д', "C", "C", "KC", "KC"},       {U'е', "L65", "L65", "L65", "L65"},
    {U'ё', "C", "C", "KC", "KC"},       {U'ж', "C", "C", "KC", "KC"},
    {U'з', "C", "C", "KC", "KS33"},     {U'и', "C", "C", "KC", "KC"},
    {U'й', "C", "C", "KC", "KC"},       {U'к', "C", "S6B", "KL4B", "S6B"},
    {U'л', "C", "C", "KC", "KC"},       {U'м', "C", "C", "KL4D", "KL4D"},
    {U'н', "C", "C", "KL48", "KL48"},   {U'о', "L6F", "L6F", "L6F", "L6F"},
    {U'п', "C", "SF7", "KC", "SF7"},    {U'р', "L70", "L70", "L70", "L70"},
    {U'с', "L63", "L63", "L63", "L63"}, {U'т', "C", "C", "KL54", "KL54"},
    {U'у', "L79", "L79", "L79", "L79"}, {U'ф', "C", "C", "KC", "KC"},
    {U'х', "L78", "L78", "L78", "L78"}, {U'ц', "C", "C", "KC", "KC"},
    {U'ч', "C", "C", "KC", "KC"},       {U'ш', "C", "C", "KC", "KC"},
    {U'щ', "C", "C", "KC", "KC"},       {U'ъ', "C", "C", "KC", "KC"},
    {U'ы', "C", "C", "KC", "KC"},       {U'ь', "C", "S62", "KC", "S62"},
    {U'э', "C", "C", "KC", "KC"},       {U'ю', "C", "C", "KC", "KC"},
    {U'я', "C", "C", "KC", "KC"},
};
// clang-format on

TEST(RenderCharacter, EveryRussianLetterOnA02) { CheckLetters(A02Generator(), kA02Letters); }

TEST(RenderCharacter, EveryRussianLetterOnA00) { CheckLetters(A00Generator(), kA00Letters); }

// On cyrillic a letter takes its row of the display code table under every
// option: a glyph of its own, a Latin look-alike, and b for Ь without a
// warning, as the code table has always given it.
TEST(RenderCharacter, EveryRussianLetterOnCyrillicIsItsCodeTableRow) {
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    for (const DisplayOptions options : kAllOptions) {
      SCOPED_TRACE(Utf8(row.letter) + " " + OptionsName(options));
      const Rendition r = RenderCharacter(CyrillicGenerator(), row.letter, options);
      ASSERT_TRUE(r.code.has_value());
      EXPECT_EQ(row.code, *r.code);
      EXPECT_FALSE(r.warns);
      const RenditionKind want = row.code.value() >= 0x80 ? RenditionKind::kBuiltIn
                                 : row.letter == U'Ь'     ? RenditionKind::kStandIn
                                                          : RenditionKind::kLookAlike;
      EXPECT_EQ(want, r.kind);
    }
  }
}

// A stand-in's warning names what the display shows: the glyph's own text.
TEST(RenderCharacter, StandInsNameWhatIsShown) {
  // The generator is held by reference, so the rows refer to the shared generators and copy none
  // of them.
  struct Case {
    const CharacterGenerator& generator;
    char32_t letter;
    std::u32string_view shown;
  };
  const Case cases[] = {
      {A02Generator(), U'Г', U"Γ"}, {A02Generator(), U'Ф', U"Φ"}, {A02Generator(), U'Ь', U"b"},
      {A02Generator(), U'б', U"6"}, {A02Generator(), U'к', U"k"}, {A02Generator(), U'п', U"π"},
      {A02Generator(), U'т', U"τ"}, {A02Generator(), U'ф', U"φ"}, {A02Generator(), U'ь', U"b"},
      {A00Generator(), U'З', U"3"}, {A00Generator(), U'У', U"Y"}, {A00Generator(), U'п', U"π"},
      {A00Generator(), U'б', U"6"}, {A00Generator(), U'г', U"Г"},  // with --capitals, Г's own
                                                                   // custom glyph
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.generator.name()) + " " + Utf8(c.letter));
    EXPECT_EQ(c.shown, RenderCharacter(c.generator, c.letter, {true, true}).shown);
  }
}

// Signs and other characters, by hand from the generators' tables. "P" is a
// code-page byte (cyrillic), "V" one whose picture varies between makers,
// "M" missing.
TEST(RenderCharacter, SignsFollowTheDisplay) {
  // The three middle columns are the expectations on the three generators. cyrillic_shows is empty
  // where no shown text is expected, and that also holds for the "V" rows.
  struct Case {
    char32_t character;
    std::string_view cyrillic, a02, a00;
    std::u32string_view cyrillic_shows;  // what cyrillic's code-page byte shows
  };
  // clang-format off
  constexpr Case kCases[] = {
      {U'°', "PB0", "BB0", "LDF", U"Ю"},
      {U'№', "PB9", "M", "M", U"й"},
      {U'«', "PAB", "BAB", "M", U"Ч"},
      {U'»', "PBB", "BBB", "M", U"л"},
      {U'±', "PB1", "BB1", "M", U"Я"},
      {U'§', "PA7", "BA7", "M", U"Л"},
      {U'·', "PB7", "BB7", "LA5", U"з"},
      {U'µ', "PB5", "BB5", "BE4", U"ё"},
      {U'\u00A0', "PA0", "L20", "L20", U"Б"},
      {U'€', "V88", "M", "M", U""},
      {U'—', "V97", "M", "M", U""},
      {U'~', "V7E", "B7E", "M", U""},
      {U'\t', "P09", "M", "M", U""},
      {U'\\', "B5C", "B5C", "M", U""},
      {U'¥', "M", "BA5", "B5C", U""},
      {U'÷', "M", "BF7", "BFD", U""},
      {U'×', "M", "BD7", "M", U""},
      {U'→', "M", "B1A", "B7E", U""},
      {U'←', "M", "B1B", "B7F", U""},
      {U'ä', "M", "BE4", "BE1", U""},
      {U'π', "M", "B93", "BF7", U""},
      {U'千', "M", "M", "BFA", U""},
      {U'ｱ', "M", "M", "BB1", U""},
      {U'🔔', "M", "B98", "M", U""},
      {U'?', "B3F", "B3F", "B3F", U""},
      {U'A', "B41", "B41", "B41", U""},
      {U' ', "B20", "B20", "B20", U""},
      {U'\u0301', "M", "M", "M", U""},
      {U'‚', "V82", "M", "M", U""},
      {U'„', "V84", "M", "M", U""},
      {U'Ä', "M", "BC4", "M", U""},
  };
  // clang-format on
  for (const Case& c : kCases) {
    // The pair's first member is a reference, so the generators are not copied, and the loop below
    // can ask each for its name in the trace.
    const std::pair<const CharacterGenerator&, std::string_view> per_generator[] = {
        {CyrillicGenerator(), c.cyrillic}, {A02Generator(), c.a02}, {A00Generator(), c.a00}};
    for (const auto& [generator, want] : per_generator) {
      // The options concern letters, so a sign must give the same rendition under all four sets.
      for (const DisplayOptions options : kAllOptions) {
        SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned>(c.character)) + " on " +
                     std::string(generator.name()) + " " + OptionsName(options));
        const Rendition r = RenderCharacter(generator, c.character, options);
        // Even a missing character has a code, that of the question mark, so this may be demanded
        // before the "M" rows are told apart.
        ASSERT_TRUE(r.code.has_value());
        // A missing character shows ? and warns, whereas a real ? in the input has the same code
        // 0x3F but is built in and silent. The branch must leave the loop body here, because "M"
        // has no digits to read.
        if (want == "M") {
          EXPECT_EQ(RenditionKind::kMissing, r.kind);
          EXPECT_EQ(0x3F, r.code->value());
          EXPECT_EQ(U"?", r.shown);
          EXPECT_TRUE(r.warns);
          continue;
        }
        const auto code =
            static_cast<std::uint8_t>(std::stoul(std::string(want.substr(1)), nullptr, 16));
        EXPECT_EQ(code, r.code->value());
        // "P" and "V" give the same kind and differ in the warning alone, so both are taken here,
        // before KindOf, which would report them as unknown.
        if (want[0] == 'P' || want[0] == 'V') {
          EXPECT_EQ(RenditionKind::kCodePageByte, r.kind);
          EXPECT_EQ(c.cyrillic_shows, r.shown);
          // Three outcomes: ° has byte B0, which shows Ю, so it warns; € is a "V" and warns
          // although it has no shown text; a tab is a "P" that shows nothing and stays silent.
          EXPECT_EQ(!c.cyrillic_shows.empty() || want[0] == 'V', r.warns);
        } else {
          EXPECT_EQ(KindOf(want[0]), r.kind);
          EXPECT_FALSE(r.warns);
        }
      }
    }
  }
}

// Cyrillic with custom glyphs, by hand: what the ROM lacks and we have drawn
// takes a slot, І Ј Ѕ take the Latin letters' glyphs, and the rest keeps
// the code it has without the option. "P" is a code-page byte, "M" missing;
// the second column is with --stand-ins as well.
TEST(RenderCharacter, CyrillicWithCustomGlyphs) {
  struct Case {
    char32_t character;
    std::string_view without, with, with_stand_ins;
  };
  // clang-format off
  constexpr Case kCases[] = {
      {U'°', "PB0", "C", "C"},
      {U'Ь', "S62", "C", "S62"},
      {U'ь', "BC4", "BC4", "BC4"},
      {U'І', "PB2", "L49", "L49"},
      {U'і', "PB3", "L69", "L69"},
      {U'Ј', "PA3", "L4A", "L4A"},
      {U'ј', "PBC", "L6A", "L6A"},
      {U'Ѕ', "PBD", "L53", "L53"},
      {U'ѕ', "PBE", "L73", "L73"},
      {U'Ё', "BA2", "BA2", "BA2"},
      {U'Д', "BE0", "BE0", "BE0"},
      {U'А', "L41", "L41", "L41"},
      {U'р', "L70", "L70", "L70"},
      {U'№', "PB9", "PB9", "PB9"},
      {U'«', "PAB", "PAB", "PAB"},
      {U'€', "P88", "P88", "P88"},
      {U'\t', "P09", "M", "M"},
      {U'\x1B', "P1B", "P1B", "P1B"},
      {U'A', "B41", "B41", "B41"},
      {U'÷', "M", "M", "M"},
      {U'千', "M", "M", "M"},
  };
  // clang-format on
  // The degree sign's glyph is A02's picture of it.
  const Glyph& degree = *RenderCharacter(A02Generator(), U'°').glyph;
  for (const Case& c : kCases) {
    // The last set reuses the column "with": --capitals must change nothing here, since the small
    // letters in the rows already have a glyph or a look-alike.
    const std::pair<DisplayOptions, std::string_view> per_options[] = {
        {{}, c.without},
        {{.custom_glyphs = true}, c.with},
        {{.stand_ins = true, .custom_glyphs = true}, c.with_stand_ins},
        {{.capitals = true, .custom_glyphs = true}, c.with}};
    for (const auto& [options, want] : per_options) {
      SCOPED_TRACE(Utf8(c.character) + " " + OptionsName(options) +
                   (options.custom_glyphs ? " --custom-glyphs" : ""));
      const Rendition r = RenderCharacter(CyrillicGenerator(), c.character, options);
      // A custom rendition has no code, so this case must be finished before the demand for a code
      // below.
      if (want == "C") {
        EXPECT_EQ(RenditionKind::kCustom, r.kind);
        EXPECT_EQ(c.character, r.custom_letter);
        EXPECT_FALSE(r.code.has_value());
        EXPECT_FALSE(r.warns);
        ASSERT_NE(nullptr, r.glyph);
        // The degree sign is the row whose picture is known from elsewhere. It is compared by
        // value, since the glyph comes from another table than A02's. For Ь it is enough here that
        // there is a glyph.
        if (c.character == U'°') {
          EXPECT_EQ(degree, *r.glyph);
        }
        continue;
      }
      ASSERT_TRUE(r.code.has_value());
      // With the option on, a tab loses its byte 09, because the codes below 0x10 belong to the
      // slots. Escape, 1B, lies above them and keeps its byte.
      if (want == "M") {
        EXPECT_EQ(RenditionKind::kMissing, r.kind);
        EXPECT_EQ(0x3F, r.code->value());
        continue;
      }
      const auto code =
          static_cast<std::uint8_t>(std::stoul(std::string(want.substr(1)), nullptr, 16));
      EXPECT_EQ(code, r.code->value());
      // "P" is mapped here because KindOf does not know it. This table has no "V": € is "P88"
      // here, and its warning is worked out from the cell below.
      EXPECT_EQ(want[0] == 'P' ? RenditionKind::kCodePageByte : KindOf(want[0]), r.kind);
      if (want[0] == 'P') {
        // A code-page byte warns where its cell shows another character or
        // a picture that varies between makers.
        const CellKind kind = CyrillicGenerator().At(*r.code).kind;
        EXPECT_EQ(kind == CellKind::kBuiltIn || kind == CellKind::kVaries, r.warns);
      } else {
        EXPECT_FALSE(r.warns);
      }
    }
  }
}

// Over every code point below U+0800, the option changes a character only
// where the ROM shows it by no glyph of its own: to a look-alike or to a
// custom glyph of ours, never a built-in glyph; to 3F only a control whose
// byte is a slot's code.
TEST(RenderCharacter, CustomGlyphsOnCyrillicChangeOnlyWhatTheRomLacks) {
  // Counts the differences so that the test cannot pass by the option doing nothing at all.
  int changed = 0;
  for (char32_t c = 0; c < 0x800; ++c) {
    const Rendition before = RenderCharacter(CyrillicGenerator(), c);
    const Rendition after = RenderCharacter(CyrillicGenerator(), c, {.custom_glyphs = true});
    if (before.kind == RenditionKind::kBuiltIn) {
      EXPECT_EQ(before.code, after.code) << "U+" << std::hex << static_cast<unsigned>(c);
      continue;
    }
    // A custom rendition has no code, so a character that moves into a slot always differs from
    // its former self here and goes on to the checks.
    if (before.kind == after.kind && before.code == after.code) continue;
    ++changed;
    SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned>(c)));
    // Codes 00 to 0F address the slots, so a control character with such a byte can no longer be
    // sent as it is. Any change below 0x10 must therefore end as missing.
    if (c < 0x10) {
      EXPECT_EQ(RenditionKind::kMissing, after.kind);
      continue;
    }
    EXPECT_TRUE(after.kind == RenditionKind::kLookAlike || after.kind == RenditionKind::kCustom)
        << RenditionKindName(after.kind);
    // Both lookups must reach the same entry: the glyph has to be the character's own, not that of
    // some other letter.
    if (after.custom()) {
      EXPECT_EQ(FindCustomGlyph(c), FindCustomGlyph(after.custom_letter));
    }
  }
  // °, Ь and the six look-alikes at least.
  EXPECT_GE(changed, 8);
}

// Every code point: cyrillic gives ConvertCharacter's code, and warns where
// the tool warns (a character that Windows-1251 lacks, a code whose
// Cyrillic glyph belongs to a letter other than the character, or a code
// whose picture the generator's file leaves to the maker).
TEST(RenderCharacter, CyrillicAgreesWithConvertCharacterOnEveryCodePoint) {
  for (const DisplayOptions options : kAllOptions) {
    SCOPED_TRACE(OptionsName(options));
    // Caps the reports at ten for an option set. A single wrong rule could otherwise print up to
    // 1,114,112 failures.
    int wrong = 0;
    for (char32_t c = 0; c <= 0x10FFFF && wrong < 10; ++c) {
      const Rendition r = RenderCharacter(CyrillicGenerator(), c, options);
      const DisplayCode want = ConvertCharacter(c);
      // A question mark is exempt because 3F is its true code. In the second clause ° gets B0, the
      // glyph of Ю, and has no row in the code table, so it warns; Ю has a row and does not.
      const bool warned = (want == kMissingCharacterCode && c != U'?') ||
                          (GlyphLetter(want).has_value() && !LookupDisplayCode(c).has_value()) ||
                          CyrillicGenerator().At(want).kind == CellKind::kVaries;
      // The test for a code comes first because the comparison after it dereferences it.
      if (!r.code || *r.code != want || r.warns != warned) {
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
        ++wrong;
      }
    }
  }
}

// Every code that a conversion gives on a02 and a00 is a glyph of the ROM
// and shows what the rendition says; a custom glyph is ours. On cyrillic
// only its code-page bytes may land elsewhere.
TEST(RenderCharacter, EveryCodeGivenHasAGlyph) {
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    for (const DisplayOptions options : kAllOptions) {
      SCOPED_TRACE(std::string(generator->name()) + " " + OptionsName(options));
      int wrong = 0;
      for (char32_t c = 0; c <= 0x10FFFF && wrong < 10; ++c) {
        const Rendition r = RenderCharacter(*generator, c, options);
        bool ok = true;
        // A custom rendition must have no code and must point at the very entry its custom letter
        // names. The null check stands before the entry is read. Its kind is kCustom for a
        // character's own glyph and kCapital when a small letter borrows its capital's.
        if (r.custom()) {
          const CustomGlyph* custom = FindCustomGlyph(r.custom_letter);
          ok = !r.code && custom && r.glyph == &custom->glyph && r.shown == custom->text &&
               (r.kind == RenditionKind::kCustom || r.kind == RenditionKind::kCapital);
        } else if (r.kind == RenditionKind::kCodePageByte) {
          // Generators are compared by address, so a code-page byte on a02 or a00 fails here
          // whatever its code. On cyrillic it is enough that there is a code, because its cell
          // need not be a glyph of the ROM.
          ok = generator == &CyrillicGenerator() && r.code;
        } else {
          // Missing characters come this way too: their code 3F must lead to the built-in question
          // mark, and the rendition must show it.
          const Cell& cell = generator->At(*r.code);
          ok = cell.kind == CellKind::kBuiltIn && r.glyph == &cell.built_in->glyph &&
               r.shown == cell.built_in->text;
        }
        if (!ok) {
          ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
          ++wrong;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavrelcod
