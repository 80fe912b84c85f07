// libFuzzer target for the reader of generator files: whatever the bytes,
// the file gives a generator or errors, never both; each error names a line
// of the file and a column from 1; and a generator, written out and read
// back, is the same generator.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conversion/displays/generator_file.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "generator_file_fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const tavrelcod::GeneratorFileResult read = tavrelcod::ReadGeneratorFile(input, "f");
  if ((read.generator == nullptr) == read.errors.empty())
    Fail("a generator and errors, or neither");
  const std::size_t lines =
      static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
  for (const std::string& error : read.errors) {
    unsigned long line = 0;
    unsigned long column = 0;
    if (std::sscanf(error.c_str(), "f:%lu:%lu: error: ", &line, &column) != 2 || line == 0 ||
        line > lines || column == 0) {
      Fail("an error with no place in the file: " + error);
    }
  }
  if (!read.generator) return 0;
  const tavrelcod::GeneratorDescription description =
      tavrelcod::DescribeGenerator(read.generator->generator());
  const tavrelcod::GeneratorFileResult again =
      tavrelcod::ReadGeneratorFile(tavrelcod::FormatGeneratorFile(description), "again");
  if (!again.generator) Fail("the written file does not read back: " + again.errors.front());
  if (!(tavrelcod::DescribeGenerator(again.generator->generator()) == description)) {
    Fail("the written file reads back as another generator");
  }
  return 0;
}
