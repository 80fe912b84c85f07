/*
 * Holds the three character generators to charts written out by hand: lookup by name, the kind of
 * cell at each of the 256 codes, the characters and dot rows of the glyphs, and the substitutes.
 * Two views of a generator are played against each other, At(), which answers for one code, and
 * built_ins(), the list in code order. The test of the kinds ties the two together, and the later
 * tests lean on that, walking whichever view is handier. The Cyrillic half is also compared with
 * the display decoder's separate table.
 */
#include "conversion/displays/character_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "conversion/basics/utf8.h"
#include "conversion/display_decode.h"

namespace tavrelcod {
namespace {

// The cast keeps the low eight bits, so callers stay below 0x100; 0x100 itself would become code
// 00.
DisplayCode Code(unsigned value) { return DisplayCode{static_cast<std::uint8_t>(value)}; }

// At least two digits, more when the value needs them: 0x0A gives "0A", 0x451 gives "451". Eight
// bytes hold seven digits and the terminator, enough for U+10FFFF.
std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// Pointers are compared, not contents, so each accessor has to return the same object on every
// call.
TEST(FindCharacterGenerator, ByExactName) {
  ASSERT_EQ(3u, CharacterGenerators().size());
  EXPECT_EQ(&CyrillicGenerator(), CharacterGenerators()[0]) << "the default comes first";
  EXPECT_EQ(&CyrillicGenerator(), FindCharacterGenerator("cyrillic"));
  EXPECT_EQ(&A02Generator(), FindCharacterGenerator("a02"));
  EXPECT_EQ(&A00Generator(), FindCharacterGenerator("a00"));
  // Near misses: wrong case, empty, cut short, one character too many, a trailing space. The match
  // is exact, with no trimming or folding.
  for (const char* name : {"A02", "", "a0", "a002", "cyrillic ", "european"}) {
    EXPECT_EQ(nullptr, FindCharacterGenerator(name)) << '"' << name << '"';
  }
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    EXPECT_EQ(generator, FindCharacterGenerator(generator->name()));
    EXPECT_FALSE(generator->title().empty());
  }
}

// What kind each of the 256 codes is, from the generators' charts, and that
// a built-in cell's glyph is the table entry for its code.
TEST(CharacterGenerator, EveryCodeHasItsKind) {
  // These charts are asked only about codes from 0x10 up, since the loop deals with the custom
  // slots first. Here 94 + 40 + 7 = 141 codes are built in and the rest vary.
  const auto cyrillic = [](unsigned c) {
    return (c >= 0x20 && c <= 0x7D) || (c >= 0xA0 && c <= 0xC7) || (c >= 0xE0 && c <= 0xE6)
               ? CellKind::kBuiltIn
               : CellKind::kVaries;
  };
  const auto a02 = [](unsigned) { return CellKind::kBuiltIn; };
  // Blank are 16 + 33 + 1 = 50 codes, which leaves 190 of the 240 above the slots built in.
  const auto a00 = [](unsigned c) {
    return (c >= 0x10 && c <= 0x1F) || (c >= 0x80 && c <= 0xA0) || c == 0xFE ? CellKind::kBlank
                                                                             : CellKind::kBuiltIn;
  };
  // The pairs hold references, so no generator is copied. The lambdas must stay free of captures
  // to convert to plain function pointers.
  const std::pair<const CharacterGenerator&, CellKind (*)(unsigned)> charts[] = {
      {CyrillicGenerator(), cyrillic}, {A02Generator(), a02}, {A00Generator(), a00}};
  for (const auto& [generator, kind_of] : charts) {
    std::size_t built_in = 0;
    for (unsigned code = 0; code < 256; ++code) {
      SCOPED_TRACE(std::string(generator.name()) + " " + Hex(code));
      const Cell& cell = generator.At(Code(code));
      // The eight slots appear twice: code 0x0B shows slot 3, as 0x03 does.
      if (code < 0x10) {
        EXPECT_EQ(CellKind::kCustomSlot, cell.kind);
        EXPECT_EQ(code & 7, cell.slot);
        continue;
      }
      EXPECT_EQ(kind_of(code), cell.kind);
      EXPECT_EQ(cell.kind == CellKind::kBuiltIn, cell.built_in != nullptr);
      if (cell.built_in) {
        EXPECT_EQ(Code(code), cell.built_in->code);
        EXPECT_FALSE(cell.built_in->text.empty());
        ++built_in;
      }
    }
    // The count catches a list entry that no code accounts for, such as a duplicate, which the
    // strict < of the sort check would let pass.
    EXPECT_EQ(built_in, generator.built_ins().size()) << generator.name();
    EXPECT_TRUE(std::is_sorted(generator.built_ins().begin(), generator.built_ins().end(),
                               [](const BuiltInGlyph& a, const BuiltInGlyph& b) {
                                 return a.code.value() < b.code.value();
                               }));
  }
}

// The display decoder's table of Cyrillic glyphs, kept apart from the model.
TEST(CharacterGenerator, CyrillicGlyphsAreTheDecodersLetters) {
  for (unsigned code = 0x80; code < 256; ++code) {
    SCOPED_TRACE(Hex(code));
    const Cell& cell = CyrillicGenerator().At(Code(code));
    const auto letter = GlyphLetter(Code(code));
    // Has to be an ASSERT: once it holds, a letter implies a built-in cell, so built_in can be
    // followed below.
    ASSERT_EQ(letter.has_value(), cell.kind == CellKind::kBuiltIn);
    if (letter) {
      EXPECT_EQ(std::u32string_view(&*letter, 1), cell.built_in->text);
    }
  }
}

TEST(CharacterGenerator, NamedCellsFromTheCharts) {
  struct Case {
    const CharacterGenerator& generator;
    unsigned first;
    std::u32string_view texts;  // one code point per code from `first` on
  };
  const Case cases[] = {
      {A02Generator(), 0x80, U"БДЖЗИЙЛПУЦЧШЩЪЫЭ"},
      {A02Generator(), 0xAC, U"ЮЯ"},
      {A02Generator(), 0x90, U"α♪Γπ\u03A3σ"},
      {A02Generator(), 0xB0, U"°±²³"},
      {A02Generator(), 0xA8, U"ƒ"},
      {A02Generator(), 0xB8, U"ω"},
      {A02Generator(), 0xD7, U"×Φ"},
      {A02Generator(), 0xF7, U"÷φ"},
      {A02Generator(), 0x5C, U"\\"},
      {A02Generator(), 0x7E, U"~⌂"},
      {A02Generator(), 0xC0, U"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ"},
      {A02Generator(), 0xD9, U"ÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö"},
      {A02Generator(), 0xF9, U"ùúûüýþÿ"},
      {A00Generator(), 0x5C, U"¥"},
      {A00Generator(), 0x7E, U"→←"},
      {A00Generator(), 0xE0, U"αäβεµσρg√"},
      {A00Generator(), 0xEC, U"¢£ñöpqθ∞Ω"},
      {A00Generator(), 0xF5, U"üΣπ"},
      {A00Generator(), 0xF9, U"y千万円÷"},
      {A00Generator(), 0xFF, U"█"},
      {CyrillicGenerator(), 0x5C, U"\\"},
  };
  for (const Case& c : cases) {
    // One char32_t is one cell, so in the row from 0x90 index 1 (♪) is checked at 0x91. Cells
    // whose text takes two code points can't be written this way and are checked after the loop.
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      const unsigned code = c.first + static_cast<unsigned>(i);
      SCOPED_TRACE(std::string(c.generator.name()) + " " + Hex(code));
      const Cell& cell = c.generator.At(Code(code));
      ASSERT_EQ(CellKind::kBuiltIn, cell.kind);
      EXPECT_EQ(c.texts.substr(i, 1), cell.built_in->text);
    }
  }
  // The two A00 cells that Unicode has no single character for.
  EXPECT_EQ(U"\u207B\u00B9", A00Generator().At(Code(0xE9)).built_in->text);
  EXPECT_EQ(U"x\u0304", A00Generator().At(Code(0xF8)).built_in->text);
}

