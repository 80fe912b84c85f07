// Tests that run the built tavrelcod-cli as a user does: arguments, standard
// input, files, and what comes out on standard output, standard error and in
// the exit status.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/options.h"
#include "cli_test_support.h"
#include "conversion/basics/utf8.h"
#include "conversion/basics/windows_1251.h"
#include "conversion/displays/displays.h"
#include "conversion/formats.h"
#include "conversion/line_conversion.h"
#include "conversion/string_conversion.h"

namespace tavrelcod {
namespace {

using Args = std::vector<std::string>;

// Starts the built program once with the given arguments and feeds it the input to its end. Tests
// that need another output target, a closed pipe or extra environment variables call
// testing::RunProgram directly instead.
testing::RunResult RunCli(const Args& args, const std::string& input = "") {
  return testing::RunProgram(TAVRELCOD_CLI_PATH, args, input);
}

// The expected list comes from the conversion library in this process, so tests that use it check
// that the program adds and loses nothing around the library. It carries no line end: callers
// append "\n", which also makes the empty text an empty line.
std::string ListOf(std::string_view utf8) { return FormatCodeList(ConvertString(utf8).codes); }

// Cases are written as positional braces, so the order of the fields matters: a case that sets
// status must also spell out err. Leaving both out demands exit status 0 and an empty standard
// error, so an unexpected warning fails the case.
struct Case {
  std::string name;
  Args args;
  std::string input;
  std::string out;
  std::string err = "";
  int status = 0;
};

// Runs the cases one after another with EXPECT checks, so a failing case does not hide those after
// it. Output and diagnostics are compared whole, not searched for a part.
void Check(const std::vector<Case>& cases) {
  // The fields' defaults keep the table short; err and status may be left out.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::RunResult r = RunCli(c.args, c.input);
    EXPECT_EQ(c.out, r.out);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ(c.status, r.status);
  }
}

TEST(Program, EveryFormatOnTheWorkedExamples) {
  const std::string kInput = "Привет\nЁж 2\nТемпература 25°C\n\n";
  const std::string kDegree =
      "tavrelcod-cli: -:3:15: warning: '°' (U+00B0) gives B0, which the display shows as 'Ю'\n";
  Check({
      {"list",
       {},
       kInput,
       "0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF, \n"
       "0xA2, 0xB6, 0x20, 0x32, \n"
       "0x54, 0x65, 0xBC, 0xBE, 0x65, 0x70, 0x61, 0xBF, 0x79, 0x70, 0x61, 0x20, 0x32, 0x35, "
       "0xB0, 0x43, \n"
       "\n",
       kDegree},
      {"hex",
       {"-f", "hex"},
       kInput,
       "A8 70 B8 B3 65 BF\nA2 B6 20 32\n54 65 BC BE 65 70 61 BF 79 70 61 20 32 35 B0 43\n\n",
       kDegree},
      {"c-array",
       {"--format=c-array"},
       kInput,
       "{0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF}\n{0xA2, 0xB6, 0x20, 0x32}\n"
       "{0x54, 0x65, 0xBC, 0xBE, 0x65, 0x70, 0x61, 0xBF, 0x79, 0x70, 0x61, 0x20, 0x32, 0x35, "
       "0xB0, 0x43}\n{}\n",
       kDegree},
      {"c-string",
       {"-fc-string"},
       kInput,
       R"("\xA8p\xB8\xB3" "e\xBF")"
       "\n"
       R"("\xA2\xB6 2")"
       "\n"
       R"("Te\xBC\xBE" "epa\xBFypa 25\xB0" "C")"
       "\n"
       R"("")"
       "\n",
       kDegree},
      {"raw",
       {"-f", "raw"},
       kInput,
       "\xA8\x70\xB8\xB3\x65\xBF\n\xA2\xB6\x20\x32\n"
       "\x54\x65\xBC\xBE\x65\x70\x61\xBF\x79\x70\x61\x20\x32\x35\xB0\x43\n\n",
       kDegree},
      {"length",
       {"-l", "-q"},
       kInput,
       "0xA8, 0x70, 0xB8, 0xB3, 0x65, 0xBF, \nДлина строки - 6 (6h) символов\n"
       "0xA2, 0xB6, 0x20, 0x32, \nДлина строки - 4 (4h) символов\n"
       "0x54, 0x65, 0xBC, 0xBE, 0x65, 0x70, 0x61, 0xBF, 0x79, 0x70, 0x61, 0x20, 0x32, 0x35, "
       "0xB0, 0x43, \nДлина строки - 16 (10h) символов\n"
       "\nДлина строки - 0 (0h) символов\n"},
  });
}

TEST(Program, LinesComeFromTextsFilesAndStandardInput) {
  testing::TempDir dir;
  const std::string file = dir.Write("lines.txt", "Ёж 2\r\nПривет");
  Check({
      {"texts",
       {"-f", "hex", "Привет", "", "Ёж 2"},
       "ignored\n",
       "A8 70 B8 B3 65 BF\n\nA2 B6 20 32\n"},
      {"a text that looks like an option", {"-f", "hex", "--", "-5"}, "", "2D 35\n"},
      {"file, CR LF and a last line without LF",
       {"-f", "hex", "-i", file},
       "",
       "A2 B6 20 32\nA8 70 B8 B3 65 BF\n"},
      {"dash is standard input", {"-f", "hex", "--input=-"}, "Ёж\n", "A2 B6\n"},
      {"empty input gives no lines", {}, "", ""},
      {"an empty line gives an empty line", {"-f", "c-array"}, "\n\r\n", "{}\n{}\n"},
      {"CR elsewhere stays", {"-f", "hex"}, "a\rb\r\r\n", "61 0D 62 0D\n"},
      {"composed canonically", {"-f", "hex"}, "и\xCC\x86 Е\xCC\x88\n", "B9 20 A2\n"},
      {"a byte-order mark at the start is no text",
       {"-f", "hex"},
       "\xEF\xBB\xBFЁж\n\xEF\xBB\xBF\n",
       "A2 B6\n3F\n",
       "tavrelcod-cli: -:2:1: warning: U+FEFF is not in Windows-1251; 3F ('?') stands for it\n"},
      {"nor before a header",
       {"-f", "c-header"},
       "\xEF\xBB\xBF# strings\n",
       "/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */\n"
       "#ifndef LCD_STRINGS_H_\n#define LCD_STRINGS_H_\n\n\n#endif  /* LCD_STRINGS_H_ */\n"},
      {"Windows-1251",
       {"-f", "hex", "--from", "windows-1251"},
       "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\n",
       "A8 70 B8 B3 65 BF 20 A2\n"},
  });
  const testing::RunResult missing = RunCli({"-i", (dir.path() / "nope.txt").string()});
  EXPECT_EQ(1, missing.status);
  EXPECT_NE(std::string::npos, missing.err.find("nope.txt: No such file or directory"));
}

TEST(Program, DiagnosticsNameSourceLineAndColumn) {
  testing::TempDir dir;
  const std::string file = dir.Write("in.txt", "ok\nабв中\n");
  Check({
      {"3F stands for a missing character; columns count characters",
       {"-f", "hex", "-i", file},
       "",
       "6F 6B\n61 B2 B3 3F\n",
       "tavrelcod-cli: " + file +
           ":2:4: warning: '中' (U+4E2D) is not in Windows-1251; 3F ('?') stands for it\n"},
      {"a question mark is no warning", {"-f", "hex"}, "?\n", "3F\n"},
      {"glyphs that are no letters",
       {"-f", "hex", "x", "25°, №5,\u00A0Ў"},
       "",
       "78\n32 35 B0 2C 20 B9 35 2C A0 A1\n",
       "tavrelcod-cli: arg 2:1:3: warning: '°' (U+00B0) gives B0, which the display shows as 'Ю'\n"
       "tavrelcod-cli: arg 2:1:6: warning: '№' (U+2116) gives B9, which the display shows as 'й'\n"
       "tavrelcod-cli: arg 2:1:9: warning: U+00A0 gives A0, which the display shows as 'Б'\n"
       "tavrelcod-cli: arg 2:1:10: warning: 'Ў' (U+040E) gives A1, which the display shows as "
       "'Г'\n"},
      {"width",
       {"-f", "hex", "-w", "3"},
       "абв\nабвг\nabcde\n",
       "61 B2 B3\n61 B2 B3 B4\n61 62 63 64 65\n",
       "tavrelcod-cli: -:2:4: warning: the line is 4 characters long, wider than 3\n"
       "tavrelcod-cli: -:3:4: warning: the line is 5 characters long, wider than 3\n"},
      {"quiet silences warnings", {"-q", "-w", "1", "-f", "hex"}, "°中\n", "B0 3F\n"},
      {"composition counts one column",
       {"-f", "hex"},
       "и\xCC\x86°\n",
       "B9 B0\n",
       "tavrelcod-cli: -:1:2: warning: '°' (U+00B0) gives B0, which the display shows as 'Ю'\n"},
      {"signs amid letters keep their columns",
       {"-f", "hex"},
       "Ок 25°C, и\xCC\x86 №1\n",
       "4F BA 20 32 35 B0 43 2C 20 B9 20 B9 31\n",
       "tavrelcod-cli: -:1:6: warning: '°' (U+00B0) gives B0, which the display shows as 'Ю'\n"
       "tavrelcod-cli: -:1:12: warning: '№' (U+2116) gives B9, which the display shows as 'й'\n"},
      {"a mark after a sign still joins its letter",
       {"-f", "hex", "-q"},
       "№Е\xCC\x88ж\n",
       "B9 A2 B6\n"},
  });
}

TEST(Program, ErrorsStopWhereTheInputIsBad) {
  Check({
      {"strict: a missing character is an error",
       {"-f", "hex", "--strict"},
       "ab\nаб中в\nlater\n",
       "61 62\n61 B2\n",
       "tavrelcod-cli: -:2:3: error: '中' (U+4E2D) is not in Windows-1251\n",
       1},
      {"strict and quiet: errors still show",
       {"-f", "hex", "--strict", "-q", "x", "😀"},
       "",
       "78\n\n",
       "tavrelcod-cli: arg 2:1:1: error: '\U0001F600' (U+1F600) is not in Windows-1251\n",
       1},
      {"malformed UTF-8",
       {"-f", "hex"},
       "ok\nПр\xFFивет\nlater\n",
       "6F 6B\nA8 70\n",
       "tavrelcod-cli: -:2:3: error: invalid UTF-8 (byte 0xFF)\n",
       1},
      {"a sequence cut short at the end",
       {"-f", "hex"},
       "д\xD0",
       "E3\n",
       "tavrelcod-cli: -:1:2: error: invalid UTF-8 (byte 0xD0)\n",
       1},
      {"an overlong form",
       {"-f", "hex"},
       "a\xC0\xAF\n",
       "61\n",
       "tavrelcod-cli: -:1:2: error: invalid UTF-8 (byte 0xC0)\n",
       1},
      {"a surrogate",
       {"-f", "hex"},
       "\xED\xA0\x80\n",
       "\n",
       "tavrelcod-cli: -:1:1: error: invalid UTF-8 (byte 0xED)\n",
       1},
      {"undefined Windows-1251 byte",
       {"-f", "hex", "--from=windows-1251"},
       "\xE0\n\xE0\xE1\x98\xE2\n",
       "61\n61 B2\n",
       "tavrelcod-cli: -:2:3: error: byte 0x98 is undefined in Windows-1251\n",
       1},
      {"a letter without a custom glyph slot",
       {"--display", "a00", "-f", "hex", "бвгд", "ёжзий", "next"},
       "",
       "08 09 0A 0B\n0C 0D 0E 0F\n",
       "tavrelcod-cli: arg 2:1:5: error: the screen needs at least 9 custom glyphs, more than the "
       "8 of a module: "
       "б в г д ё ж з и й; --stand-ins would bring these to 8; --capitals would bring these to 8\n",
       1},
      {"a letter without a slot in standard input",
       {"--display", "a00", "-f", "hex"},
       "бвгд\nжзийлпфц\nnext\n",
       "08 09 0A 0B\n0C 0D 0E 0F\n",
       "tavrelcod-cli: -:2:5: error: the screen needs at least 9 custom glyphs, more than the 8 of "
       "a module: "
       "б в г д ж з и й л; --stand-ins would bring these to 8; --capitals would bring these to 8\n",
       1},
      {"no glyphs for a screen that does not fit",
       {"--display", "a00", "-f", "cgram", "бвгдёжзий"},
       "",
       "",
       "tavrelcod-cli: arg 1:1:9: error: the screen needs at least 9 custom glyphs, more than the "
       "8 of a module: "
       "б в г д ё ж з и й; --stand-ins would bring these to 8; --capitals would bring these to 8\n",
       1},
  });
}

TEST(Program, DecodeRoundTripsEveryFormat) {
  const std::string kLines = "Привет\nЁж 2\nHello\n\n";
  for (const std::string format : {"list", "hex", "c-array"}) {
    SCOPED_TRACE(format);
    const testing::RunResult codes = RunCli({"-f", format}, kLines);
    ASSERT_EQ(0, codes.status);
    const testing::RunResult text = RunCli({"-d"}, codes.out);
    EXPECT_EQ(kLines, text.out);
    EXPECT_EQ("", text.err);
    EXPECT_EQ(0, text.status);
  }
  Check({
      {"what the display shows",
       {"--decode", "-l"},
       "54 65 BC BE 65 70 61 BF 79 70 61 20 32 35 B0 43\n0x4B, 0x4F, 0x54, \n",
       "Температура 25ЮС\nДлина строки - 16 (10h) символов\nKOT\nДлина строки - 3 (3h) символов\n"},
      {"codes without a glyph", {"-d"}, "{0x01, 0x41, 0xFF, 0x7E}\n", "\\x01A\\xFF\\x7E\n"},
      {"a malformed code",
       {"-d"},
       "A8 70\nA8 7G B8\nA8\n",
       "Пр\nП\n",
       "tavrelcod-cli: -:2:4: error: malformed code '7G' (codes are 0xNN or NN, NN two hexadecimal "
       "digits)\n",
       1},
  });
}

TEST(Program, CHeaderCollectsNamedLines) {
  const std::string kInput =
      "# greetings\n"
      "\n"
      "HELLO = Привет\n"
      "  SPACE_2 =  Ёж 2\r\n"
      "EMPTY =\n"
      "TRAP = \"*/?\?=\\\n";
  const std::string kHeader =
      "/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */\n"
      "#ifndef LCD_STRINGS_H_\n#define LCD_STRINGS_H_\n\n"
      "/* \"Привет\", 6 characters */\n"
      "static const char HELLO[] = \"\\xA8p\\xB8\\xB3\" \"e\\xBF\";\n"
      "/* \" Ёж 2\", 5 characters */\n"
      "static const char SPACE_2[] = \" \\xA2\\xB6 2\";\n"
      "/* \"\", 0 characters */\n"
      "static const char EMPTY[] = \"\";\n"
      // The comment shows the text so that nothing in it can reach the code:
      // no trigraph forms, and a backslash is doubled.
      "/* \"\"* /?? =\\\\\", 7 characters */\n"
      "static const char TRAP[] = \"\\\"*/?\\?=\\\\\";\n"
      "\n#endif  /* LCD_STRINGS_H_ */\n";
  Check({
      {"a header", {"-f", "c-header"}, kInput, kHeader},
      {"a bad name",
       {"-f", "c-header"},
       "A = a\n  2B = b\nC = c\n",
       "/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */\n"
       "#ifndef LCD_STRINGS_H_\n#define LCD_STRINGS_H_\n\n/* \"a\", 1 character */\nstatic const "
       "char A[] = \"a\";\n",
       "tavrelcod-cli: -:2:3: error: '2B' is not a C identifier\n",
       1},
      {"a duplicate",
       {"-f", "c-header", "-q"},
       "A = a\nA = b\n",
       "/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */\n"
       "#ifndef LCD_STRINGS_H_\n#define LCD_STRINGS_H_\n\n/* \"a\", 1 character */\nstatic const "
       "char A[] = \"a\";\n",
       "tavrelcod-cli: -:2:1: error: 'A' is already defined on line 1\n",
       1},
      {"no equals sign",
       {"-f", "c-header"},
       "JUST TEXT\n",
       "/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */\n"
       "#ifndef LCD_STRINGS_H_\n#define LCD_STRINGS_H_\n\n",
       "tavrelcod-cli: -:1:1: error: expected 'NAME = text'\n",
       1},
      {"diagnostics count from the line's start",
       {"-f", "c-header"},
       "DEG = 5°\n",
       "/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */\n"
       "#ifndef LCD_STRINGS_H_\n#define LCD_STRINGS_H_\n\n/* \"5°\", 2 characters */\n"
       "static const char DEG[] = \"5\\xB0\";\n\n#endif  /* LCD_STRINGS_H_ */\n",
       "tavrelcod-cli: -:1:8: warning: '°' (U+00B0) gives B0, which the display shows as 'Ю'\n"},
  });
}

#ifdef TAVRELCOD_C_COMPILER
// Every defined Windows-1251 byte but LF and CR (which end lines), alone,
// after two question marks, and next to every hex digit on either side,
// through the program's c-string, c-array and c-header output, compiled by
// the real C compiler: each object must hold exactly the codes that the
// conversion library gives. (All 256 codes, reachable from text or not, go
// through the writer itself in cli_code_writer_test.)
TEST(Program, COutputCompilesToTheCodes) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEFabcdef";
  std::vector<std::string> lines;
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (byte == '\n' || byte == '\r' || !DecodeAnsiValue(static_cast<AnsiValue>(byte))) continue;
    const std::string b(1, static_cast<char>(byte));
    lines.push_back(b);
    lines.push_back("??" + b);
    for (char d : kHexDigits) {
      lines.push_back(b + d);
      lines.push_back(d + b);
      lines.push_back(b + d + d + b);
    }
  }
  std::string input;
  std::string header_input;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    input += lines[i] + "\n";
    header_input += testing::Name('h', i);
    header_input += " = " + lines[i] + "\n";
  }
  const Args from = {"--from", "windows-1251", "-q"};
  const auto run = [&](const std::string& format, const std::string& in) {
    Args args = from;
    args.insert(args.end(), {"-f", format});
    testing::RunResult r = RunCli(args, in);
    EXPECT_EQ(0, r.status) << r.err;
    return r.out;
  };
  const std::string strings = run("c-string", input);
  const std::string arrays = run("c-array", input);
  const std::string header = run("c-header", header_input);

  std::vector<testing::CCheck> checks;
  std::size_t s_pos = 0;
  std::size_t a_pos = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::uint8_t> want;
    for (char b : lines[i]) {
      want.push_back(ConvertCharacter(*DecodeAnsiValue(static_cast<AnsiValue>(b))).value());
    }
    const std::size_t s_end = strings.find('\n', s_pos);
    const std::size_t a_end = arrays.find('\n', a_pos);
    ASSERT_NE(std::string::npos, s_end);
    ASSERT_NE(std::string::npos, a_end);
    const std::string s = testing::Name('s', i);
    const std::string a = testing::Name('a', i);
    checks.push_back(
        {"static const char " + s + "[] = " + strings.substr(s_pos, s_end - s_pos) + ";", s, true,
         want});
    checks.push_back(
        {"static const unsigned char " + a + "[] = " + arrays.substr(a_pos, a_end - a_pos) + ";", a,
         false, want});
    checks.push_back({"", testing::Name('h', i), true, want});
    s_pos = s_end + 1;
    a_pos = a_end + 1;
  }
  EXPECT_EQ("", testing::CompileAndCheck(TAVRELCOD_C_COMPILER, checks, header));
}
#endif

