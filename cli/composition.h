// Canonical composition (NFC), so that a letter typed as a base and a
// combining mark (и + U+0306) converts as the one letter it is (й).
//
// Most lines hold nothing that composition could change, and composing costs
// a trip through UTF-16; MayCompose picks out the characters that need it,
// so that a line of ASCII and Cyrillic never takes the trip.

#ifndef TAVRELCOD_CLI_COMPOSITION_H_
#define TAVRELCOD_CLI_COMPOSITION_H_

#include <string>

namespace tavrelcod::cli {

/// False for characters that composition leaves alone and that never join a
/// character before them: ASCII and the Latin letters below U+0300, the
/// Cyrillic block U+0400..U+047F, and the punctuation and letterlike signs
/// of U+2002..U+20CF and U+2100..U+21FF bar Ω, K and Å (U+2126, U+212A,
/// U+212B, which compose to other letters). True for everything else,
/// combining marks among it; a cautious answer, never a wrong "false".
constexpr bool MayCompose(char32_t c) {
  if (c < 0x300) return false;
  if (c >= 0x400 && c < 0x480) return false;
  if (c >= 0x2002 && c < 0x20D0) return false;
  if (c >= 0x2100 && c < 0x2200) return c == 0x2126 || c == 0x212A || c == 0x212B;
  return true;
}

/// Replaces `text` by its canonical composition.
void ComposeCanonically(std::u32string& text);

}  // namespace tavrelcod::cli

#endif  // TAVRELCOD_CLI_COMPOSITION_H_
