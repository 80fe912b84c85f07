// tavrelcod/lcd.h under real compilers: the host's g++ and clang++ in each
// standard, avr-g++ for an ATmega328P and arm-none-eabi-g++. The codes that
// they put into object files must be the bytes that tavrelcod-cli -f raw
// gives for the same lines, and literals that the header cannot convert as
// the tool would must fail to compile with a message that says why.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "lcd/lcd_lines.h"

namespace tavrelcod {
namespace {

#define TAVRELCOD_LINE_TEXT(index, text) text,
const char* const kLines[] = {TAVRELCOD_LCD_LINES(TAVRELCOD_LINE_TEXT)};
static_assert(sizeof kLines / sizeof kLines[0] == TAVRELCOD_LCD_LINE_COUNT, "one list");

struct Compiler {
  const char* name;
  const char* path;     // empty when CMake found none
  const char* objcopy;  // the same tool chain's, or empty
  const char* flags;
  const char* package;  // what to install for it
  bool cxx20;           // whether it has char8_t, and so the u8 forms
};

void PrintTo(const Compiler& compiler, std::ostream* out) { *out << compiler.name; }

const char kWarnings[] =
    " -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror";

const Compiler kCompilers[] = {
    {"gxx_cxx14", TAVRELCOD_GXX, TAVRELCOD_OBJCOPY, "-std=c++14 -O0", "g++", false},
    {"gxx_cxx17", TAVRELCOD_GXX, TAVRELCOD_OBJCOPY, "-std=c++17 -O2", "g++", false},
    {"gxx_cxx20", TAVRELCOD_GXX, TAVRELCOD_OBJCOPY, "-std=c++20 -O2", "g++", true},
    {"clangxx_cxx14", TAVRELCOD_CLANGXX, TAVRELCOD_OBJCOPY, "-std=c++14 -O0", "clang", false},
    {"clangxx_cxx17", TAVRELCOD_CLANGXX, TAVRELCOD_OBJCOPY, "-std=c++17 -O2", "clang", false},
    {"clangxx_cxx20", TAVRELCOD_CLANGXX, TAVRELCOD_OBJCOPY, "-std=c++20 -O2", "clang", true},
    {"avr_gnuxx14", TAVRELCOD_AVR_GXX, TAVRELCOD_AVR_OBJCOPY, "-std=gnu++14 -mmcu=atmega328p -Os",
     "gcc-avr, avr-libc and binutils-avr", false},
    {"arm_cxx14", TAVRELCOD_ARM_GXX, TAVRELCOD_ARM_OBJCOPY,
     "-std=c++14 -mcpu=cortex-m3 -mthumb -Os", "gcc-arm-none-eabi", false},
    {"arm_cxx20", TAVRELCOD_ARM_GXX, TAVRELCOD_ARM_OBJCOPY,
     "-std=c++20 -mcpu=cortex-m3 -mthumb -Os", "gcc-arm-none-eabi", true},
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

// The tool's codes for each line, from one run of -f raw.
std::vector<std::string> ToolCodes() {
  std::string input;
  for (const char* line : kLines) input += std::string(line) + "\n";
  const testing::RunResult r = testing::RunProgram(TAVRELCOD_CLI_PATH, {"-f", "raw"}, input);
  EXPECT_EQ(0, r.status) << r.err;
  std::vector<std::string> codes;
  std::size_t start = 0;
  for (std::size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
    codes.push_back(r.out.substr(start, end - start));
  }
  return codes;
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

  const std::vector<std::string> tool = ToolCodes();
  ASSERT_EQ(TAVRELCOD_LCD_LINE_COUNT, tool.size());
  std::vector<std::string> forms = {"function", "literal"};
  if (compiler.cxx20) forms.insert(forms.end(), {"u8function", "u8literal"});
  for (const std::string& form : forms) {
    for (std::size_t i = 0; i < tool.size(); ++i) {
      SCOPED_TRACE(form + " form, line " + std::to_string(i) + ": " + kLines[i]);
      const std::string section = ".lcd." + form + "." + std::to_string(i);
      const std::string bytes_file = (dir.path() / (section + ".bin")).string();
      ASSERT_EQ(0, RunShell(std::string(compiler.objcopy) + " -O binary -j " + section + " " +
                                Quoted(object) + " " + Quoted(bytes_file),
                            log))
          << testing::ReadFile(log);
      const std::string bytes = testing::ReadFile(bytes_file);
      ASSERT_GT(bytes.size(), tool[i].size()) << "section " << section << " is missing or short";
      // The codes, then the NUL that ends them.
      EXPECT_EQ(Hex(tool[i] + '\0'), Hex(bytes.substr(0, tool[i].size() + 1)));
    }
  }
}

struct Rejected {
  int error;
  const char* what;
  const char* message;  // the part of the compiler's message that says why
};

TEST_P(LcdHeader, RejectsWhatItCannotConvertAsTheToolDoes) {
  const Compiler& compiler = GetParam();
  const Rejected kRejected[] = {
      {1, "a sequence cut short, function form", "LiteralIsNotValidUtf8"},
      {2, "a sequence cut short, literal form", "the literal is not valid UTF-8"},
      {3, "an overlong form", "LiteralIsNotValidUtf8"},
      {4, "a surrogate", "the literal is not valid UTF-8"},
      {5, "中 in a strict function form", "Windows1251LacksACharacterOfTheStrictLiteral"},
      {6, "中 in a strict literal", "Windows-1251 lacks a character of the strict literal"},
      {7, "а and U+0301, which compose", "CompositionWouldChangeOrJoinACharacter"},
      {8, "U+212A Kelvin sign, which composition makes K",
       "canonical composition would change a character"},
  };
  const testing::TempDir dir;
  const std::string object = (dir.path() / "lcd_errors.o").string();
  const std::string log = (dir.path() / "log").string();
  for (const Rejected& r : kRejected) {
    SCOPED_TRACE(r.what);
    const std::string command =
        CompileCommand(compiler, TAVRELCOD_TESTS_DIR "/lcd/lcd_errors.cc", object) +
        " -DTAVRELCOD_LCD_ERROR=" + std::to_string(r.error);
    EXPECT_NE(0, RunShell(command, log)) << "compiled";
    EXPECT_NE(std::string::npos, testing::ReadFile(log).find(r.message)) << testing::ReadFile(log);
  }
  // The same file with no literal of those compiles: each failure above is
  // the literal's.
  EXPECT_EQ(
      0, RunShell(CompileCommand(compiler, TAVRELCOD_TESTS_DIR "/lcd/lcd_errors.cc", object), log))
      << testing::ReadFile(log);
}

INSTANTIATE_TEST_SUITE_P(Compilers, LcdHeader, ::testing::ValuesIn(kCompilers),
                         [](const ::testing::TestParamInfo<Compiler>& compiler) {
                           return std::string(compiler.param.name);
                         });

}  // namespace
}  // namespace tavrelcod
