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
#include <optional>
#include <string_view>

#include "cli/options.h"
#include "conversion/display_code.h"

namespace tavrelcod::cli {

class FastCodes {
 public:
  /// The tables of the one instance, built from the conversion library.
  static const FastCodes& Get();

  /// Writes the codes of `text` to `out` (room for text.size() codes) and
  /// returns how many; returns nothing, with `out` in any state, when a
  /// character of `text` needs the careful road.
  std::optional<std::size_t> Convert(std::string_view text, Encoding encoding,
                                     DisplayCode* out) const;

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
