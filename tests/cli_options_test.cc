/*
 * Checks how ParseArguments turns a list of words into one of the four outcomes told apart here:
 * Options, HelpRequest, VersionRequest or UsageError. Parse hands that result over as it is, for
 * the tests that care which outcome it was. ParseOk unwraps Options for the tests of good command
 * lines and makes a usage error a test failure. The program itself is not run.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrelcod::cli {
namespace {

ParseResult Parse(std::vector<std::string_view> args) { return ParseArguments(args); }

// The failures recorded here don't stop the test, so the caller goes on with default Options and
// its own checks may fail as well; the first message in the log is the one that tells why.
Options ParseOk(std::vector<std::string_view> args) {
  const ParseResult result = Parse(args);
  if (const auto* usage = std::get_if<UsageError>(&result)) {
    ADD_FAILURE() << usage->message;
    return {};
  }
  EXPECT_TRUE(std::holds_alternative<Options>(result));
  // EXPECT_TRUE lets the function go on, and std::get would throw on another alternative, hence
  // the second look.
  return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

TEST(ParseArguments, TakesValuesInEveryGnuSpelling) {
  using Args = std::vector<std::string_view>;
  // "--fo" and "--form" are enough because only --format begins so, while "--f" could also be
  // --from and is an error below. In "-lfhex" the l takes no value, so f is read from the same
  // word and takes the rest.
  for (const Args& args :
       {Args{"-f", "hex"}, Args{"-fhex"}, Args{"--format", "hex"}, Args{"--format=hex"},
        Args{"--form=hex"}, Args{"--fo", "hex"}, Args{"-lf", "hex"}, Args{"-lfhex"}}) {
    SCOPED_TRACE(args.size() > 1 ? std::string(args[0]) + " " + std::string(args[1])
                                 : std::string(args[0]));
    EXPECT_EQ(Format::kHex, ParseOk(args).format);
  }
}

// A value of a long option as the next word as well as after '=': the
// thread count, whose parsing is its own.
TEST(ParseArguments, ThreadCountInBothSpellings) {
  using Args = std::vector<std::string_view>;
  for (const Args& args : {Args{"--threads", "4"}, Args{"--threads=4"}, Args{"--thr", "4"}}) {
    SCOPED_TRACE(args[0]);
    const Options o = ParseOk(args);
    EXPECT_EQ(4u, o.threads);
    EXPECT_TRUE(o.texts.empty()) << "the count taken for a text";
  }
}

TEST(ParseArguments, ReadsEveryOption) {
  const Options o = ParseOk({"-l", "--strict", "-q", "-w", "16", "--from=windows-1251", "-i",
                             "in.txt", "-f", "c-string"});
  EXPECT_TRUE(o.length);
  EXPECT_TRUE(o.strict);
  EXPECT_TRUE(o.quiet);
  EXPECT_EQ(16u, o.width);
  EXPECT_EQ(Encoding::kWindows1251, o.from);
  EXPECT_EQ("in.txt", o.input);
  EXPECT_EQ(Format::kCString, o.format);
  EXPECT_TRUE(o.texts.empty());
}

TEST(ParseArguments, TextsMixWithOptionsUntilDoubleDash) {
  const Options o = ParseOk({"Привет", "-l", "-", "--", "-w", "--help"});
  EXPECT_TRUE(o.length);
  // A lone "-" is a text, and after "--" so are "-w" and "--help", which is why no width is set.
  EXPECT_EQ((std::vector<std::string>{"Привет", "-", "-w", "--help"}), o.texts);
  EXPECT_FALSE(o.width.has_value());
}

TEST(ParseArguments, ReadsStandardInputWithoutTextOrFile) {
  EXPECT_EQ("-", ParseOk({}).input);
  EXPECT_EQ("", ParseOk({"x"}).input);
}

TEST(ParseArguments, HelpAndVersion) {
  EXPECT_TRUE(std::holds_alternative<HelpRequest>(Parse({"--help"})));
  // The words are read in order and the first that settles the outcome wins: --help before the bad
  // format is reached, --version before --help, the bad -x before --help.
  EXPECT_TRUE(std::holds_alternative<HelpRequest>(Parse({"-l", "--he", "-f", "nonsense"})));
  EXPECT_TRUE(std::holds_alternative<VersionRequest>(Parse({"--version", "--help"})));
  EXPECT_TRUE(std::holds_alternative<UsageError>(Parse({"-x", "--help"})));
}

TEST(ParseArguments, UsageErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view message;
  };
  // 4294967296 is 2^32, which 32 bits would wrap to 0, and the longer count fits no 64-bit number:
  // the message must quote each as it was typed.
  const Case kCases[] = {
      {{"-x"}, "invalid option -- 'x'"},
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"--f=hex"}, "option '--f=hex' is ambiguous"},
      {{"-f"}, "option requires an argument -- 'f'"},
      {{"--format"}, "option '--format' requires an argument"},
      {{"--length=1"}, "option '--length' doesn't allow an argument"},
      {{"-f", "json"}, "unknown format 'json'"},
      {{"--from", "koi8-r"}, "unknown encoding 'koi8-r'"},
      {{"-w", "0"}, "invalid width '0'"},
      {{"-w", "16x"}, "invalid width '16x'"},
      {{"-w", "-3"}, "invalid width '-3'"},
      {{"--threads=0"}, "invalid thread count '0' (a whole number from 1 to 64)"},
      {{"--threads=65"}, "invalid thread count '65' (a whole number from 1 to 64)"},
      {{"--threads=4294967296"}, "invalid thread count '4294967296'"},
      {{"--threads=99999999999999999999999"}, "invalid thread count '99999999999999999999999'"},
      {{"-i", "a.txt", "text"}, "TEXT and --input exclude each other"},
      {{"-d", "-f", "hex"}, "--decode reads list, hex and c-array alike"},
      {{"-f", "c-header", "-l"}, "-f c-header puts each length in a comment"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.message));
    const ParseResult result = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(result));
    // Found at 0 means that the message begins so; what follows, such as a list of choices, is
    // left open.
    EXPECT_EQ(0u, std::get<UsageError>(result).message.find(c.message))
        << std::get<UsageError>(result).message;
  }
}

}  // namespace
}  // namespace tavrelcod::cli
