// Reading and writing UTF-8 one code point at a time, with the rules of
// validity that the whole library keeps: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF, nothing cut short.

#ifndef TAVRELCOD_CONVERSION_BASICS_UTF8_H_
#define TAVRELCOD_CONVERSION_BASICS_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrelcod {

/// Decodes the character at the start of `bytes` into `character` and
/// returns the length of its sequence, 1 to 4; returns 0 when `bytes` is
/// empty or does not start with a valid sequence.
std::size_t DecodeUtf8(std::string_view bytes, char32_t& character);

/// Appends `character` to `out` in UTF-8. A surrogate or a value above
/// U+10FFFF, which UTF-8 cannot carry, is written as U+FFFD.
void AppendUtf8(char32_t character, std::string& out);

/// `text` in UTF-8, by the same rule.
std::string ToUtf8(std::u32string_view text);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_BASICS_UTF8_H_
