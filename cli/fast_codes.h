// The common road of conversion: text of ASCII and the 66 letters of the
// display code table (or, from Windows-1251, bytes whose characters raise
// no diagnostic). Such text needs no composition and no diagnostic, so its
// codes are table look-ups and nothing else. Anything else is refused, and
// the caller takes the careful road, character by character.

#ifndef TAVRELCOD_CLI_FAST_CODES_H_
#define TAVRELCOD_CLI_FAST_CODES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/options.h"
#include "conversion/display_code.h"

namespace tavrelcod::cli {

class FastCodes {
 public:
  /// The tables of the one instance, built from the conversion library.
  static const FastCodes& Get();

  /// How far the common road got: the bytes of `text` it converted and the
  /// codes it wrote for them.
  struct Run {
    std::size_t bytes = 0;
    std::size_t codes = 0;
  };

  /// Writes the codes of `text` to `out` (room for text.size() codes) up to
  /// the first character that needs the careful road; the run covers the
  /// whole of `text` when none does.
  Run Convert(std::string_view text, Encoding encoding, DisplayCode* out) const;

 private:
  FastCodes();

  // Codes of ASCII (0..127) and of the Cyrillic block U+0400..U+047F
  // (128..255; 0 where the character is not a letter of the table).
  std::array<std::uint8_t, 256> utf8_codes_{};
  // Codes of the Windows-1251 bytes, and which bytes need the careful road.
  std::array<std::uint8_t, 256> ansi_codes_{};
  std::array<bool, 256> ansi_careful_{};
};

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_FAST_CODES_H_
