// Canonical composition (NFC), so that a letter typed as a base and a
// combining mark (и + U+0306) converts as the one letter it is (й), and the
// places where a long line may be cut without changing what it composes to.
//
// Most text holds nothing that composition could change: MayCompose picks
// out the characters that need it, so that ASCII, the Cyrillic block and the
// common signs never enter it. Composition itself is utf8proc's, except for
// the canonical ordering of combining marks, which is a stable sort here:
// a run of n marks is ordered in O(n log n), whatever it holds.

#ifndef TAVRELCOD_CONVERSION_BASICS_COMPOSITION_H_
#define TAVRELCOD_CONVERSION_BASICS_COMPOSITION_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "encoding.h"

namespace tavrelcod {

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

/// Whether text may be cut right before `c` without changing its canonical
/// composition: `c` is a starter that never joins what precedes it, and so
/// is the first character of its decomposition. False for combining marks,
/// for the second halves of compositions (Hangul vowels and final
/// consonants among them) and for values that are no characters.
bool IsCompositionBoundary(char32_t c);

/// Replaces `text` by its canonical composition (NFC).
void ComposeCanonically(std::u32string& text);

/// Where a piece of `bytes` that is not the end of its line may end: the
/// last place in it, after its start, that comes right before a
/// composition boundary and not right after a CR (which may belong to a CR
/// LF), and never inside a character. Returns 0 when `bytes` holds no such
/// place: the piece must then grow, however long, for the line to convert
/// as a whole.
std::size_t SafeCut(std::string_view bytes, Encoding encoding);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_BASICS_COMPOSITION_H_
