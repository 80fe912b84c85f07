// libFuzzer target for the tool's line path against an independent oracle:
// input read in batches of a block size that the input chooses (so that
// lines are cut into pieces wherever the reader may cut them), converted
// by the batch converter to raw codes, must give for every line exactly
// what the library's code-point entry gives for the line composed as a
// whole, and stop at the first invalid byte with the codes before it.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/reader.h"
#include "conversion/basics/composition.h"
#include "conversion/basics/utf8.h"
#include "conversion/string_conversion.h"
#include "run/batch_converter.h"
#include "run/run_options.h"

namespace {

using namespace tavrelcod;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "line_path_fuzz: %s\n", what);
  std::abort();
}

// What the tool must write for `input`: each line's codes and an LF, up to
// and including the first line with invalid UTF-8 (its valid part).
std::string Oracle(std::string_view input) {
  std::string out;
  while (!input.empty()) {
    const std::size_t lf = input.find('\n');
    std::string_view line = input.substr(0, lf);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
    std::u32string text;
    bool valid = true;
    while (!line.empty()) {
      char32_t c = 0;
      const std::size_t n = DecodeUtf8(line, c);
      if (n == 0) {
        valid = false;
        break;
      }
      text += c;
      line.remove_prefix(n);
    }
    ComposeCanonically(text);
    for (DisplayCode code : ConvertString(text)) out += static_cast<char>(code.value());
    out += '\n';
    if (!valid) break;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block = 16 + data[0] % 200;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  // A byte-order mark at the start is skipped by the reader, as no text.
  if (input.starts_with("\xEF\xBB\xBF")) return 0;

  const int fd = memfd_create("input", 0);
  if (fd < 0 || write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()) ||
      lseek(fd, 0, SEEK_SET) != 0) {
    Fail("memfd");
  }
  RunOptions options;
  options.format = Format::kRaw;
  options.quiet = true;
  RunState state;
  BatchConverter converter(options, &state);
  cli::Reader reader(fd, Encoding::kUtf8, block, false);
  Batch batch;
  BatchResult result;
  std::string out;
  for (;;) {
    const cli::Reader::Status status = reader.Next(batch);
    if (status == cli::Reader::Status::kUncut) {
      close(fd);
      return 0;  // a run of marks past the bound: refused, not converted
    }
    if (status != cli::Reader::Status::kBatch) break;
    std::size_t offset = 0;
    do {
      converter.Convert(batch, offset, result);
      out += result.out;
      offset += result.consumed;
    } while (!result.failed && batch.kind == Batch::Kind::kLines && offset < batch.bytes.size());
    if (result.failed) break;
  }
  close(fd);
  if (out != Oracle(input)) Fail("the tool's codes differ from the oracle's");
  return 0;
}
