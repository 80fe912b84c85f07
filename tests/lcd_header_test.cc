// tavrelcod/lcd.h under real compilers: the host's g++ and clang++ in each
// standard from C++11, avr-g++ for an ATmega328P with the Arduino core's
// gnu++11 and -flto, and arm-none-eabi-g++. The codes that they put into
// object files must be the bytes that tavrelcod-cli -f raw gives for the
// same lines, literals that the header cannot convert as the tool would
// must fail to compile with a message that says why, and what the tool
// warns about must draw the compiler's warning with the tool's words.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "alphabet_cases.h"
#include "cli_test_support.h"
#include "conversion/basics/composition.h"
#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"
#include "conversion/basics/windows_1251.h"
#include "lcd/lcd_lines.h"
#include "varying_codes_cases.h"

namespace tavrelcod {
namespace {

#define TAVRELCOD_LINE_TEXT(index, text) text,
const char* const kLines[] = {TAVRELCOD_LCD_LINES(TAVRELCOD_LINE_TEXT)};
static_assert(sizeof kLines / sizeof kLines[0] == TAVRELCOD_LCD_LINE_COUNT, "one list");

struct GeneratorLine {
  const char* display;  // A02 or A00
  const char* options;  // None, StandIns, Capitals or Both
  const char* text;
};

#define TAVRELCOD_GENERATOR_LINE(index, display, options, text) {#display, #options, text},
const GeneratorLine kGeneratorLines[] = {TAVRELCOD_LCD_GENERATOR_LINES(TAVRELCOD_GENERATOR_LINE)};
static_assert(sizeof kGeneratorLines / sizeof kGeneratorLines[0] ==
                  TAVRELCOD_LCD_GENERATOR_LINE_COUNT,
              "one list");

struct Compiler {
  const char* name;
  const char* path;     // empty when CMake found none
  const char* objcopy;  // the same tool chain's, or empty
  const char* flags;
  const char* package;  // what to install for it
  bool cxx20;           // whether it has char8_t, and so the u8 forms
  bool literal;         // whether it has the literal forms ("..."_lcd)
};

void PrintTo(const Compiler& compiler, std::ostream* out) { *out << compiler.name; }

const char kWarnings[] =
    " -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror";

const Compiler kCompilers[] = {
    {"gxx_cxx11", TAVRELCOD_GXX, TAVRELCOD_OBJCOPY, "-std=c++11 -O0", "g++", false, false},
    {"gxx_cxx14", TAVRELCOD_GXX, TAVRELCOD_OBJCOPY, "-std=c++14 -O0", "g++", false, true},
    {"gxx_cxx17", TAVRELCOD_GXX, TAVRELCOD_OBJCOPY, "-std=c++17 -O2", "g++", false, true},
    {"gxx_cxx20", TAVRELCOD_GXX, TAVRELCOD_OBJCOPY, "-std=c++20 -O2", "g++", true, true},
    {"clangxx_cxx11", TAVRELCOD_CLANGXX, TAVRELCOD_OBJCOPY, "-std=c++11 -O0", "clang", false, true},
    {"clangxx_cxx14", TAVRELCOD_CLANGXX, TAVRELCOD_OBJCOPY, "-std=c++14 -O0", "clang", false, true},
    {"clangxx_cxx17", TAVRELCOD_CLANGXX, TAVRELCOD_OBJCOPY, "-std=c++17 -O2", "clang", false, true},
    {"clangxx_cxx20", TAVRELCOD_CLANGXX, TAVRELCOD_OBJCOPY, "-std=c++20 -O2", "clang", true, true},
    // The Arduino AVR core's standard and link-time optimisation; fat
    // objects keep the sections that the test reads.
    {"avr_gnuxx11_lto", TAVRELCOD_AVR_GXX, TAVRELCOD_AVR_OBJCOPY,
     "-std=gnu++11 -mmcu=atmega328p -Os -flto -ffat-lto-objects -fpermissive -fno-exceptions",
     "gcc-avr, avr-libc and binutils-avr", false, false},
    {"avr_gnuxx14", TAVRELCOD_AVR_GXX, TAVRELCOD_AVR_OBJCOPY, "-std=gnu++14 -mmcu=atmega328p -Os",
     "gcc-avr, avr-libc and binutils-avr", false, true},
    {"arm_cxx14", TAVRELCOD_ARM_GXX, TAVRELCOD_ARM_OBJCOPY,
     "-std=c++14 -mcpu=cortex-m3 -mthumb -Os", "gcc-arm-none-eabi", false, true},
    {"arm_m0plus_gnuxx17", TAVRELCOD_ARM_GXX, TAVRELCOD_ARM_OBJCOPY,
     "-std=gnu++17 -mcpu=cortex-m0plus -mthumb -Os", "gcc-arm-none-eabi", false, true},
    {"arm_cxx20", TAVRELCOD_ARM_GXX, TAVRELCOD_ARM_OBJCOPY,
     "-std=c++20 -mcpu=cortex-m3 -mthumb -Os", "gcc-arm-none-eabi", true, true},
};

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Runs a shell command line, its output into `log`; returns its status.
int RunShell(const std::string& command, const std::string& log) {
  return std::system((command + " >" + Quoted(log) + " 2>&1").c_str());
}

std::string CompileCommand(const Compiler& compiler, const std::string& source,
                           const std::string& object) {
  return std::string(compiler.path) + " " + compiler.flags + kWarnings + " -I" +
         Quoted(TAVRELCOD_LCD_INCLUDE) + " -I" + Quoted(TAVRELCOD_TESTS_DIR) + " -c " +
         Quoted(source) + " -o " + Quoted(object);
}

// The tool's codes for each of `lines`, from one run of -f raw with `options`.
std::vector<std::string> ToolCodes(std::vector<std::string> options,
                                   const std::vector<const char*>& lines) {
  std::string input;
  for (const char* line : lines) input += std::string(line) + "\n";
  options.insert(options.end(), {"-f", "raw"});
  const testing::RunResult r = testing::RunProgram(TAVRELCOD_CLI_PATH, options, input);
  EXPECT_EQ(0, r.status) << r.err;
  std::vector<std::string> codes;
  std::size_t start = 0;
  for (std::size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
    codes.push_back(r.out.substr(start, end - start));
  }
  return codes;
}

// The tool's options for a line of kGeneratorLines.
std::vector<std::string> ToolOptions(const GeneratorLine& line) {
  const std::string display = line.display;
  std::vector<std::string> options = {"--display", display == "A02"   ? "a02"
                                                   : display == "A00" ? "a00"
                                                                      : "cyrillic"};
  const std::string o = line.options;
  if (o == "Custom" || o == "CustomStandIns") options.push_back("--custom-glyphs");
  if (o == "StandIns" || o == "Both" || o == "CustomStandIns") options.push_back("--stand-ins");
  if (o == "Capitals" || o == "Both") options.push_back("--capitals");
  return options;
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
    text += ' ';
  }
  return text;
}

class LcdHeader : public ::testing::TestWithParam<Compiler> {
 protected:
  void SetUp() override {
    if (*GetParam().path == '\0' || *GetParam().objcopy == '\0') {
      GTEST_SKIP() << GetParam().name << ": no compiler found; install " << GetParam().package;
    }
  }
};

TEST_P(LcdHeader, ObjectFilesHoldTheToolsCodes) {
  const Compiler& compiler = GetParam();
  const testing::TempDir dir;
  const std::string object = (dir.path() / "lcd_lines.o").string();
  const std::string log = (dir.path() / "log").string();
  ASSERT_EQ(
      0, RunShell(CompileCommand(compiler, TAVRELCOD_TESTS_DIR "/lcd/lcd_lines.cc", object), log))
      << testing::ReadFile(log);

  // The Cyrillic generator's lines in all forms, then a02's and a00's
  // through the function form, each line by the tool with its options.
  struct Form {
    std::string name;
    std::vector<std::string> tool;  // the tool's codes for each line
    std::vector<const char*> lines;
  };
  std::vector<Form> forms;
  const std::vector<const char*> lines(std::begin(kLines), std::end(kLines));
  const std::vector<std::string> tool = ToolCodes({}, lines);
  ASSERT_EQ(TAVRELCOD_LCD_LINE_COUNT, tool.size());
  forms.push_back({"function", tool, lines});
  forms.push_back({"macro", tool, lines});
  if (compiler.literal) forms.push_back({"literal", tool, lines});
  if (compiler.cxx20) {
    forms.push_back({"u8function", tool, lines});
    forms.push_back({"u8literal", tool, lines});
  }
  Form generator{"generator", {}, {}};
  for (const GeneratorLine& line : kGeneratorLines) {
    const std::vector<std::string> codes = ToolCodes(ToolOptions(line), {line.text});
    ASSERT_EQ(1u, codes.size()) << line.text;
    generator.tool.push_back(codes[0]);
    generator.lines.push_back(line.text);
  }
  forms.push_back(generator);
  generator.name = "macrogenerator";
  forms.push_back(generator);
  if (compiler.cxx20) {
    generator.name = "u8generator";
    forms.push_back(generator);
  }

  for (const Form& form : forms) {
    for (std::size_t i = 0; i < form.tool.size(); ++i) {
      SCOPED_TRACE(form.name + " form, line " + std::to_string(i) + ": " + form.lines[i]);
      const std::string section = ".lcd." + form.name + "." + std::to_string(i);
      const std::string bytes_file = (dir.path() / (section + ".bin")).string();
      ASSERT_EQ(0, RunShell(std::string(compiler.objcopy) + " -O binary -j " + section + " " +
                                Quoted(object) + " " + Quoted(bytes_file),
                            log))
          << testing::ReadFile(log);
      const std::string bytes = testing::ReadFile(bytes_file);
      const std::string& codes = form.tool[i];
      ASSERT_GT(bytes.size(), codes.size()) << "section " << section << " is missing or short";
      // The codes, then the NUL that ends them.
      EXPECT_EQ(Hex(codes + '\0'), Hex(bytes.substr(0, codes.size() + 1)));
    }
  }
}

struct Rejected {
  int error;
  const char* what;
  const char* message;           // the part of the compiler's message that says why
  const char* hint = nullptr;    // and the part that says what to do instead
  bool literal = false;          // whether it is of a literal form
  bool before_cxx20 = false;     // whether only the literal form before C++20 refuses it
  bool without_literal = false;  // whether it is of a compiler that has no literal form
  const char* absent = nullptr;  // what the message must not show
};

TEST_P(LcdHeader, RejectsWhatItCannotConvertAsTheToolDoes) {
  const Compiler& compiler = GetParam();
  const Rejected kRejected[] = {
      {1, "a sequence cut short, function form", "LiteralIsNotValidUtf8"},
      {2, "a sequence cut short, literal form", "the literal is not valid UTF-8", nullptr, true},
      {3, "an overlong form", "LiteralIsNotValidUtf8"},
      {4, "a surrogate", "the literal is not valid UTF-8", nullptr, true},
      {5, "中 in a strict function form", "Windows1251LacksACharacterOfTheStrictLiteral"},
      {6, "中 in a strict literal", "Windows-1251 lacks a character of the strict literal", nullptr,
       true},
      {7, "а and U+0301, which compose", "CompositionWouldChangeOrJoinACharacter"},
      {8, "U+212A Kelvin sign, which composition makes K",
       "canonical composition would change a character", nullptr, true},
      {9, "П on a00, which needs a custom glyph", "LetterNeedsACustomGlyphOnA00",
       "tavrelcod-cli --display a00 -f c-header"},
      {10, "г with capitals on a02, whose capital needs a custom glyph",
       "LetterNeedsACustomGlyphOnA02", "tavrelcod-cli --display a02 -f c-header"},
      {11, "中 in a strict function form on a02",
       "DisplayHasNoGlyphForACharacterOfTheStrictLiteral"},
      {12, "中 in a strict macro form", "Windows1251LacksACharacterOfTheStrictLiteral"},
      {13, "中 in a strict macro form on a00", "DisplayHasNoGlyphForACharacterOfTheStrictLiteral"},
      {14, "a literal one byte longer than the longest",
       "LiteralIsLongerThanKLcdLongestLiteralBytes"},
      {15, "a sequence cut short, macro form", "LiteralIsNotValidUtf8"},
      {16, "П on a00 in the macro form", "LetterNeedsACustomGlyphOnA00",
       "tavrelcod-cli --display a00 -f c-header"},
      {17, "a literal form one byte longer than its longest",
       "longer than kLcdLongestUserLiteral bytes", "use TAVRELCOD_LCD", true, true},
      // The macro form names the letter by its code point's hex digits and
      // the character of the literal it is, not the literal in octal escapes.
      {16, "П on a00 in the macro form, named",
       "ThisLetterNeedsACustomGlyphOnA00<'0', '4', '1', 'F', 8", nullptr, false, false, false,
       "\\320"},
      {60, "° on cyrillic with custom glyphs, which needs one",
       "CharacterNeedsACustomGlyphOnCyrillic", "tavrelcod-cli --custom-glyphs -f c-header"},
      {61, "Ь on cyrillic with custom glyphs in the macro form, named",
       "ThisCharacterNeedsACustomGlyphOnCyrillic<'0', '4', '2', 'C', 2",
       "tavrelcod-cli --custom-glyphs -f c-header", false, false, false, "\\320"},
      {19, "Ф on a02 in the macro form, named",
       "ThisLetterNeedsACustomGlyphOnA02<'0', '4', '2', '4', 9",
       "tavrelcod-cli --display a02 -f c-header", false, false, false, "\\320"},
      {20, "— in a strict function form",
       "PictureOfACharacterOfTheStrictLiteralVariesBetweenMakers"},
      {21, "Ђ in a strict literal",
       "the picture of a character of the strict literal varies between makers", nullptr, true},
      // The boundaries of UTF-8, in each form.
      {30, "E0 9F, an overlong three bytes", "LiteralIsNotValidUtf8"},
      {31, "F4 90, above U+10FFFF, macro form", "LiteralIsNotValidUtf8"},
      {32, "C1, an overlong two bytes, macro form", "LiteralIsNotValidUtf8"},
      {33, "ED A0, a surrogate, function form", "LiteralIsNotValidUtf8"},
      {34, "E0 9F, literal form", "the literal is not valid UTF-8", nullptr, true},
      {35, "F4 90, literal form", "the literal is not valid UTF-8", nullptr, true},
      {36, "C0, literal form", "the literal is not valid UTF-8", nullptr, true},
      {37, "ED BF, the last surrogate, macro form", "LiteralIsNotValidUtf8"},
      {18, "the literal form where the compiler has none", "needs C++14 or later",
       "write TAVRELCOD_LCD(\"...\")", false, false, true},
  };
  const testing::TempDir dir;
  const std::string object = (dir.path() / "lcd_errors.o").string();
  const std::string log = (dir.path() / "log").string();
  for (const Rejected& r : kRejected) {
    SCOPED_TRACE(r.what);
    if ((r.literal && !compiler.literal) || (r.before_cxx20 && compiler.cxx20) ||
        (r.without_literal && compiler.literal)) {
      continue;
    }
    const std::string command =
        CompileCommand(compiler, TAVRELCOD_TESTS_DIR "/lcd/lcd_errors.cc", object) +
        " -DTAVRELCOD_LCD_ERROR=" + std::to_string(r.error);
    EXPECT_NE(0, RunShell(command, log)) << "compiled";
    const std::string messages = testing::ReadFile(log);
    EXPECT_NE(std::string::npos, messages.find(r.message)) << messages;
    if (r.hint != nullptr) {
      EXPECT_NE(std::string::npos, messages.find(r.hint)) << messages;
    }
    if (r.absent != nullptr) {
      EXPECT_EQ(std::string::npos, messages.find(r.absent)) << messages;
    }
  }
  // The same file with no literal of those compiles: each failure above is
  // the literal's.
  EXPECT_EQ(
      0, RunShell(CompileCommand(compiler, TAVRELCOD_TESTS_DIR "/lcd/lcd_errors.cc", object), log))
      << testing::ReadFile(log);
}

std::string Utf8(char32_t character) {
  std::string text;
  AppendUtf8(character, text);
  return text;
}

// The tool's warning for `line` with `options`, from "warning: " on, or "".
std::string ToolWarning(std::vector<std::string> options, const std::string& line) {
  options.insert(options.end(), {"-f", "hex", line});
  const testing::RunResult r = testing::RunProgram(TAVRELCOD_CLI_PATH, options, "");
  EXPECT_EQ(0, r.status) << r.err;
  const std::size_t at = r.err.find("warning: ");
  return at == std::string::npos ? "" : r.err.substr(at + 9, r.err.find('\n', at) - at - 9);
}

TEST_P(LcdHeader, WarnsAboutWhatTheToolWarnsAbout) {
  const Compiler& compiler = GetParam();
  const testing::TempDir dir;
  const std::string source = (dir.path() / "warnings.cc").string();
  const std::string object = (dir.path() / "warnings.o").string();
  const std::string log = (dir.path() / "log").string();

  // Every sign of Windows-1251 from 80 to BF in the macro form (and the
  // literal form, where there is one), and the tool's warnings for them:
  // those shown as letters, and those whose picture varies (80..9F).
  std::string code =
      "#include <tavrelcod/lcd.h>\n"
      "#if defined(TAVRELCOD_LCD_LITERAL)\nusing namespace tavrelcod::literals;\n#endif\n";
  std::vector<std::string> sign_warnings;
  for (unsigned byte = 0x80; byte <= 0xBF; ++byte) {
    const std::optional<char32_t> c = DecodeAnsiValue(static_cast<AnsiValue>(byte));
    if (!c) continue;
    const std::string n = std::to_string(byte);
    code += "constexpr auto kSign" + n + " = TAVRELCOD_LCD(\"" + Utf8(*c) + "\");\n";
    if (compiler.literal) {
      code += "constexpr auto kLiteral" + n + " = \"" + Utf8(*c) + "\"_lcd;\n";
    }
    const std::string warning = ToolWarning({}, Utf8(*c));
    if (!warning.empty()) sign_warnings.push_back(warning);
  }
  const auto shown_as_letters =
      std::count_if(sign_warnings.begin(), sign_warnings.end(), [](const std::string& w) {
        return w.find("which the display shows as") != std::string::npos;
      });
  ASSERT_EQ(30, shown_as_letters) << "the tool's signs shown as letters";
  // 80..9F but 98, which Windows-1251 leaves undefined.
  ASSERT_EQ(31u, sign_warnings.size() - static_cast<std::size_t>(shown_as_letters))
      << "the tool's signs whose picture varies";
  struct Noted {
    const char* form;
    std::vector<std::string> tool;  // the tool's options
    const char* line;
    const char* message;     // the header's
    const char* code_point;  // the character's, as the compiler shows the template's digits
  };
  const Noted kNoted[] = {
      {"TAVRELCOD_LCD(\"Ok 中\")", {}, "Ok 中", "is not in Windows-1251", "'4', 'E', '2', 'D'"},
      {"TAVRELCOD_LCD_FOR(tavrelcod::LcdDisplay::kA02, tavrelcod::LcdOptions::kNone, \"Ok 𝄞\")",
       {"--display", "a02"},
       "Ok 𝄞",
       "has no glyph on the display",
       "'1', 'D', '1', '1', 'E'"},
      {"TAVRELCOD_LCD_FOR(tavrelcod::LcdDisplay::kA02, tavrelcod::LcdOptions::kStandIns, "
       "\"ГОРОД\")",
       {"--display", "a02", "--stand-ins"},
       "ГОРОД",
       "is shown as a stand-in",
       "'0', '4', '1', '3'"},
  };
  int index = 0;
  for (const Noted& noted : kNoted) {
    code += "constexpr auto kNoted" + std::to_string(index++) + " = " + noted.form + ";\n";
    EXPECT_NE("", ToolWarning(noted.tool, noted.line)) << noted.line << ": the tool warns too";
  }
  {
    std::ofstream out(source);
    out << code;
  }
  const std::string command = std::string(compiler.path) + " " + compiler.flags + " -I" +
                              Quoted(TAVRELCOD_LCD_INCLUDE) + " -c " + Quoted(source) + " -o " +
                              Quoted(object);
  ASSERT_EQ(0, RunShell(command, log)) << testing::ReadFile(log);
  const std::string messages = testing::ReadFile(log);
  for (const std::string& warning : sign_warnings) {
    EXPECT_NE(std::string::npos, messages.find("tavrelcod: " + warning)) << warning;
  }
  // And no sign warning that the tool does not give: the compilers'
  // deprecation warnings, each to the end of its line.
  std::size_t signs = 0;
  const std::string kDeprecated = "deprecated: tavrelcod: ";
  for (std::size_t at = 0; (at = messages.find(kDeprecated, at)) != std::string::npos; ++at) {
    std::string warning =
        messages.substr(at + kDeprecated.size(), messages.find('\n', at) - at - kDeprecated.size());
    warning = warning.substr(0, warning.find(" [-W"));
    if (warning.find("which the display shows as") == std::string::npos &&
        warning.find("whose picture varies") == std::string::npos) {
      continue;
    }
    EXPECT_NE(std::find(sign_warnings.begin(), sign_warnings.end(), warning), sign_warnings.end())
        << warning;
    ++signs;
  }
  EXPECT_GE(signs, sign_warnings.size());
  for (const Noted& noted : kNoted) {
    EXPECT_NE(std::string::npos, messages.find(noted.message)) << noted.form << "\n" << messages;
    EXPECT_NE(std::string::npos, messages.find(noted.code_point)) << noted.form << "\n" << messages;
  }

  // Lines that the tool takes without a word compile without one, under -Werror.
  {
    std::ofstream out(source);
    out << "#include <tavrelcod/lcd.h>\n"
           "constexpr auto kPlain = TAVRELCOD_LCD(\"Привет, мир! Ёж, й and и\\u0306 25 C\");\n"
           "constexpr auto kA00 = TAVRELCOD_LCD_FOR(tavrelcod::LcdDisplay::kA00,\n"
           "    tavrelcod::LcdOptions::kNone, \"ВЕСНА 25°C\");\n"
           "static_assert(kPlain.size() == 29 && kA00.size() == 10, \"\");\n";
  }
  EXPECT_EQ(0, RunShell(CompileCommand(compiler, source, object), log)) << testing::ReadFile(log);
}

// The rows of tests/alphabet_cases.h that lcd.h converts (no custom glyph),
// each in the form for its generator and options: those that the tool
// takes without a word compile without one under -Werror; each of the
// others draws the compiler warning of its kind, for its character, and
// for a sign the tool's own words.
TEST_P(LcdHeader, WarnsAtTheLetterCasesAsTheToolDoes) {
  const Compiler& compiler = GetParam();
  struct Row {
    const char* text;
    const char* literal;
    std::string display;
    std::string options;
    int code;
    std::string warning;
  };
#define TAVRELCOD_HEADER_CASE(text, display, options, code, glyph, warning) \
  {text, #text, #display, #options, code, #warning},
  const Row kRows[] = {TAVRELCOD_ALPHABET_CASES(TAVRELCOD_HEADER_CASE)};
#undef TAVRELCOD_HEADER_CASE
  struct Kind {
    const char* options;
    const char* expression;
    std::vector<std::string> flags;
  };
  const Kind kKinds[] = {
      {"None", "tavrelcod::LcdOptions::kNone", {}},
      {"StandIns", "tavrelcod::LcdOptions::kStandIns", {"--stand-ins"}},
      {"Capitals", "tavrelcod::LcdOptions::kCapitals", {"--capitals"}},
      {"Both",
       "tavrelcod::LcdOptions::kStandIns | tavrelcod::LcdOptions::kCapitals",
       {"--stand-ins", "--capitals"}},
      {"Custom", "tavrelcod::LcdOptions::kCustomGlyphs", {"--custom-glyphs"}},
      {"CustomStandIns",
       "tavrelcod::LcdOptions::kCustomGlyphs | tavrelcod::LcdOptions::kStandIns",
       {"--custom-glyphs", "--stand-ins"}},
      {"CustomCapitals",
       "tavrelcod::LcdOptions::kCustomGlyphs | tavrelcod::LcdOptions::kCapitals",
       {"--custom-glyphs", "--capitals"}},
  };
  // What the compiler names for each kind of warning.
  const std::pair<std::string, std::string> kWarningNames[] = {
      {"StandIn", "ACharacterIsShownAsAStandIn"},
      {"NoGlyph", "DisplayHasNoGlyphForACharacter"},
      {"Missing", "Windows1251LacksACharacter"},
      {"Letter", "SignShownAsALetter"},
      {"Varies", "tavrelcod: "},
  };
  const testing::TempDir dir;
  const std::string log = (dir.path() / "log").string();
  std::string quiet = "#include <tavrelcod/lcd.h>\n";
  std::string warned = quiet;
  struct Expected {
    std::string trace;
    std::string name;
    std::string detail;  // the code point's digits, or the tool's words
  };
  std::vector<Expected> expected;
  std::size_t quiet_rows = 0;
  int index = 0;
  for (const Row& row : kRows) {
    if (row.code == TAVRELCOD_CUSTOM_GLYPH) continue;
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds) {
      if (row.options == k.options) kind = &k;
    }
    ASSERT_NE(nullptr, kind) << row.options;
    // Each used, and of the row's one code.
    const std::string name = "kRow" + std::to_string(index++);
    const std::string form = "constexpr auto " + name +
                             " = TAVRELCOD_LCD_FOR(tavrelcod::LcdDisplay::k" + row.display + ", " +
                             kind->expression + ", " + row.literal + ");\nstatic_assert(" + name +
                             ".size() == 1 && static_cast<unsigned char>(" + name +
                             "[0]) == " + std::to_string(row.code) + ", \"" + name + "\");\n";
    if (row.warning == "None") {
      quiet += form;
      ++quiet_rows;
      continue;
    }
    warned += form;
    std::string display = row.display;
    for (char& c : display) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::string> flags = {"--display", display};
    flags.insert(flags.end(), kind->flags.begin(), kind->flags.end());
    Expected e{std::string(row.text) + " on " + row.display + " with " + row.options, "", ""};
    for (const auto& [warning, function] : kWarningNames) {
      if (row.warning == warning) e.name = function;
    }
    ASSERT_NE("", e.name) << row.warning;
    if (row.warning == "Letter" || row.warning == "Varies") {
      e.detail = "tavrelcod: " + ToolWarning(flags, row.text);
    } else {
      // The one character that the text composes to, by its digits.
      std::u32string characters;
      for (std::string_view text = row.text; !text.empty();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text, c);
        ASSERT_NE(0u, length);
        characters += c;
        text.remove_prefix(length);
      }
      ComposeCanonically(characters);
      ASSERT_EQ(1u, characters.size()) << e.trace;
      char digits[8];
      std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(characters[0]));
      for (const char* d = digits; *d != '\0'; ++d) {
        if (d != digits) e.detail.append(", ");
        e.detail.append(1, '\'').append(1, *d).append(1, '\'');
      }
    }
    expected.push_back(e);
  }
  ASSERT_GT(quiet_rows, 20u);
  ASSERT_GT(expected.size(), 20u);
  const std::string quiet_source = (dir.path() / "quiet.cc").string();
  const std::string warned_source = (dir.path() / "warned.cc").string();
  std::ofstream(quiet_source) << quiet;
  std::ofstream(warned_source) << warned;
  const std::string object = (dir.path() / "rows.o").string();
  EXPECT_EQ(0, RunShell(CompileCommand(compiler, quiet_source, object), log))
      << testing::ReadFile(log);
  const std::string command = std::string(compiler.path) + " " + compiler.flags + " -I" +
                              Quoted(TAVRELCOD_LCD_INCLUDE) + " -c " + Quoted(warned_source) +
                              " -o " + Quoted(object);
  ASSERT_EQ(0, RunShell(command, log)) << testing::ReadFile(log);
  // Each compiler words its warnings its own way, but names the function
  // with the character's digits (the template's arguments) or the tool's
  // words on the warning's line.
  std::vector<std::string> warnings;
  std::istringstream messages(testing::ReadFile(log));
  for (std::string line; std::getline(messages, line);) {
    if (line.find("warning: ") != std::string::npos) warnings.push_back(line);
  }
  for (const Expected& e : expected) {
    const bool found = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
      return w.find(e.name) != std::string::npos && w.find(e.detail) != std::string::npos;
    });
    EXPECT_TRUE(found) << e.trace << ": " << e.name << " " << e.detail;
  }
}