TEST(Program, FailedWritesAreErrors) {
  const std::string kError = "tavrelcod-cli: error: write error: ";
  for (const Args& args :
       {Args{"Привет"}, Args{"-f", "raw", "Привет"}, Args{"--help"}, Args{"--version"}}) {
    SCOPED_TRACE(args[0]);
    const testing::RunResult full = testing::RunProgram(TAVRELCOD_CLI_PATH, args, "", "/dev/full");
    EXPECT_EQ(1, full.status);
    EXPECT_EQ(0u, full.err.rfind(kError, 0)) << full.err;
    EXPECT_NE(std::string::npos, full.err.find("No space left on device"));

    const testing::RunResult pipe = testing::RunProgram(TAVRELCOD_CLI_PATH, args, "", "", true);
    EXPECT_EQ(1, pipe.status);
    EXPECT_NE(std::string::npos, pipe.err.find("Broken pipe")) << pipe.err;
  }
  // Much output: the failure shows at the first large write, and the rest of
  // the input is not converted for nothing.
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "Привет\n";
  const testing::RunResult full = testing::RunProgram(TAVRELCOD_CLI_PATH, {}, many, "/dev/full");
  EXPECT_EQ(1, full.status);
  EXPECT_EQ(kError + "No space left on device\n", full.err);
}

