// libFuzzer target for the command line: words (split at NUL bytes) must
// parse without a crash or a hang, the same every time (getopt_long keeps
// state between calls), into options whose TEXT words are words given, or
// into a usage error that says something in valid UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "conversion/basics/utf8.h"

namespace {

using namespace tavrelcod;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "options_fuzz: %s\n", what);
  std::abort();
}

bool ValidUtf8(std::string_view text) {
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(text, c);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      words.emplace_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  }
  if (words.size() > 64) return 0;
  std::vector<std::string_view> args(words.begin(), words.end());
  const cli::ParseResult first = cli::ParseArguments(args);
  const cli::ParseResult again = cli::ParseArguments(args);
  if (first.index() != again.index()) Fail("two parses of the same words differ");
  if (const auto* usage = std::get_if<cli::UsageError>(&first)) {
    if (usage->message.empty()) Fail("a usage error without a message");
    if (usage->message != std::get<cli::UsageError>(again).message) Fail("messages differ");
    // The message quotes what was given; it must cut no character in two
    // that the words held whole.
    bool words_valid = true;
    for (const std::string& w : words) words_valid = words_valid && ValidUtf8(w);
    if (words_valid && !ValidUtf8(usage->message)) Fail("a message that is not UTF-8");
  }
  if (const auto* options = std::get_if<cli::Options>(&first)) {
    for (const std::string& text : options->texts) {
      bool given = false;
      for (const std::string& w : words) given = given || w == text;
      if (!given) Fail("a TEXT that was no word");
    }
    if (options->width && *options->width == 0) Fail("a width of 0");
    if (options->texts.empty() && options->input.empty()) Fail("no input at all");
  }
  return 0;
}
