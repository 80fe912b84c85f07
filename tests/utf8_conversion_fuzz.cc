// libFuzzer target for the UTF-8 entry: any bytes must convert without a
// crash or an out-of-bounds read, and the result must be self-consistent.
// Built by the `fuzz` preset (clang); run build/fuzz/tests/utf8_conversion_fuzz.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "conversion/string_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tavrelcod::Utf8Conversion whole = tavrelcod::ConvertString(bytes);
  if (!whole.error_offset) {
    // The code list has one entry per character.
    if (tavrelcod::FormatCodeList(whole.codes).size() < 5 * whole.codes.size()) std::abort();
    return 0;
  }
  const std::size_t offset = *whole.error_offset;
  if (offset >= size) std::abort();
  // What came before the error is valid and gives the same codes ...
  const tavrelcod::Utf8Conversion prefix = tavrelcod::ConvertString(bytes.substr(0, offset));
  if (prefix.error_offset || prefix.codes != whole.codes) std::abort();
  // ... and the error is at the very start of what follows.
  const tavrelcod::Utf8Conversion rest = tavrelcod::ConvertString(bytes.substr(offset));
  if (rest.error_offset != std::size_t{0} || !rest.codes.empty()) std::abort();
  return 0;
}