TEST(Program, UsageErrorsGiveAHintAndStatus2) {
  for (const Args& args : {Args{"-x"}, Args{"--format=json"}, Args{"-w"}, Args{"-i", "f", "text"},
                           Args{"--from", "koi8-r"}}) {
    SCOPED_TRACE(args[0]);
    const testing::RunResult r = RunCli(args);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(0u, r.err.rfind("tavrelcod-cli: ", 0)) << r.err;
    EXPECT_NE(std::string::npos,
              r.err.find("\nTry 'tavrelcod-cli --help' for more information.\n"));
  }
  const testing::RunResult help = RunCli({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(0u, help.out.rfind("Usage: tavrelcod-cli [OPTION]... [TEXT]...\n", 0));
  const testing::RunResult version = RunCli({"--version"});
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(0u, version.out.rfind("tavrelcod-cli (TAVRELcod) ", 0));
}

// A line far longer than a piece, and than the input buffer, is converted
// and written a piece at a time; the pieces must join to the line's
// conversion as a whole, marks to compose and all.
TEST(Program, LongLinesConvertAsAWhole) {
  std::string line;
  std::string composed;
  for (int i = 0; line.size() < 2500000; ++i) {  // longer than the input buffer
    if (i % 7 == 0) {
      line += "и\xCC\x86";  // и + combining breve: й
      composed += "й";
    } else {
      const char* word = i % 3 ? "Привет, мир " : "abc ";
      line += word;
      composed += word;
    }
  }
  const std::string want_list = ListOf(composed);
  const std::size_t total = ConvertString(composed).codes.size();
  const std::string want = want_list + "\n" + FormatLengthCaption(total) + "\n";
  for (const std::string& ending : {std::string("\n"), std::string("\r\n")}) {
    SCOPED_TRACE(ending.size());
    const testing::RunResult r = RunCli({"-l"}, line + ending + "Ёж\n");
    EXPECT_EQ(0, r.status) << r.err.substr(0, 500);
    EXPECT_TRUE(r.out == want + ListOf("Ёж") + "\n" + FormatLengthCaption(2) + "\n")
        << "output differs (" << r.out.size() << " bytes)";
  }
  const testing::RunResult last = RunCli({"-l"}, line);  // the last line, without LF
  EXPECT_TRUE(last.out == want) << "output differs (" << last.out.size() << " bytes)";

  // Every format, with its separators and escapes across the places where
  // a piece ends and where the output is flushed.
  const std::vector<DisplayCode> codes = ConvertString(composed).codes;
  for (Format format : {Format::kHex, Format::kCArray, Format::kCString, Format::kRaw}) {
    const std::string name(FormatName(format));
    SCOPED_TRACE(name);
    std::string expected;
    CodeWriter writer(format);
    writer.BeginLine(expected);
    writer.Append(codes, expected);
    writer.EndLine(expected);
    const testing::RunResult r = RunCli({"-f", name}, line + "\n");
    EXPECT_EQ(0, r.status);
    EXPECT_TRUE(r.out == expected + "\n") << "output differs (" << r.out.size() << " bytes)";
  }
  // An error far into a long line names its column and keeps what came before.
  const std::size_t n = codes.size();
  const std::string bad = line + "\xFF" + "tail\n";
  const testing::RunResult r = RunCli({"-f", "raw"}, bad);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("tavrelcod-cli: -:1:" + std::to_string(n + 1) + ": error: invalid UTF-8 (byte 0xFF)\n",
            r.err);
  EXPECT_EQ(n + 1, r.out.size());
}

}  // namespace
}  // namespace tavrelcod

