/*
 * Checks the parts that make a C header out of named texts: the comment above a declaration, the
 * check and transliteration of names, the record of names taken, and the include guard. Most tests
 * walk a table and compare whole strings, so a change of wording fails here too. Two tests take
 * their names from macros that real compilers list, and one runs over tens of thousands of
 * generated file names. The last one joins the parts: it builds a header from each corpus seed,
 * compiles it, and compares what the tools see with what the sample says.
 */
#include "conversion/c_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "c_header_sample.h"
#include "cli_test_support.h"
#include "conversion/basics/utf8.h"

namespace tavrelcod {
namespace {

// AppendDeclarationComment appends to its output, so a fresh string leaves just the comment to
// compare. The count is printed as it is passed and not worked out from the text; the tests below
// rely on that.
std::string Comment(std::string_view text, std::size_t characters) {
  std::string out;
  AppendDeclarationComment(text, characters, out);
  return out;
}

// The count decides the ending: 1 gives "character", while 0 and 6 give "characters". Quotation
// marks inside the text are not escaped, and a tab stays a tab. In 3*4/2 the star and the slash do
// not touch, so no blank is put between them.
TEST(AppendDeclarationComment, OrdinaryTextStandsAsItIs) {
  struct Case {
    std::string_view text;
    std::size_t characters;
    std::string_view comment;
  };
  const Case kCases[] = {
      {"Привет", 6, R"(/* "Привет", 6 characters */)"},
      {"Температура 25°C", 16, R"(/* "Температура 25°C", 16 characters */)"},
      {" Ёж 2", 5, R"(/* " Ёж 2", 5 characters */)"},
      {"", 0, R"(/* "", 0 characters */)"},
      {"a", 1, R"(/* "a", 1 character */)"},
      {"Он сказал: \"Да!\" (и ушёл) 3*4/2 = 6?", 36,
       R"(/* "Он сказал: "Да!" (и ушёл) 3*4/2 = 6?", 36 characters */)"},
      {"a\tb", 3, "/* \"a\tb\", 3 characters */"},
      {"中文 😀", 4, R"(/* "中文 😀", 4 characters */)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(c.comment, Comment(c.text, c.characters));
  }
}

// Every way out of a comment that a text could take, and what each one
// shows instead.
TEST(AppendDeclarationComment, NothingInTheTextActsOnTheCode) {
  struct Case {
    std::string_view name;
    // A text that holds NUL needs its length given, as the controls case does with 7, because a
    // string_view made from a bare literal ends at the first NUL.
    std::string_view text;
    std::string_view shown;  // between the quotes
  };
  const Case kCases[] = {
      {"backslash and CR splice into */", "*\\\r/ int injected = 42; /*",
       R"(*\\\r/ int injected = 42; / *)"},
      {"an LF of a TEXT argument", "x\\\nint injected;", R"(x\\\nint injected;)"},
      {"a bare LF", "a\nb", R"(a\nb)"},
      {"CR LF", "a\r\nb", R"(a\r\nb)"},
      {"a trigraph backslash before LF", "?\?/\nint injected;", "?\? /\\nint injected;"},
      {"the end of the comment", "a */ int x; /* b", "a * / int x; / * b"},
      {"stars and slashes", "**//", "** //"},
      {"slash star slash", "/*/", "/ * /"},
      {"star slash star", "*/*", "* / *"},
      {"a line comment is harmless", "// x", "// x"},
      // (?\? in a literal here is two question marks)
      {"every trigraph", "?\?= ?\?( ?\?/ ?\?) ?\?' ?\?< ?\?! ?\?> ?\?-",
       "?\? = ?\? ( ?\? / ?\? ) ?\? ' ?\? < ?\? ! ?\? > ?\? -"},
      {"runs of question marks", "?\?\?=?\?", "?\?? =?\?"},
      {"not a trigraph", "?\?a ?=", "?\?a ?="},
      {"a backslash at the end", "a\\", R"(a\\)"},
      {"a backslash that looks like an escape", "\\x04", R"(\\x04)"},
      {"controls", std::string_view("\0\x01\x1B[0m\x7F", 7), R"(\x00\x01\x1B[0m\x7F)"},
      {"C1 controls and NEL", "\xC2\x80\xC2\x85\xC2\x9F", R"(\u0080\u0085\u009F)"},
      {"vertical tab and form feed", "\v\f", R"(\x0B\x0C)"},
      {"line and paragraph separators", "a\u2028b\u2029c", R"(a\u2028b\u2029c)"},
      {"bidirectional overrides", "a\u202Eb\u202Dc\u202A\u202B\u202C",
       R"(a\u202Eb\u202Dc\u202A\u202B\u202C)"},
      {"bidirectional isolates and marks", "\u2066\u2067\u2068\u2069\u200E\u200F\u061C",
       R"(\u2066\u2067\u2068\u2069\u200E\u200F\u061C)"},
      {"bytes that are not UTF-8", "\xFF\xC0\x80\xED\xA0\x80", R"(\xFF\xC0\x80\xED\xA0\x80)"},
      {"a lead byte cut short", "a\xD0", R"(a\xD0)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Since the count is only printed, 1 serves for every text and the ending stays the same,
    // whatever the length.
    EXPECT_EQ("/* \"" + std::string(c.shown) + "\", 1 character */", Comment(c.text, 1));
  }
}

TEST(IdentifierFault, AcceptsNamesAndSaysWhyNot) {
  struct Case {
    std::string_view name;
    std::string_view fault;  // empty: accepted
  };
  // A name that breaks several rules shows which one is reported: __func__ also begins with an
  // underscore, but the fault speaks of the two in a row, and _Bool is refused for its underscore,
  // not as a keyword. Case matters, so Int, Class and low pass while int, class and LOW do not.
  // Only the full ending _H_ is kept for guards; MENU_H and H_ are free.
  const Case kCases[] = {
      {"GREETING", ""},
      {"Int", ""},
      {"a", ""},
      {"x1", ""},
      {"MAIN_MENU_2", ""},
      {"ENTER", ""},
      {"ERROR", ""},
      {"H_", ""},
      {"MENU_H", ""},
      {"Class", ""},
      {"", "'' is not a C identifier"},
      {"2B", "'2B' is not a C identifier"},
      {"two words", "'two words' is not a C identifier"},
      {"имя", "'имя' is not a C identifier"},
      {"a-b", "'a-b' is not a C identifier"},
      {"a$b", "'a$b' is not a C identifier"},
      {"__LINE__",
       "'__LINE__' is reserved: names with two underscores in a row belong to the compiler"},
      {"__func__",
       "'__func__' is reserved: names with two underscores in a row belong to the compiler"},
      {"__int128",
       "'__int128' is reserved: names with two underscores in a row belong to the compiler"},
      {"__attribute__",
       "'__attribute__' is reserved: names with two underscores in a row belong to the compiler"},
      {"A__B", "'A__B' is reserved: names with two underscores in a row belong to the compiler"},
      {"_Pragma",
       "'_Pragma' is reserved: names that begin with an underscore belong to the compiler and its "
       "library"},
      {"_Bool",
       "'_Bool' is reserved: names that begin with an underscore belong to the compiler and its "
       "library"},
      {"_x1",
       "'_x1' is reserved: names that begin with an underscore belong to the compiler and its "
       "library"},
      {"_",
       "'_' is reserved: names that begin with an underscore belong to the compiler and its "
       "library"},
      {"STRINGS_H_", "'STRINGS_H_' is reserved: names that end in _H_ are include guards"},
      {"int", "'int' is a keyword of C and C++"},
      {"static", "'static' is a keyword of C and C++"},
      {"restrict", "'restrict' is a keyword of C"},
      {"typeof", "'typeof' is a keyword of C"},
      {"nullptr", "'nullptr' is a keyword of C and C++"},
      {"asm", "'asm' is a keyword of C++ and of GNU C"},
      {"class", "'class' is a keyword of C++"},
      {"and", "'and' is a keyword of C++"},
      {"co_await", "'co_await' is a keyword of C++"},
      {"char8_t", "'char8_t' is a keyword of C++"},
      {"linux", "'linux' is a macro that compilers predefine"},
      {"unix", "'unix' is a macro that compilers predefine"},
      {"NULL", "'NULL' is a name of the C library"},
      {"errno", "'errno' is a name of the C library"},
      {"main", "'main' is the program's entry point"},
      {"std", "'std' is the namespace of the C++ library"},
      {"LOW",
       "'LOW' is a macro that Arduino sketches see (from Arduino.h): it would replace the name"},
      {"HEX",
       "'HEX' is a macro that Arduino sketches see (from Print.h): it would replace the name"},
      {"PROGMEM",
       "'PROGMEM' is a macro that Arduino sketches see (from avr/pgmspace.h): it would replace the "
       "name"},
      {"PGM_P",
       "'PGM_P' is a macro that Arduino sketches see (from avr/pgmspace.h): it would replace the "
       "name"},
      {"F_CPU",
       "'F_CPU' is a macro that Arduino sketches see (from the IDE's command line): it would "
       "replace the name"},
      {"low", ""},
      {"min", ""},  // a function-like macro: an object's name never invokes it
      {"PROGMEM_TEXT", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    const auto fault = IdentifierFault(c.name);
    // An accepted name returns no value, which value_or turns into the empty string that the table
    // uses for acceptance.
    EXPECT_EQ(c.fault, fault.value_or(""));
  }
}

// The macros that the system's compilers predefine in their GNU modes, which
// firmware builds use: every one must be refused as a name.
TEST(IdentifierFault, RefusesWhatTheCompilersPredefine) {
  const std::string cc = TAVRELCOD_TEST_CC;
  if (cc.empty()) GTEST_SKIP() << "needs a C compiler";
  // With -dM -E the compiler prints macro definitions instead of preprocessed text. The input
  // comes from standard input and has no file extension, so -x has to name the language.
  for (const std::string& command :
       {cc + " -std=gnu11 -dM -E -x c",
        std::string(TAVRELCOD_TEST_CXX) + " -std=gnu++20 -dM -E -x c++"}) {
    SCOPED_TRACE(command);
    testing::TempDir dir;
    const std::string out = (dir.path() / "macros").string();
    // The input is empty, so each macro listed is one that the compiler defines by itself.
    ASSERT_EQ(0, std::system((command + " - </dev/null >'" + out + "'").c_str()));
    std::istringstream lines(testing::ReadFile(out));
    std::size_t macros = 0;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string define, name;
      words >> define >> name;
      // A function-like macro is listed with its parameters, so F(x) is cut to F. Without a
      // parenthesis find gives npos, and substr keeps the whole name.
      name = name.substr(0, name.find('('));
      ++macros;
      EXPECT_TRUE(IdentifierFault(name).has_value()) << name << " is accepted";
    }
    // An empty or unreadable listing would pass the loop without checking a single name; the floor
    // turns that into a failure.
    EXPECT_GT(macros, 100u);
  }
}

// The object-like macros that a sketch sees once Arduino.h is included,
// read from the Arduino core's and avr-libc's own headers for the boards
// most sketches are built for: every one must be refused as a name, since
// the macro would replace it.
TEST(IdentifierFault, RefusesTheMacrosThatASketchSees) {
  const std::string avr_gxx = TAVRELCOD_TEST_AVR_GXX;
  const std::string root = TAVRELCOD_TEST_ARDUINO_AVR_ROOT;
  if (avr_gxx.empty() || !std::filesystem::exists(root + "/cores/arduino/Arduino.h")) {
    GTEST_SKIP() << "needs avr-g++ and the Arduino core in " << root
                 << " (install gcc-avr, avr-libc and arduino-core-avr)";
  }
  struct Board {
    const char* mcu;
    const char* variant;
    const char* name;  // as the IDE defines it: ARDUINO_AVR_UNO
  };
  // The chip and the pin variant both decide which macros the headers define, so the listing is
  // made anew for each board.
  for (const Board& board :
       {Board{"atmega328p", "standard", "UNO"}, Board{"atmega2560", "mega", "MEGA2560"},
        Board{"atmega32u4", "leonardo", "LEONARDO"}}) {
    SCOPED_TRACE(board.mcu);
    testing::TempDir dir;
    const std::string out = (dir.path() / "macros").string();
    // The -D options stand in for the IDE's, since the headers choose by them what to define. They
    // also appear in the listing themselves, so F_CPU and ARDUINO must be refused along with the
    // macros of the headers.
    const std::string command =
        "echo '#include <Arduino.h>' | '" + avr_gxx +
        "' -x c++ -std=gnu++11 -Os -mmcu=" + board.mcu +
        " -DF_CPU=16000000L -DARDUINO=10807 -DARDUINO_ARCH_AVR -DARDUINO_AVR_" + board.name +
        " -I'" + root + "/cores/arduino' -I'" + root + "/variants/" + board.variant +
        "' -dM -E - >'" + out + "'";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
    std::istringstream lines(testing::ReadFile(out));
    std::size_t macros = 0;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string define, name;
      words >> define >> name;
      // Function-like macros are skipped here, unlike in the test above: such a macro is replaced
      // only where a parenthesis follows its name, and in a declaration of an array a bracket
      // does.
      if (define != "#define" || name.find('(') != std::string::npos) continue;
      ++macros;
      EXPECT_TRUE(IdentifierFault(name).has_value()) << name << " is accepted";
    }
    // The chip's own headers define macros in great number, so a short listing means that the
    // include did not work as intended.
    EXPECT_GT(macros, 1000u);
  }
}

TEST(TransliteratedName, WritesCyrillicLettersInLatinOnes) {
  struct Case {
    std::string_view name;
    std::string_view latin;
  };
  // A capital that becomes several Latin letters follows its surroundings: Щ gives Shch in Щука
  // but SHCH in ЩУКА. The hard and soft signs give nothing, so подъезд_1 becomes podezd_1. Bytes
  // that are no character pass through; the expected value of that case is split in two literals
  // because b is a hex digit and would be read into the \xFF escape.
  const Case cases[] = {
      {"меню", "menyu"},
      {"Меню", "Menyu"},
      {"МЕНЮ", "MENYU"},
      {"ГЛАВНОЕ_МЕНЮ_2", "GLAVNOE_MENYU_2"},
      {"Щука", "Shchuka"},
      {"ЩУКА", "SHCHUKA"},
      {"ёжик", "yozhik"},
      {"объём", "obyom"},
      {"подъезд_1", "podezd_1"},
      {"съешь_ещё", "sesh_eshchyo"},
      {"цех", "tsekh"},
      {"чай", "chay"},
      {"шум", "shum"},
      {"эхо", "ekho"},
      {"мы", "my"},
      {"яма", "yama"},
      {"меню2", "menyu2"},
      {"меню_MAIN", "menyu_MAIN"},
      // Ukrainian, Belarusian, Serbian and Macedonian, Kazakh.
      {"їжак", "yizhak"},
      {"Єва", "Yeva"},
      {"ґанок", "ganok"},
      {"іній", "iniy"},
      {"ўсё", "usyo"},
      {"љубав", "ljubav"},
      {"Њива", "Njiva"},
      {"ђак", "djak"},
      {"џеп", "dzep"},
      {"ћуп", "cup"},
      {"ѓубре", "gjubre"},
      {"ќеф", "kjef"},
      {"ѕвезда", "dzvezda"},
      {"ҚАЛА", "QALA"},
      {"әке", "ake"},
      {"ғалым", "ghalym"},
      {"өнер", "oner"},
      {"ұл", "ul"},
      {"үй", "uy"},
      {"һ", "h"},
      {"таң", "tang"},
      // What the table does not hold stays, for IdentifierFault to refuse.
      {"MENU", "MENU"},
      {"", ""},
      {"ӂ", "ӂ"},
      {"меню-1", "menyu-1"},
      {"a\xFFб",
       "a\xFF"
       "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TransliteratedName(c.name), c.latin);
  }
}

// Every letter of the Russian alphabet, small or capital, alone and among
// small letters, gives Latin letters (or nothing, for ъ and ь) of its case.
TEST(TransliteratedName, EveryRussianLetterBecomesLatinLettersOfItsCase) {
  // ё lies outside the range а to я in Unicode, so it is put in by hand; with the 32 of the range
  // that makes 33 letters.
  std::u32string letters = U"ё";
  for (char32_t c = U'а'; c <= U'я'; ++c) letters += c;
  for (const char32_t small : letters) {
    // Capitals of the range lie 0x20 below their small letters, as Я at U+042F does below я at
    // U+044F. Ё at U+0401 is 0x50 below ё, hence its own case.
    const char32_t capital = small == U'ё' ? U'Ё' : small - 0x20;
    const std::string alone = TransliteratedName(ToUtf8(std::u32string(1, small)));
    SCOPED_TRACE(ToUtf8(std::u32string(1, small)));
    EXPECT_EQ(alone.empty(), small == U'ъ' || small == U'ь');
    for (const char latin : alone) EXPECT_TRUE(latin >= 'a' && latin <= 'z');
    const std::string upper = TransliteratedName(ToUtf8(std::u32string(1, capital)));
    // Fatal on a mismatch, because the loop below indexes both strings by the length of one.
    ASSERT_EQ(upper.size(), alone.size());
    for (std::size_t i = 0; i < upper.size(); ++i) {
      EXPECT_EQ(upper[i], alone[i] - 'a' + 'A');
    }
    // Before a small letter only the first Latin letter is a capital: щ gives shch, so Ща must
    // give Shcha. For ъ and ь nothing stands before the added a, and it must stay small, which is
    // why the next line leaves an empty result alone.
    std::string capitalised = alone + "a";
    if (!alone.empty()) capitalised[0] = static_cast<char>(alone[0] - 'a' + 'A');
    EXPECT_EQ(TransliteratedName(ToUtf8(std::u32string{capital, U'а'})), capitalised);
  }
}

TEST(HeaderNames, NoTwoDeclarationsShareAName) {
  // The place passed with a name is kept and shown only if a later declaration clashes with that
  // name.
  const auto line = [](std::size_t n) { return NumberMessage(MessageId::kOnLine, n); };
  const Message first_screen{.id = MessageId::kForTheFirstScreen};
  HeaderNames names("STRINGS_H_");
  names.ReserveSuffix("_CGRAM", MessageId::kScreenGlyphArrays);
  EXPECT_EQ(std::nullopt, names.Declare("HELLO", line(1)));
  EXPECT_EQ("'HELLO' is already defined on line 1", names.Declare("HELLO", line(2)));
  EXPECT_EQ("'class' is a keyword of C++", names.Declare("class", line(3)));
  // The name also ends in _H_, but the clash with this header's own guard is what gets reported.
  EXPECT_EQ("'STRINGS_H_' is the header's include guard", names.Declare("STRINGS_H_", line(4)));
  EXPECT_EQ("'MENU_CGRAM' is reserved: names that end in _CGRAM are the custom glyphs of a screen",
            names.Declare("MENU_CGRAM", line(5)));
  // The header's own names take the reserved suffix, and clash like any.
  EXPECT_EQ(std::nullopt, names.DeclareOwn("MENU_CGRAM", line(6)));
  EXPECT_EQ("'MENU_CGRAM' is already defined on line 6", names.DeclareOwn("MENU_CGRAM", line(7)));
  EXPECT_EQ(std::nullopt, names.DeclareOwn("LINE_CGRAM", first_screen));
  EXPECT_EQ("'LINE_CGRAM' is already defined for the first screen",
            names.DeclareOwn("LINE_CGRAM", line(8)));
  // Both ways of declaring share one set of names, so the header's own names cannot repeat one
  // from the input.
  EXPECT_EQ("'HELLO' is already defined on line 1", names.DeclareOwn("HELLO", first_screen));
  // DeclareOwn lifts the rule of the reserved suffix and no other; a name of the header's own must
  // still be a free identifier.
  EXPECT_EQ("'__X_CGRAM' is reserved: names with two underscores in a row belong to the compiler",
            names.DeclareOwn("__X_CGRAM", first_screen));
  // The default guard is a guard like any other.
  HeaderNames from_input{std::string(kDefaultHeaderGuard)};
  EXPECT_EQ("'LCD_STRINGS_H_' is the header's include guard",
            from_input.Declare("LCD_STRINGS_H_", line(1)));
}

// In Russian every part of a fault is Russian: where the name was taken
// and what a reserved suffix is kept for, not only the sentence round them.
TEST(HeaderNames, SaysItsFaultsInItsLanguage) {
  HeaderNames names("STRINGS_H_", Language::kRussian);
  names.ReserveSuffix("_CGRAM", MessageId::kScreenGlyphArrays);
  // These two must succeed, since the clashes in the table below need names that are already
  // taken.
  ASSERT_EQ(std::nullopt, names.Declare("HELLO", NumberMessage(MessageId::kOnLine, 3)));
  ASSERT_EQ(std::nullopt,
            names.DeclareOwn("LINE_CGRAM", Message{.id = MessageId::kForTheFirstScreen}));
  struct Case {
    std::optional<std::string> fault;
    std::string said;
  };
  const Case cases[] = {
      {names.Declare("HELLO", NumberMessage(MessageId::kOnLine, 4)),
       Render(NameMessage(MessageId::kAlreadyDefined, "HELLO",
                          Render(NumberMessage(MessageId::kOnLine, 3), Language::kRussian)),
              Language::kRussian)},
      {names.DeclareOwn("LINE_CGRAM", NumberMessage(MessageId::kOnLine, 5)),
       Render(NameMessage(MessageId::kAlreadyDefined, "LINE_CGRAM",
                          Render(Message{.id = MessageId::kForTheFirstScreen}, Language::kRussian)),
              Language::kRussian)},
      {names.Declare("MENU_CGRAM", NumberMessage(MessageId::kOnLine, 6)),
       Render(NameMessage(MessageId::kReservedSuffix, "MENU_CGRAM", "_CGRAM",
                          Render(Message{.id = MessageId::kScreenGlyphArrays}, Language::kRussian)),
              Language::kRussian)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    ASSERT_TRUE(c.fault.has_value());
    EXPECT_EQ(c.said, *c.fault);
    // No English word is left in it.
    for (const char* english : {"on line", "first screen", "custom glyphs", "defined"}) {
      // The expected text comes from the same Render, so English left in the Russian messages
      // would match on both sides above. This search catches it.
      EXPECT_EQ(std::string::npos, c.fault->find(english)) << english;
    }
  }
}

TEST(HeaderGuard, UsualNamesKeepThePlainGuard) {
  struct Case {
    // No value means standard input, which differs from an empty path: the first gives
    // LCD_STRINGS_H_, the second x_H_.
    std::optional<std::string_view> path;
    std::string_view guard;
  };
  // Only the part after the last slash counts. The plain form drops .txt; the form behind x keeps
  // the extension and marks what capitals would lose: k switches between small and capital
  // letters, u is an underscore, h a hyphen, s a space, and b with two hex digits a byte. A dot is
  // an underscore, or d where two underscores would meet, so a..b gives xA_dB_H_. lcd_strings.txt
  // needs the x because its plain guard would be the one for standard input.
  const Case kCases[] = {
      {std::nullopt, "LCD_STRINGS_H_"},
      {"strings.txt", "STRINGS_H_"},
      {"main_menu.txt", "MAIN_MENU_H_"},
      {"menu2.txt", "MENU2_H_"},
      {"dir.d/sub/strings.txt", "STRINGS_H_"},
      {"/abs/x.txt", "X_H_"},
      // every other name spells itself out behind an x
      {"a.en.txt", "xA_EN_TXT_H_"},
      {"a.ru.txt", "xA_RU_TXT_H_"},
      {"Strings.txt", "xkSkTRINGS_TXT_H_"},
      {"STRINGS.TXT", "xkSTRINGS_TXT_H_"},
      {"strings", "xSTRINGS_H_"},
      {"strings.ini", "xSTRINGS_INI_H_"},
      {"my-strings.txt", "xMYhSTRINGS_TXT_H_"},
      {"my strings.txt", "xMYsSTRINGS_TXT_H_"},
      {"1st.txt", "x1ST_TXT_H_"},
      {"_x.txt", "xuX_TXT_H_"},
      {"menu_.txt", "xMENUu_TXT_H_"},
      {"a__b.txt", "xAuuB_TXT_H_"},
      {"lcd_strings.txt", "xLCDuSTRINGS_TXT_H_"},
      {"a..b", "xA_dB_H_"},
      {".txt", "x_TXT_H_"},
      {"a.", "xAd_H_"},
      {"", "x_H_"},
      {"dir/", "x_H_"},
      {"привет.txt", "xbd0bbfbd1b80bd0bb8bd0bb2bd0bb5bd1b82_TXT_H_"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.path.value_or("(standard input)")));
    EXPECT_EQ(c.guard, HeaderGuard(c.path));
  }
}

// The guard of every name over an alphabet of the characters that the
// guard spells differently (and a byte of a Cyrillic letter), up to five
// long and with and without .txt: all different, and all identifiers that
// nothing reserves.
TEST(HeaderGuard, DifferentNamesGiveDifferentGuards) {
  constexpr std::string_view kAlphabet = "aZ_.- 7\xD0";
  std::vector<std::string> names = {""};
  // Each round appends every character to the names of the round before, which lie from begin to
  // end. With 8 characters and lengths 0 to 5 that makes 37449 names. The end is taken before the
  // loop, which would otherwise run on into the names it adds.
  for (std::size_t begin = 0, length = 1; length <= 5; ++length) {
    const std::size_t end = names.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (char c : kAlphabet) names.push_back(names[i] + c);
    }
    begin = end;
  }
  const std::size_t n = names.size();
  for (std::size_t i = 0; i < n; ++i) names.push_back(names[i] + ".txt");
  // The alphabet has no b, so the likely clash of a_b.txt with a.b.txt is added by hand, as is the
  // name whose plain guard would be the default one.
  for (std::string_view usual : {"strings.txt", "lcd_strings.txt", "a_b.txt", "a.b.txt"}) {
    names.emplace_back(usual);
  }
  // Starts with the guard of standard input, so that a file name which yields it counts as a
  // clash.
  std::map<std::string, std::string> seen = {
      {std::string(kDefaultHeaderGuard), "(standard input)"}};
  for (const std::string& name : names) {
    const std::string guard = HeaderGuard(name);
    // When the guard is already there, emplace changes nothing and returns the earlier entry,
    // whose name goes into the failure.
    const auto [it, fresh] = seen.emplace(guard, name);
    if (!fresh && it->second != name) {
      ADD_FAILURE() << "'" << name << "' and '" << it->second << "' both give " << guard;
    }
    const bool valid = std::all_of(guard.begin(), guard.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!valid || guard[0] == '_' || (guard[0] >= '0' && guard[0] <= '9') ||
        guard.find("__") != std::string::npos || !guard.ends_with("_H_")) {
      ADD_FAILURE() << "'" << name << "' gives " << guard << ", which is no free identifier";
    }
  }
}

// The seed corpus of the c_header fuzz target, each seed made into a header
// and compiled by the system's C compiler (with trigraphs, -Wall -Wextra
// -Werror, and so -Wcomment and -Wbidi-chars) and C++ compiler: the header
// must compile twice in one unit, the preprocessor must leave exactly the
// declarations that HeaderFault expects (so that the fuzz target's check
// reads the header as compilers do), and the object must define exactly
// the declared names.
TEST(CHeaderSample, CompilersReadTheCorpusAsTheCheckDoes) {
  const std::string cc = TAVRELCOD_TEST_CC;
  const std::string cxx = TAVRELCOD_TEST_CXX;
  const std::string nm = TAVRELCOD_TEST_NM;
  if (cc.empty() || nm.empty())
    GTEST_SKIP() << "needs a C compiler and nm; found '" << cc << "' and '" << nm << "'";
  const std::filesystem::path corpus = TAVRELCOD_C_HEADER_CORPUS;
  std::vector<std::filesystem::path> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(corpus))
    seeds.push_back(entry.path());
  // Directory order is unspecified; sorting makes the seeds run, and fail, in the same order each
  // time.
  std::sort(seeds.begin(), seeds.end());
  ASSERT_FALSE(seeds.empty());
  for (const std::filesystem::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    const testing::HeaderSample s = testing::MakeHeaderSample(testing::ReadFile(seed));
    EXPECT_EQ("", testing::HeaderFault(s));

    testing::TempDir dir;
    dir.Write("strings.h", s.header);
    // The second include tests the guard. Putting each name into the array keeps the static
    // declarations in use, so that -Werror does not stop on an unused one and their symbols reach
    // the object. HELLO and MENU_CGRAM give {0, HELLO, MENU_CGRAM}; the leading 0 keeps the list
    // valid when there are no names.
    std::string unit =
        "#include \"strings.h\"\n#include \"strings.h\"\nconst void *const tavrelcod_probes[] = {0";
    for (const std::string& name : s.names) unit += ", " + name;
    unit += "};\n";
    const std::string c_unit = dir.Write("probe.c", unit);
    const std::string cxx_unit = dir.Write("probe.cc", unit);
    // Opens a single quote that each use has to close after the file name, as in at + "probe.o'".
    const std::string at = "'" + dir.path().string() + "/";
    // Returns an empty string on success, else the command with its output, so that a failed
    // comparison shows the compiler's message. The parentheses make the redirection cover a whole
    // pipeline.
    const auto run = [&](const std::string& command) {
      const std::string log = dir.path().string() + "/log";
      const int status = std::system(("(" + command + ") >'" + log + "' 2>&1").c_str());
      return status == 0 ? std::string() : command + "\n" + testing::ReadFile(log);
    };
    // C++17 no longer has trigraphs, so -trigraphs turns them on there too. The string ends in -o
    // because the output path is joined straight to it.
    const std::string kFlags = " -trigraphs -Wall -Wextra -Werror -O0 -c -o ";
    EXPECT_EQ("",
              run(cc + " -std=c99 -pedantic-errors" + kFlags + at + "probe.o' '" + c_unit + "'"));
    EXPECT_EQ("", run(cxx + " -std=c++17 -pedantic-errors" + kFlags + at + "probe_cc.o' '" +
                      cxx_unit + "'"));

    // What the preprocessor leaves of the header alone: the declarations.
    ASSERT_EQ("",
              run(cc + " -std=c99 -trigraphs -E -P -o " + at + "strings.i' " + at + "strings.h'"));
    std::string fault;
    const std::vector<std::string> preprocessed =
        testing::CodeLines(testing::ReadFile(dir.path() / "strings.i"), fault);
    // The first two entries are the guard's #ifndef and #define and the last is #endif. The
    // preprocessor consumes these, so only what lies between can be in its output.
    const std::vector<std::string> declarations(s.code.begin() + 2, s.code.end() - 1);
    EXPECT_EQ(declarations, preprocessed);

    // A line of nm ends in the symbol's name, and sed drops everything up to the last blank. The
    // object read is the one that the C compiler wrote above.
    ASSERT_EQ("",
              run(nm + " --defined-only " + at + "probe.o' | sed 's/.* //' >" + at + "symbols'"));
    std::set<std::string> symbols;
    std::istringstream lines(testing::ReadFile(dir.path() / "symbols"));
    for (std::string line; std::getline(lines, line);) {
      // A name with a dot cannot be a C identifier, so it comes from the toolchain and not from
      // the header.
      if (!line.empty() && line.find('.') == std::string::npos) symbols.insert(line);
    }
    // Compared as sets, since nm lists symbols in an order of its own. The probe array is defined
    // in the same object and has to be expected as well.
    std::set<std::string> want(s.names.begin(), s.names.end());
    want.insert("tavrelcod_probes");
    EXPECT_EQ(want, symbols);
  }
}

}  // namespace
}  // namespace tavrelcod
