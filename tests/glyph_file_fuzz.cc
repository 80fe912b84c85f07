// libFuzzer target for the reader of glyph files: whatever the bytes, the
// file gives glyphs or errors, never both; each error names a line of the
// file and a column from 1; and the glyphs, written out and read back, are
// the same glyphs.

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
  std::fprintf(stderr, "glyph_file_fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const tavrelcod::ParsedGlyphFile parsed = tavrelcod::ParseGlyphFile(input);
  if (!parsed.errors.empty() && !parsed.glyphs.empty()) Fail("glyphs and errors");
  if (parsed.glyphs.size() != parsed.places.size()) Fail("a glyph without its place");
  const std::size_t lines =
      static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
  for (const tavrelcod::GeneratorFileError& error : parsed.errors) {
    if (error.line == 0 || error.line > lines || error.column == 0) {
      Fail("an error with no place in the file: " +
           tavrelcod::FormatGeneratorFileError("f", error));
    }
  }
  for (const tavrelcod::UserGlyph& glyph : parsed.glyphs) {
    if (!tavrelcod::IsGlyphName(glyph.name)) Fail("a glyph read with a name it may not have");
    for (const std::uint8_t row : glyph.glyph) {
      if (row > 0x1F) Fail("a row wider than five dots");
    }
  }
  const tavrelcod::ParsedGlyphFile again =
      tavrelcod::ParseGlyphFile(tavrelcod::FormatGlyphFile(parsed.glyphs));
  if (!again.errors.empty()) {
    Fail("the written file does not read back: " +
         tavrelcod::FormatGeneratorFileError("again", again.errors.front()));
  }
  if (again.glyphs != parsed.glyphs) Fail("the written file reads back as other glyphs");
  return 0;
}