namespace tavrelcod {
namespace {

// Megabytes of short lines: converted in blocks side by side, written in
// order. Lines that need a diagnostic, and an error, deep in the input must
// still come out in their places with their line numbers.
TEST(Program, ManyLinesKeepTheirOrderAndNumbers) {
  const char* const kWords[] = {"Привет, мир", "Ёж 2", "", "съешь же ещё этих мягких булок",
                                "Hello, LCD!", "x"};
  std::string input;
  std::string want;
  std::size_t line = 0;
  std::string err;
  while (input.size() < 3000000) {
    ++line;
    std::string text = kWords[line % 6];
    if (line % 40000 == 0) {
      text += "°";
      err += "tavrelcod-cli: -:" + std::to_string(line) + ":" +
             std::to_string(ConvertString(std::string_view(text)).codes.size()) +
             ": warning: '°' (U+00B0) gives B0, which the display shows as 'Ю'\n";
    }
    input += text + (line % 5 ? "\n" : "\r\n");
    want += ListOf(text) + "\n";
  }
  const testing::RunResult r = RunCli({}, input);
  EXPECT_EQ(0, r.status);
  EXPECT_TRUE(r.out == want) << "output differs (" << r.out.size() << " bytes)";
  EXPECT_EQ(err, r.err);

  const std::string bad = input + "ok\n\xFF\n" + input;
  const testing::RunResult stopped = RunCli({"-q"}, bad);
  EXPECT_EQ(1, stopped.status);
  EXPECT_TRUE(stopped.out == want + ListOf("ok") + "\n\n") << stopped.out.size() << " bytes";
  EXPECT_EQ(
      "tavrelcod-cli: -:" + std::to_string(line + 2) + ":1: error: invalid UTF-8 (byte 0xFF)\n",
      stopped.err);
}

// Lines with signs on most of them, over many blocks: the warnings that
// blocks gather side by side must come out in input order with their own
// line numbers and columns, the width warning after a line's other ones.
// A stretch of lines dense with signs gives more warnings than a block
// keeps, and an error deep in the input stops everything after it, however
// far ahead the other blocks were.
TEST(Program, WarningsOfManyBlocksKeepTheirOrderAndNumbers) {
  const std::string kDegree = "' (U+00B0) gives B0, which the display shows as 'Ю'\n";
  const std::string kNumero = "' (U+2116) gives B9, which the display shows as 'й'\n";
  const auto place = [](std::size_t line, std::size_t column) {
    return "tavrelcod-cli: -:" + std::to_string(line) + ":" + std::to_string(column) + ": ";
  };
  const auto characters = [](const std::string& text) {
    return ConvertString(std::string_view(text)).codes.size();
  };
  const char* const kWords[] = {"Температура", "Ёмкость", "ok", "", "Меню настройки"};
  std::vector<std::string> lines;
  std::vector<std::string> warnings;  // of each line
  std::size_t size = 0;
  while (size < 1500000) {
    const std::size_t line = lines.size() + 1;
    std::string text = kWords[line % 5];
    std::string err;
    if (line % 7 == 0) {
      err += place(line, characters(text) + 1) + "warning: '№" + kNumero;
      text += "№" + std::to_string(line % 100);
    }
    if (line % 3 == 0) {
      err += place(line, characters(text) + 5) + "warning: '°" + kDegree;
      text += " 25.°C";
    }
    if (line > 30000 && line < 34000 && line % 40 == 0) {
      for (int i = 0; i < 500; ++i) {
        err += place(line, characters(text) + 1) + "warning: '°" + kDegree;
        text += "°";
      }
    }
    if (const std::size_t n = characters(text); n > 20) {
      err += place(line, 21) + "warning: the line is " + std::to_string(n) +
             " characters long, wider than 20\n";
    }
    size += text.size() + 1;
    lines.push_back(text);
    warnings.push_back(err);
  }
  const auto run = [&](std::size_t count, std::string& input, std::string& out, std::string& err) {
    for (std::size_t i = 0; i < count; ++i) {
      input += lines[i] + "\n";
      out += ListOf(lines[i]) + "\n";
      err += warnings[i];
    }
  };
  std::string input;
  std::string want_out;
  std::string want_err;
  run(lines.size(), input, want_out, want_err);
  const testing::RunResult r = RunCli({"-w", "20", "--all-warnings"}, input);
  EXPECT_EQ(0, r.status);
  EXPECT_TRUE(r.out == want_out) << "output differs (" << r.out.size() << " bytes)";
  EXPECT_TRUE(r.err == want_err) << "warnings differ (" << r.err.size() << " bytes)\n"
                                 << r.err.substr(0, 2000);

  // The bad line, amid its block, after a sign of its own.
  const std::size_t good = lines.size() * 3 / 5 + 17;
  std::string bad_input;
  std::string bad_out;
  std::string bad_err;
  run(good, bad_input, bad_out, bad_err);
  bad_input += "Тест ° \xFF\n" + input;
  bad_out += ListOf("Тест ° ") + "\n";
  bad_err += place(good + 1, 6) + "warning: '°" + kDegree + place(good + 1, 8) +
             "error: invalid UTF-8 (byte 0xFF)\n";
  const testing::RunResult stopped = RunCli({"-w", "20", "--all-warnings"}, bad_input);
  EXPECT_EQ(1, stopped.status);
  EXPECT_TRUE(stopped.out == bad_out) << "output differs (" << stopped.out.size() << " bytes)";
  EXPECT_TRUE(stopped.err == bad_err) << "warnings differ (" << stopped.err.size() << " bytes)";
}

// Empty lines with captions give some forty bytes of output per byte of
// input: blocks stop early to stay small, and the rest of each block must
// still come out whole and in order.
TEST(Program, ShortLinesWithLongOutputComeOutWhole) {
  std::string input;
  std::string want;
  for (int i = 0; i < 300000; ++i) {
    // Without these 300 marked lines the output would be the same text repeated, and blocks
    // written in the wrong order would go unnoticed.
    const std::string text = i % 1000 == 999 ? "Ёж" : "";
    input += text + "\n";
    want += ListOf(text) + "\n" + FormatLengthCaption(text.empty() ? 0 : 2) + "\n";
  }
  const testing::RunResult r = RunCli({"-l"}, input);
  EXPECT_EQ(0, r.status);
  EXPECT_TRUE(r.out == want) << "output differs (" << r.out.size() << " bytes)";
}

}  // namespace
}  // namespace tavrelcod

