/*
 * Checks the texts shown to users, in English and Russian, against sources that reach the same
 * facts another way: screens planned again, mistakes that the parsers find in small files, and
 * templates filled in as the page would do it. The overflow tests cross one table of screens with
 * the four combinations of options and take PlannedGlyphs as the reference count. The rendering
 * tests build messages, render them in both languages and search the texts for the arguments they
 * must show. Two tests also compare the number of distinct ids or mistakes they met with an enum's
 * value, so a new enumerator generally calls for a new case here.
 */
#include "conversion/messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/generator_file.h"
#include "conversion/displays/glyph_file.h"
#include "conversion/displays/screen_plan.h"
#include "pictures/screen_layout.h"

namespace tavrelcod {
namespace {

// The custom glyphs that `lines` need on `generator` with `options`, by
// planning the screen anew: the overflow's count, or the slots taken.
std::size_t PlannedGlyphs(const CharacterGenerator& generator, DisplayOptions options,
                          const std::vector<std::u32string>& lines) {
  // The views only point into the strings of `lines`, which the caller keeps alive for the whole
  // call.
  std::vector<std::u32string_view> views(lines.begin(), lines.end());
  const PlannedScreen screen = PlanScreen(generator, options, views);
  if (screen.overflow) return screen.overflow->count();
  std::size_t used = 0;
  // A letter of 0 marks a slot that is not taken. The comparison adds 1 or 0, so slots holding г,
  // д and six zeros give 2.
  for (const char32_t letter : screen.slot_letters) used += letter != 0;
  return used;
}

// Names both options even when they are off, so that a failure's trace tells the four combinations
// apart.
std::string OptionsName(DisplayOptions options) {
  return std::string(options.stand_ins ? "stand-ins" : "no stand-ins") +
         (options.capitals ? ", capitals" : ", no capitals");
}

// One row of the table that both overflow tests walk; the name appears only in failure traces.
struct Screen {
  const char* name;
  // Held by reference, not owned, so the generator must outlive the row. The reference also makes
  // a row impossible to assign, which is why the tests only build rows and read them.
  const CharacterGenerator& generator;
  std::vector<std::u32string> lines;
};

// Screens that overflow in different ways: stand-ins alone fit, capitals
// alone fit, only both fit, nothing fits, and one that fits once capitals
// are on.
std::vector<Screen> OverflowingScreens() {
  // The strings are whole screens, one element to a line. The longest line is the alphabet with 33
  // letters and the tallest screen has three lines, which the layout of 40 by 4 in the second test
  // leaves room for. A row added here runs under all four option combinations in both tests, and
  // should keep to those bounds.
  return {
      {"small letters on a00", A00Generator(), {U"бгджзийлп"}},
      {"small letters on a02", A02Generator(), {U"бвгджзийклмн", U"птфцчшщ"}},
      {"mixed case on a00", A00Generator(), {U"БВГДЖЗИЙ", U"бвгджзий", U"ЛПФЦ"}},
      {"capitals on a00", A00Generator(), {U"ГДЖЗИЙЛП", U"ФЦЧШЩЪЫЬ"}},
      {"both needed on a00", A00Generator(), {U"ПяуЦЪ", U"ЮшлЩбъ"}},
      {"a pangram on a00", A00Generator(), {U"Съешь же ещё этих мягких", U"французских булок"}},
      {"a pangram on a02", A02Generator(), {U"Съешь же ещё этих мягких", U"французских булок"}},
      {"the alphabet on a00", A00Generator(), {U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"}},
  };
}

// The braces are positional, with stand_ins first and capitals second, as in the other
// DisplayOptions written out in these tests. Reordering the fields would silently swap the meaning
// of {true, false} and {false, true}.
constexpr DisplayOptions kAllOptions[] = {
    {false, false}, {true, false}, {false, true}, {true, true}};

// For every screen and every combination of options already on: each
// remedy is an option that is off, its count is what planning the screen
// with it gives, and the hint is the remedies that fit, one option at a
// time, or both only where neither alone does.
TEST(OverflowHint, AgreesWithPlanningTheScreenWithTheOptions) {
  // Without this record the test could pass while checking little, for instance if no screen
  // overflowed any more and each round left through the `continue` below.
  std::set<std::string> seen;  // which kinds of hint the table reaches
  for (const Screen& s : OverflowingScreens()) {
    for (const DisplayOptions on : kAllOptions) {
      SCOPED_TRACE(std::string(s.name) + ", " + OptionsName(on));
      std::vector<std::u32string_view> views(s.lines.begin(), s.lines.end());
      const PlannedScreen screen = PlanScreen(s.generator, on, views);
      if (!screen.overflow) {
        seen.insert("fits");
        continue;
      }
      const ScreenOverflow& o = *screen.overflow;
      const std::vector<OverflowRemedy> remedies = OverflowRemedies(o, on);
      std::vector<DisplayOptions> expected_added;
      if (!on.stand_ins) expected_added.push_back({true, false});
      if (!on.capitals) expected_added.push_back({false, true});
      if (!on.stand_ins && !on.capitals) expected_added.push_back({true, true});
      // An assertion that ends the test, because the loop below indexes expected_added by the
      // positions of remedies and would read past its end if the sizes differed.
      ASSERT_EQ(expected_added.size(), remedies.size());
      bool single_fits = false;
      for (std::size_t i = 0; i < remedies.size(); ++i) {
        const OverflowRemedy& r = remedies[i];
        EXPECT_EQ(expected_added[i], r.added);
        const DisplayOptions with{on.stand_ins || r.added.stand_ins,
                                  on.capitals || r.added.capitals};
        const std::size_t planned = PlannedGlyphs(s.generator, with, s.lines);
        EXPECT_EQ(planned, r.glyphs) << "with " << OptionsName(with);
        // Filling the capacity exactly still fits: with 8 slots, 8 glyphs fit and 9 do not.
        EXPECT_EQ(planned <= o.capacity, r.fits) << "with " << OptionsName(with);
        // On two bools, != is true when exactly one is set, so this picks out the remedies that
        // add a single option.
        if (r.fits && r.added.stand_ins != r.added.capitals) single_fits = true;
      }
      std::vector<OverflowRemedy> expected_hint;
      for (const OverflowRemedy& r : remedies) {
        const bool single = r.added.stand_ins != r.added.capitals;
        if (r.fits && (single || !single_fits)) expected_hint.push_back(r);
      }
      EXPECT_EQ(expected_hint, OverflowHint(o, on));
      // Emptiness is tested first because the next test reads element 0. That one element is
      // enough to recognise the pair: it enters the hint only when no single option fits, and then
      // it is the only entry.
      seen.insert(expected_hint.empty()                                  ? "nothing fits"
                  : expected_hint[0].added == DisplayOptions{true, true} ? "both together"
                                                                         : "one option");
    }
  }
  // Each of the four outcomes must have turned up at least once. If a change to the screens or the
  // generators loses one, the table needs a new screen that brings it back.
  EXPECT_EQ((std::set<std::string>{"fits", "nothing fits", "both together", "one option"}), seen);
}

// What the tool says and what the picture says of the same screen name the
// same counts, those of planning it anew; the tool only the options that
// fit, the picture every option that is off.
TEST(OverflowHint, ToolAndPictureNameTheSameCounts) {
  for (const Screen& s : OverflowingScreens()) {
    for (const DisplayOptions on : kAllOptions) {
      SCOPED_TRACE(std::string(s.name) + ", " + OptionsName(on));
      std::vector<std::string> utf8;
      for (const std::u32string& line : s.lines) utf8.push_back(ToUtf8(line));
      const ScreenLayout layout = LayOutText(s.generator, on, {40, 4}, utf8);
      if (!layout.overflow) continue;
      // The warnings of all screens are joined into one string, so the searches below need not
      // know which screen or which warning carries the counts.
      std::string picture;
      for (const PictureScreen& screen : layout.screens) {
        for (const std::string& warning : screen.warnings) picture += warning;
      }
      // The argument that chooses between flags and words is left at its default here, and the
      // phrases searched for below are the ones with flags.
      const std::string tool =
          Render(ScreenOverflowMessage(*layout.overflow, on, false), Language::kEnglish);
      struct Option {
        DisplayOptions added;
        const char* flag;
        const char* word;
      };
      // The pair has to stay last. single_fits is gathered while the loop runs, and the decision
      // on the pair needs the outcome of both single options before it.
      const Option kOptions[] = {{{true, false}, "--stand-ins", "stand-ins"},
                                 {{false, true}, "--capitals", "capitals"},
                                 {{true, true}, "--stand-ins with --capitals", "both"}};
      bool single_fits = false;
      for (const Option& option : kOptions) {
        const bool already_on =
            (option.added.stand_ins && on.stand_ins) || (option.added.capitals && on.capitals);
        const DisplayOptions with{on.stand_ins || option.added.stand_ins,
                                  on.capitals || option.added.capitals};
        const std::size_t glyphs = PlannedGlyphs(s.generator, with, s.lines);
        const bool single = option.added.stand_ins != option.added.capitals;
        const bool fits = glyphs <= layout.overflow->capacity;
        // The tool's rule, restated without calling OverflowHint: an option is named if it is off
        // and fits, and the pair only if neither single option was named before it.
        const bool told = !already_on && fits && (single || !single_fits);
        if (told && single) single_fits = true;
        const std::string tool_says =
            "; " + std::string(option.flag) + " would bring it to " + std::to_string(glyphs);
        // Compares in both directions: a hint that should be there must be found, and one that
        // should not must be absent.
        EXPECT_EQ(told, tool.find(tool_says) != std::string::npos) << tool << "\n" << tool_says;
        const std::string n = std::to_string(glyphs);
        const std::string word = option.word;
        // Two wordings are accepted because the first option in the picture's list is introduced
        // by a longer phrase than those after it, and which option comes first depends on the ones
        // already on.
        const bool listed =
            picture.find("; with " + word + " it would need " + n) != std::string::npos ||
            picture.find(", with " + word + " " + n) != std::string::npos;
        EXPECT_EQ(!already_on, listed) << picture;
        if (already_on) {
          // The search above includes the count, so it would miss an option that is already on but
          // listed with another number. This one looks for the option's words whatever number
          // follows.
          EXPECT_EQ(std::string::npos, picture.find("with " + word)) << picture;
        }
      }
    }
  }
}

// Every message, with the arguments that both languages must show: the
// character's name, the code, the numbers and names it is about.
TEST(Render, BothLanguagesShowEveryArgument) {
  ScreenOverflow overflow;
  overflow.letters = {U'б', U'г', U'д', U'ж', U'з', U'и', U'й', U'л', U'п'};
  overflow.first_unfit_letter = U'п';
  overflow.first_unfit_place = {3, 17};
  overflow.with_stand_ins = 7;
  overflow.with_capitals = 12;
  overflow.with_both = 6;
  // This is the Greek capital gamma, U+0393, while the character it stands for is the Cyrillic
  // U+0413. The two look alike in an editor, and swapping them here or in the expected strings
  // breaks the cases that use `letter`.
  const std::u32string shown = U"Γ";
  // The capital X is the one mistake in this text. The lookup for base generators is null, as the
  // text names no base. The last row of the table takes the error with at(0), which throws if the
  // parser reports none.
  const ParsedGeneratorFile misnamed = ParseGeneratorFile("name X9\n", nullptr);
  // Builds a message in place for the ids whose arguments are set field by field: the id goes in
  // first, then `set` fills in the rest.
  const auto with = [](MessageId id, auto&& set) {
    Message m;
    m.id = id;
    set(m);
    return m;
  };
  struct Case {
    Message message;
    std::vector<std::string> shows;  // in both languages
  };
  // The two helpers below fill in a usual set of arguments. They can be passed to `with` as they
  // are, or called inside another lambda that then adds to the same message, as the custom slot
  // case adds its number.
  const auto sign = [&](Message& m) {
    m.character = U'°';
    m.code = DisplayCode{0xB0};
  };
  const auto letter = [&](Message& m) {
    m.character = U'Г';
    m.code = DisplayCode{0x92};
    m.shown = shown;
  };
  // The expected pieces must occur in both texts, so they are limited to what is not translated.
  // Spaces around a short number, as in " 5 ", keep it from matching inside a longer one such as
  // 15. A row with no pieces still has its two texts compared with each other and decoded.
  const Case cases[] = {
      {with(MessageId::kSignShownAsLetter, sign), {"'°' (U+00B0)", "B0", "'Ю'"}},
      {with(MessageId::kNotInWindows1251, sign), {"'°' (U+00B0)", "3F ('?')", "Windows-1251"}},
      {NameMessage(MessageId::kNoGlyph, "a02"), {"U+0000", "a02", "3F ('?')"}},
      {with(MessageId::kStandIn, letter), {"'Г' (U+0413)", "'Γ'"}},
      {with(MessageId::kCellStandIn, letter), {"'Г' (U+0413)", "'Γ' (92)"}},
      {with(MessageId::kCellCapital, letter), {"'Г' (U+0413)", "'Γ' (92)"}},
      {with(MessageId::kCellCustomSlot,
            [&](Message& m) {
              sign(m);
              m.number = 5;
            }),
       {"'°' (U+00B0)", "B0", " 5 "}},
      {with(MessageId::kCellBlank, sign), {"'°' (U+00B0)", "B0"}},
      {with(MessageId::kVaries, sign), {"'°' (U+00B0)", "B0"}},
      {with(MessageId::kCellNoSlot, letter), {"'Г' (U+0413)", "3F ('?')"}},
      {WidthMessage(25, 20, false), {"25", "20"}},
      {WidthMessage(25, 20, true), {"25", "20"}},
      {with(MessageId::kMoreTimes,
            [](Message& m) {
              m.number = 123456;
              m.text = "strings.txt:998:14";
            }),
       {"123456", "strings.txt:998:14"}},
      {Message{.id = MessageId::kNulInString}, {"U+0000", "00"}},
      {NumberMessage(MessageId::kInvalidUtf8, 0xC3), {"UTF-8", "0xC3"}},
      {NumberMessage(MessageId::kUndefinedByte, 0x98), {"Windows-1251", "0x98"}},
      {with(MessageId::kStrictNotInWindows1251, sign), {"'°' (U+00B0)", "Windows-1251"}},
      {with(MessageId::kStrictNoGlyph,
            [&](Message& m) {
              letter(m);
              m.text = "a00";
            }),
       {"'Г' (U+0413)", "a00"}},
      {with(MessageId::kNoSlot, letter), {"'Г' (U+0413)"}},
      {ScreenOverflowMessage(overflow, {}, true, true, "MENU"),
       {"'MENU'", "9", "8", "б г д ж з и й л п", "--stand-ins", " 7"}},
      {PictureOverflowMessage(overflow, {}), {"9", "8", "'п' (U+043F)", "3", "17", "7", "12", "6"}},
      {NameMessage(MessageId::kNotAnIdentifier, "1x"), {"'1x'"}},
      {NameMessage(MessageId::kReservedDoubleUnderscore, "a__b"), {"'a__b'"}},
      {NameMessage(MessageId::kReservedLeadingUnderscore, "_a"), {"'_a'"}},
      {NameMessage(MessageId::kReservedGuardSuffix, "A_H_"), {"'A_H_'", "_H_"}},
      {with(MessageId::kKeyword,
            [](Message& m) {
              m.text = "asm";
              // The message carries the languages as a plain number, hence the cast from the enum.
              // This value must make the text name both C++ and GNU C.
              m.number = static_cast<std::size_t>(KeywordLanguages::kCppAndGnuC);
            }),
       {"'asm'", "C++", "GNU C"}},
      {NameMessage(MessageId::kPredefinedMacro, "linux"), {"'linux'"}},
      {NameMessage(MessageId::kLibraryName, "errno"), {"'errno'", " C"}},
      {NameMessage(MessageId::kEntryPoint, "main"), {"'main'"}},
      {NameMessage(MessageId::kLibraryNamespace, "std"), {"'std'", "C++"}},
      {NameMessage(MessageId::kSketchMacro, "HIGH", "Arduino.h"), {"'HIGH'", "Arduino.h"}},
      {NameMessage(MessageId::kIncludeGuard, "A_H_"), {"'A_H_'"}},
      {NameMessage(MessageId::kReservedSuffix, "X_CGRAM", "_CGRAM", "arrays"),
       {"'X_CGRAM'", "_CGRAM", "arrays"}},
      {NameMessage(MessageId::kAlreadyDefined, "HELLO", "<where>"), {"'HELLO'", "<where>"}},
      {NumberMessage(MessageId::kOnLine, 42), {"42"}},
      {Message{.id = MessageId::kForTheFirstScreen}, {}},
      {Message{.id = MessageId::kScreenGlyphArrays}, {}},
      {Message{.id = MessageId::kExpectedDeclaration}, {" = "}},
      {Message{.id = MessageId::kCommaWithoutCode}, {}},
      {Message{.id = MessageId::kBraceNotClosed}, {"'{'", "'}'"}},
      {Message{.id = MessageId::kTextAfterBrace}, {"'}'"}},
      {Message{.id = MessageId::kBraceNotOpened}, {"'{'", "'}'"}},
      {NameMessage(MessageId::kMalformedCode, "0xZZ"), {"'0xZZ'", "0xNN"}},
      {NumberMessage(MessageId::kPictureTooManyLines, 1000), {"1000"}},
      {NumberMessage(MessageId::kPictureLineTooLong, 65536), {"65536"}},
      {with(MessageId::kEditorCell,
            [](Message& m) {
              m.number = 3;
              m.limit = 5;
            }),
       {" 3,", " 5"}},
      {Message{.id = MessageId::kEditorTitle}, {}},
      {Message{.id = MessageId::kEditorIntro}, {}},
      {Message{.id = MessageId::kEditorGrid}, {}},
      {Message{.id = MessageId::kEditorName}, {}},
      {Message{.id = MessageId::kEditorCharacter}, {}},
      {Message{.id = MessageId::kEditorCharacterHint}, {}},
      {Message{.id = MessageId::kEditorInsert}, {}},
      {Message{.id = MessageId::kEditorNew}, {}},
      {Message{.id = MessageId::kEditorClear}, {}},
      {Message{.id = MessageId::kEditorHex}, {}},
      {Message{.id = MessageId::kEditorBinary}, {}},
      {Message{.id = MessageId::kEditorSketch}, {}},
      {Message{.id = MessageId::kEditorPaste}, {}},
      {Message{.id = MessageId::kEditorRead}, {}},
      {Message{.id = MessageId::kEditorList}, {}},
      {Message{.id = MessageId::kEditorNone}, {}},
      {Message{.id = MessageId::kEditorEdit}, {}},
      {Message{.id = MessageId::kEditorRemove}, {}},
      {Message{.id = MessageId::kEditorDownload}, {}},
      {Message{.id = MessageId::kEditorUpload}, {}},
      {Message{.id = MessageId::kEditorReserve}, {}},
      {Message{.id = MessageId::kEditorReserveHint}, {}},
      {Message{.id = MessageId::kEditorNoBytes}, {}},
      {Message{.id = MessageId::kEditorExpectedGlyph}, {}},
      {Message{.id = MessageId::kEditorBadRow}, {}},
      {NameMessage(MessageId::kEditorNotAByte, "0xZZ"), {"'0xZZ'", "0b01110", "B01110"}},
      {NameMessage(MessageId::kEditorByteTooWide, "0x25"), {"'0x25'", "0x1F"}},
      {NumberMessage(MessageId::kEditorRowCount, 7), {"8", " 7"}},
      {NameMessage(MessageId::kEditorBadName, "1st"), {"'1st'", "32"}},
      {NameMessage(MessageId::kEditorBadCharacter, "ab"), {"'ab'", "U+XXXX"}},
      {NameMessage(MessageId::kEditorNameTaken, "bell"), {"'bell'"}},
      {NameMessage(MessageId::kEditorCharacterTaken, "♥"), {"'♥'"}},
      {NumberMessage(MessageId::kEditorMissingRows, 5), {" 5 ", "8"}},
      {NameMessage(MessageId::kDeviceName, "COM1"), {" COM1", "Windows"}},
      {GeneratorTitleMessage(A00Generator()), {"A00"}},
      {BacklightTitleMessage("blue-white", "blue backlight, white dots"), {}},
      {with(MessageId::kPictureTitle,
            [](Message& m) {
              m.text = "<generator>";
              m.detail = "16x2";
              m.extra = "<backlight>";
              m.number = 3;
            }),
       {"<generator>", "16x2", "<backlight>", " 3 "}},
      {with(MessageId::kScreenLines,
            [](Message& m) {
              // The message holds a first line and a number of lines, but the text shows the first
              // and the last: 3 + 2 - 1 gives the 4 expected below.
              m.number = 3;
              m.limit = 2;
            }),
       {" 3 ", " 4"}},
      {with(MessageId::kScreenHeading,
            [](Message& m) {
              // Again a start and a length: 5 + 4 - 1 gives the 8 that ends the range in the
              // heading.
              m.number = 5;
              m.limit = 4;
            }),
       {" 5 ", " 8:"}},
      {with(MessageId::kPastEdge,
            [](Message& m) {
              // The 17 expected below is set in no field. It is the position after the 16 that are
              // drawn, 16 + 1.
              m.number = 2;
              m.limit = 40;
              m.columns = 16;
              m.drawn = 16;
            }),
       {" 2 ", " 40", " 17 ", " 16 "}},
      {NameMessage(MessageId::kChartHeading, "<generator>"), {"<generator>"}},
      {NameMessage(MessageId::kChartTitle, "<generator>"), {"<generator>"}},
      {Message{.id = MessageId::kChartLegend}, {"C0..C7", "CGRAM"}},
      {NumberMessage(MessageId::kChartCustomSlot, 5), {" 5 ", "CGRAM"}},
      {Message{.id = MessageId::kChartCustomGlyphs}, {"CGRAM"}},
      {Message{.id = MessageId::kChartCustomGlyph}, {"CGRAM"}},
      {Message{.id = MessageId::kChartBlank}, {}},
      {Message{.id = MessageId::kChartVaries}, {}},
      {FileMistakeMessage(misnamed.errors.at(0)), {"'X9'", "a-z", "'-'", "'_'"}},
  };
  // Sets keep one of each value, so their sizes count distinct ids and distinct keys, however many
  // rows use the same id.
  std::set<MessageId> ids;
  std::set<std::string> keys;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(MessageKey(c.message.id)));
    ids.insert(c.message.id);
    keys.insert(std::string(MessageKey(c.message.id)));
    const std::string english = Render(c.message, Language::kEnglish);
    const std::string russian = Render(c.message, Language::kRussian);
    // Two equal texts would mean that a message was left untranslated in one of the languages.
    EXPECT_NE(english, russian);
    // Russian text is written in Russian, and both are whole UTF-8.
    EXPECT_TRUE(russian.find_first_of("\xD0\xD1") != std::string::npos) << russian;
    for (const std::string* text : {&english, &russian}) {
      std::string_view rest = *text;
      while (!rest.empty()) {
        char32_t ch = 0;
        const std::size_t n = DecodeUtf8(rest, ch);
        // A length of 0 counts as broken UTF-8. The test has to end here, because removing a
        // prefix of 0 bytes would leave `rest` as it is and the loop would not finish.
        ASSERT_NE(0u, n) << *text;
        rest.remove_prefix(n);
      }
      for (const std::string& shows : c.shows) {
        EXPECT_NE(std::string::npos, text->find(shows)) << *text << "\nlacks " << shows;
      }
    }
  }
  // Every id is in the table once, and every key is its own.
  // And the page's own words, which PageWords lists (see the tests of
  // PageWords below).
  for (const PageWord& word : PageWords()) {
    ids.insert(word.id);
    keys.insert(std::string(MessageKey(word.id)));
  }
  // Takes kPageFormatCgram for the last id, with the ids running from 0 without gaps, so its value
  // plus one is their number. An id added after it means moving this bound and the one in the
  // PageWords test. Two ids sharing a key would make `keys` the smaller set and fail the next
  // line.
  EXPECT_EQ(static_cast<std::size_t>(MessageId::kPageFormatCgram) + 1, ids.size());
  EXPECT_EQ(ids.size(), keys.size());
}

// Every mistake of a generator file, a glyph file and a set of glyph files,
// as the parsers find it in a file: in English the parser's own words, in
// Russian a sentence of the catalogue's that shows the same word, code
// point and line, and no English word of the sentence.
TEST(FileMistakeMessage, SaysEveryMistakeInBothLanguages) {
  // Eight rows of five dots, each six bytes long with its newline. The cases cut it by that
  // measure: substr(6) drops one row, so that a faulty row put in front brings the total back to
  // eight and is the only mistake, and substr(12) leaves the six rows of the case with too few.
  const std::string rows = ".##..\n#..#.\n#..#.\n.##..\n.....\n.....\n.....\n.....\n";
  const std::string glyph = "glyph heart U+E000\n" + rows;
  // Looks names up among the built-in generators. An unknown name gives nullopt, from which the
  // parser makes its own mistake, as for the base a01 below.
  const FindBaseGenerator find = [](std::string_view name) -> std::optional<GeneratorDescription> {
    if (const CharacterGenerator* g = FindCharacterGenerator(name)) return DescribeGenerator(*g);
    return std::nullopt;
  };
  // Selects the parser that a case's file is given to. The last kind reads the file as the second
  // of two, for mistakes that exist only between files.
  enum class Reader { kGenerator, kGlyph, kCustom, kGlyphFiles };
  struct Case {
    FileMistake mistake;
    Reader reader;
    std::string file;
    std::vector<std::string> shows;  // in both languages
  };
  const Case cases[] = {
      {FileMistake::kInvalidUtf8, Reader::kGenerator, "name x\ntitle \xFF\n", {"UTF-8"}},
      {FileMistake::kNotACodePoint,
       Reader::kGenerator,
       "name x\nbase a02\nstand-in 41 U+D800\n",
       {"'U+D800'", "U+10FFFF"}},
      {FileMistake::kNotOneCharacter,
       Reader::kGenerator,
       "name x\nbase a02\nstand-in 41 АБ\n",
       {"'АБ'"}},
      {FileMistake::kControlCharacter,
       Reader::kGenerator,
       "name x\nbase a02\nstand-in 41 U+0007\n",
       {"U+0007"}},
      {FileMistake::kNotACode, Reader::kGenerator, "name x\nvaries 9G\n", {"'9G'", "10", "FF"}},
      {FileMistake::kCodeOutOfRange, Reader::kGenerator, "name x\nvaries 100\n", {"100", "FF"}},
      {FileMistake::kCgramCode, Reader::kGenerator, "name x\nblank 00..1F\n", {"00", "CGRAM"}},
      {FileMistake::kRangeBackwards, Reader::kGenerator, "name x\nblank 9F..90\n", {"9F..90"}},
      {FileMistake::kNotADot,
       Reader::kGenerator,
       "name x\ncode 99 a\n.#o..\n" + rows.substr(6),
       {"'o'", "'#'", "'.'"}},
      {FileMistake::kRowWidth,
       Reader::kGenerator,
       "name x\ncode 99 a\n.#...#\n" + rows.substr(6),
       {" 6 ", "5x8"}},
      {FileMistake::kTooManyRows,
       Reader::kGenerator,
       "name x\ncode 99 a\n" + rows + ".....\n",
       {" 99 ", " 8 ", "5x8"}},
      {FileMistake::kTooFewRows,
       Reader::kGlyph,
       "glyph heart U+E000\n" + rows.substr(12),
       {" heart ", " 6", "5x8"}},
      {FileMistake::kGeneratorFileTooLarge,
       Reader::kGenerator,
       "name x\n;" + std::string(kMaxGeneratorFileBytes, ' '),
       {"1 "}},
      {FileMistake::kGlyphFileTooLarge,
       Reader::kGlyph,
       ";" + std::string(kMaxGeneratorFileBytes, ' '),
       {"1 "}},
      {FileMistake::kNeeds, Reader::kGenerator, "name x\nslots\n", {"slots", "CGRAM"}},
      {FileMistake::kNeeds, Reader::kGlyph, "glyph heart\n" + rows, {"glyph"}},
      {FileMistake::kUnexpectedAfter, Reader::kGenerator, "name x y\n", {"'y'", "name"}},
      {FileMistake::kUnexpectedAfterCharacter,
       Reader::kGlyph,
       "glyph heart U+E000 red\n" + rows,
       {"'red'"}},
      {FileMistake::kKeyTwice, Reader::kGenerator, "name x\nname y\n", {"name", " 1)"}},
      {FileMistake::kRowsWithoutCode, Reader::kGenerator, "name x\n#####\n", {"code"}},
      {FileMistake::kRowsWithoutGlyph, Reader::kGlyph, rows, {"glyph"}},
      {FileMistake::kBadGeneratorName, Reader::kGenerator, "name A02\n", {"'A02'", "a-z"}},
      {FileMistake::kTitleControl, Reader::kGenerator, "name x\ntitle a\rb\n", {"U+000D"}},
      {FileMistake::kBaseAfterCodes, Reader::kGenerator, "name x\nblank 80\nbase a00\n", {"base"}},
      {FileMistake::kNoBase, Reader::kGenerator, "name x\nbase a01\n", {"'a01'"}},
      {FileMistake::kCellSize, Reader::kGenerator, "name x\ncell 5x10\n", {"'5x10'", "5x8"}},
      {FileMistake::kSlots, Reader::kGenerator, "name x\nslots 9\n", {"'9'", " 1 ", " 8"}},
      {FileMistake::kRules,
       Reader::kGenerator,
       "name x\nrules fancy\n",
       {"'fancy'", "custom-glyphs", "code-table"}},
      {FileMistake::kShowsSeveral,
       Reader::kGenerator,
       "name x\ncode 99 ab\n" + rows,
       {"'ab'", "⁻¹"}},
      {FileMistake::kCodeTwice,
       Reader::kGenerator,
       "name x\nvaries 90..9F\nblank 99\n",
       {" 99 ", " 2)"}},
      {FileMistake::kListedTwice,
       Reader::kGenerator,
       "name x\nbase a02\nlook-alike 41 А\nstand-in 61 А\n",
       {"'А'", " 3)"}},
      {FileMistake::kUnknownKey,
       Reader::kGenerator,
       "name x\ncolour blue\n",
       {"'colour'", "look-alike, stand-in"}},
      {FileMistake::kNoGlyphToStand,
       Reader::kGenerator,
       "name x\nbase a00\nlook-alike 80 Б\n",
       {" 80 "}},
      {FileMistake::kNoName, Reader::kGenerator, "title X\n", {"name "}},
      {FileMistake::kDrawnTwice,
       Reader::kGlyph,
       glyph + "glyph bell U+E000\n" + rows,
       {"'U+E000'", " 1)"}},
      {FileMistake::kNoGenerator, Reader::kCustom, "from a01 A\n", {"'a01'"}},
      {FileMistake::kNoGlyphOf, Reader::kCustom, "from a02 ☃\n", {"a02", "'☃'"}},
      {FileMistake::kExpectedCustom, Reader::kCustom, "draw A\n", {"custom X", " X Y ..."}},
      {FileMistake::kUnknownGlyphKey,
       Reader::kGlyph,
       "glif heart U+E000\n" + rows,
       {"'glif'", "\"glyph "}},
      {FileMistake::kBadGlyphName,
       Reader::kGlyph,
       "glyph 1st U+E000\n" + rows,
       {"'1st'", " 32 ", "a-z"}},
      {FileMistake::kNameTwice,
       Reader::kGlyph,
       glyph + "glyph heart U+E001\n" + rows,
       {"'heart'", " 1)"}},
      {FileMistake::kSpaceCharacter, Reader::kGlyph, "glyph heart U+00A0\n" + rows, {"U+00A0"}},
      {FileMistake::kNameGivenBefore,
       Reader::kGlyphFiles,
       "glyph heart U+E001\n" + rows,
       {"'heart'", "own.txt", " 1)"}},
      {FileMistake::kCharacterGivenBefore,
       Reader::kGlyphFiles,
       "glyph bell U+E000\n" + rows,
       {"U+E000", "own.txt", " 1)"}},
      {FileMistake::kNeeds, Reader::kGenerator, "name x\ncustom\n" + rows, {"custom"}},
      {FileMistake::kNeeds, Reader::kGenerator, "name x\nfrom a02\n", {"from"}},
      {FileMistake::kUnexpectedAfterCustom,
       Reader::kGenerator,
       "name x\ncustom ж red\n" + rows,
       {"'red'", "custom"}},
      {FileMistake::kShownByCode,
       Reader::kGenerator,
       "name x\nbase a02\ncustom A\n" + rows,
       {"'A'", " 41"}},
      {FileMistake::kLookAlikeOfCode,
       Reader::kGenerator,
       "name x\nbase a02\ncustom А\n" + rows,
       {"'А'", " 41"}},
  };
  std::set<FileMistake> met;
  for (const Case& c : cases) {
    // Cut short because the cases for files that are too large hold a whole maximum's worth of
    // spaces, which would flood the output of a failure.
    SCOPED_TRACE(c.file.substr(0, 40));
    std::vector<GeneratorFileError> errors;
    switch (c.reader) {
      case Reader::kGenerator:
        errors = ParseGeneratorFile(c.file, find).errors;
        break;
      case Reader::kGlyph:
        errors = ParseGlyphFile(c.file).errors;
        break;
      case Reader::kCustom:
        errors = ParseCustomGlyphFile(c.file, find).errors;
        break;
      case Reader::kGlyphFiles: {
        const GlyphFileText files[] = {{glyph, "own.txt"}, {c.file, "second.txt"}};
        // Taking the member directly from the returned object keeps that whole object alive for
        // the loop. Reaching the list through a function that returns a reference would not do so
        // before C++23.
        for (auto& [index, error] : ReadGlyphFiles(files).placed_errors) {
          EXPECT_EQ(1u, index);
          errors.push_back(error);
        }
        break;
      }
    }
    // Ends the test on any other number, as the next line reads errors[0]. More than one error
    // would also leave open which of them the case is about.
    ASSERT_EQ(1u, errors.size());
    const GeneratorFileError& error = errors[0];
    EXPECT_EQ(c.mistake, error.mistake) << error.message;
    met.insert(error.mistake);
    const std::string english = Render(FileMistakeMessage(error), Language::kEnglish);
    const std::string russian = Render(FileMistakeMessage(error), Language::kRussian);
    // The parser's message and the catalogue's English text are worded in two places, and this
    // comparison keeps them identical. A change to one has to be made in the other.
    EXPECT_EQ(error.message, english);
    EXPECT_NE(english, russian);
    // In UTF-8 the letters from U+0400 to U+047F begin with the byte D0 or D1, as б does with D0
    // B1. Neither can be a continuation byte, so finding one proves there is a Cyrillic letter.
    EXPECT_NE(std::string::npos, russian.find_first_of("\xD0\xD1")) << russian;
    for (const std::string& shows : c.shows) {
      EXPECT_NE(std::string::npos, english.find(shows)) << english << "\nlacks " << shows;
      EXPECT_NE(std::string::npos, russian.find(shows)) << russian << "\nlacks " << shows;
    }
    // The English sentence's own words, which the Russian one has none of
    // (the words of the file it quotes aside).
    std::string_view rest = english;
    for (const std::string_view word : {"is ", "the ", "not ", "has ", "of ", "first", "line"}) {
      // A word is looked for in the Russian text only when the English sentence uses it.
      if (rest.find(word) == std::string_view::npos) continue;
      EXPECT_EQ(std::string::npos, russian.find(word)) << russian << "\nholds " << word;
    }
  }
  // Every kind but the one worded in English alone.
  EXPECT_EQ(static_cast<std::size_t>(FileMistake::kLookAlikeOfCode), met.size());
}

// The plural category of CLDR (Unicode's plural rules, integers) that `n`
// falls in, in `language`, and a count of the same category.
std::size_t CountOfTheSameCategory(std::size_t n, Language language) {
  // English has two categories, so 0 goes with the plural and gives 2.
  if (language == Language::kEnglish) return n == 1 ? 1 : 2;
  // ru: one: i % 10 = 1 and i % 100 != 11; few: i % 10 = 2..4 and
  // i % 100 != 12..14; many: the rest.
  if (n % 10 == 1 && n % 100 != 11) return 1;
  // The second half of the test takes out 12 to 14 in each hundred: 22 and 122 give 2, while 12
  // and 112 fall through to 5. So do 0, 11 and 111.
  if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return 2;
  return 5;
}

std::string Filled(std::string text, std::string_view name, std::string_view value) {
  // Each search starts again from the beginning, until the name no longer occurs. The value must
  // therefore not contain the name, or the loop would not end; a name that does not occur leaves
  // the text unchanged.
  for (std::size_t at; (at = text.find(name)) != std::string::npos;)
    text.replace(at, name.size(), value);
  return text;
}

// Every word of the page and of its glyph editor is listed once, in both
// languages: the Russian in Russian, the English without a Russian word
// (a letter on its own, an example of what an option changes, aside).
TEST(PageWords, ListsEveryWordOfThePageInBothLanguages) {
  std::set<MessageId> listed;
  for (const PageWord& word : PageWords()) {
    SCOPED_TRACE(std::string(MessageKey(word.id)));
    // insert reports false in `second` when the id is already in the set, which is how a word
    // listed twice is caught.
    EXPECT_TRUE(listed.insert(word.id).second);
    const std::string english = PageWordTemplate(word, Language::kEnglish);
    const std::string russian = PageWordTemplate(word, Language::kRussian);
    EXPECT_FALSE(english.empty());
    EXPECT_NE(english, russian);
    EXPECT_NE(std::string::npos, russian.find_first_of("\xD0\xD1")) << russian;
    // Decoded into code points, as the check below is about neighbouring letters and a Cyrillic
    // letter takes two bytes in UTF-8.
    std::u32string text;
    for (std::string_view rest = english; !rest.empty();) {
      char32_t c = 0;
      const std::size_t n = DecodeUtf8(rest, c);
      ASSERT_NE(0u, n) << english;
      text.push_back(c);
      rest.remove_prefix(n);
    }
    const auto cyrillic = [](char32_t c) { return c >= 0x400 && c <= 0x4FF; };
    // Two Cyrillic letters side by side count as a Russian word, a single one does not. The bound
    // is written i + 1 < size because size() - 1 would wrap round on an empty text, and the
    // emptiness check above does not stop the test.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      EXPECT_FALSE(cyrillic(text[i]) && cyrillic(text[i + 1])) << english;
    }
  }
  for (unsigned id = 0; id <= static_cast<unsigned>(MessageId::kPageFormatCgram); ++id) {
    const auto message = static_cast<MessageId>(id);
    const std::string_view key = MessageKey(message);
    SCOPED_TRACE(std::string(key));
    // Holds both ways: an id whose key begins with page- or editor- must be listed, and an id with
    // another key must not be.
    EXPECT_EQ(key.starts_with("page-") || key.starts_with("editor-"), listed.contains(message));
  }
}

// A template, filled in as the page fills it, says what the catalogue
// renders with those arguments: a count's by the plural category of the
// count, for every count up to the hundreds' second hundred.
TEST(PageWords, TemplatesFilledInAreTheRenderedText) {
  for (const PageWord& word : PageWords()) {
    SCOPED_TRACE(std::string(MessageKey(word.id)));
    for (const Language language : {Language::kEnglish, Language::kRussian}) {
      switch (word.arguments) {
        case PageArguments::kNone:
          EXPECT_EQ(Render(Message{.id = word.id}, language), PageWordTemplate(word, language));
          break;
        case PageArguments::kText: {
          const std::string template_text = PageWordTemplate(word, language);
          EXPECT_NE(std::string::npos, template_text.find("{text}")) << template_text;
          // The argument has braces of its own, so a renderer that took them for a placeholder
          // would give a text different from the filled template.
          EXPECT_EQ(Render(NameMessage(word.id, "x{y}"), language),
                    Filled(template_text, "{text}", "x{y}"));
          break;
        }
        case PageArguments::kNumbers: {
          const std::string template_text = PageWordTemplate(word, language);
          EXPECT_NE(std::string::npos, template_text.find("{number}")) << template_text;
          // The two numbers differ, so a template with {number} and {limit} exchanged does not
          // match. Only {number} has to be present; filling in {limit} changes nothing in a
          // template without it.
          Message m = NumberMessage(word.id, 12);
          m.limit = 345;
          EXPECT_EQ(Render(m, language),
                    Filled(Filled(template_text, "{number}", "12"), "{limit}", "345"));
          break;
        }
        case PageArguments::kCount:
          // The range takes in the exceptions 11 to 14 and their repeats 111 to 114 and 211 to
          // 214. For 112 the template is the one made for 5, for 122 the one made for 2, and the
          // real count is then filled in.
          for (std::size_t n = 0; n <= 215; ++n) {
            const std::string template_text =
                PageWordTemplate(word, language, CountOfTheSameCategory(n, language));
            EXPECT_EQ(Render(NumberMessage(word.id, n), language),
                      Filled(template_text, "{number}", std::to_string(n)))
                << n;
          }
          break;
      }
    }
  }
}

// Russian counts agree with the number in front of them.
TEST(Render, RussianNounsAgreeWithTheirNumbers) {
  struct Case {
    std::size_t n;
    const char* characters;  // "в строке N ..."
    const char* lines;       // "не больше N ..."
  };
  // The two nouns stand in different cases, so they change differently. After "в строке N" there
  // are three forms, for 1, 2 and 5. After "не больше N" there are two, and 2, 4 and 5 share one.
  // The counts 11, 12, 14 and 111 test the exceptions, while 21 and 101 return to the form for 1.
  const Case cases[] = {
      {1, "символ", "строки"},   {2, "символа", "строк"},    {4, "символа", "строк"},
      {5, "символов", "строк"},  {11, "символов", "строк"},  {12, "символов", "строк"},
      {14, "символов", "строк"}, {21, "символ", "строки"},   {22, "символа", "строк"},
      {25, "символов", "строк"}, {111, "символов", "строк"}, {101, "символ", "строки"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::string n = std::to_string(c.n);
    // Whole sentences are compared, so a change anywhere in their wording shows up here. The width
    // stays at 1 to let only the count vary, even where that makes the sentence say that 1 is more
    // than 1.
    EXPECT_EQ("в строке " + n + " " + c.characters + ", больше ширины 1",
              Render(WidthMessage(c.n, 1, false), Language::kRussian));
    EXPECT_EQ("картинка вмещает не больше " + n + " " + c.lines,
              Render(NumberMessage(MessageId::kPictureTooManyLines, c.n), Language::kRussian));
  }
}

// The page names options in words, the tool as its flags.
TEST(Render, OverflowNamesOptionsAsFlagsOrWords) {
  // Either option alone leaves all nine glyphs, and both together need five, so the hint is the
  // pair. That is the phrase in which both options are named and joined.
  ScreenOverflow overflow;
  overflow.letters = {U'б', U'г', U'д', U'ж', U'з', U'и', U'й', U'л', U'п'};
  overflow.with_stand_ins = 9;
  overflow.with_capitals = 9;
  overflow.with_both = 5;
  const struct {
    bool flags;
    Language language;
    const char* says;
  } cases[] = {
      {true, Language::kEnglish, "; --stand-ins with --capitals would bring it to 5"},
      {false, Language::kEnglish, "; stand-ins with capitals would bring it to 5"},
      {true, Language::kRussian, "; с --stand-ins и --capitals их будет 5"},
      {false, Language::kRussian, "; с заменами и заглавными их будет 5"},
  };
  for (const auto& c : cases) {
    const std::string text =
        Render(ScreenOverflowMessage(overflow, {}, false, false, {}, c.flags), c.language);
    // Only the end of the message is compared, since the hint comes last and the sentence before
    // it is not what this test is about.
    EXPECT_TRUE(text.ends_with(c.says)) << text;
  }
}

}  // namespace
}  // namespace tavrelcod
