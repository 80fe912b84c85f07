// Codes whose picture varies between makers: the table of
// varying_codes_cases.h run through the library (a run of lines, and a
// picture's cell) and through the tool, which must give the same code, the
// same words, and the same refusal under --strict.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/generator_file.h"
#include "conversion/displays/rendition.h"
#include "conversion/messages.h"
#include "run/run.h"
#include "run/run_options.h"
#include "varying_codes_cases.h"

namespace tavrelcod {
namespace {

using testing::kVaryingCases;
using testing::Said;
using testing::VaryingCase;

// The digits come from the library's own AppendHex2, so the expected texts follow its letter case
// for a code such as B0 instead of fixing one here.
std::string Hex(std::uint8_t code) {
  std::string hex;
  AppendHex2(code, hex);
  return hex;
}

// For the first row of the table this gives "'—' (U+2014) gives 97" followed by kVariesWords. It
// holds no severity or position, so the library's texts can be compared with it directly, while
// the tool's test puts its own prefix in front.
std::string VariesMessage(const VaryingCase& c) {
  return std::string(c.subject) + " gives " + Hex(c.code) + std::string(testing::kVariesWords);
}

std::string Name(const VaryingCase& c) {
  return std::string(c.subject) + " on " + std::string(c.display) +
         (c.stand_ins ? " --stand-ins" : "");
}

// The file is parsed on the first call only; later calls share the same generator through the
// static pointer.
std::shared_ptr<const LoadedGenerator> VaryingFile() {
  static const std::shared_ptr<const LoadedGenerator> loaded = [] {
    GeneratorFileResult read =
        ReadGeneratorFile(testing::kVaryingFile, std::string(testing::kVaryingFileName) + ".txt");
    // front() is evaluated only when the expectation fails, that is when there is an error to
    // show, so an empty list is never read.
    EXPECT_TRUE(read.errors.empty()) << read.errors.front();
    return std::shared_ptr<const LoadedGenerator>(std::move(read.generator));
  }();
  return loaded;
}

RunOptions OptionsFor(const VaryingCase& c, bool strict) {
  RunOptions options;
  options.format = Format::kHex;
  options.strict = strict;
  options.stand_ins = c.stand_ins;
  options.display = std::string(c.display);
  // The display's name alone is enough for the built-in rows; the varying-dash rows also need the
  // parsed generator handed over.
  if (c.display == testing::kVaryingFileName) options.loaded_display = VaryingFile();
  return options;
}

TEST(VaryingCodes, TheLibraryWarnsAndRefusesAtEachVaryingCode) {
  for (const VaryingCase& c : kVaryingCases) {
    SCOPED_TRACE(Name(c));
    const RunOutput run = ConvertLines(OptionsFor(c, false), std::string(c.text) + "\n");
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(Hex(c.code) + "\n", run.text);
    std::vector<std::string> warnings;
    std::vector<std::string> varies;
    // The options passed here are a temporary, gone after this line. For the varying-dash rows the
    // generator they point to lives on, because the static in VaryingFile holds it too.
    const CharacterGenerator& generator = DisplayGenerator(OptionsFor(c, false));
    for (const Diagnostic& d : run.diagnostics) {
      ASSERT_EQ(Diagnostic::Kind::kNote, d.kind);
      warnings.push_back(Render(NoteMessage(d.note, generator.name()), Language::kEnglish));
      if (d.note.kind == NoteKind::kVaries) varies.push_back(warnings.back());
    }
    // A kOther row also gives exactly one warning, but it must not be of the varying kind: ° on
    // cyrillic leaves one entry in warnings and none in varies.
    EXPECT_EQ(c.said == Said::kNothing ? 0u : 1u, warnings.size());
    EXPECT_EQ(c.said == Said::kVaries ? std::vector<std::string>{VariesMessage(c)}
                                      : std::vector<std::string>{},
              varies);

    // A picture's cell says the same words.
    char32_t typed = 0;
    // Equal lengths show that the row holds a single character: the three bytes of — must all be
    // used up by one decoding.
    ASSERT_EQ(c.text.size(), DecodeUtf8(c.text, typed));
    const Rendition r = RenderCharacter(generator, typed, DisplayOptions{.stand_ins = c.stand_ins});
    ASSERT_TRUE(r.code.has_value());
    EXPECT_EQ(c.code, r.code->value());
    EXPECT_EQ(c.said != Said::kNothing, r.warns);
    const std::optional<Message> cell = CellMessage(typed, r, *r.code, generator);
    // Only the id is compared, so a kOther row may have a cell message of another kind, and no
    // message at all also passes for rows that do not vary.
    EXPECT_EQ(c.said == Said::kVaries, cell && cell->id == MessageId::kVaries);
    if (c.said == Said::kVaries && cell) {
      EXPECT_EQ(VariesMessage(c), Render(*cell, Language::kEnglish));
    }

    const RunOutput strict = ConvertLines(OptionsFor(c, true), std::string(c.text) + "\n");
    // Refusal is a column of its own because a warning does not imply it: on cyrillic both ° and 中
    // warn, yet only 中 is refused.
    EXPECT_EQ(!c.refused, strict.ok);
    std::vector<std::string> errors;
    for (const Diagnostic& d : strict.diagnostics) {
      // Diagnostics of other kinds may stand beside the error and are not counted.
      if (d.kind != Diagnostic::Kind::kInput) continue;
      errors.push_back(Render(InputErrorMessage(d.input, generator.name(),
                                                static_cast<std::size_t>(generator.custom_slots())),
                              Language::kEnglish));
      EXPECT_EQ(c.said == Said::kVaries, d.input.kind == InputErrorKind::kVaries);
    }
    // This has to stop the test on a mismatch, since errors[0] is read next; every kVaries row of
    // the table is also marked refused.
    ASSERT_EQ(c.refused ? 1u : 0u, errors.size());
    if (c.said == Said::kVaries) {
      EXPECT_EQ(VariesMessage(c), errors[0]);
    }
  }
}

TEST(VaryingCodes, TheToolWarnsAndRefusesAtEachVaryingCode) {
  const testing::TempDir dir;
  const std::string file = (dir.path() / "varying-dash.txt").string();
  {
    std::ofstream out(file);
    out << testing::kVaryingFile;
  }
  for (const VaryingCase& c : kVaryingCases) {
    SCOPED_TRACE(Name(c));
    std::vector<std::string> args = {
        "-f", "hex", "--display",
        c.display == testing::kVaryingFileName ? file : std::string(c.display)};
    if (c.stand_ins) args.push_back("--stand-ins");
    const std::string input = std::string(c.text) + "\n";
    const testing::RunResult plain = testing::RunProgram(TAVRELCOD_CLI_PATH, args, input);
    EXPECT_EQ(0, plain.status) << plain.err;
    EXPECT_EQ(Hex(c.code) + "\n", plain.out);
    // The position is 1:1 for every row, since the character opens the only line of input.
    const std::string varies = "tavrelcod-cli: -:1:1: warning: " + VariesMessage(c) + "\n";
    switch (c.said) {
      case Said::kNothing:
        EXPECT_EQ("", plain.err);
        break;
      case Said::kVaries:
        EXPECT_EQ(varies, plain.err);
        break;
      case Said::kOther:
        EXPECT_NE(std::string::npos, plain.err.find(": warning: ")) << plain.err;
        EXPECT_EQ(std::string::npos, plain.err.find(testing::kVariesWords)) << plain.err;
        break;
    }
    // Quiet, the tool says nothing and gives the same code.
    args.push_back("--quiet");
    const testing::RunResult quiet = testing::RunProgram(TAVRELCOD_CLI_PATH, args, input);
    EXPECT_EQ("", quiet.err);
    EXPECT_EQ(plain.out, quiet.out);
    // This replaces --quiet instead of adding to it, so that the strict run still prints warnings
    // and can be compared with the plain one.
    args.back() = "--strict";
    const testing::RunResult strict = testing::RunProgram(TAVRELCOD_CLI_PATH, args, input);
    if (!c.refused) {
      EXPECT_EQ(0, strict.status);
      EXPECT_EQ(plain.out, strict.out);
      // A warning that does not refuse stays a warning under --strict: ° on cyrillic must print
      // the same text and still exit with 0.
      EXPECT_EQ(plain.err, strict.err);
      continue;
    }
    EXPECT_EQ(1, strict.status);
    // Refusals of kOther rows are worded differently, so only the prefix is checked for all; the
    // whole line is compared for varying codes.
    EXPECT_NE(std::string::npos, strict.err.find("tavrelcod-cli: -:1:1: error: ")) << strict.err;
    if (c.said == Said::kVaries) {
      EXPECT_EQ("tavrelcod-cli: -:1:1: error: " + VariesMessage(c) + "\n", strict.err);
    }
  }
}

}  // namespace
}  // namespace tavrelcod