namespace tavrelcod {
namespace {

// The output must not depend on how the input was cut up: the same input
// through one thread and many, in the usual batches and in tiny ones (which
// send every line down the road of long lines, in pieces), gives the same
// bytes on standard output and standard error, and the same status.
TEST(Program, OutputIsTheSameForEveryThreadCountAndBlockSize) {
  std::string input;
  for (int i = 0; i < 3000; ++i) {
    switch (i % 7) {
      case 0:
        input += "Привет, мир! 25°C №" + std::to_string(i) + "\n";
        break;
      case 1:
        input += "и\u0306 Е\u0308ж \u03B1\u0301 e\u0301?\?=\r\n";
        break;
      case 2:
        input += "\n";
        break;
      case 3:
        input += std::string(300, 'x') + "中\xF0\x9F\x98\x80\u00A0Ў\n";
        break;
      case 4:
        input += "\u03B1\u0301\u0323\u0301\u0323\u0301 abc\\\"\n";
        break;
      case 5:
        input += "съешь же ещё этих мягких французских булок, да выпей чаю\n";
        break;
      case 6:
        input += i % 2 ? std::string(300, '\r') + "x\n" : "\xEF\xBB\xBF\u2116\u00AB\u00BB\n";
        break;
    }
  }
  std::string long_line;
  for (int i = 0; i < 5000; ++i) long_line += "\u03B1\u0301";  // pieces may fall only before α
  input += long_line + "\n";
  const std::string bad = input + "ok\n\xD0\x9F\xFF\n" + input;

  using Env = std::vector<std::string>;
  const std::vector<Args> kArgs = {{},
                                   {"-f", "hex", "-l", "-w", "20"},
                                   {"-f", "c-string"},
                                   {"-f", "c-array", "-q"},
                                   {"-f", "raw"},
                                   {"--strict", "-f", "hex"},
                                   {"-d"}};
  for (const Args& args : kArgs) {
    const std::string& text = args.size() == 1 && args[0] == "-d" ? RunCli({}, input).out : input;
    for (const std::string* in : {&text, &bad}) {
      Args one = args;
      one.push_back("--threads=1");
      const testing::RunResult want = RunCli(one, *in);
      for (const auto& [threads, block] : {std::pair{"--threads=8", "TAVRELCOD_BLOCK_SIZE=131072"},
                                           std::pair{"--threads=1", "TAVRELCOD_BLOCK_SIZE=16"},
                                           std::pair{"--threads=3", "TAVRELCOD_BLOCK_SIZE=100"},
                                           std::pair{"--threads=8", "TAVRELCOD_BLOCK_SIZE=1000"}}) {
        Args many = args;
        many.push_back(threads);
        SCOPED_TRACE(::testing::PrintToString(many) + " " + block + (in == &bad ? " bad" : ""));
        const testing::RunResult got =
            testing::RunProgram(TAVRELCOD_CLI_PATH, many, *in, "", false, Env{block});
        EXPECT_EQ(want.status, got.status);
        EXPECT_TRUE(want.out == got.out)
            << "output differs (" << got.out.size() << " bytes, want " << want.out.size() << ")";
        EXPECT_EQ(want.err.substr(0, 3000), got.err.substr(0, 3000));
        EXPECT_TRUE(want.err == got.err);
      }
    }
  }
}

// A NUL gives 00 on the display code table, where a C string ends: the
// string formats warn at each, in its column (of composed characters, as
// every note's), whatever the pieces a long line is read in; the formats
// whose codes are no C string, and a02 (which shows nothing for it), do
// not.
TEST(Program, CStringsWarnOfEachNul) {
  const std::string kEnds =
      ": warning: U+0000 gives 00, where a C string ends: print() and strlen() stop there, "
      "before the codes after it\n";
  const auto at = [&](const std::string& place) { return "tavrelcod-cli: " + place + kEnds; };
  const std::string nul(1, '\0');
  const std::string long_line = std::string(70000, 'x') + nul + "\xD0\xB6" + nul + "\n";
  using Env = std::vector<std::string>;
  struct NulCase {
    std::string name;
    Args args;
    std::string input;
    std::string err;
    Env env = {};
  };
  const NulCase kCases[] = {
      {"c-string",
       {"-f", "c-string"},
       "x\nab" + nul + "c" + nul + "d\n",
       at("-:2:3") + at("-:2:5")},
      {"a NUL first and last",
       {"-f", "c-string"},
       nul + "a" + nul + "\n",
       at("-:1:1") + at("-:1:3")},
      {"after a letter and its mark", {"-f", "c-string"}, "и\u0306" + nul + "\n", at("-:1:2")},
      {"Windows-1251",
       {"-f", "c-string", "--from", "windows-1251"},
       "\xB8" + nul + "\n",
       at("-:1:2")},
      {"c-header", {"-f", "c-header"}, "A = ёй" + nul + "x\n", at("-:1:7")},
      {"c-header after a screen", {"-f", "c-header"}, "[S]\n\nB =  " + nul + "\n", at("-:3:6")},
      {"a long line in pieces",
       {"-f", "c-string", "--threads=3"},
       long_line,
       at("-:1:70001") + at("-:1:70003"),
       Env{"TAVRELCOD_BLOCK_SIZE=100"}},
      {"a long line whole",
       {"-f", "c-string", "--threads=1"},
       long_line,
       at("-:1:70001") + at("-:1:70003")},
      {"quiet", {"-f", "c-string", "-q"}, "a" + nul + "\n", ""},
      {"hex", {"-f", "hex"}, "a" + nul + "\n", ""},
      {"c-array", {"-f", "c-array"}, "a" + nul + "\n", ""},
      {"raw", {"-f", "raw"}, "a" + nul + "\n", ""},
      {"a02, which shows nothing for it",
       {"-f", "c-string", "--display", "a02"},
       "a" + nul + "\n",
       "tavrelcod-cli: -:1:2: warning: U+0000 has no glyph on a02; 3F ('?') stands for it\n"},
  };
  for (const NulCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const testing::RunResult r =
        testing::RunProgram(TAVRELCOD_CLI_PATH, c.args, c.input, "", false, c.env);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(c.err, r.err);
  }
}

// A long line of letters with marks is the line converted whole, whatever
// the piece size: no piece may part a letter from its mark.
TEST(Program, LongLinesOfMarksKeepTheirLetters) {
  std::string line;
  for (int i = 0; i < 20000; ++i) line += "\u03B1\u0301";
  const LineConversion whole = ConvertLine(line);
  const std::string want = FormatCodeList(whole.codes) + "\n" + FormatLengthCaption(20000) + "\n";
  for (const std::string block : {"16", "1000", "65536", "131072"}) {
    SCOPED_TRACE(block);
    const std::vector<std::string> env = {"TAVRELCOD_BLOCK_SIZE=" + block};
    const testing::RunResult r =
        testing::RunProgram(TAVRELCOD_CLI_PATH, {"-l", "-q"}, line + "\n", "", false, env);
    EXPECT_EQ(0, r.status);
    EXPECT_TRUE(want == r.out) << r.out.substr(r.out.size() - 100);
    const testing::RunResult arg =
        testing::RunProgram(TAVRELCOD_CLI_PATH, {"-l", "-q", line}, "", "", false, env);
    EXPECT_TRUE(want == arg.out);
  }
  // Marks without end leave no place to cut: refused past a bound, with
  // what came before written.
  std::string marks = "ok\n\u03B1";
  for (int i = 0; i < 600000; ++i) marks += i % 2 ? "\u0323" : "\u0301";
  const testing::RunResult r = RunCli({"-f", "hex", "-q"}, marks + "\n");
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(0u, r.out.find("6F 6B\n"));
  EXPECT_EQ(
      "tavrelcod-cli: -:2:1: error: no place to cut the line in 1048576 bytes: a run of "
      "combining characters that long is not converted\n",
      r.err);
}

TEST(Program, WholeLineModesRefuseLinesPastTheirBound) {
  const std::string huge(std::size_t{1} << 21, 'a');
  Check({
      {"c-header",
       {"-f", "c-header"},
       "A = a\nB = " + huge + "\n",
       "/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */\n"
       "#ifndef LCD_STRINGS_H_\n#define LCD_STRINGS_H_\n\n/* \"a\", 1 character */\nstatic const "
       "char A[] = \"a\";\n",
       "tavrelcod-cli: -:2:1: error: the line is longer than 1048576 bytes, the most that -f "
       "c-header takes\n",
       1},
      {"decode",
       {"-d"},
       "41\n" + huge,
       "A\n",
       "tavrelcod-cli: -:2:1: error: the line is longer than 1048576 bytes, the most that --decode "
       "takes\n",
       1},
  });
}

// Gives the hex format's line for ASCII text by taking each character as its own code. It fits
// file paths of plain ASCII and would be wrong for Cyrillic, whose codes differ from its bytes.
std::string HexOf(std::string_view ascii) {
  std::string hex;
  for (char c : ascii) {
    if (!hex.empty()) hex += ' ';
    hex += DisplayCode{static_cast<std::uint8_t>(c)}.Text();
  }
  return hex;
}

TEST(Program, OptionsOfTheCommandLine) {
  testing::TempDir dir;
  const std::string file = dir.Write("strings.txt", "x");
  Check({
      {"-h is --help", {"-h"}, "", cli::HelpText()},
      {"an empty file name",
       {"-i", ""},
       "",
       "",
       "tavrelcod-cli: --input needs a file name\nTry 'tavrelcod-cli --help' for more "
       "information.\n",
       2},
      {"an empty file name after =",
       {"--input="},
       "",
       "",
       "tavrelcod-cli: --input needs a file name\nTry 'tavrelcod-cli --help' for more "
       "information.\n",
       2},
      {"a Cyrillic option",
       {"-й"},
       "",
       "",
       "tavrelcod-cli: invalid option -- 'й'\nTry 'tavrelcod-cli --help' for more information.\n",
       2},
      {"a Cyrillic option after TEXT",
       {"x", "", "-lй"},
       "",
       "",
       "tavrelcod-cli: invalid option -- 'й'\nTry 'tavrelcod-cli --help' for more information.\n",
       2},
      // getopt_long searches the table of long options for names that
      // match no entry exactly: unknown, abbreviated and ambiguous ones.
      {"an unknown long option",
       {"--no-such-option", "x"},
       "",
       "",
       "tavrelcod-cli: unrecognized option '--no-such-option'\nTry 'tavrelcod-cli --help' for more "
       "information.\n",
       2},
      {"an ambiguous long option",
       {"--f=hex", "x"},
       "",
       "",
       "tavrelcod-cli: option '--f=hex' is ambiguous\nTry 'tavrelcod-cli --help' for more "
       "information.\n",
       2},
      {"an abbreviated long option", {"--form=hex", "Б"}, "", "A0\n"},
      {"an abbreviated --help", {"--he"}, "", cli::HelpText()},
      {"more threads than the tool would use",
       {"--threads=4294967296", "x"},
       "",
       "",
       "tavrelcod-cli: invalid thread count '4294967296' (a whole number from 1 to 64)\n"
       "Try 'tavrelcod-cli --help' for more information.\n",
       2},
      {"the most threads", {"--threads=64", "-f", "hex", "Б"}, "", "A0\n"},
      {"a TEXT that names a file",
       {"-f", "hex", file},
       "",
       HexOf(file) + "\n",
       "tavrelcod-cli: arg 1:1:1: warning: '" + file +
           "' is the name of a file; the text is "
           "converted as it is (to convert the file, use -i " +
           file + ")\n"},
  });
  const testing::RunResult version = RunCli({"--version"});
  EXPECT_NE(std::string::npos, version.out.find("\nCopyright (C) 2026 The TAVRELcod authors.\n"));
  EXPECT_NE(std::string::npos, version.out.find("MIT"));
  EXPECT_NE(std::string::npos, version.out.find("NO WARRANTY"));
}

}  // namespace
}  // namespace tavrelcod

