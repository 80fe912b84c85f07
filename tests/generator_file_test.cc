/*
 * Checks that a character generator survives the trip through its text form, and that a text with
 * mistakes gives messages and no generator. The usual path is text to ReadGeneratorFile, the
 * loaded generator to DescribeGenerator, the description to FormatGeneratorFile, and that text
 * back to ReadGeneratorFile; two generators count as the same when their descriptions are equal.
 * Other tests question the loaded generator itself, by code, by character, and through PlanScreen,
 * which gives custom glyphs their slots. The loaded generator is reached through the read result,
 * which stays in scope for as long as references into it are used.
 */
#include "conversion/displays/generator_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/displays/screen_plan.h"

namespace tavrelcod {
namespace {

// Takes an unsigned so that loops can count to 256 and stop, which a std::uint8_t counter never
// could. The cast keeps the low eight bits, so a value above FF would wrap without a word.
DisplayCode Code(unsigned value) { return DisplayCode{static_cast<std::uint8_t>(value)}; }

// A glyph's eight rows, for files in the tests.
constexpr std::string_view kDegreeRows = ".##..\n#..#.\n#..#.\n.##..\n.....\n.....\n.....\n.....\n";

// Every line gets its newline, the last one too, so that a joined block can be followed directly
// by kDegreeRows or by another block without two lines running together.
std::string Join(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

// Each built-in generator, written out and read back, is itself: the form
// that --print-display gives and --display reads.
TEST(GeneratorFile, BuiltInsReadBackFromTheirFiles) {
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    SCOPED_TRACE(std::string(generator->name()));
    const GeneratorDescription description = DescribeGenerator(*generator);
    const std::string file = FormatGeneratorFile(description);
    const GeneratorFileResult read = ReadGeneratorFile(file, "printed.txt");
    // The message after << is evaluated only when the assertion fails, and then there is at least
    // one error, so front() is never called on an empty list.
    ASSERT_TRUE(read.errors.empty()) << read.errors.front();
    ASSERT_NE(nullptr, read.generator);
    // This one comparison covers whatever the description holds. The checks after it go to the
    // generators directly, because something that DescribeGenerator left out would be missing from
    // both sides here and go unnoticed.
    EXPECT_EQ(description, DescribeGenerator(read.generator->generator()));
    const CharacterGenerator& loaded = read.generator->generator();
    EXPECT_EQ(generator->name(), loaded.name());
    EXPECT_EQ(generator->title(), loaded.title());
    // Only the sizes are compared for the three lists; their contents are left to the comparison
    // of descriptions above.
    EXPECT_EQ(generator->built_ins().size(), loaded.built_ins().size());
    EXPECT_EQ(generator->look_alikes().size(), loaded.look_alikes().size());
    EXPECT_EQ(generator->stand_ins().size(), loaded.stand_ins().size());
    for (unsigned code = 0; code < 256; ++code) {
      const Cell& cell = loaded.At(Code(code));
      EXPECT_EQ(generator->At(Code(code)).slot, cell.slot) << code;
      // A cell without a glyph of its own has a null built_in. Where there is one, the entry
      // carries its own code, which has to be the code it was found under: a mismatch would mean
      // that the cells point at the wrong entries.
      if (cell.built_in) {
        EXPECT_EQ(Code(code), cell.built_in->code) << code;
      }
    }
  }
}

// The Cyrillic generator draws the display code table: each letter at its
// code, as the letter's own glyph (80..FF) or as the Latin letter's that it
// shares, and Ь with the b that stands in for it.
TEST(GeneratorFile, CyrillicDrawsTheDisplayCodeTable) {
  const CharacterGenerator& cyrillic = CyrillicGenerator();
  std::size_t shared = 0;
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    SCOPED_TRACE(static_cast<unsigned>(row.letter));
    const Cell& cell = cyrillic.At(row.code);
    // Stops here if the cell is of another kind, since built_in is dereferenced below.
    ASSERT_EQ(CellKind::kBuiltIn, cell.kind);
    if (row.code.value() >= 0x80) {
      // The view covers exactly one character, so a glyph whose text is the letter and something
      // more fails too.
      EXPECT_EQ(std::u32string_view(&row.letter, 1), cell.built_in->text);
      continue;
    }
    ++shared;
    const auto& list = row.letter == U'Ь' ? cyrillic.stand_ins() : cyrillic.look_alikes();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const Substitute& s) { return s.character == row.letter; });
    ASSERT_NE(list.end(), it);
    EXPECT_EQ(row.code, it->code);
  }
  // Every substitute of a Russian letter is its row's; the others (І as I)
  // are letters beyond the table's.
  const auto of_table = [](std::span<const Substitute> list) {
    // Counts the substitutes whose character has a row in the display code table; those without
    // one are passed over.
    return static_cast<std::size_t>(std::count_if(
        list.begin(), list.end(),
        [](const Substitute& s) { return LookupDisplayCode(s.character).has_value(); }));
  };
  // The loop showed that each shared letter has its substitute. Equal totals add the other
  // direction: no letter of the table is listed a second time, or listed as a substitute although
  // it has a glyph from 80 up.
  EXPECT_EQ(shared, of_table(cyrillic.look_alikes()) + of_table(cyrillic.stand_ins()));
}

