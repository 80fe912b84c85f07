// libFuzzer target for the reader of glyph bytes (--glyphs-from-bytes):
// whatever the text, it gives glyphs or errors, never both; each error
// names a line of the text and a column from 1; and the glyph file made of
// the glyphs reads back as the same glyphs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conversion/displays/glyph_file.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "glyph_bytes_fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const tavrelcod::ParsedGlyphBytes parsed = tavrelcod::ParseGlyphBytes(input);
  if (parsed.errors.empty() == parsed.glyphs.empty()) Fail("glyphs and errors, or neither");
  const std::size_t lines =
      static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
  for (const tavrelcod::GeneratorFileError& error : parsed.errors) {
    if (error.line == 0 || error.line > lines || error.column == 0) {
      Fail("an error with no place in the text: " +
           tavrelcod::FormatGeneratorFileError("f", error));
    }
  }
  const tavrelcod::ParsedGlyphFile again =
      tavrelcod::ParseGlyphFile(tavrelcod::FormatGlyphFile(parsed.glyphs, "fuzz"));
  if (!again.errors.empty()) {
    Fail("the glyph file made does not read: " +
         tavrelcod::FormatGeneratorFileError("made", again.errors.front()));
  }
  if (again.glyphs != parsed.glyphs) Fail("the glyph file made reads as other glyphs");
  return 0;
}
