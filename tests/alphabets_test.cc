// The letters of the other Cyrillic alphabets (tests/alphabet_cases.h) in
// the library and in the tool: each case's code or custom glyph, and its
// warning, from RenderCharacter and from tavrelcod-cli -f hex and -f cgram.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "alphabet_cases.h"
#include "cli_test_support.h"
#include "conversion/basics/composition.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/displays.h"

namespace tavrelcod {
namespace {

// The names must be spelled as in the table's last column, since TAVRELCOD_CASE writes them after
// Warning::. Their order matters too: the tool's test uses the value as an index into its list of
// expected words.
enum class Warning { None, StandIn, NoGlyph, Missing, Letter, Varies };

// One row of the table. The members stand in the order in which TAVRELCOD_CASE lists its values,
// and the views point at string literals, so they stay valid for the whole program.
struct Case {
  std::string_view text;
  std::string_view display;
  // The same choice of options twice: here for calls into the library, in `flags` for the tool's
  // command line. The TAVRELCOD_OPTIONS_ macros set both together so that the two tests try the
  // same thing.
  DisplayOptions options;
  std::vector<std::string> flags;
  // An int, because TAVRELCOD_CUSTOM_GLYPH is -1.
  int code;
  // Empty where a code shows the character, so it may be read only when `code` is
  // TAVRELCOD_CUSTOM_GLYPH.
  std::string_view glyph;
  Warning warning;
};

// Each of these macros expands to two initializers, for Case::options and then Case::flags. The
// designated members must follow their order of declaration in DisplayOptions, or the code does
// not compile.
#define TAVRELCOD_OPTIONS_None \
  {}, {}
#define TAVRELCOD_OPTIONS_StandIns \
  {.stand_ins = true}, { "--stand-ins" }
#define TAVRELCOD_OPTIONS_Capitals \
  {.capitals = true}, { "--capitals" }
#define TAVRELCOD_OPTIONS_Both \
  {.stand_ins = true, .capitals = true}, { "--stand-ins", "--capitals" }
#define TAVRELCOD_OPTIONS_Custom \
  {.custom_glyphs = true}, { "--custom-glyphs" }
#define TAVRELCOD_OPTIONS_CustomStandIns \
  {.stand_ins = true, .custom_glyphs = true}, { "--custom-glyphs", "--stand-ins" }
#define TAVRELCOD_OPTIONS_CustomCapitals \
  {.capitals = true, .custom_glyphs = true}, { "--custom-glyphs", "--capitals" }
// The names serve both FindCharacterGenerator and the tool's --display.
#define TAVRELCOD_DISPLAY_Cyrillic "cyrillic"
#define TAVRELCOD_DISPLAY_A02 "a02"
#define TAVRELCOD_DISPLAY_A00 "a00"
#define TAVRELCOD_CASE(text, display, options, code, glyph, warning) \
  Case{text,                                                         \
       TAVRELCOD_DISPLAY_##display,                                  \
       TAVRELCOD_OPTIONS_##options,                                  \
       code,                                                         \
       glyph,                                                        \
       Warning::warning},

// Built once, at the first call, and shared by the tests that walk the table.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {TAVRELCOD_ALPHABET_CASES(TAVRELCOD_CASE)};
  return cases;
}

// Gives the single character that a table text stands for: "І\xCC\x88" decodes to two characters,
// which compose to Ї. Gives 0 where the text does not decode or is empty.
char32_t OneCharacter(std::string_view text) {
  std::u32string characters;
  // The append is the loop's step, so it runs after the body has decoded a character into c.
  for (char32_t c = 0; !text.empty(); characters += c) {
    const std::size_t length = DecodeUtf8(text, c);
    // A length of 0 means nothing was decoded; going on would take nothing off the text and loop
    // forever.
    if (length == 0) return 0;
    text.remove_prefix(length);
  }
  ComposeCanonically(characters);
  // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function must
  // return one. The line below therefore still has to cope with an empty string.
  EXPECT_EQ(1u, characters.size());
  return characters.empty() ? 0 : characters[0];
}

std::string Trace(const Case& c) {
  std::string trace(c.text);
  trace.append(" on ").append(c.display);
  for (const std::string& flag : c.flags) trace.append(" ").append(flag);
  return trace;
}

TEST(Alphabets, LibraryGivesEachLettersCodeOrGlyph) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(Trace(c));
    const Rendition r =
        RenderCharacter(*FindCharacterGenerator(c.display), OneCharacter(c.text), c.options);
    if (c.code == TAVRELCOD_CUSTOM_GLYPH) {
      // The letter drawn may differ from the one typed: ґ on A02 under Capitals expects the glyph
      // of Ґ.
      EXPECT_EQ(OneCharacter(c.glyph), r.custom_letter);
      // Fatal, because the next line dereferences the result. It ends the whole test, so the cases
      // after it are not tried.
      ASSERT_NE(nullptr, FindCustomGlyph(r.custom_letter));
      // Compares addresses: the rendition must point at the glyph in the library's own table, and
      // an equal copy would fail.
      EXPECT_EQ(&FindCustomGlyph(r.custom_letter)->glyph, r.glyph);
    } else {
      ASSERT_TRUE(r.code.has_value());
      EXPECT_EQ(c.code, r.code->value());
    }
    EXPECT_EQ(c.warning != Warning::None, r.warns);
    EXPECT_EQ(c.warning == Warning::StandIn, r.glyph_kind == RenditionKind::kStandIn);
  }
}

