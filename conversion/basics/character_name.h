// How messages and pictures name a character: "'°' (U+00B0)", or the code
// point alone for one that would not show between quotes.

#ifndef TAVRELCOD_CONVERSION_BASICS_CHARACTER_NAME_H_
#define TAVRELCOD_CONVERSION_BASICS_CHARACTER_NAME_H_

#include <string>

#include "notation.h"

namespace tavrelcod {

/// Appends "'°' (U+00B0)", or "U+00A0" alone for a character that would not
/// show between quotes, by its Unicode category: controls (Cc), format
/// characters (Cf), surrogates (Cs), unassigned code points and
/// noncharacters (Cn), blanks (Zs), separators (Zl, Zp) and marks (Mn, Me).
void AppendCharacterName(char32_t c, std::string& out);

/// The name of AppendCharacterName as a string of its own.
std::string CharacterName(char32_t c);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_BASICS_CHARACTER_NAME_H_