#ifdef TAVRELCOD_C_COMPILER
namespace tavrelcod {
namespace {

// A header of several screens for a module with custom glyphs, compiled by
// the real C compiler: each string holds the codes that the screen's plan
// gives, and each screen's glyph array holds its slots' glyphs.
TEST(Program, CHeaderScreensCompileToTheirCodesAndGlyphs) {
  const std::vector<std::pair<std::string, std::vector<std::u32string>>> kScreens = {
      {"MAIN", {U"Привет, мир", U"Ёж 25°"}},
      {"MENU", {U"Дом", U"Жук ищет"}},
      {"EMPTY", {}},
      {"SIGNS", {U"5°C, ПЬЕСА", U"Ірина"}},
  };
  // The Cyrillic generator with custom glyphs as well.
  for (const std::string display : {"a02", "a00", "cyrillic"}) {
    SCOPED_TRACE(display);
    const DisplayOptions options{.custom_glyphs = display == "cyrillic"};
    std::string input = "# screens\n";
    std::vector<testing::CCheck> checks;
    std::size_t n = 0;
    for (const auto& [name, lines] : kScreens) {
      std::vector<std::u32string_view> views(lines.begin(), lines.end());
      const PlannedScreen plan = PlanScreen(*FindCharacterGenerator(display), options, views);
      testing::AppendPlannedScreen(name, lines, plan, n, input, checks);
    }
    Args args = {"-f", "c-header", "-q", "--display", display};
    if (options.custom_glyphs) args.push_back("--custom-glyphs");
    const testing::RunResult r = RunCli(args, input);
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", testing::CompileAndCheck(TAVRELCOD_C_COMPILER, checks, r.out));
  }
  // A ninth glyph on one screen is an error at its place, naming the
  // letters up to it; the conversion stops there.
  const testing::RunResult over =
      RunCli({"-f", "c-header", "--display", "a00"}, "[S]\nA = Дж\nB = ЗИЙЛ\nC = ПФЦЧШ\nD = ok\n");
  EXPECT_EQ(1, over.status);
  EXPECT_EQ(
      "tavrelcod-cli: -:4:7: error: screen 'S' needs at least 9 custom glyphs, more than the 8 "
      "of a module: Д ж З И Й Л П Ф Ц; --stand-ins would bring these to 8\n",
      over.err);
  EXPECT_EQ(std::string::npos, over.out.find(" C[]"));
  EXPECT_EQ(std::string::npos, over.out.find(" D[]"));
}

// A module whose icons take CGRAM slots gets a glyph array of the slots
// left to text, compiled by the real C compiler: a loop over the array
// (sizeof NAME_CGRAM / sizeof NAME_CGRAM[0]) loads no slot of the icons.
TEST(Program, CHeaderGlyphArrayHoldsTheModulesSlots) {
  const std::u32string kLetters = U"БДЖЗИЙЛП";
  testing::TempDir dir;
  for (int slots = 1; slots <= 8; ++slots) {
    SCOPED_TRACE(slots);
    const std::string file =
        dir.Write("icons" + std::to_string(slots) + ".txt",
                  "name icons\nbase a00\nslots " + std::to_string(slots) + "\n");
    const GeneratorFileResult loaded = ReadGeneratorFile(testing::ReadFile(file), file);
    ASSERT_NE(nullptr, loaded.generator);
    // As many letters as there are slots, one of them twice: every slot used.
    const std::u32string line =
        kLetters.substr(0, static_cast<std::size_t>(slots)) + kLetters.substr(0, 1);
    const std::u32string_view views[] = {line};
    const PlannedScreen plan = PlanScreen(loaded.generator->generator(), {}, views);
    std::vector<std::uint8_t> text;
    for (DisplayCode c : plan.lines[0]) text.push_back(c.value());
    std::vector<std::uint8_t> glyphs;
    for (int slot = 0; slot < slots; ++slot) {
      const Glyph& g = plan.cgram[static_cast<std::size_t>(slot)];
      glyphs.insert(glyphs.end(), g.begin(), g.end());
    }
    for (const bool progmem : {false, true}) {
      SCOPED_TRACE(progmem ? "--progmem" : "in RAM");
      Args args = {"-f", "c-header", "-q", "--display", file};
      if (progmem) args.push_back("--progmem");
      const testing::RunResult r = RunCli(args, "[MENU]\nTITLE = " + ToUtf8(line) + "\n");
      ASSERT_EQ(0, r.status) << r.err;
      const std::vector<testing::CCheck> checks = {{"", "TITLE", true, text},
                                                   {"", "MENU_CGRAM", false, glyphs}};
      EXPECT_EQ("", testing::CompileAndCheck(TAVRELCOD_C_COMPILER, checks, r.out));
    }
  }
}

// Strings files may come from anyone: whatever a text or a name holds, the
// header compiles with warnings as errors and declares only what was asked.
TEST(Program, CHeadersFromHostileInputDeclareOnlyTheirNames) {
  struct HostileCase {
    std::string name;
    Args args;
    std::string input;
    std::string text;  // of the one declaration, A
    int status;
    std::string err_start;
  };
  const HostileCase kCases[] = {
      {"a comment ended by a spliced CR",
       {},
       "A = *\\\r/ int injected = 42; /*\n",
       "*\\\r/ int injected = 42; /*",
       0,
       ""},
      {"a trigraph splice in a TEXT",
       {"A = ?\?/\nint injected = 42; /*"},
       "",
       "?\?/\nint injected = 42; /*",
       0,
       ""},
      {"a nested comment", {}, "A = /* x */ y\n", "/* x */ y", 0, ""},
      {"a reserved name",
       {},
       "__LINE__ = x\n",
       "",
       1,
       "tavrelcod-cli: -:1:1: error: '__LINE__' is reserved"},
      {"a C++ keyword",
       {},
       "class = x\n",
       "",
       1,
       "tavrelcod-cli: -:1:1: error: 'class' is a keyword of C++"},
      {"the guard",
       {},
       "LCD_STRINGS_H_ = x\n",
       "",
       1,
       "tavrelcod-cli: -:1:1: error: 'LCD_STRINGS_H_' is"},
  };
  for (const HostileCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Args args = {"-f", "c-header", "-q"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const testing::RunResult r = RunCli(args, c.input);
    EXPECT_EQ(c.status, r.status);
    EXPECT_EQ(0u, r.err.rfind(c.err_start, 0)) << r.err;
    if (c.status != 0) continue;
    // `injected` of the checker's own would clash with one from the header.
    std::vector<std::uint8_t> want;
    for (DisplayCode code : ConvertLine(c.text).codes) want.push_back(code.value());
    const std::vector<testing::CCheck> checks = {
        {"static const unsigned char injected[] = {1};", "injected", false, {1}},
        {"", "A", true, want}};
    EXPECT_EQ("", testing::CompileAndCheck(TAVRELCOD_C_COMPILER, checks, r.out));
  }
  // Headers of different files have different guards.
  testing::TempDir dir;
  std::vector<std::string> guards;
  for (const std::string file : {"привет.txt", "строки.txt", "a.en.txt", "a.ru.txt"}) {
    const testing::RunResult r = RunCli({"-f", "c-header", "-i", dir.Write(file, "A = x\n")});
    const std::size_t at = r.out.find("#ifndef ") + 8;
    guards.push_back(r.out.substr(at, r.out.find('\n', at) - at));
  }
  std::sort(guards.begin(), guards.end());
  EXPECT_EQ(guards.end(), std::unique(guards.begin(), guards.end()));
}

}  // namespace
}  // namespace tavrelcod
#endif

namespace tavrelcod {
namespace {

// -o replaces its file only when the whole run succeeds: a failed run leaves
// the file as it was, and no temporary file behind.
TEST(Program, OutputFileIsReplacedOnlyOnSuccess) {
  testing::TempDir dir;
  const std::string file = dir.Write("strings.h", "old\n");
  ::chmod(file.c_str(), 0640);
  const auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(e.path().filename().string());
    }
    return names;
  };
  struct OutputCase {
    std::string name;
    Args args;
    std::string input;
    int status;
    std::string content;
  };
  const OutputCase kCases[] = {
      {"a strict error", {"-f", "hex", "--strict", "-o", file}, "ok\nаб中\n", 1, "old\n"},
      {"invalid input", {"-f", "c-header", "-o", file}, "A = a\nB = \xFF\n", 1, "old\n"},
      {"a bad name", {"-f", "c-header", "-o", file}, "class = x\n", 1, "old\n"},
      {"success", {"-f", "hex", "-o", file}, "Ёж\n", 0, "A2 B6\n"},
  };
  for (const OutputCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const testing::RunResult r = RunCli(c.args, c.input);
    EXPECT_EQ(c.status, r.status) << r.err;
    EXPECT_EQ("", r.out);
    EXPECT_EQ(c.content, testing::ReadFile(file));
    EXPECT_EQ(std::vector<std::string>{"strings.h"}, entries());
  }
  // The file keeps its mode.
  EXPECT_EQ(std::filesystem::perms(0640), std::filesystem::status(file).permissions());

