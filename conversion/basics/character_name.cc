#include "conversion/basics/character_name.h"

#include <utf8proc.h>

#include "conversion/basics/utf8.h"

namespace tavrelcod {
namespace {

// Characters that show nothing of their own between quotes, or that a
// terminal or viewer may act on instead of showing: by their Unicode
// category (controls, format characters such as bidi marks and tags, blanks,
// line and paragraph separators, surrogates, marks that would sit on the
// quote, unassigned code points and noncharacters).
bool Invisible(char32_t c) {
  if (c > 0x10FFFF) return true;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_ME:
      return true;
    default:
      return false;
  }
}

}  // namespace

void AppendCharacterName(char32_t c, std::string& out) {
  if (Invisible(c)) {
    AppendCodePoint(c, out);
    return;
  }
  out += '\'';
  AppendUtf8(c, out);
  out += "' (";
  AppendCodePoint(c, out);
  out += ')';
}

std::string CharacterName(char32_t c) {
  std::string name;
  AppendCharacterName(c, name);
  return name;
}

}  // namespace tavrelcod
