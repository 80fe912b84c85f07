// A run of lines held whole (ConvertLines, as the page converts) against
// the built tool streaming the same lines from its standard input, in
// batches of the usual size and of 16 bytes (long lines in pieces): the
// same output, diagnostics and exit status, byte for byte.

#include "run/run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/diagnostics.h"
#include "cli/options.h"
#include "cli_test_support.h"

namespace tavrelcod {
namespace {

// The diagnostics as the tool writes them for standard input.
std::string Written(const cli::Options& options, const std::vector<Diagnostic>& diagnostics) {
  // The temporary file vanishes when it is closed. If it cannot be made, the returned words differ
  // from the tool's diagnostics, so the comparison reports the cause.
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return "no temporary file";
  {
    // The writer takes a descriptor, not the stream, and gets the same quiet, width, display and
    // slot settings as the run. The inner block ends its life before the file is read back.
    cli::Diagnostics out(fileno(file), options.quiet, options.width.value_or(0), options.display,
                         static_cast<std::size_t>(DisplayGenerator(options).custom_slots()));
    for (const Diagnostic& d : diagnostics) {
      // The line numbers must already count from the start of the input, as d.line is passed on
      // unchanged.
      EXPECT_TRUE(d.absolute);
      out.Write("-", d.line, 0, d);
    }
  }
  // Writing left the shared file position at the end, so reading has to start with a rewind.
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// Equal texts, or where they first differ: the line, in each.
::testing::AssertionResult SameText(const std::string& tool, const std::string& run) {
  // On a difference, at stops at the first unequal byte or at the end of the shorter text, and
  // line counts the newlines passed, from 1.
  if (tool == run) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  std::size_t line = 1;
  while (at < tool.size() && at < run.size() && tool[at] == run[at]) line += tool[at++] == '\n';
  // Both texts are equal up to at, so the line starts at the same place in each. For "ab\ncd" and
  // "ab\nce", at is 4, the newline before it is at 2, and the results are "cd" and "ce".
  const auto line_at = [&](const std::string& text) {
    // The search starts before at, because a newline at that very place ends the line instead of
    // starting it. The test for 0 keeps the subtraction from wrapping.
    const std::size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = begin == std::string::npos || at == 0 ? 0 : begin + 1;
    return text.substr(from, text.find('\n', from) - from);
  };
  return ::testing::AssertionFailure()
         << "line " << line << " differs: the tool's '" << line_at(tool) << "', the run's '"
         << line_at(run) << "' (" << tool.size() << " and " << run.size() << " bytes)";
}

// Builds input larger than a batch: 40000 times a line of 23 bytes is 920000 bytes, over seven
// batches of 131072.
std::string Repeated(std::string_view line, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += line;
  return text;
}

TEST(ConvertLines, GivesTheToolsOutputDiagnosticsAndStatus) {
  struct Case {
    std::string_view name;
    std::vector<std::string> args;
    std::string input;
  };
  // Has an empty line, signs outside the alphabet and a last line without a newline.
  const std::string kRussian = "Привет\nЁж 2\nТемпература 25°C\n\nСкорость 12 м/с → север";
  const std::string kScreens =
      "LINE_1 = Готово\n[MENU]\nMENU_1 = Пуск\n\n# comment\n"
      "MENU_2 = Стоп\n[DONE]\nDONE_1 = щука\n";
  // On a00 without options all 20 letters need a custom glyph.
  const std::string kTooMany = "Бдгжзийлпфцчшщъыьэюя\n";
  const Case kCases[] = {
      {"list with lengths", {"-l"}, kRussian},
      {"hex, a width", {"-f", "hex", "-w", "8"}, kRussian},
      {"c-array", {"-f", "c-array"}, kRussian},
      {"c-string, quiet", {"-f", "c-string", "-q"}, kRussian},
      {"raw", {"-f", "raw"}, kRussian + "\r\nЖ\r\n"},
      {"no lines", {"-f", "hex"}, ""},
      {"a02 with custom glyphs", {"--display", "a02", "-l"}, kRussian},
      {"a00, stand-ins", {"--display", "a00", "--stand-ins", "-f", "hex"}, kRussian},
      {"a02, capitals", {"--display", "a02", "--capitals", "-f", "c-string"}, "жжж\nЖук\n"},
      {"cgram on the Cyrillic generator", {"-f", "cgram"}, kRussian},
      {"cgram on a00", {"--display", "a00", "-f", "cgram"}, kRussian},
      {"cgram, too many glyphs", {"--display", "a00", "-f", "cgram"}, kTooMany},
      {"hex, too many glyphs", {"--display", "a00", "-f", "hex"}, "ЗЭБДГИПФЦ\n"},
      {"invalid UTF-8", {"-f", "hex"}, "Ж\nа\xFFб\nв\n"},
      {"Windows-1251", {"--from", "windows-1251", "-f", "hex"}, "\xCF\xF0\xE8\n\x98\n"},
      {"strict", {"--strict", "-f", "hex"}, "Ж\n€ 5\n"},
      {"c-header", {"-f", "c-header"}, kScreens},
      {"c-header on a02, program memory, a width",
       {"-f", "c-header", "--display", "a02", "--progmem", "-w", "4"},
       kScreens},
      {"c-header, a name that C cannot take", {"-f", "c-header"}, "A = x\n[class]\nB = y\n"},
      {"c-header, a text without a name", {"-f", "c-header"}, "A = x\nПуск\n"},
      {"c-header, a screen with too many glyphs",
       {"-f", "c-header", "--display", "a00"},
       "A = x\n[MENU]\nB = " + kTooMany},
      {"c-header, the first screen's name taken",
       {"-f", "c-header", "--display", "a02"},
       "A = Жук\n[LCD_STRINGS]\nB = y\n"},
      {"decode", {"--decode", "-l"}, "0xA8, 0x70, 0xB8\n{0x41}\nzz\n41\n"},
      {"decode on a00", {"--decode", "--display", "a00"}, "A8 70 B8 08\n"},
      // More than a batch's diagnostics and output: the rest goes on.
      {"thousands of warnings", {"-f", "hex"}, Repeated("25°C\n", 9000)},
      {"more than a batch's output", {"-f", "hex"}, Repeated("Съешь же ещё\n", 40000)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    const std::vector<std::string_view> words(c.args.begin(), c.args.end());
    const cli::ParseResult parsed = cli::ParseArguments(words);
    // Fatal, because std::get would throw on a usage error.
    ASSERT_TRUE(std::holds_alternative<cli::Options>(parsed));
    const cli::Options& options = std::get<cli::Options>(parsed);
    // Converted once, outside the loop: the batch size concerns the tool alone, and both sizes
    // must match this one result.
    const RunOutput run = ConvertLines(options, c.input);
    const std::string diagnostics = Written(options, run.diagnostics);
    // At 16 bytes the third line of kRussian, 28 bytes long, has to be taken in pieces.
    for (const std::string block : {"131072", "16"}) {
      SCOPED_TRACE("batches of " + block + " bytes");
      // The page shows every note; the tool does with --all-warnings.
      std::vector<std::string> args = c.args;
      // Added to a copy, so the options parsed above for the run do not have it.
      args.push_back("--all-warnings");
      const testing::RunResult tool = testing::RunProgram(TAVRELCOD_CLI_PATH, args, c.input, "",
                                                          false, {"TAVRELCOD_BLOCK_SIZE=" + block});
      // Non-fatal checks, so one failing case shows its output, diagnostics and status together.
      EXPECT_TRUE(SameText(tool.out, run.text));
      EXPECT_TRUE(SameText(tool.err, diagnostics));
      EXPECT_EQ(tool.status, run.ok ? 0 : 1);
    }
  }
}

}  // namespace
}  // namespace tavrelcod
