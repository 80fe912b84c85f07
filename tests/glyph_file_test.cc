/*
 * Exercises the readers and writers of user-drawn glyphs: text files of dots, byte arrays as
 * sketches hold them, and several files read as one set. Most tests walk a table of cases, parse
 * each text and compare the outcome with expected glyphs, or with the start of each formatted
 * error. What is parsed from bytes is also written as a glyph file and parsed again, so the two
 * notations are held to the same rules for names and characters. One heart picture, kept both as
 * text rows and as a Glyph, serves nearly all the cases. The last reader checked is fed a block
 * made by CgramInitializer.
 */
#include "conversion/displays/glyph_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/basics/utf8.h"
#include "conversion/formats.h"

namespace tavrelcod {
namespace {

// Each row is five dots and a newline, six bytes, and the error cases below cut this text at
// multiples of six. A change to a row's length or to the number of rows moves those cuts and the
// expected line numbers.
const std::string kHeartRows = ".....\n.#.#.\n#####\n#####\n.###.\n..#..\n.....\n.....\n";
// The same picture as kHeartRows, row for row; the two must change together, or every case that
// reads the text and compares with this value fails.
constexpr Glyph kHeart =
    DrawGlyph(".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....", ".....");

// Formats each error under the file name "f", so that expectations read "f:LINE:COLUMN: error:
// ..." and one string comparison checks place and message. Gives an empty vector for a text
// without mistakes.
std::vector<std::string> Errors(std::string_view text) {
  const ParsedGlyphFile parsed = ParseGlyphFile(text);
  std::vector<std::string> errors;
  for (const GeneratorFileError& e : parsed.errors) {
    errors.push_back(FormatGeneratorFileError("f", e));
  }
  return errors;
}

TEST(ParseGlyphFile, ReadsNamesCharactersAndRows) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<UserGlyph> glyphs;
  };
  // The 32-letter name is the longest taken; the error table below has 33 refused. The third byte
  // of the byte order mark is an escape that ends at the g of "glyph", as g is no hexadecimal
  // digit; a word starting with a to f there would be swallowed into the escape.
  const Case cases[] = {
      {"itself", "glyph heart ♥\n" + kHeartRows, {{"heart", U'♥', kHeart}}},
      {"code point", "glyph heart U+2665\n" + kHeartRows, {{"heart", U'♥', kHeart}}},
      {"private use", "glyph bat-1 U+E000\n" + kHeartRows, {{"bat-1", 0xE000, kHeart}}},
      {"astral", "glyph Bell_2 🔔\n" + kHeartRows, {{"Bell_2", 0x1F514, kHeart}}},
      {"a letter of ours", "glyph zhe Ж\n" + kHeartRows, {{"zhe", U'Ж', kHeart}}},
      {"comments, blanks, CRLF and indented rows",
       "; icons\r\n\r\n  glyph  heart   ♥  \r\n  .....\r\n  .#.#.\r\n#####\n#####\n.###.\n..#..\n"
       ".....\n.....  \n; end\n",
       {{"heart", U'♥', kHeart}}},
      {"two",
       "glyph a ♥\n" + kHeartRows + "glyph b ♦\n" + kHeartRows,
       {{"a", U'♥', kHeart}, {"b", U'♦', kHeart}}},
      {"longest name",
       "glyph " + std::string(32, 'x') + " ♥\n" + kHeartRows,
       {{std::string(32, 'x'), U'♥', kHeart}}},
      {"byte order mark", "\xEF\xBB\xBFglyph heart ♥\n" + kHeartRows, {{"heart", U'♥', kHeart}}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedGlyphFile parsed = ParseGlyphFile(c.file);
    // The streamed message is evaluated just when the expectation fails, so front() is not reached
    // on an empty error list.
    EXPECT_TRUE(parsed.errors.empty()) << FormatGeneratorFileError("f", parsed.errors.front());
    EXPECT_EQ(c.glyphs, parsed.glyphs);
  }
}

// Each mistake at its line and column (in characters), and nothing read.
TEST(ParseGlyphFile, ReportsMistakesAtTheirPlace) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> errors;  // each error's start, up to its message
  };
  const std::string seven_rows = kHeartRows.substr(6);
  const Case cases[] = {
      {"unknown key", "glif heart ♥\n" + kHeartRows, {"f:1:1: error: unknown key 'glif'"}},
      {"no name", "glyph\n" + kHeartRows, {"f:1:6: error: glyph needs a name"}},
      {"no character", "glyph heart\n" + kHeartRows, {"f:1:12: error: glyph needs a name"}},
      {"a word too many", "glyph heart ♥ red\n" + kHeartRows, {"f:1:15: error: unexpected 'red'"}},
      {"name starts with a digit",
       "glyph 1st ♥\n" + kHeartRows,
       {"f:1:7: error: '1st' is not a glyph's name"}},
      {"name with a dot",
       "glyph he.art ♥\n" + kHeartRows,
       {"f:1:7: error: 'he.art' is not a glyph's name"}},
      {"name too long",
       "glyph " + std::string(33, 'x') + " ♥\n" + kHeartRows,
       {"f:1:7: error: '" + std::string(33, 'x') + "' is not a glyph's name"}},
      {"name twice",
       "glyph heart ♥\n" + kHeartRows + "glyph heart ♦\n" + kHeartRows,
       {"f:10:7: error: the name 'heart' is given twice (first on line 1)"}},
      {"names alike as identifiers",
       "glyph a-b ♥\n" + kHeartRows + "glyph a_b ♦\n" + kHeartRows,
       {"f:10:7: error: the name 'a_b' is given twice (first on line 1)"}},
      {"character twice",
       "glyph a ♥\n" + kHeartRows + "glyph b U+2665\n" + kHeartRows,
       {"f:10:9: error: 'U+2665' is drawn twice (first on line 1)"}},
      {"two characters", "glyph a ♥♦\n" + kHeartRows, {"f:1:9: error: '♥♦' is not one character"}},
      {"a control",
       "glyph a U+0007\n" + kHeartRows,
       {"f:1:9: error: U+0007 is a control character"}},
      {"a space", "glyph a U+0020\n" + kHeartRows, {"f:1:9: error: U+0020 is a space"}},
      {"a no-break space", "glyph a U+00A0\n" + kHeartRows, {"f:1:9: error: U+00A0 is a space"}},
      {"a surrogate",
       "glyph a U+D800\n" + kHeartRows,
       {"f:1:9: error: 'U+D800' is not a character"}},
      {"beyond Unicode",
       "glyph a U+110000\n" + kHeartRows,
       {"f:1:9: error: 'U+110000' is not a character"}},
      {"a row too long",
       "glyph a ♥\n" + kHeartRows.substr(0, 12) + "#####.\n" + kHeartRows.substr(18),
       {"f:4:1: error: a row of 6 dots"}},
      {"a row too short", "glyph a ♥\n..\n" + seven_rows, {"f:2:1: error: a row of 2 dots"}},
      {"a wrong dot",
       "glyph a ♥\n.....\n.#o#.\n" + kHeartRows.substr(12),
       {"f:3:3: error: 'o' in a row of dots"}},
      {"a missing row", "glyph a ♥\n" + seven_rows, {"f:1:1: error: glyph a has 7 rows of dots"}},
      {"a row too many",
       "glyph a ♥\n" + kHeartRows + ".....\n",
       {"f:10:1: error: glyph a has more than 8 rows"}},
      {"rows alone", kHeartRows, {"f:1:1: error: rows of dots without a glyph line"}},
      {"not UTF-8", "glyph a \xFF\n" + kHeartRows, {"f:1:9: error: invalid UTF-8"}},
      {"two mistakes in order",
       "glyph 1 ♥\n" + seven_rows + "glyph b ♥♥\n" + kHeartRows,
       {"f:1:1: error: glyph 1 has 7 rows", "f:1:7: error: '1' is not a glyph's name",
        "f:9:9: error: '♥♥' is not one character"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedGlyphFile parsed = ParseGlyphFile(c.file);
    // One mistake withholds everything: in "name twice" the first glyph is sound and still must
    // not be given.
    EXPECT_TRUE(parsed.glyphs.empty());
    const std::vector<std::string> errors = Errors(c.file);
    // Ends the whole test on a mismatch, since the loop below indexes both vectors by one count.
    // The message checks for an empty list because a failure may be just that: an error expected
    // and none found.
    ASSERT_EQ(c.errors.size(), errors.size()) << (errors.empty() ? "" : errors.front());
    for (std::size_t i = 0; i < errors.size(); ++i) {
      EXPECT_TRUE(errors[i].starts_with(c.errors[i])) << errors[i];
    }
  }
}

TEST(GlyphIdentifier, MakesEveryDashAnUnderscore) {
  struct Case {
    std::string_view name, identifier;
  };
  // Only dashes change, one underscore for each, so lengths stay the same. The mapping is not one
  // to one: a-b and a_b both give a_b, which is why a file holding both is refused above.
  const Case cases[] = {{"heart", "heart"},
                        {"battery-full", "battery_full"},
                        {"a-b-c", "a_b_c"},
                        {"Bar_5", "Bar_5"},
                        {"x--", "x__"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(IsGlyphName(c.name));
    EXPECT_EQ(c.identifier, GlyphIdentifier(c.name));
  }
  // A name starts with an ASCII letter: a dash, an underscore and a digit are fine later in a name
  // but not first, and the empty name has no first letter at all.
  for (const std::string_view bad : {"", "-a", "_a", "9", "ж", "a b", "a.b"}) {
    EXPECT_FALSE(IsGlyphName(bad)) << bad;
  }
}

// What FormatGlyphFile writes reads back as the same glyphs, whatever the
// characters: ones that read as dots, comments or code points, marks and
// the invisible ones among them.
TEST(FormatGlyphFile, ReadsBack) {
  // Rows left out of a Glyph initializer are zero, so Glyph{1, 2, 3} has three different rows at
  // the top and five blank ones; rows written upside down or mirrored would not compare equal, as
  // they might with a more regular picture.
  const std::vector<UserGlyph> glyphs = {
      {"heart", U'♥', kHeart},      {"hash", U'#', kHeart},      {"dot", U'.', kHeart},
      {"semicolon", U';', kHeart},  {"u", U'U', kHeart},         {"mark", 0x301, kHeart},
      {"pua", 0xE000, Glyph{}},     {"soft", 0xAD, Glyph{0x1F}}, {"ahh", U'Я', Glyph{1, 2, 3}},
      {"astral", 0x10FFFD, kHeart},
  };
  const std::string text = FormatGlyphFile(glyphs, "made by a test\n\nof two lines");
  const ParsedGlyphFile parsed = ParseGlyphFile(text);
  ASSERT_TRUE(parsed.errors.empty()) << FormatGeneratorFileError("f", parsed.errors.front()) << "\n"
                                     << text;
  EXPECT_EQ(glyphs, parsed.glyphs);
  // The blank line within the comment must come out as a semicolon alone, with no space after it.
  // Each line of the comment needs its own semicolon, or "of two lines" would be read as a line of
  // the file.
  EXPECT_TRUE(text.starts_with("; made by a test\n;\n; of two lines\n")) << text;
}

// A later file may not give a name or a character again; its mistakes are
// its own, at their place.
TEST(ReadGlyphFiles, LaterFilesAddAndMayNotRepeat) {
  const std::string a = "glyph heart ♥\n" + kHeartRows;
  const std::string b = "; b\nglyph diamond ♦\n" + kHeartRows;
  // Each glyph here repeats one thing from a different file: the name of a.txt's heart with a new
  // character, then a new name with b.txt's character, U+2666 being ♦ by its code point.
  const std::string c = "glyph heart ♠\n" + kHeartRows + "glyph spade U+2666\n" + kHeartRows;
  {
    const GlyphFileText files[] = {{a, "a.txt"}, {b, "b.txt"}};
    const GlyphFilesResult read = ReadGlyphFiles(files);
    // Must stop the test on failure, as the glyphs pointer is null when there are errors and the
    // lines below go through it.
    ASSERT_TRUE(read.errors.empty()) << read.errors.front();
    ASSERT_EQ(2u, read.glyphs->glyphs().size());
    EXPECT_EQ("heart", read.glyphs->Find(U'♥')->name);
    EXPECT_EQ("diamond", read.glyphs->Find(U'♦')->name);
    EXPECT_EQ(nullptr, read.glyphs->Find(U'♠'));
  }
  {
    const GlyphFileText files[] = {{a, "a.txt"}, {b, "b.txt"}, {c, "c.txt"}};
    const GlyphFilesResult read = ReadGlyphFiles(files);
    EXPECT_EQ(nullptr, read.glyphs);
    // Both repetitions are expected, so the first does not end the check. The place before the
    // message is in the later file, at the name (column 7) or the character (column 13, after
    // "glyph spade "); the file and line within the message are where it was first given.
    EXPECT_EQ(
        (std::vector<std::string>{
            "c.txt:1:7: error: the name 'heart' is given by a.txt already (on line 1)",
            "c.txt:10:13: error: the character U+2666 is given by b.txt already (on line 2)"}),
        read.errors);
    ASSERT_EQ(2u, read.placed_errors.size());
    // The first member of a placed error is the file's index in the array passed in, from 0: c.txt
    // is the third file, so 2.
    EXPECT_EQ(2u, read.placed_errors[0].first);
  }
  {
    // Both files draw ♥, yet one error is expected: the glyph without rows in bad.txt does not
    // count as having taken the character from a.txt.
    const GlyphFileText files[] = {{"glyph x ♥\n", "bad.txt"}, {a, "a.txt"}};
    const GlyphFilesResult read = ReadGlyphFiles(files);
    EXPECT_EQ(nullptr, read.glyphs);
    ASSERT_EQ(1u, read.errors.size());
    EXPECT_TRUE(read.errors[0].starts_with("bad.txt:1:1: error: glyph x has 0 rows"))
        << read.errors[0];
  }
}

// The icons that the examples ship read without a mistake, each name and
// character once, and are all different pictures.
TEST(ReadGlyphFiles, ExampleIconsRead) {
  // Binary mode keeps the bytes as they are on disk, so line ends reach the parser untranslated on
  // every platform.
  std::ifstream in(std::string(TAVRELCOD_SOURCE_DIR) + "/examples/glyphs/icons.txt",
                   std::ios::binary);
  ASSERT_TRUE(in) << "examples/glyphs/icons.txt";
  std::ostringstream text;
  text << in.rdbuf();
  const ParsedGlyphFile parsed = ParseGlyphFile(text.str());
  ASSERT_TRUE(parsed.errors.empty())
      << FormatGeneratorFileError("icons.txt", parsed.errors.front());
  // An empty text parses without errors, as the "nothing" case above shows, so this bound is what
  // notices icons that have gone missing.
  EXPECT_GE(parsed.glyphs.size(), 17u);
  // Compares each pair once. The parser refuses repeated names and characters but takes equal
  // pictures, as the "two" case above shows, so a copied icon would pass unnoticed without this
  // loop.
  for (std::size_t i = 0; i < parsed.glyphs.size(); ++i) {
    for (std::size_t j = i + 1; j < parsed.glyphs.size(); ++j) {
      EXPECT_NE(parsed.glyphs[i].glyph, parsed.glyphs[j].glyph)
          << parsed.glyphs[i].name << " and " << parsed.glyphs[j].name;
    }
  }
  // The bars fill one column more each, from the left.
  for (int columns = 1; columns <= 5; ++columns) {
    const auto it = std::find_if(
        parsed.glyphs.begin(), parsed.glyphs.end(),
        [&](const UserGlyph& g) { return g.name == "bar-" + std::to_string(columns); });
    // Guards the use of the iterator below; a missing bar ends the test here and its number is
    // printed.
    ASSERT_NE(parsed.glyphs.end(), it) << columns;
    for (int row = 0; row < kGlyphRows; ++row) {
      for (int column = 0; column < kGlyphColumns; ++column) {
        // For bar-2, columns 0 and 1 must be lit and 2 to 4 dark, the same in every row: 11000 in
        // binary, as the leftmost dot is the highest of the five bits.
        EXPECT_EQ(column < columns, GlyphPixel(it->glyph, row, column)) << it->name;
      }
    }
  }
}

// Bytes as sketches hold them, in every notation, with the names their
// declarations give.
TEST(ParseGlyphBytes, ReadsTheRowsAsSketchesWriteThem) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<UserGlyph> glyphs;
  };
  // The heart's rows as numbers: .#.#. is 01010, which is 10 or 0x0A; ##### is 31 or 0x1F; .###.
  // is 14; ..#.. is 4. The sequence 0, 10, 31, 31, 14, 4, 0, 0 in the texts below is this picture.
  const Glyph heart = kHeart;
  // A glyph with no name is called after its position among all the glyphs, and one with no usable
  // character gets the next private use character from U+E000. The two count apart: in the cgram
  // block the fourth glyph is glyph-4 but gets U+E000, as the three before it brought their own
  // characters. A leading underscore is dropped, since a name must start with a letter, an array
  // of arrays numbers its members from 1, and a second x becomes x-2.
  const Case cases[] = {
      {"hexadecimal",
       "{0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00}",
       {{"glyph-1", 0xE000, heart}}},
      {"Arduino's binary, C's binary and decimal, upper case and suffixes",
       "{B00000, 0b01010, 0B11111, 31, 0X0e, 4u, 0, 0UL}",
       {{"glyph-1", 0xE000, heart}}},
      {"a declaration's name, a comment, createChar",
       "// the heart\nbyte heart[8] = {\n  0x00, 0x0A, 0x1F, /* top */ 0x1F,\n  0x0E, 0x04, 0x00, "
       "0x00,\n};\nvoid setup() { lcd.createChar(0, heart); lcd.print(\"{ \\\"}\"); "
       "lcd.write('}'); }\n",
       {{"heart", 0xE000, heart}}},
      {"PROGMEM after the brackets, and two glyphs",
       "const uint8_t bat[8] PROGMEM = {0,10,31,31,14,4,0,0};\nuint8_t _Full[] = "
       "{31,31,31,31,31,31,31,31};",
       {{"bat", 0xE000, heart}, {"Full", 0xE001, Glyph{31, 31, 31, 31, 31, 31, 31, 31}}}},
      {"an array of arrays",
       "byte bars[2][8] = {{0,10,31,31,14,4,0,0}, {1,1,1,1,1,1,1,1}};",
       {{"bars-1", 0xE000, heart}, {"bars-2", 0xE001, Glyph{1, 1, 1, 1, 1, 1, 1, 1}}}},
      {"names alike",
       "byte a_b[8] = {0,10,31,31,14,4,0,0}; byte a_b2[8] = {0,0,0,0,0,0,0,0};"
       "byte x[8] = {0,10,31,31,14,4,0,0}; byte x[8] = {1,1,1,1,1,1,1,1};",
       {{"a_b", 0xE000, heart},
        {"a_b2", 0xE001, Glyph{}},
        {"x", 0xE002, heart},
        {"x-2", 0xE003, Glyph{1, 1, 1, 1, 1, 1, 1, 1}}}},
      {"no braces: eight numbers a glyph",
       "0 10 31 31 14 4 0 0\n1,1,1,1,1,1,1,1\n",
       {{"glyph-1", 0xE000, heart}, {"glyph-2", 0xE001, Glyph{1, 1, 1, 1, 1, 1, 1, 1}}}},
      {"-f cgram's block, its characters and names",
       "{\n    {0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00},  /* slot 0 (code 08): ♥ heart */\n"
       "    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},  /* slot 1 (code 09): Ж */\n"
       "    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  /* slot 2 (code 0A): U+E003 bat */\n"
       "    {0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02},  /* slot 3 (code 0B) */\n}\n",
       {{"heart", U'♥', heart},
        {"glyph-2", U'Ж', Glyph{1, 1, 1, 1, 1, 1, 1, 1}},
        {"bat", 0xE003, Glyph{}},
        {"glyph-4", 0xE000, Glyph{2, 2, 2, 2, 2, 2, 2, 2}}}},
      {"a comment's character that no glyph may stand for: a space, a control",
       "{0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00},  /* slot 0 (code 08): U+2003 full */\n"
       "{0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00},  /* slot 1 (code 09): U+00A0 */\n"
       "{0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00},  /* slot 2 (code 0A): U+0085 x */\n",
       {{"full", 0xE000, heart}, {"glyph-2", 0xE001, heart}, {"x", 0xE002, heart}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedGlyphBytes parsed = ParseGlyphBytes(c.text);
    EXPECT_TRUE(parsed.errors.empty()) << FormatGeneratorFileError("f", parsed.errors.front());
    EXPECT_EQ(c.glyphs, parsed.glyphs);
    // And the glyph file made of them reads back as them.
    EXPECT_EQ(c.glyphs, ParseGlyphFile(FormatGlyphFile(parsed.glyphs)).glyphs);
  }
}

TEST(ParseGlyphBytes, ReportsMistakesAtTheirPlace) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> errors;
  };
  // A mistake in one number is placed at that number; a wrong count of rows, or braces never
  // closed, at the opening brace; a short last glyph without braces at its first number. Five dots
  // hold at most 31, so 0x20 and B100000, both 32, are the smallest values refused. In "columns in
  // characters" the 99 is at column 31, where a count of bytes would give 32, as ж takes two.
  const Case cases[] = {
      {"seven rows",
       "byte a[8] = {1, 2, 3, 4, 5, 6, 7};",
       {"f:1:13: error: a glyph has 8 rows, and these braces hold 7"}},
      {"nine rows",
       "\n  {1,2,3,4,5,6,7,8,9}",
       {"f:2:3: error: a glyph has 8 rows, and these braces hold 9"}},
      {"a row too wide",
       "{0, 0, 0x20, 0, 0, 0, 0, 0}",
       {"f:1:8: error: '0x20' is more than a row of five dots"}},
      {"a binary row too wide",
       "{B100000, 0, 0, 0, 0, 0, 0, 0}",
       {"f:1:2: error: 'B100000' is more than a row of five dots"}},
      {"not binary",
       "{0b102, 0, 0, 0, 0, 0, 0, 0}",
       {"f:1:2: error: '0b102' is not a binary number"}},
      {"not hexadecimal",
       "{0, 0x1G, 0, 0, 0, 0, 0, 0}",
       {"f:1:5: error: '0x1G' is not a hexadecimal number"}},
      {"columns in characters",
       "/* ж */ {0, 0, 0, 0, 0, 0, 0, 99}",
       {"f:1:31: error: '99' is more than a row of five dots"}},
      {"not closed",
       "byte a[8] = {0, 0, 0, 0,\n 0, 0, 0, 0;",
       {"f:1:13: error: '{' without its '}'"}},
      {"closed twice", "{0,0,0,0,0,0,0,0}}", {"f:1:18: error: '}' without its '{'"}},
      {"a comment not closed",
       "{0,0,0,0,0,0,0,0} /* x",
       {"f:1:19: error: a comment that is not closed"}},
      {"no braces, a word", "0 0 0 zero 0 0 0 0", {"f:1:7: error: 'zero' is not a number"}},
      {"no braces, rows short",
       "1 2 3 4 5 6 7 8\n9 10",
       {"f:2:1: error: a glyph has 8 rows, and the last one here has 2"}},
      {"nothing", "void setup() {}", {"f:1:1: error: no glyph's rows"}},
      {"not UTF-8", "{0,0,0,0,0,0,0,0} \xC3", {"f:1:19: error: invalid UTF-8"}},
      {"a character twice",
       "{0,0,0,0,0,0,0,0}, /* slot 0 (code 08): ♥ */\n{1,1,1,1,1,1,1,1}, /* slot 1 (code 09): ♥ */",
       {"f:2:1: error: a second glyph for the character of an earlier one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedGlyphBytes parsed = ParseGlyphBytes(c.text);
    // Holds even where a whole glyph comes before the mistake, as in "closed twice" and "a comment
    // not closed".
    EXPECT_TRUE(parsed.glyphs.empty());
    // Stops before the loop indexes parsed.errors by the expected count, which would run past the
    // end if fewer errors were found.
    ASSERT_EQ(c.errors.size(), parsed.errors.size())
        << (parsed.errors.empty() ? "" : FormatGeneratorFileError("f", parsed.errors.front()));
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
      const std::string error = FormatGeneratorFileError("f", parsed.errors[i]);
      EXPECT_TRUE(error.starts_with(c.errors[i])) << error;
    }
  }
}

// What -f cgram writes of a screen reads back as the glyphs of its slots.
TEST(ParseGlyphBytes, ReadsBackTheCgramBlock) {
  const UserGlyphs glyphs(
      {{"heart", U'♥', kHeart}, {"bat", 0xE003, Glyph{31, 17, 17, 17, 17, 17, 17, 31}}});
  // Slots 2, 3 and 4 are filled below; the others keep blank rows and the letter 0, and must not
  // come back as glyphs.
  Cgram cgram{};
  SlotLetters letters{};
  cgram[2] = kHeart;
  letters[2] = U'♥';
  cgram[3] = glyphs.Find(0xE003)->glyph;
  letters[3] = 0xE003;
  cgram[4] = Glyph{1, 2, 3, 4, 5, 6, 7, 8};
  // Ж is not among the user glyphs, so the block has a character for this slot but no name.
  // Reading it back gives glyph-3, the third glyph read, and not a number taken from slot 4.
  letters[4] = U'Ж';
  // The initializer is the rows of the slots alone; the outer braces added here make it the array
  // of arrays that the reader takes, as in the cgram case above.
  const std::string block = "{\n" + CgramInitializer(cgram, letters, false, {&glyphs, 2}) + "}\n";
  const ParsedGlyphBytes parsed = ParseGlyphBytes(block);
  ASSERT_TRUE(parsed.errors.empty()) << FormatGeneratorFileError("f", parsed.errors.front());
  EXPECT_EQ((std::vector<UserGlyph>{{"heart", U'♥', kHeart},
                                    {"bat", 0xE003, glyphs.Find(0xE003)->glyph},
                                    {"glyph-3", U'Ж', Glyph{1, 2, 3, 4, 5, 6, 7, 8}}}),
            parsed.glyphs);
}

}  // namespace
}  // namespace tavrelcod
