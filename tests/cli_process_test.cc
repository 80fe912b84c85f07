// The built tool as another program starts it, on Linux and on Windows
// (under wine, through CreateProcessW): words that need quoting on a
// Windows command line, a closed pipe, input in bytes that a text mode
// would change, and the environment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_test_support.h"
#include "conversion/line_conversion.h"

namespace tavrelcod {
namespace {

using Args = std::vector<std::string>;

// The line of -f hex for `text`, from the library's codes.
std::string Hex(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const DisplayCode code : ConvertLine(text).codes) {
    const unsigned c = code.value();
    if (!hex.empty()) hex += ' ';
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex + "\n";
}

TEST(ToolProcess, WordsArriveWhole) {
  const std::string words[] = {
      "two words",
      "a \"quoted\" word",
      "back\\slash",
      "trailing\\",
      "\\\"",
      "\t",
      "",
      // Cyrillic, which an ANSI code page would turn into '?'.
      "Жёлтый",
      "съешь \"ещё\"",
  };
  for (const std::string& word : words) {
    const testing::RunResult run = testing::RunProgram(TAVRELCOD_CLI_PATH, {"-f", "hex", word}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Hex(word)) << "[" << word << "]";
  }
}

TEST(ToolProcess, InputAndOutputAreBytes) {
  // CR LF ends a line and goes; a Ctrl-Z byte is a character like others;
  // raw output keeps its LF alone.
  const testing::RunResult run = testing::RunProgram(TAVRELCOD_CLI_PATH, {"-f", "raw"},
                                                     "ab\r\n\x1A"
                                                     "c\n\nd");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "ab\n\x1A"
            "c\n\nd\n");
  // The same, cut into pieces of 16 bytes that the environment asks for.
  const std::string line(100, 'x');
  const testing::RunResult pieces = testing::RunProgram(
      TAVRELCOD_CLI_PATH, {"-f", "raw"}, line + "\r\n", "", false, {"TAVRELCOD_BLOCK_SIZE=16"});
  EXPECT_EQ(pieces.out, line + "\n");
}

TEST(ToolProcess, AClosedPipeIsAWriteError) {
  for (const Args& args : {Args{"Привет"}, Args{"-f", "raw", "Привет"}, Args{"--help"}}) {
    const testing::RunResult pipe = testing::RunProgram(TAVRELCOD_CLI_PATH, args, "", "", true);
    EXPECT_EQ(pipe.status, 1) << args[0];
    EXPECT_EQ(pipe.err, "tavrelcod-cli: error: write error: Broken pipe\n") << args[0];
  }
}

}  // namespace
}  // namespace tavrelcod
