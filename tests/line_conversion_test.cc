#include "conversion/line_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_test_support.h"
#include "conversion/basics/composition.h"
#include "conversion/basics/utf8.h"
#include "conversion/basics/windows_1251.h"
#include "conversion/displays/displays.h"
#include "conversion/displays/screen_plan.h"
#include "conversion/string_conversion.h"

namespace tavrelcod {
namespace {

using testing::Codes;

TEST(ConvertLine, ComposesAndNotes) {
  struct Case {
    std::string name;
    std::string line;
    std::vector<DisplayCode> codes;
    std::vector<Note> notes;
  };
  const Case kCases[] = {
      {"worked example", "Привет", Codes({0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF}), {}},
      {"Ё and ё", "Ёж ё", Codes({0xA2, 0xB6, 0x20, 0xB5}), {}},
      {"a letter and its mark are one", "и\u0306 Е\u0308", Codes({0xB9, 0x20, 0xA2}), {}},
      {"a mark after ASCII",
       "e\u0301",
       Codes({0x3F}),
       {{NoteKind::kMissing, DisplayCode{0x3F}, U'é', 1}}},
      {"signs on glyphs",
       "25°C №1",
       Codes({0x32, 0x35, 0xB0, 0x43, 0x20, 0xB9, 0x31}),
       {{NoteKind::kGlyph, DisplayCode{0xB0}, U'°', 3},
        {NoteKind::kGlyph, DisplayCode{0xB9}, U'№', 6}}},
      {"outside the code page",
       "a中😀?",
       Codes({0x61, 0x3F, 0x3F, 0x3F}),
       {{NoteKind::kMissing, DisplayCode{0x3F}, U'中', 2},
        {NoteKind::kMissing, DisplayCode{0x3F}, U'😀', 3}}},
      {"a CR inside a line is a character", "a\rb", Codes({0x61, 0x0D, 0x62}), {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const LineConversion r = ConvertLine(c.line);
    EXPECT_EQ(c.codes, r.codes);
    ASSERT_EQ(c.notes.size(), r.notes.size());
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_EQ(c.notes[i].kind, r.notes[i].kind);
      EXPECT_EQ(c.notes[i].code, r.notes[i].code);
      EXPECT_EQ(c.notes[i].character, r.notes[i].character);
      EXPECT_EQ(c.notes[i].column, r.notes[i].column);
    }
    EXPECT_FALSE(r.error.has_value());
  }
}

// The error's column is one past the characters converted before it: "Пр\xFFивет" keeps 2 codes
// and fails at column 3, though the bad byte is the fifth of the line.
TEST(ConvertLine, StopsAtInvalidInput) {
  struct Case {
    std::string name;
    std::string line;
    Encoding encoding;
    // When set, a character without a code is an error; when not, the same 中 becomes 3F with a
    // note, as in the test above.
    bool strict;
    std::size_t codes;
    InputErrorKind kind;
    std::size_t column;
  };
  const Case kCases[] = {
      {"a stray byte", "Пр\xFFивет", Encoding::kUtf8, false, 2, InputErrorKind::kInvalidUtf8, 3},
      {"cut short", "д\xD0", Encoding::kUtf8, false, 1, InputErrorKind::kInvalidUtf8, 2},
      {"a surrogate", "\xED\xA0\x80", Encoding::kUtf8, false, 0, InputErrorKind::kInvalidUtf8, 1},
      {"strict", "аб中в", Encoding::kUtf8, true, 2, InputErrorKind::kMissing, 3},
      {"undefined byte", "\xE0\xE1\x98\xE2", Encoding::kWindows1251, false, 2,
       InputErrorKind::kUndefinedByte, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const LineConversion r = ConvertLine(c.line, c.encoding, c.strict);
    EXPECT_EQ(c.codes, r.codes.size());
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(c.kind, r.error->kind);
    EXPECT_EQ(c.column, r.error->column);
  }
}

// The common road must give exactly what the rule gives one code point at
// a time: every character below U+0800 and the signs of U+2000..U+21FF,
// alone and amid letters on both sides (the vectors take whole runs).
TEST(ConvertLine, AgreesWithTheCodePointEntry) {
  const std::u32string around = U"Съешь же ещё этих мягких французских булок, да выпей чаю. ";
  for (char32_t c = 1; c < 0x2200; ++c) {
    if (c >= 0x800 && c < 0x2000) continue;
    // An LF would end a line, and a character that may compose could fuse with its neighbour in
    // ConvertLine, while ConvertString gets this text uncomposed. Either would make the two sides
    // differ for a reason not under test.
    if (c == '\n' || MayCompose(c)) continue;
    std::u32string text = around + around;
    // One copy of c lands at index 58, between the two sentences of 58 characters, and the next
    // line puts another at the very end, where no letters follow it.
    text.insert(around.size(), 1, c);
    text += c;
    const LineConversion r = ConvertLine(ToUtf8(text));
    ASSERT_EQ(ConvertString(text), r.codes) << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

// On a screen of custom glyphs, the letter that finds all eight slots taken
// stops the conversion, as invalid input does, keeping the codes before it;
// a picture asks for 3F in its place instead and goes on.
TEST(LineConverter, StopsAtTheLetterWithoutASlot) {
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stops" : "goes on");
    // A fresh planner for each pass, so that the second starts with all slots free. Without
    // options a00 draws each of these nine letters with a custom glyph: б to и take the eight
    // slots, at codes 08 to 0F, and й, the ninth character, finds none.
    ScreenPlanner screen(A00Generator());
    LineConverter converter({Encoding::kUtf8, Format::kRaw, false, true, &screen, stop});
    std::string out;
    converter.BeginLine(out);
    converter.set_place(1);
    const bool ok = converter.Feed("бвгдёжзий1", out);
    converter.EndLine(out);
    // The planner records the overflow in both modes; only what the converter does about it
    // differs.
    EXPECT_TRUE(screen.overflowed());
    if (stop) {
      EXPECT_FALSE(ok);
      ASSERT_TRUE(converter.error().has_value());
      EXPECT_EQ(InputErrorKind::kNoSlot, converter.error()->kind);
      EXPECT_EQ(U'й', converter.error()->character);
      EXPECT_EQ(9u, converter.error()->column);
      EXPECT_EQ("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", out);
    } else {
      EXPECT_TRUE(ok);
      EXPECT_EQ("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x3F\x31", out);
    }
  }
}

// Every character of the Cyrillic block, at every place of a vector in a
// long Russian line, converts as it does alone: the same code and the same
// note, at its column.
TEST(ConvertLine, CyrillicBlockInLongLinesAsAlone) {
  const std::u32string russian = U"Съешь же ещё этих мягких французских булок, да выпей чаю";
  const LineConversion plain = ConvertLine(ToUtf8(russian));
  // With no notes from the sentence itself, whatever notes the longer line has must come from the
  // inserted character.
  ASSERT_TRUE(plain.notes.empty());
  for (char32_t c = 0x400; c < 0x500; ++c) {
    const LineConversion alone = ConvertLine(ToUtf8(std::u32string(1, c)));
    ASSERT_EQ(1u, alone.codes.size());
    // The sentence has 56 characters, so even the last place, 47, leaves nine of them after the
    // inserted one.
    for (std::size_t at = 0; at < 48; ++at) {
      SCOPED_TRACE("U+" + std::to_string(c) + " (decimal) at " + std::to_string(at));
      std::u32string text = russian;
      text.insert(at, 1, c);
      const LineConversion r = ConvertLine(ToUtf8(text));
      std::vector<DisplayCode> want = plain.codes;
      // One character gives one code, so the expected line is the plain one with a single code
      // inserted at the same index.
      want.insert(want.begin() + static_cast<std::ptrdiff_t>(at), alone.codes[0]);
      EXPECT_EQ(want, r.codes);
      ASSERT_EQ(alone.notes.size(), r.notes.size());
      for (std::size_t i = 0; i < r.notes.size(); ++i) {
        EXPECT_EQ(alone.notes[i].kind, r.notes[i].kind);
        EXPECT_EQ(alone.notes[i].code, r.notes[i].code);
        EXPECT_EQ(c, r.notes[i].character);
        // Worked out from the place, because the character alone is at column 1: inserted at index
        // 47 it is at column 48.
        EXPECT_EQ(at + 1, r.notes[i].column);
      }
    }
  }
}

// Signs and letters of the tables that the vector code takes along, two
// of the same a few places apart, at every place of a vector amid Russian
// text: each gets the code and the note that the one-character rule gives
// it, at its column.
TEST(ConvertLine, SignsAmidTextAsTheRuleGivesThem) {
  const std::u32string russian = U"Съешь же ещё этих мягких французских булок, да выпей чаю";
  std::vector<char32_t> characters;
  for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x80, 0xC0},
                                    {0x400, 0x480},
                                    {0x2000, 0x2040},
                                    {0x2100, 0x2140}}) {
    for (char32_t c = first; c < last; ++c) {
      if (!MayCompose(c)) characters.push_back(c);
    }
  }
  characters.push_back(U'€');  // E2 82 AC: the one-character path's
  for (const char32_t c : characters) {
    for (std::size_t at = 0; at < 40; ++at) {
      SCOPED_TRACE("U+" + std::to_string(c) + " (decimal) at " + std::to_string(at));
      std::u32string text = russian;
      text.insert(at, 1, c);
      text.insert(at + 3, 1, c);
      const LineConversion r = ConvertLine(ToUtf8(text));
      std::vector<DisplayCode> want_codes;
      std::vector<Note> want_notes;
      for (const char32_t t : text) {
        const CharacterConversion cc = ClassifyCharacter(t);
        want_codes.push_back(cc.code);
        if (cc.note) want_notes.push_back(Note{*cc.note, cc.code, t, want_codes.size()});
      }
      EXPECT_EQ(want_codes, r.codes);
      ASSERT_EQ(want_notes.size(), r.notes.size());
      for (std::size_t i = 0; i < r.notes.size(); ++i) {
        EXPECT_EQ(want_notes[i].kind, r.notes[i].kind);
        EXPECT_EQ(want_notes[i].code, r.notes[i].code);
        EXPECT_EQ(want_notes[i].character, r.notes[i].character);
        EXPECT_EQ(want_notes[i].column, r.notes[i].column);
      }
    }
  }
}

// A line fed in pieces, cut wherever SafeCut allows, converts exactly as
// the line whole, in every format.
TEST(LineConverter, PiecesJoinAsTheWholeLine) {
  std::string line;
  for (int i = 0; i < 300; ++i) {
    line += i % 5 ? "Привет, ёж 25° " : "и\u0306\u03B1\u0301\u0301e\u0301?";
  }
  for (Format format :
       {Format::kList, Format::kHex, Format::kCArray, Format::kCString, Format::kRaw}) {
    SCOPED_TRACE(std::string(FormatName(format)));
    LineConverter whole({Encoding::kUtf8, format, false, true});
    std::string want;
    whole.BeginLine(want);
    ASSERT_TRUE(whole.Feed(line, want));
    whole.EndLine(want);
    for (std::size_t piece : {7u, 64u, 1000u}) {
      SCOPED_TRACE(piece);
      LineConverter converter({Encoding::kUtf8, format, false, true});
      std::string got;
      converter.BeginLine(got);
      std::string_view rest = line;
      while (rest.size() > piece) {
        std::size_t cut = SafeCut(rest.substr(0, piece), Encoding::kUtf8);
        if (cut == 0) cut = SafeCut(rest, Encoding::kUtf8);
        ASSERT_GT(cut, 0u);
        ASSERT_TRUE(converter.Feed(rest.substr(0, cut), got));
        rest.remove_prefix(cut);
      }
      ASSERT_TRUE(converter.Feed(rest, got));
      converter.EndLine(got);
      EXPECT_EQ(want, got);
      EXPECT_EQ(whole.characters(), converter.characters());
      EXPECT_EQ(whole.notes().size(), converter.notes().size());
    }
  }
}

// The text that a converter keeps is the line composed, one character for
// each code, whichever road each character takes and wherever the pieces
// are cut; on a display of its own too.
TEST(LineConverter, KeepsTheComposedText) {
  std::string long_line;
  for (int i = 0; i < 300; ++i)
    long_line += i % 5 ? "Привет, ёж 25° " : "и\u0306\u03B1\u0301\u0301e\u0301?";
  struct Case {
    const char* name;
    std::string line;
    Encoding encoding;
  };
  const Case cases[] = {
      {"plain", "Hello, Привет", Encoding::kUtf8},
      {"combining after a letter", "и\u0306 и\u0308 e\u0301", Encoding::kUtf8},
      {"signs", "25°C ☺ №", Encoding::kUtf8},
      {"long", long_line, Encoding::kUtf8},
      {"Windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2 25\xB0", Encoding::kWindows1251},
  };
  // One planner is shared by all cases and piece sizes. The checks below look only at the text and
  // its length, not at the codes, so what earlier lines left in it does not matter.
  ScreenPlanner screen(A02Generator(), {true, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Worked out without the converter: the whole line is decoded, then composed once. The
    // Windows-1251 line needs no composing, as that code page has no combining marks.
    std::u32string want;
    if (c.encoding == Encoding::kUtf8) {
      for (std::string_view rest = c.line; !rest.empty();) {
        char32_t ch = 0;
        // DecodeUtf8 returns the number of bytes it used, and 0 for invalid input, so the loop
        // ends only if the case is valid UTF-8.
        rest.remove_prefix(DecodeUtf8(rest, ch));
        want += ch;
      }
      ComposeCanonically(want);
    } else {
      for (const char b : c.line) want += *DecodeAnsiValue(static_cast<AnsiValue>(b));
    }
    for (ScreenPlanner* planner : {static_cast<ScreenPlanner*>(nullptr), &screen}) {
      // The longest line is 6600 bytes, so 100000 feeds every line in one go, while 3 is less than
      // the four bytes of и with its breve.
      for (std::size_t piece : {3u, 64u, 100000u}) {
        SCOPED_TRACE(piece);
        LineConverter converter(
            {.encoding = c.encoding, .format = Format::kHex, .screen = planner, .keep_text = true});
        std::string out;
        converter.BeginLine(out);
        std::string_view rest = c.line;
        while (!rest.empty()) {
          std::size_t cut =
              rest.size() > piece ? SafeCut(rest.substr(0, piece), c.encoding) : rest.size();
          if (cut == 0) cut = SafeCut(rest, c.encoding);
          ASSERT_TRUE(converter.Feed(rest.substr(0, cut), out));
          rest.remove_prefix(cut);
        }
        EXPECT_EQ(want, converter.text());
        EXPECT_EQ(converter.characters(), converter.text().size());
      }
    }
  }
}

}  // namespace
}  // namespace tavrelcod