  // A device is written as it is: /dev/full fails the run, and nothing is
  // created in /dev.
  const testing::RunResult full = RunCli({"-o", "/dev/full", "Привет"});
  EXPECT_EQ(1, full.status);
  EXPECT_NE(std::string::npos, full.err.find("No space left on device")) << full.err;
  for (const auto& e : std::filesystem::directory_iterator("/dev")) {
    EXPECT_NE(0u, e.path().filename().string().rfind(".full.", 0)) << e.path();
  }
  // A folder where no file can be made (procfs refuses even root; a folder
  // without write permission refuses others).
  const testing::RunResult proc = RunCli({"-o", "/proc/self/strings.h", "x"});
  EXPECT_EQ(1, proc.status);
  EXPECT_EQ(0u, proc.err.find("tavrelcod-cli: error: /proc/self/strings.h: cannot create a file "
                              "beside it: "))
      << proc.err;
  if (::geteuid() != 0) {
    ::chmod(dir.path().c_str(), 0555);
    const testing::RunResult locked = RunCli({"-f", "hex", "-o", file, "x"});
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(1, locked.status);
    EXPECT_NE(std::string::npos, locked.err.find("Permission denied")) << locked.err;
    EXPECT_EQ("A2 B6\n", testing::ReadFile(file));
  }
}

// What the tool writes on standard error by default, made from what it
// writes with --all-warnings: a note (a warning that names a character by
// its code point) for the first ten places of the same message, then, after
// everything else, one line for each message that came more often.
std::string CollapsedWarnings(const std::string& all) {
  struct Kind {
    std::string message;
    std::size_t count = 0;
    std::string last;
  };
  std::vector<Kind> kinds;
  std::string out;
  std::string_view rest = all;
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n') + 1);
    rest.remove_prefix(line.size());
    constexpr std::string_view kPrefix = "tavrelcod-cli: ";
    constexpr std::string_view kWarning = ": warning: ";
    const std::size_t warning = line.find(kWarning);
    const std::size_t code_point = line.find("' (U+");
    if (warning == std::string_view::npos || code_point == std::string_view::npos ||
        code_point < warning) {
      out += line;
      continue;
    }
    const std::string_view place = line.substr(kPrefix.size(), warning - kPrefix.size());
    std::string_view message = line.substr(warning + kWarning.size());
    message.remove_suffix(1);  // its LF
    auto kind = std::find_if(kinds.begin(), kinds.end(),
                             [&](const Kind& k) { return k.message == message; });
    if (kind == kinds.end()) kind = kinds.insert(kinds.end(), Kind{std::string(message), 0, {}});
    if (++kind->count <= 10) out += line;
    kind->last = std::string(place);
  }
  for (const Kind& k : kinds) {
    if (k.count <= 10) continue;
    const std::size_t more = k.count - 10;
    out += "tavrelcod-cli: warning: " + k.message + ": " + std::to_string(more) +
           (more == 1 ? " more time, at " : " more times, the last at ") + k.last + "\n";
  }
  return out;
}

std::string Lines(std::size_t count, const std::function<std::string(std::size_t)>& line) {
  std::string text;
  for (std::size_t i = 1; i <= count; ++i) text += line(i) + "\n";
  return text;
}

// The same note on the same character is written for its first ten places
// and then counted; errors and widths are written every time. What is
// written is the same for every thread count and every size of batch, and
// --all-warnings writes every note, as the tool always did.
TEST(Program, RepeatedNotesAreCountedAfterTheirFirstTen) {
  struct WarningCase {
    std::string name;
    Args args;
    std::string input;
    std::size_t summaries;  // messages that come more than ten times
  };
  const auto signs = [](std::size_t count) {
    return Lines(count, [](std::size_t i) {
      std::string line = "t";
      line += std::to_string(i);
      line += " = 25°C";
      return line;
    });
  };
  const std::vector<WarningCase> cases = {
      {"fewer than ten", {}, signs(7), 0},
      {"exactly ten", {}, signs(10), 0},
      {"eleven", {}, signs(11), 1},
      {"thousands, over many batches", {"-f", "hex"}, signs(5000), 1},
      {"kinds interleaved",
       {},
       Lines(300,
             [](std::size_t i) {
               std::string line = "«Старт»";
               if (i % 2) {
                 line = "№";
                 line += std::to_string(i);
               }
               if (i % 3 == 0) line += " ő";    // not in Windows-1251
               if (i % 29 == 0) line += " °°";  // twenty places, two a line
               if (i % 97 == 0) line += " ∑";   // three places
               return line;
             }),
       5},
      {"an error after many notes", {"-f", "raw"}, signs(40) + "25° \xFF\n" + signs(3), 1},
      {"widths are never counted", {"-w", "4"}, signs(30), 1},
      {"texts", {"°", "a°", "°b", "°", "°", "°", "°", "°", "°", "°", "°", "°"}, "", 1},
      {"stand-ins on a00",
       {"--display", "a00", "--stand-ins"},
       Lines(15,
             [](std::size_t) {
               return "ГЗ";  // Г takes a custom glyph, З its stand-in
             }),
       1},
      {"Windows-1251", {"--from", "windows-1251"}, std::string(20, '\xB0') + "\n", 1},
      {"c-header", {"-f", "c-header"}, signs(12), 1},
      {"long lines in pieces", {}, std::string(300000, 'a') + "°\n" + signs(12), 1},
      {"short lines of signs, CR LF",
       {"-f", "list"},
       Lines(200, [](std::size_t i) { return std::string(i % 20, 'a') + "°№«Ж»\r"; }),
       4},
      {"the tenth and eleventh on one line", {"-f", "raw"}, "°°°°°°°°°°°°\n" + signs(3), 1},
      {"signs, then one that composes", {}, signs(30) + "°е\xCC\x88°\n" + signs(5), 1},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.name);
    Args all_args = c.args;
    all_args.push_back("--all-warnings");
    const testing::RunResult all = RunCli(all_args, c.input);
    const std::string want = CollapsedWarnings(all.err);
    std::size_t summaries = 0;
    for (std::size_t at = 0; (at = want.find("tavrelcod-cli: warning: ", at)) != std::string::npos;
         ++at) {
      ++summaries;
    }
    EXPECT_EQ(c.summaries, summaries) << want;
    for (const std::string threads : {"1", "3", "8"}) {
      for (const std::string block : {"131072", "16"}) {
        SCOPED_TRACE(threads + std::string(" threads, batches of ") + block);
        Args args = c.args;
        args.push_back(std::string("--threads=") + threads);
        const testing::RunResult r = testing::RunProgram(TAVRELCOD_CLI_PATH, args, c.input, "",
                                                         false, {"TAVRELCOD_BLOCK_SIZE=" + block});
        EXPECT_EQ(all.status, r.status);
        EXPECT_TRUE(all.out == r.out) << "output differs (" << r.out.size() << " bytes)";
        EXPECT_EQ(want, r.err);
      }
    }
  }
}