// What the chart and the printed generator file list as a generator's custom
// glyphs: each case's custom glyph, under its options and under none but
// --custom-glyphs, and never the letter of a case that a code shows.
TEST(Alphabets, CustomGlyphsOfHoldEachCasesGlyph) {
  // Looks for the letter among the custom glyphs listed for a generator under the given options,
  // wherever it stands in the list.
  const auto holds = [](const CharacterGenerator& generator, DisplayOptions options, char32_t c) {
    const std::vector<const CustomGlyph*> glyphs = CustomGlyphsOf(generator, options);
    return std::any_of(glyphs.begin(), glyphs.end(),
                       [c](const CustomGlyph* g) { return g->letter == c; });
  };
  for (const Case& c : Cases()) {
    SCOPED_TRACE(Trace(c));
    const CharacterGenerator& generator = *FindCharacterGenerator(c.display);
    if (c.code == TAVRELCOD_CUSTOM_GLYPH) {
      EXPECT_TRUE(holds(generator, c.options, OneCharacter(c.glyph)));
      EXPECT_TRUE(
          holds(generator, {.custom_glyphs = c.options.custom_glyphs}, OneCharacter(c.glyph)));
    } else {
      EXPECT_FALSE(holds(generator, c.options, OneCharacter(c.text)));
    }
  }
}

// The rows of `-f cgram` for one glyph, as the tool writes them.
std::string CgramRows(const Glyph& glyph) {
  // Rows of 1F and 01 would give "0x1F, 0x01": two upper-case digits each, with a separator before
  // all but the first.
  std::string rows;
  for (std::size_t i = 0; i < glyph.size(); ++i) {
    char hex[8];
    // %X takes an unsigned int, while a small integer passed through the variable arguments would
    // arrive as int. The braces refuse a narrowing conversion.
    std::snprintf(hex, sizeof hex, "0x%02X", unsigned{glyph[i]});
    if (i != 0) rows.append(", ");
    rows.append(hex);
  }
  return rows;
}