TEST(GeneratorFile, VariantListsOnlyWhatDiffers) {
  // Put together from three pieces because kDegreeRows already ends each row with a newline;
  // passing it through Join would add an empty line after it.
  const std::string file = Join({
                               "; A Cyrillic module that shows the degree sign at 99",
                               "name cyrillic-99",
                               "title Cyrillic, ° at 99",
                               "base cyrillic",
                               "slots 6",
                               "",
                               "code 99 °",
                           }) +
                           std::string(kDegreeRows) +
                           Join({
                               "code 41 Ä",
                               "#...#",
                               ".###.",
                               "#...#",
                               "#...#",
                               "#####",
                               "#...#",
                               "#...#",
                               ".....",
                               "look-alike 99 U+02DA",
                               "stand-in 42 Ь",
                               "blank 7E..7F",
                           });
  const GeneratorFileResult read = ReadGeneratorFile(file, "cyrillic-99.txt");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  const CharacterGenerator& g = read.generator->generator();
  EXPECT_EQ("cyrillic-99", g.name());
  EXPECT_EQ("Cyrillic, ° at 99", g.title());
  EXPECT_EQ(6, g.custom_slots());

  // The expectation is the base's own description with the file's changes made by hand, so a code
  // that the file does not mention must come through exactly as the base has it.
  GeneratorDescription expected = DescribeGenerator(CyrillicGenerator());
  expected.name = "cyrillic-99";
  expected.title = "Cyrillic, ° at 99";
  expected.custom_slots = 6;
  expected.codes[0x99] = {
      CellKind::kBuiltIn, U"°", {0x0C, 0x12, 0x12, 0x0C, 0, 0, 0, 0}, {U'\u02DA'}, {}};
  // A code that the file redraws loses the base's look-alikes (А at 41); a
  // character that the file lists anew moves (Ь from 62 to 42).
  expected.codes[0x41] = {
      CellKind::kBuiltIn, U"Ä", {0x11, 0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0}, {}, {}};
  // Both codes have to be edited: a character belongs to one code at a time, so listing Ь at 42
  // takes it away from 62.
  expected.codes[0x62].stand_ins.clear();
  expected.codes[0x42].stand_ins = {U'Ь'};
  // A range includes both its ends, so 7E..7F blanks two codes.
  expected.codes[0x7E].kind = expected.codes[0x7F].kind = CellKind::kBlank;
  // ° has a code of its own now, and no custom glyph under --custom-glyphs.
  const auto degree = [](const auto& custom) { return custom.first == U'°'; };
  // Makes sure that the base does have a custom ° to lose. Without this the erase below could do
  // nothing, and the comparison would no longer test the rule.
  ASSERT_EQ(1, std::count_if(expected.custom_glyphs.begin(), expected.custom_glyphs.end(), degree));
  std::erase_if(expected.custom_glyphs, degree);
  EXPECT_EQ(expected, DescribeGenerator(g));
}