// Text that crosses every seam that threads and batches could show: signs
// that draw notes, и + U+0306 (й) and marks on Latin letters, CR LF, empty
// lines, lines longer than a batch whose pieces must join where marks
// compose, and, last, a byte that is no UTF-8.
std::string SeamText(std::size_t lines) {
  const char* const kLines[] = {
      "Температура 25°C",
      "№7 «Старт»",
      "и\xCC\x86 и\xCC\x86 e\xCC\x81",
      "",
      "Ёж\r",
      "plain ASCII line",
      "\xD0\xB8\xCC\x86\xCC\x88 two marks",
  };
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    text += kLines[i % std::size(kLines)];
    if (i % 97 == 0) {
      // Longer than the smaller batches: read in pieces.
      for (int j = 0; j < 40; ++j) text += "и\xCC\x86°ж";
    }
    text += '\n';
  }
  return text;
}

// Lines of four bytes ended by CR LF, after one LF: every multiple of
// four, where the batch sizes below put the seams of a file read in
// ranges, falls between a CR and its LF.
std::string StraddlingCrLfs(std::size_t lines) {
  static constexpr std::string_view kLines[] = {"°\r\n", "Ж\r\n", "xy\r\n", "й\r\n"};
  std::string text = "\n";
  for (std::size_t i = 0; i < lines; ++i) text += kLines[i * 7 % std::size(kLines)];
  return text;
}

// The output, warnings and status of every thread count, and of every size
// of batch, are those of one thread, whether the text comes as standard
// input, through -i FILE (read in ranges, one a thread), or down a pipe.
TEST(Program, EveryThreadCountGivesWhatOneThreadGives) {
  testing::TempDir dir;
  struct Input {
    std::string name;
    std::string text;
  };
  const std::vector<Input> inputs = {
      {"seams", SeamText(3000)},
      {"seams, then an invalid byte", SeamText(2000) + "ok \xC3(\n" + SeamText(50)},
      {"a CR LF across each seam of ranges", StraddlingCrLfs(33000)},
      {"a byte-order mark, no LF at the end", "\xEF\xBB\xBF" + SeamText(400) + "Ёж 25°C"},
      {"a line of marks longer than a batch, then lines", std::string(300, 'x') +
                                                              [] {
                                                                std::string marks;
                                                                for (int i = 0; i < 30000; ++i)
                                                                  marks += "и\xCC\x86\xCC\x88";
                                                                return marks;
                                                              }() +
                                                              "\n" + SeamText(30)},
      {"empty lines only", std::string(5000, '\n')},
      {"nothing", ""},
  };
  const std::vector<Args> option_sets = {
      {}, {"-f", "hex", "-w", "12"}, {"-f", "raw", "-l"}, {"-f", "c-string", "--all-warnings"}};
  for (const Input& input : inputs) {
    const std::string file = dir.Write("seams.txt", input.text);
    for (const Args& options : option_sets) {
      Args one = options;
      one.push_back("--threads=1");
      const testing::RunResult from_standard_input = RunCli(one, input.text);
      one.push_back("-i");
      one.push_back(file);
      const testing::RunResult from_file = RunCli(one);  // its warnings name the file
      for (const std::string threads : {"2", "8", "15"}) {
        for (const std::string block : {"131072", "100", "16"}) {
          for (const std::string way : {"stdin", "-i", "pipe"}) {
            SCOPED_TRACE(input.name + ", " + ::testing::PrintToString(options) + ", " + threads +
                         std::string(" threads, batches of ") + block + ", " + way);
            Args args = options;
            args.push_back(std::string("--threads=") + threads);
            if (way == std::string("-i")) {
              args.push_back("-i");
              args.push_back(file);
            }
            const std::vector<std::string> env = {"TAVRELCOD_BLOCK_SIZE=" + block};
            testing::RunResult r;
            if (way == std::string("pipe")) {
              std::string command = "cat '" + file + "' | '" TAVRELCOD_CLI_PATH "'";
              for (const std::string& arg : args) command += " '" + arg + "'";
              r = testing::RunProgram("/bin/sh", {"-c", command}, "", "", false, env);
            } else {
              r = testing::RunProgram(TAVRELCOD_CLI_PATH, args, input.text, "", false, env);
            }
            const testing::RunResult& want =
                way == std::string("-i") ? from_file : from_standard_input;
            EXPECT_EQ(want.status, r.status);
            EXPECT_TRUE(want.out == r.out) << "output differs (" << r.out.size() << " bytes)";
            EXPECT_TRUE(want.err == r.err) << "warnings differ\n" << r.err.substr(0, 1000);
          }
        }
      }
    }
  }
}

// A file of /proc says its size is 0 and holds text all the same: it is
// converted whole on many threads as on one.
TEST(Program, FileWhoseSizeSaysNothingIsReadAllTheSame) {
  const std::string file = "/proc/version";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is not there to read";
  const testing::RunResult one = RunCli({"-f", "hex", "-q", "--threads=1", "-i", file});
  const testing::RunResult many = RunCli({"-f", "hex", "-q", "--threads=4", "-i", file});
  EXPECT_EQ(0, many.status) << many.err;
  EXPECT_NE("", one.out);
  EXPECT_EQ(one.out, many.out);
}

// A file that shrinks or grows while it is converted: the tool reads it up
// to the size it had at the start, and where it ends sooner, there. It
// never crashes or hangs, and writes only codes of what the file held: its
// line, whole or (the one where a growing file's size stood at the start)
// cut short, or the zeros that Linux reads where a shrinking file's last
// page is being cleared. ASCII, so that a cut cannot split a character.
TEST(Program, FileThatChangesWhileReadGivesItsLines) {
  testing::TempDir dir;
  const std::string words = "Temperature 25 C, pressure 1013 hPa";
  const std::string line = words + "\n";
  constexpr std::size_t kLines = 200000;
  std::string text;
  for (std::size_t i = 0; i < kLines; ++i) text += line;
  const std::string want_line = RunCli({"-q", "-f", "hex", words}).out;
  ASSERT_NE("", want_line);
  std::set<std::string> codes = {"00"};
  for (std::istringstream in(want_line); in;) {
    std::string code;
    if (in >> code) codes.insert(code);
  }
  for (const bool shrink : {true, false}) {
    SCOPED_TRACE(shrink ? "shrinks" : "grows");
    const std::string file = dir.Write("changing.txt", text);
    std::atomic<bool> done = false;
    std::atomic<std::size_t> lines_at_end = kLines;
    std::thread changer([&] {
      // Shrinks to a line's end, or grows by whole lines, over and over.
      std::size_t lines = kLines;
      const std::string more = [&] {
        std::string lines_more;
        for (int i = 0; i < 1000; ++i) lines_more += line;
        return lines_more;
      }();
      while (!done && lines > 0 && lines < 3 * kLines) {
        lines = shrink ? lines * 9 / 10 : lines + 1000;
        if (shrink) {
          std::filesystem::resize_file(file, lines * line.size());
        } else {
          const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND);
          ASSERT_GE(fd, 0);
          ASSERT_EQ(static_cast<ssize_t>(more.size()), ::write(fd, more.data(), more.size()));
          ::close(fd);
        }
        lines_at_end = lines;
      }
    });
    const testing::RunResult r = RunCli({"-q", "-f", "hex", "--threads=8", "-i", file});
    done = true;
    changer.join();
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    const auto lines = static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n'));
    EXPECT_LE(lines, std::max(kLines, lines_at_end.load()));
    if (!shrink) {
      EXPECT_LE(kLines, lines);  // the file had these at least when the run began
    }
    std::size_t whole = 0;
    std::size_t foreign = 0;
    std::istringstream out(r.out);
    for (std::string got; std::getline(out, got);) {
      if (got + "\n" == want_line) ++whole;
      std::istringstream in(got);
      for (std::string code; in >> code;) {
        if (codes.count(code) == 0) ++foreign;
      }
    }
    EXPECT_EQ(0u, foreign) << "codes of no byte the file held";
    if (!shrink) {
      EXPECT_GE(whole + 1, lines) << "lines not whole, of " << lines;
    }
  }
}

}  // namespace
}  // namespace tavrelcod