TEST(CharacterGenerator, A00KatakanaAreHalfWidthFormsInOrder) {
  // 63 codes map onto U+FF61 to U+FF9F at a fixed distance: 0xB1 is 0x10 past the start, hence
  // U+FF71.
  for (unsigned code = 0xA1; code <= 0xDF; ++code) {
    SCOPED_TRACE(Hex(code));
    const char32_t want = 0xFF61 + (code - 0xA1);
    EXPECT_EQ(std::u32string_view(&want, 1), A00Generator().At(Code(code)).built_in->text);
  }
}

// A substitute points at a glyph, and is not itself a glyph's character
// (which would make it unreachable); no character is both kinds.
TEST(CharacterGenerator, SubstitutesPointAtGlyphsOfOtherCharacters) {
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    SCOPED_TRACE(std::string(generator->name()));
    // One set serves both lists, so a character repeated within a list or across the two fails; it
    // starts afresh for each generator.
    std::set<char32_t> seen;
    for (const auto list : {generator->look_alikes(), generator->stand_ins()}) {
      for (const Substitute& s : list) {
        SCOPED_TRACE("U+" + Hex(static_cast<unsigned>(s.character)));
        EXPECT_TRUE(seen.insert(s.character).second) << "listed twice";
        EXPECT_EQ(CellKind::kBuiltIn, generator->At(s.code).kind);
        EXPECT_FALSE(generator->FindBuiltIn(s.character).has_value());
      }
    }
  }
}

