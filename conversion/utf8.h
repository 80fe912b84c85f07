// Writing code points as UTF-8, for the texts that the library and its
// callers build from characters (decoded display text, messages, tests).

#ifndef TAVRELCOD_CONVERSION_UTF8_H_
#define TAVRELCOD_CONVERSION_UTF8_H_

#include <string>
#include <string_view>

namespace tavrelcod {

/// Appends `character` to `out` in UTF-8. A surrogate or a value above
/// U+10FFFF, which UTF-8 cannot carry, is written as U+FFFD.
void AppendUtf8(char32_t character, std::string& out);

/// `text` in UTF-8, by the same rule.
std::string ToUtf8(std::u32string_view text);

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_UTF8_H_