// A NUL in a literal gives 00 on the Cyrillic generator, where the string
// ends for print() and strlen(): each such literal draws the tool's warning
// for a NUL in a C string; on a02 (3F, with its own note), and without a
// NUL, none.
TEST_P(LcdHeader, WarnsOfANulAsTheToolDoes) {
  const Compiler& compiler = GetParam();
  const testing::RunResult tool =
      testing::RunProgram(TAVRELCOD_CLI_PATH, {"-f", "c-string"}, std::string("a\0b\n", 4));
  const std::size_t at = tool.err.find("warning: ");
  ASSERT_NE(std::string::npos, at) << "the tool warns: " << tool.err;
  const std::string warning =
      "tavrelcod: " + tool.err.substr(at + 9, tool.err.find('\n', at) - at - 9);
  struct NulCase {
    const char* declaration;
    bool warns;
    bool literal = false;  // of the literal form
  };
  const NulCase kCases[] = {
      {"constexpr auto kInside = TAVRELCOD_LCD(\"a\\0b\");\n"
       "static_assert(kInside.size() == 3 && kInside.c_str()[1] == 0, \"00\");",
       true},
      {"constexpr auto kFirstAndLast = TAVRELCOD_STRICT_LCD(\"\\0xyz\\0\");", true},
      {"constexpr auto kOctal = TAVRELCOD_LCD(\"Ёж\\000\");", true},
      {"constexpr auto kLiteral = \"ab\\0cdefg\"_lcd;", true, true},
      {"constexpr auto kA02 = TAVRELCOD_LCD_FOR(tavrelcod::LcdDisplay::kA02, "
       "tavrelcod::LcdOptions::kNone, \"a\\0b\");\n"
       "static_assert(kA02.c_str()[1] == 0x3F, \"3F\");",
       false},
      {"constexpr auto kNone = TAVRELCOD_LCD(\"a0b\");", false},
  };
  const testing::TempDir dir;
  const std::string source = (dir.path() / "nul.cc").string();
  const std::string object = (dir.path() / "nul.o").string();
  const std::string log = (dir.path() / "log").string();
  for (const NulCase& c : kCases) {
    SCOPED_TRACE(c.declaration);
    if (c.literal && !compiler.literal) continue;
    {
      std::ofstream out(source);
      out << "#include <tavrelcod/lcd.h>\n"
             "#if defined(TAVRELCOD_LCD_LITERAL)\nusing namespace tavrelcod::literals;\n#endif\n"
          << c.declaration << "\n";
    }
    const std::string command = std::string(compiler.path) + " " + compiler.flags + " -I" +
                                Quoted(TAVRELCOD_LCD_INCLUDE) + " -c " + Quoted(source) + " -o " +
                                Quoted(object);
    ASSERT_EQ(0, RunShell(command, log)) << testing::ReadFile(log);
    const std::string messages = testing::ReadFile(log);
    EXPECT_EQ(c.warns, messages.find(warning) != std::string::npos) << messages;
  }
}