// Runs the tool once per case for the code and the warning, and a second time with -f cgram where
// a custom glyph is expected.
TEST(Alphabets, ToolGivesEachLettersCodeOrGlyphAndWarning) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(Trace(c));
    std::vector<std::string> args = {"--display", std::string(c.display)};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    std::vector<std::string> hex = args;
    hex.insert(hex.end(), {"-f", "hex", std::string(c.text)});
    const testing::RunResult codes = testing::RunProgram(TAVRELCOD_CLI_PATH, hex, "");
    EXPECT_EQ(0, codes.status);
    char want[8];
    // A custom glyph goes in the screen's first slot, written 08.
    std::snprintf(want, sizeof want, "%02X\n", c.code == TAVRELCOD_CUSTOM_GLYPH ? 0x08 : c.code);
    // The whole output is compared, so a letter typed with a combining mark must come out as one
    // code, not two.
    EXPECT_EQ(want, codes.out);
    // A phrase for each Warning, in the order of the enum; a new warning needs its phrase at the
    // same place. Only part of the message is given, so the rest of its wording is free to change.
    const std::string_view said[] = {"",
                                     "a stand-in",
                                     "has no glyph on",
                                     "not in Windows-1251",
                                     "which the display shows as",
                                     "whose picture varies"};
    const std::string_view words = said[static_cast<int>(c.warning)];
    // No warning means that standard error must be empty. Searching for the empty phrase would
    // succeed in any output and prove nothing.
    if (words.empty()) {
      EXPECT_EQ("", codes.err);
    } else {
      EXPECT_NE(std::string::npos, codes.err.find(words)) << codes.err;
    }
    if (c.code != TAVRELCOD_CUSTOM_GLYPH) continue;
    std::vector<std::string> cgram = args;
    cgram.insert(cgram.end(), {"-f", "cgram", std::string(c.text)});
    const testing::RunResult glyphs = testing::RunProgram(TAVRELCOD_CLI_PATH, cgram, "");
    // The expected rows come from the library's table, so this compares the tool's printing with
    // that table and not with rows written out in the test.
    const CustomGlyph* custom = FindCustomGlyph(OneCharacter(c.glyph));
    ASSERT_NE(nullptr, custom);
    std::string rows = "{";
    rows.append(CgramRows(custom->glyph)).append("}");
    EXPECT_NE(std::string::npos, glyphs.out.find(rows)) << glyphs.out;
    // The case's text is the only one on its screen, so its glyph must take slot 0. The label
    // names the letter drawn, not the one typed: і with a combining diaeresis must be labelled ї.
    std::string slot = "slot 0 (code 08): ";
    slot.append(c.glyph);
    EXPECT_NE(std::string::npos, glyphs.out.find(slot)) << glyphs.out;
  }
}

// A module's own generator file describes these letters as the built-in
// files do: a glyph of its ROM shows one (in place of the custom glyph), a
// stand-in of its own serves another, and the rest keep their renditions.
TEST(Alphabets, AModulesOwnFileShowsThemItsWay) {
  // Must live until the last run below, since each run reads the generator file from this
  // directory.
  const testing::TempDir dir;
  const std::string file = dir.Write("a00-ua.txt",
                                     "name a00-ua\n"
                                     "base a00\n"
                                     "code 80 Ґ\n"
                                     "....#\n....#\n#####\n#....\n#....\n#....\n#....\n.....\n"
                                     "stand-in 80 Ѓ\n");
  // One run of the tool with this file: the flags and the text it is given, the whole of its
  // standard output, and whether it says anything on standard error.
  struct FileCase {
    std::vector<std::string> flags;
    std::string text;
    std::string codes;
    bool warns;
  };
  const FileCase kCases[] = {
      {{}, "Ґ", "80\n", false}, {{}, "ґҐ", "08 80\n", false},
      {{}, "Ѓ", "08\n", false}, {{"--stand-ins"}, "Ѓ", "80\n", true},
      {{}, "І", "49\n", false},
  };
  for (const FileCase& c : kCases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> args = {"--display", file, "-f", "hex"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    args.push_back(c.text);
    const testing::RunResult r = testing::RunProgram(TAVRELCOD_CLI_PATH, args, "");
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(c.codes, r.out);
    // Checks both ways: a warning where one is due, and silence where none is.
    EXPECT_EQ(c.warns, !r.err.empty()) << r.err;
  }
}

}  // namespace
}  // namespace tavrelcod