// Every kind of mistake, each at its line and column (in characters), and
// no generator from a file with any.
TEST(GeneratorFile, EachMistakeSaysWhere) {
  const std::string rows(kDegreeRows);
  struct Case {
    const char* name;
    // The case with a NUL gives its length, 15, because a string built from a bare literal would
    // end at the NUL. The case that is too large has 8 bytes before its spaces and a newline after
    // them: 8 + (kMaxGeneratorFileBytes - 8) + 1 is one byte over the limit.
    std::string file;
    std::vector<std::string> errors;  // each error's start, up to its message
  };
  // Columns count characters from 1, not bytes: in "title Привет \xFF" the word takes columns 7 to
  // 12 although each letter is two bytes, and the bad byte is at 14. Something left out is
  // reported just past the end of its line, as at column 8 for "code 99". Too few rows are
  // reported at the line that opened the block, rows to spare once, at the first of them. A custom
  // glyph that clashes with a code is reported at the custom line even when the code comes later
  // in the file.
  const Case cases[] = {
      {"unknown key", "name x\ncolour blue\n", {"f.txt:2:1: error: unknown key 'colour'"}},
      {"key indented", "name x\n  colour blue\n", {"f.txt:2:3: error: unknown key 'colour'"}},
      {"a key twice",
       "name x\nname y\n",
       {"f.txt:2:1: error: name is given twice (first on line 1)"}},
      {"a code twice",
       "name x\ncode 99 a\n" + rows + "code 99 b\n" + rows,
       {"f.txt:11:6: error: code 99 is described twice (first on line 2)"}},
      {"a code twice in a range",
       "name x\nvaries 90..9F\nblank 99\n",
       {"f.txt:3:7: error: code 99 is described twice (first on line 2)"}},
      {"a row too wide",
       "name x\ncode 99 a\n.##..\n#..#..\n" + rows.substr(12),
       {"f.txt:4:1: error: a row of 6 dots: a 5x8 cell's rows are 5 wide"}},
      {"a row too narrow, indented",
       "name x\ncode 99 a\n.##..\n  #..\n" + rows.substr(12),
       {"f.txt:4:3: error: a row of 3 dots"}},
      {"a stray character in a row",
       "name x\ncode 99 a\n.##..\n#.o#.\n" + rows.substr(12),
       {"f.txt:4:3: error: 'o' in a row of dots"}},
      {"too few rows",
       "name x\ncode 99 a\n" + rows.substr(6),
       {"f.txt:2:1: error: code 99 has 7 rows of dots: a 5x8 cell has 8"}},
      {"too many rows",
       "name x\ncode 99 a\n" + rows + ".....\n",
       {"f.txt:11:1: error: code 99 has more than 8 rows"}},
      {"rows to spare",
       "name x\ncode 99 a\n" + rows + ".....\n.....\n.....\n",
       {"f.txt:11:1: error: code 99 has more than 8 rows"}},
      {"rows without a code",
       "name x\n\n#####\n",
       {"f.txt:3:1: error: rows of dots without a code line"}},
      {"invalid UTF-8", "name x\ntitle Caf\xC3\n", {"f.txt:2:10: error: invalid UTF-8"}},
      // A line that is not UTF-8 is its only mistake, a code's and a row's.
      {"invalid UTF-8 in a code line",
       "name x\ncode 99 \xC3\n" + rows,
       {"f.txt:2:9: error: invalid UTF-8"}},
      {"invalid UTF-8 in a row",
       "name x\ncode 99 a\n.##..\n#\xFF..#\n" + rows.substr(12),
       {"f.txt:4:2: error: invalid UTF-8"}},
      // A CR at the end of the title would read back as the end of the line.
      {"a control character in the title",
       "name x\ntitle Щ\t\r\t\n",
       {"f.txt:2:9: error: the title holds the control character U+000D"}},
      {"invalid UTF-8 after Cyrillic",
       "name x\ntitle Привет \xFF\n",
       {"f.txt:2:14: error: invalid UTF-8"}},
      {"a code out of range",
       "name x\ncode 100 a\n" + rows,
       {"f.txt:2:6: error: code 100 is out of range"}},
      {"a code of CGRAM",
       "name x\nblank 00..1F\n",
       {"f.txt:2:7: error: code 00 shows a custom glyph of CGRAM"}},
      {"not a code", "name x\nvaries 9G\n", {"f.txt:2:8: error: '9G' is not a code"}},
      {"a range backwards",
       "name x\nblank 9F..90\n",
       {"f.txt:2:7: error: the range 9F..90 runs backwards"}},
      {"a base that does not exist",
       "name x\nbase a01\n",
       {"f.txt:2:6: error: there is no generator 'a01' to start from"}},
      {"a base after the codes",
       "name x\nblank 80\nbase a00\n",
       {"f.txt:3:1: error: base comes before the codes"}},
      {"no name", "title X\n", {"f.txt:1:1: error: the file gives no name"}},
      {"too large",
       "name x\n;" + std::string(kMaxGeneratorFileBytes - 8, ' ') + "\n",
       {"f.txt:1:1: error: the file is larger than 1 MiB"}},
      {"a bad name", "name A02\n", {"f.txt:1:6: error: 'A02' is not a name"}},
      {"a cell not drawn", "name x\ncell 5x10\n", {"f.txt:2:6: error: a cell of '5x10'"}},
      {"too many slots", "name x\nslots 9\n", {"f.txt:2:7: error: '9' slots"}},
      {"unknown rules", "name x\nrules fancy\n", {"f.txt:2:7: error: rules 'fancy'"}},
      {"a character twice",
       "name x\nbase a02\nlook-alike 41 А\nstand-in 61 А\n",
       {"f.txt:4:13: error: 'А' is listed twice (first on line 3)"}},
      {"a look-alike of nothing",
       "name x\nbase a00\nlook-alike 80 Б\n",
       {"f.txt:3:15: error: code 80 shows no glyph"}},
      {"not one character",
       "name x\nbase a02\nstand-in 41 АБ\n",
       {"f.txt:3:13: error: 'АБ' is not one character"}},
      {"not a code point",
       "name x\nbase a02\nstand-in 41 U+D800\n",
       {"f.txt:3:13: error: 'U+D800' is not a character"}},
      {"a code without its character",
       "name x\ncode 99\n" + rows,
       {"f.txt:2:8: error: code needs its code and the character it shows"}},
      {"something after a key's value",
       "name x y\n",
       {"f.txt:1:8: error: unexpected 'y' after name"}},
      // What the file holds reaches a terminal only as code points: an
      // escape sequence in a message would act on it.
      {"an escape sequence as a key",
       "name x\n\x1B]0;OWNED\a\x1B[2J 1\n",
       {"f.txt:2:1: error: unknown key 'U+001B]0;OWNEDU+0007U+001B[2J';"}},
      {"a control character in a name",
       "name a\x1B\n",
       {"f.txt:1:6: error: 'aU+001B' is not a name"}},
      {"a control character in a base",
       "name x\nbase a02\a\n",
       {"f.txt:2:6: error: there is no generator 'a02U+0007' to start from"}},
      {"NUL in a key",
       std::string("name x\nna\0me y\n", 15),
       {"f.txt:2:1: error: unknown key 'naU+0000me'"}},
      {"C1 and a bidi override in a key",
       "name x\nk\u0085e\u202Ey 1\n",
       {"f.txt:2:1: error: unknown key 'kU+0085eU+202Ey'"}},
      {"a code that shows a control character",
       "name x\ncode 99 U+0000\n" + rows,
       {"f.txt:2:9: error: U+0000 is a control character, which no code shows"}},
      {"a code that shows a control character as it is",
       "name x\ncode 99 \x1B\n" + rows,
       {"f.txt:2:9: error: U+001B is a control character, which no code shows"}},
      {"a code that shows a word holding a control character",
       std::string("name x\ncode 99 x\x01y\n") + rows,
       {"f.txt:2:10: error: U+0001 is a control character, which no code shows"}},
      {"a look-alike of a control character",
       "name x\nbase a02\nlook-alike 41 U+009B\n",
       {"f.txt:3:15: error: U+009B is a control character, which no code shows"}},
      {"a title with a C1 control",
       "name x\ntitle a\u0085b\n",
       {"f.txt:2:8: error: the title holds the control character U+0085"}},
      {"a title with DEL",
       "name x\ntitle ab\x7F\n",
       {"f.txt:2:9: error: the title holds the control character U+007F"}},
      {"a code point of three digits",
       "name x\nbase a02\nstand-in 41 U+041\n",
       {"f.txt:3:13: error: 'U+041' is not a character: U+ and 4 to 6 hexadecimal digits"}},
      {"a code of CGRAM's mirror",
       "name x\nblank 0C\n",
       {"f.txt:2:7: error: code 0C shows a custom glyph of CGRAM"}},
      {"a code of CGRAM's mirror drawn",
       "name x\ncode 0F a\n" + rows,
       {"f.txt:2:6: error: code 0F shows a custom glyph of CGRAM"}},
      // A glyph shows one character: text holding two never meets its code.
      {"a code that shows two letters",
       "name x\ncode 10 ab\n" + rows,
       {"f.txt:2:9: error: 'ab' is not one character: a code shows one"}},
      {"a code that shows two letters apart",
       "name x\ncode 99 a U+0062\n" + rows,
       {"f.txt:2:9: error: 'ab' is not one character"}},
      {"a code that shows a letter and a mark then a letter",
       "name x\ncode 99 e U+0301 f\n" + rows,
       {"f.txt:2:9: error: 'e\u0301f' is not one character"}},
      {"a code that shows a letter raised",
       "name x\ncode 99 x¹\n" + rows,
       {"f.txt:2:9: error: 'x¹' is not one character"}},
      {"a code that shows a raised group and a digit",
       "name x\ncode 99 ⁻1\n" + rows,
       {"f.txt:2:9: error: '⁻1' is not one character"}},
      {"a code that shows a mark alone and a letter",
       "name x\ncode 99 U+0301 e\n" + rows,
       {"f.txt:2:9: error: '\u0301e' is not one character"}},
      {"a code that shows a letter and a skin tone",
       "name x\ncode 99 U+1F44D U+1F3FD\n" + rows,
       {"f.txt:2:9: error: '\U0001F44D\U0001F3FD' is not one character"}},
      {"a code that shows two Cyrillic letters",
       "name x\nbase cyrillic\ncode 99 ДЖ\n" + rows,
       {"f.txt:3:9: error: 'ДЖ' is not one character"}},
      // Custom glyphs: the block of the custom-glyph file, told where it is wrong.
      {"a custom glyph without its character",
       "name x\ncustom\n" + rows,
       {"f.txt:2:7: error: custom needs the character that it draws"}},
      {"a custom glyph of two characters",
       "name x\ncustom Ж Щ\n" + rows,
       {"f.txt:2:10: error: unexpected 'Щ' after custom's character"}},
      {"a custom glyph of a word",
       "name x\ncustom ЖЩ\n" + rows,
       {"f.txt:2:8: error: 'ЖЩ' is not one character"}},
      {"a custom glyph of a control character",
       "name x\ncustom U+0007\n" + rows,
       {"f.txt:2:8: error: U+0007 is a control character"}},
      {"a custom glyph short of a row",
       "name x\ncustom Ж\n" + rows.substr(6),
       {"f.txt:2:1: error: custom Ж has 7 rows of dots: a 5x8 cell has 8"}},
      {"a custom glyph with a row too wide",
       "name x\ncustom Ж\n.##..\n#..#..\n" + rows.substr(12),
       {"f.txt:4:1: error: a row of 6 dots"}},
      {"a custom glyph twice",
       "name x\ncustom Ж\n" + rows + "from cyrillic Ж\n",
       {"f.txt:11:15: error: 'Ж' is drawn twice (first on line 2)"}},
      {"a custom glyph of a code's own character",
       "name x\nbase a00\ncustom A\n" + rows,
       {"f.txt:3:8: error: 'A' has a glyph of its own at code 41, which shows it before any "
        "custom glyph would"}},
      {"a custom glyph of a look-alike",
       "name x\nbase a00\ncustom А\n" + rows,
       {"f.txt:3:8: error: 'А' is a look-alike of code 41"}},
      {"a custom glyph of a character that a later code shows",
       "name x\ncustom ж\n" + rows + "code 99 ж\n" + rows,
       {"f.txt:2:8: error: 'ж' has a glyph of its own at code 99"}},
      {"custom glyphs from no generator",
       "name x\nfrom a01 Ж\n",
       {"f.txt:2:6: error: there is no generator 'a01'"}},
      {"a custom glyph from a generator without the letter",
       "name x\nfrom a00 Ж\n",
       {"f.txt:2:10: error: a00 has no glyph of 'Ж'"}},
      {"custom glyphs from a generator without letters",
       "name x\nfrom cyrillic\n",
       {"f.txt:2:14: error: from needs a generator's name and the letters to draw as it does"}},
      {"a base after a custom glyph",
       "name x\ncustom Ж\n" + rows + "base a00\n",
       {"f.txt:11:1: error: base comes before the codes"}},
      // Every mistake is reported, not only the first.
      {"two mistakes",
       "name x\ncolour blue\ncode 100 a\n" + rows,
       {"f.txt:2:1: error: unknown key", "f.txt:3:6: error: code 100 is out of range"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GeneratorFileResult read = ReadGeneratorFile(c.file, "f.txt");
    EXPECT_EQ(nullptr, read.generator);
    // The count must match exactly, so one mistake may not set off further messages, as a bad code
    // line could for the rows below it. The list may be empty when this fails, hence the test
    // before errors[0]. A failure here ends the whole test, and the cases after it do not run.
    ASSERT_EQ(c.errors.size(), read.errors.size()) << (read.errors.empty() ? "" : read.errors[0]);
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
      // Compares only as much as the case spells out, so a case may leave off the end of a long
      // message. A message shorter than expected is not an error for substr; it just compares
      // unequal.
      EXPECT_EQ(c.errors[i], read.errors[i].substr(0, c.errors[i].size()));
    }
  }
}

// What a code may show besides one code point: a letter with its marks, or
// a group of raised or lowered signs; each is read, and written back as it
// was.
TEST(GeneratorFile, ACodeShowsOneCharacterOfSeveralCodePoints) {
  // The words and the text differ on purpose: the words may name code points or hold the
  // characters themselves, with or without spaces, while the text is what the reader makes of
  // them. So e and U+0301 become the single U+00E9, but x and U+0304, which have no composed form,
  // stay two code points.
  struct Case {
    const char* name;
    std::string words;    // as written after the code
    std::u32string text;  // what the glyph shows, composed
  };
  const Case cases[] = {
      {"a letter and a mark", "x U+0304", U"x\u0304"},
      {"a letter and two marks", "q U+0323 U+0301", U"q\u0323\u0301"},
      {"a letter and a mark run together", "q\u0307", U"q\u0307"},
      {"a letter and a mark that compose", "e U+0301", U"\u00E9"},
      {"a letter and marks of the supplement blocks", "o U+1DC4 U+20E3 U+FE20 U+1AB0",
       U"o\u1DC4\u20E3\uFE20\u1AB0"},
      {"a raised group", "⁻¹", U"\u207B\u00B9"},
      {"a raised group apart", "U+207A U+00B2 U+00B3", U"\u207A\u00B2\u00B3"},
      {"a lowered group", "₁₀", U"\u2081\u2080"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no base, so code 99 is the only one with a glyph; the rows are there because a code
    // line needs eight of them, and their shape does not matter.
    const std::string file = "name x\ncode 99 " + c.words + "\n" + std::string(kDegreeRows);
    const GeneratorFileResult read = ReadGeneratorFile(file, "f.txt");
    ASSERT_TRUE(read.errors.empty()) << read.errors.front();
    const CharacterGenerator& g = read.generator->generator();
    EXPECT_EQ(c.text, g.At(Code(0x99)).built_in->text);
    const GeneratorFileResult again =
        ReadGeneratorFile(FormatGeneratorFile(DescribeGenerator(g)), "g");
    ASSERT_TRUE(again.errors.empty()) << again.errors.front();
    // Compared with the expected text again, not with the first reading, so that the written form
    // is held to the same answer.
    EXPECT_EQ(c.text, again.generator->generator().At(Code(0x99)).built_in->text);
  }
}

TEST(GeneratorFile, CharactersAsThemselvesOrCodePoints) {
  // The byte order mark that some editors write first is not the key's.
  const std::string file = "\xEF\xBB\xBFname x\n\n; a comment\r\ncode 99 x U+0304\r\n" +
                           std::string(kDegreeRows) + "code 9A U+0020\n" +
                           std::string(kDegreeRows) + "code 9B и U+0306\n" +
                           std::string(kDegreeRows) + "look-alike 9A U+00A0 ⍽\n";
  // The text read here begins with a byte order mark, has an empty line and a comment, and mixes
  // CR LF with plain LF endings. A mark or a CR taken as part of a word would show up as an
  // unknown key or a wrong character.
  const GeneratorFileResult read = ReadGeneratorFile(file, "f.txt");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  const CharacterGenerator& g = read.generator->generator();
  EXPECT_EQ(U"x\u0304", g.At(Code(0x99)).built_in->text) << "no one character composes";
  // FindBuiltIn may find nothing, and an empty result is unequal to any code, so a missing й fails
  // here without being dereferenced.
  EXPECT_EQ(Code(0x9B), g.FindBuiltIn(U'й')) << "и and a breve compose, as text does";
  // A space separates the words of a line, so the file names it as U+0020; the glyph's text is the
  // character, not its notation.
  EXPECT_EQ(U" ", g.At(Code(0x9A)).built_in->text);
  // One look-alike line gave both characters, the first as a code point and the second as itself.
  // The size is asserted first because the list is indexed below.
  ASSERT_EQ(2u, g.look_alikes().size());
  EXPECT_EQ(U'\u00A0', g.look_alikes()[0].character);
  EXPECT_EQ(U'⍽', g.look_alikes()[1].character);
  EXPECT_EQ("x", g.title()) << "the name, without a title";
  // With neither a title nor a change to its codes, this variant has only the name to fall back
  // on.
  const GeneratorFileResult variant = ReadGeneratorFile("name v\nbase a00\n", "v.txt");
  ASSERT_TRUE(variant.errors.empty()) << variant.errors.front();
  EXPECT_EQ("v", variant.generator->generator().title()) << "not its base's title";
  // Without a base every other code varies; 00..0F are the CGRAM's.
  EXPECT_EQ(CellKind::kVaries, g.At(Code(0x41)).kind);
  EXPECT_EQ(CellKind::kCustomSlot, g.At(Code(0x0D)).kind);
  // Codes 08 to 0F show the same slots as 00 to 07, so 0D shows slot 0D - 08 = 5.
  EXPECT_EQ(5, g.At(Code(0x0D)).slot);
  // And it is written back as it was read.
  EXPECT_EQ(DescribeGenerator(g),
            DescribeGenerator(ReadGeneratorFile(FormatGeneratorFile(DescribeGenerator(g)), "g")
                                  .generator->generator()));
}

// A module's own file redraws one of our custom glyphs and draws two more,
// one of them as a02 draws its letter: each takes the place of ours on that
// generator alone, a screen's CGRAM holds it, and the file that the
// generator is written back to says the same.
TEST(GeneratorFile, OwnCustomGlyphsTakeThePlaceOfOurs) {
  const std::string file = Join({
      "name a00-own", "base a00", "; Д with a flat foot",
      "custom Д",     ".###.",    ".#.#.",
      ".#.#.",        ".#.#.",    ".#.#.",
      "#####",        ".....",    ".....",
      "custom Ӂ",     "#.#.#",    ".###.",
      "#.#.#",        ".###.",    "#.#.#",
      "#.#.#",        "#.#.#",    ".....",
      "from a02 Ö",
  });
  // The file's rows as numbers, leftmost dot as bit 4: .###. is 8 + 4 + 2 = 0E, .#.#. is 8 + 2 =
  // 0A and ##### is 1F. In the next glyph #.#.# is 16 + 4 + 1 = 15.
  const Glyph flat_d = {0x0E, 0x0A, 0x0A, 0x0A, 0x0A, 0x1F, 0x00, 0x00};
  const Glyph zhe_breve = {0x15, 0x0E, 0x15, 0x0E, 0x15, 0x15, 0x15, 0x00};
  const GeneratorFileResult read = ReadGeneratorFile(file, "own.txt");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  const CharacterGenerator& own = read.generator->generator();

  ASSERT_NE(nullptr, own.FindCustomGlyph(U'Д'));
  EXPECT_EQ(flat_d, own.FindCustomGlyph(U'Д')->glyph);
  // The free FindCustomGlyph looks in the shared list and the member in what one generator uses.
  // The two must now differ for Д, or the file would have changed the glyph for every generator.
  EXPECT_NE(flat_d, FindCustomGlyph(U'Д')->glyph);
  // Compares pointers, not glyphs: a00 has to hand out the shared entry itself.
  EXPECT_EQ(FindCustomGlyph(U'Д'), A00Generator().FindCustomGlyph(U'Д')) << "a00 keeps ours";
  ASSERT_NE(nullptr, own.FindCustomGlyph(U'Ӂ'));
  EXPECT_EQ(zhe_breve, own.FindCustomGlyph(U'Ӂ')->glyph);
  EXPECT_EQ(nullptr, A00Generator().FindCustomGlyph(U'Ӂ'));
  const auto o_dots = A02Generator().FindBuiltIn(U'Ö');
  // Asserted because the code is dereferenced several times below, where an empty result would be
  // undefined behaviour.
  ASSERT_TRUE(o_dots);
  ASSERT_NE(nullptr, own.FindCustomGlyph(U'Ö'));
  EXPECT_EQ(A02Generator().At(*o_dots).built_in->glyph, own.FindCustomGlyph(U'Ö')->glyph);
  // Д is the one shared letter that the file draws anew; each of the others must still be found,
  // with its shared glyph.
  for (const CustomGlyph& ours : CustomGlyphs()) {
    if (ours.letter == U'Д') continue;
    SCOPED_TRACE(static_cast<unsigned>(ours.letter));
    ASSERT_NE(nullptr, own.FindCustomGlyph(ours.letter));
    EXPECT_EQ(ours.glyph, own.FindCustomGlyph(ours.letter)->glyph);
  }

  // Д in its first slot with the file's glyph, Ж and д with ours; Ӂ and Ö,
  // which a00 draws no glyph of, in slots of their own.
  const std::u32string_view lines[] = {U"ДЖӁ", U"дÖД"};
  // Slots go to letters in the order in which they first appear: Д 0, Ж 1, Ӂ 2, д 3, Ö 4. The
  // codes written for them start at 08, so these are 08 to 0C, and the second Д uses 08 again
  // without taking a sixth slot.
  const PlannedScreen screen = PlanScreen(own, {}, lines);
  ASSERT_FALSE(screen.overflow);
  // The parentheses around the vector keep the commas in its braces from splitting the macro's
  // arguments.
  EXPECT_EQ((std::vector<DisplayCode>{Code(0x08), Code(0x09), Code(0x0A)}), screen.lines[0]);
  EXPECT_EQ((std::vector<DisplayCode>{Code(0x0B), Code(0x0C), Code(0x08)}), screen.lines[1]);
  EXPECT_EQ(flat_d, screen.cgram[0]);
  EXPECT_EQ(FindCustomGlyph(U'Ж')->glyph, screen.cgram[1]);
  EXPECT_EQ(zhe_breve, screen.cgram[2]);
  EXPECT_EQ(FindCustomGlyph(U'д')->glyph, screen.cgram[3]);
  EXPECT_EQ(A02Generator().At(*o_dots).built_in->glyph, screen.cgram[4]);
  // The same lines on plain a00, as a contrast: Д gets the shared glyph, and Ӂ, the third
  // character of the first line, which a00 has no way to draw, comes out as 3F, the question mark.
  const PlannedScreen on_a00 = PlanScreen(A00Generator(), {}, lines);
  EXPECT_EQ(FindCustomGlyph(U'Д')->glyph, on_a00.cgram[0]);
  EXPECT_EQ(Code(0x3F), on_a00.lines[0][2]);

  // What text may reach: a00's custom glyphs, then the file's two others in
  // code point order.
  std::vector<char32_t> want;
  for (const CustomGlyph* custom : CustomGlyphsOf(A00Generator())) want.push_back(custom->letter);
  // Ö is U+00D6 and Ӂ is U+04C1, so Ö comes first although the file draws Ӂ before it. Д is not
  // added, since the file's glyph takes the place it already has in a00's order.
  want.insert(want.end(), {U'Ö', U'Ӂ'});
  std::vector<char32_t> reached;
  for (const CustomGlyph* custom : CustomGlyphsOf(own)) reached.push_back(custom->letter);
  EXPECT_EQ(want, reached);

  const GeneratorDescription description = DescribeGenerator(own);
  const GeneratorFileResult again = ReadGeneratorFile(FormatGeneratorFile(description), "again");
  ASSERT_TRUE(again.errors.empty()) << again.errors.front();
  EXPECT_EQ(description, DescribeGenerator(again.generator->generator()));
  // Checks the glyph against the numbers above as well, since equal descriptions alone would not
  // show that the file's Д, and not the shared one, was written out.
  EXPECT_EQ(flat_d, again.generator->generator().FindCustomGlyph(U'Д')->glyph);
}

// A variant that gives a letter a code of its own shows it there: its base's
// custom glyph of the letter is no longer one that text may reach.
TEST(GeneratorFile, ACodeOfItsOwnTakesALetterOutOfTheCustomGlyphs) {
  const std::string file = "name a00-be\nbase a00\ncode 80 Б\n" + std::string(kDegreeRows);
  const GeneratorFileResult read = ReadGeneratorFile(file, "be.txt");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  const CharacterGenerator& variant = read.generator->generator();
  // Gives the letters in the order of CustomGlyphsOf, so comparing two results also compares their
  // order.
  const auto letters = [](const CharacterGenerator& g) {
    std::vector<char32_t> out;
    for (const CustomGlyph* custom : CustomGlyphsOf(g)) out.push_back(custom->letter);
    return out;
  };
  std::vector<char32_t> want = letters(A00Generator());
  // If a00 had no custom Б, the erase below would change nothing and the test would prove nothing.
  ASSERT_NE(want.end(), std::find(want.begin(), want.end(), U'Б'));
  std::erase(want, U'Б');
  EXPECT_EQ(want, letters(variant));
  const GeneratorDescription description = DescribeGenerator(variant);
  // The description must leave the letter out too, not only the list that text may reach;
  // otherwise the file written from it would draw Б twice, as a code and as a custom glyph.
  EXPECT_EQ(want.size(), description.custom_glyphs.size());
  const std::string printed = FormatGeneratorFile(description);
  // The newline makes the search match a whole custom line. Finding the small letter in the same
  // form on the next line shows that this is how such lines are written, so that not finding the
  // capital means something.
  EXPECT_EQ(std::string::npos, printed.find("custom Б\n"));
  EXPECT_NE(std::string::npos, printed.find("custom б\n"));
}

}  // namespace
}  // namespace tavrelcod