// `text` as the body of a C string literal: controls as octal escapes.
std::string LiteralBody(std::string_view text) {
  std::string body;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                            static_cast<char>('0' + ((byte >> 3) & 7)),
                            static_cast<char>('0' + (byte & 7)), '\0'};
      body += octal;
    } else {
      if (c == '"' || c == '\\') body += '\\';
      body += c;
    }
  }
  return body;
}

// The table of varying codes on the built-in generators, in the macro form
// (and the literal form on cyrillic, where there is one): the codes as
// static assertions, the warning on a varying code in the tool's words and
// no other such warning, and under the strict forms a compile that goes
// through exactly where the tool's --strict does.
TEST_P(LcdHeader, WarnsAndRefusesAtCodesWhosePictureVaries) {
  const Compiler& compiler = GetParam();
  const testing::TempDir dir;
  const std::string source = (dir.path() / "varying.cc").string();
  const std::string object = (dir.path() / "varying.o").string();
  const std::string log = (dir.path() / "log").string();
  std::string code =
      "#include <tavrelcod/lcd.h>\n"
      "#if defined(TAVRELCOD_LCD_LITERAL)\nusing namespace tavrelcod::literals;\n#endif\n";
  std::vector<std::string> expected;
  std::vector<std::string> refused;  // each a translation unit of its own
  int index = 0;
  for (const testing::VaryingCase& c : testing::kVaryingCases) {
    if (c.display == testing::kVaryingFileName) continue;
    const std::string display = c.display == "cyrillic" ? "tavrelcod::LcdDisplay::kCyrillic"
                                : c.display == "a02"    ? "tavrelcod::LcdDisplay::kA02"
                                                        : "tavrelcod::LcdDisplay::kA00";
    const std::string options =
        c.stand_ins ? "tavrelcod::LcdOptions::kStandIns" : "tavrelcod::LcdOptions::kNone";
    std::string literal = "\"";
    literal.append(LiteralBody(c.text)).append("\"");
    const std::string n = std::to_string(index++);
    const std::string hex = std::to_string(c.code);
    code += "constexpr auto kCase" + n + " = TAVRELCOD_LCD_FOR(" + display + ", " + options + ", " +
            literal + ");\nstatic_assert(kCase" + n +
            ".size() == 1 && static_cast<unsigned char>(kCase" + n + "[0]) == " + hex +
            ", \"case " + n + "\");\n";
    if (compiler.literal && c.display == "cyrillic") {
      code += "constexpr auto kLiteral" + n + " = " + literal + "_lcd;\nstatic_assert(kLiteral" +
              n + "[0] == kCase" + n + "[0], \"literal " + n + "\");\n";
    }
    const std::string strict = "constexpr auto kStrict" + n + " = TAVRELCOD_STRICT_LCD_FOR(" +
                               display + ", " + options + ", " + literal + ");\n";
    if (c.refused) {
      if (c.said == testing::Said::kVaries) refused.push_back(strict);
    } else {
      code += strict;
    }
    if (c.said == testing::Said::kVaries) {
      std::string warning = "tavrelcod: " + std::string(c.subject) + " gives ";
      AppendHex2(c.code, warning);
      expected.push_back(warning + std::string(testing::kVariesWords));
    }
  }
  {
    std::ofstream out(source);
    out << code;
  }
  const std::string command = std::string(compiler.path) + " " + compiler.flags + " -I" +
                              Quoted(TAVRELCOD_LCD_INCLUDE) + " -c " + Quoted(source) + " -o " +
                              Quoted(object);
  ASSERT_EQ(0, RunShell(command, log)) << testing::ReadFile(log);
  const std::string messages = testing::ReadFile(log);
  std::vector<std::string> said;
  const std::string kDeprecated = "deprecated: ";
  for (std::size_t at = 0; (at = messages.find(kDeprecated, at)) != std::string::npos; ++at) {
    std::string warning =
        messages.substr(at + kDeprecated.size(), messages.find('\n', at) - at - kDeprecated.size());
    warning = warning.substr(0, warning.find(" [-W"));
    if (warning.find(testing::kVariesWords) == std::string::npos) continue;
    if (std::find(said.begin(), said.end(), warning) == said.end()) said.push_back(warning);
  }
  std::sort(expected.begin(), expected.end());
  std::sort(said.begin(), said.end());
  EXPECT_EQ(expected, said) << messages;

  for (const std::string& strict : refused) {
    SCOPED_TRACE(strict);
    {
      std::ofstream out(source);
      out << "#include <tavrelcod/lcd.h>\n" << strict;
    }
    EXPECT_NE(0, RunShell(CompileCommand(compiler, source, object), log));
    EXPECT_NE(std::string::npos, testing::ReadFile(log).find(
                                     "PictureOfACharacterOfTheStrictLiteralVariesBetweenMakers"))
        << testing::ReadFile(log);
  }
}

TEST_P(LcdHeader, SaysBelowCxx11ThatItNeedsCxx11) {
  const Compiler& compiler = GetParam();
  const testing::TempDir dir;
  const std::string source = (dir.path() / "old.cc").string();
  const std::string log = (dir.path() / "log").string();
  {
    std::ofstream out(source);
    out << "#include <tavrelcod/lcd.h>\n";
  }
  EXPECT_NE(0, RunShell(std::string(compiler.path) + " " + compiler.flags + " -std=gnu++98 -I" +
                            Quoted(TAVRELCOD_LCD_INCLUDE) + " -fsyntax-only " + Quoted(source),
                        log));
  EXPECT_NE(std::string::npos, testing::ReadFile(log).find("needs C++11 or later"))
      << testing::ReadFile(log);
}

INSTANTIATE_TEST_SUITE_P(Compilers, LcdHeader, ::testing::ValuesIn(kCompilers),
                         [](const ::testing::TestParamInfo<Compiler>& compiler) {
                           return std::string(compiler.param.name);
                         });

}  // namespace
}  // namespace tavrelcod