// The glyphs stay above the cursor row, except the letters that the charts
// draw reaching into it (and A00's full block).
TEST(CharacterGenerator, OnlyDescendersReachTheCursorRow) {
  // The sets are compared whole, so a glyph that newly reaches the row fails just as one that no
  // longer does.
  const std::pair<const CharacterGenerator&, std::set<unsigned>> cases[] = {
      {CyrillicGenerator(), {0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6}},  // Д Ц Щ д ф ц щ
      {A02Generator(), {0x81, 0x89, 0x8C, 0xE7}},                         // Д Ц Щ ç
      {A00Generator(), {0xE2, 0xE4, 0xE6, 0xE7, 0xEA, 0xF0, 0xF1, 0xF9, 0xFF}},
  };
  for (const auto& [generator, want] : cases) {
    std::set<unsigned> reaching;
    for (const BuiltInGlyph& g : generator.built_ins()) {
      // Rows count from 0 at the top, so index 7 is the eighth, the cursor's; a single dot there
      // is enough.
      if (g.glyph[7] != 0) reaching.insert(g.code.value());
    }
    EXPECT_EQ(want, reaching) << generator.name();
  }
}

// Two codes that draw the same picture are a slip of the pen, except where
// the chart itself repeats one (A00's katakana prolonged sound mark is a
// dash).
TEST(CharacterGenerator, NoTwoCodesShareAPicture) {
  for (const CharacterGenerator* generator : CharacterGenerators()) {
    std::map<Glyph, unsigned> first;
    for (const BuiltInGlyph& g : generator->built_ins()) {
      // When the picture is already present, emplace changes nothing and returns the earlier
      // entry, so the map keeps the first code for each picture.
      const auto [it, fresh] = first.emplace(g.glyph, g.code.value());
      if (fresh) continue;
      // Relies on built_ins() being in code order: 0x2D is stored first and 0xB0 then meets it.
      // The reverse order would fail the check.
      const bool dash =
          generator == &A00Generator() && it->second == 0x2D && g.code.value() == 0xB0;
      EXPECT_TRUE(dash) << generator->name() << ": " << Hex(it->second) << " and "
                        << Hex(g.code.value()) << "\n"
                        << GlyphPicture(g.glyph);
    }
  }
}

}  // namespace
}  // namespace tavrelcod
