// The reader of glyph bytes, ParseGlyphBytes of glyph_file.h.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/basics/utf8.h"
#include "conversion/displays/glyph_file.h"

namespace tavrelcod {
namespace {

bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

// Where a byte of the text stands, in lines and characters from 1.
class Places {
 public:
  explicit Places(std::string_view text) : text_(text) {}

  std::pair<std::size_t, std::size_t> At(std::size_t offset) {
    // Offsets come in order, mostly: go on from the last one.
    if (offset < offset_) {
      offset_ = 0;
      line_ = 1;
      column_ = 1;
    }
    for (; offset_ < offset && offset_ < text_.size(); ++offset_) {
      const auto byte = static_cast<unsigned char>(text_[offset_]);
      if (byte == '\n') {
        ++line_;
        column_ = 1;
      } else if ((byte & 0xC0) != 0x80) {
        ++column_;
      }
    }
    return {line_, column_};
  }

 private:
  std::string_view text_;
  std::size_t offset_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
};

struct Number {
  std::size_t offset;
  unsigned value;
};

// A number as C and Arduino write a glyph's row; nothing, with the reason,
// for a word that is none.
std::optional<unsigned> ParseNumber(std::string_view word, std::string& why) {
  unsigned base = 10;
  std::string_view digits = word;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    digits = word.substr(2);
  } else if (word.size() > 2 && word[0] == '0' && (word[1] == 'b' || word[1] == 'B')) {
    base = 2;
    digits = word.substr(2);
  } else if (word.size() > 1 && word[0] == 'B') {
    base = 2;  // Arduino's binary.h: B00000 .. B11111111
    digits = word.substr(1);
  }
  // C's suffixes of an integer constant.
  while (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U' || digits.back() == 'l' ||
                             digits.back() == 'L')) {
    digits.remove_suffix(1);
  }
  if (digits.empty() || digits.size() > 10) {
    why = "is not a number of a glyph's row";
    return std::nullopt;
  }
  unsigned value = 0;
  for (const char c : digits) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      digit = 99;
    }
    if (digit >= base) {
      why = base == 2    ? "is not a binary number: digits 0 and 1"
            : base == 16 ? "is not a hexadecimal number"
                         : "is not a number of a glyph's row";
      return std::nullopt;
    }
    value = value * base + digit;
  }
  return value;
}

// A name of C made a glyph's name.
std::string GlyphNameOf(std::string_view identifier) {
  while (!identifier.empty() && identifier.front() == '_') identifier.remove_prefix(1);
  std::string name(identifier.substr(0, kMaxGlyphNameLength));
  return IsGlyphName(name) ? name : std::string();
}

}  // namespace

ParsedGlyphBytes ParseGlyphBytes(std::string_view text) {
  ParsedGlyphBytes parsed;
  Places places(text);
  const auto error = [&](std::size_t offset, std::string message) {
    const auto [line, column] = places.At(offset);
    parsed.errors.push_back({line, column, std::move(message)});
  };
  if (text.size() > kMaxGeneratorFileBytes) {
    parsed.errors.push_back(
        {1, 1, "the text is larger than 1 MiB, which no sketch's glyphs come near"});
    return parsed;
  }
  {
    // Not UTF-8: told once, at its place.
    std::string_view rest = text;
    std::size_t offset = 0;
    while (!rest.empty()) {
      char32_t c = 0;
      const std::size_t n = DecodeUtf8(rest, c);
      if (n == 0) {
        error(offset, "invalid UTF-8");
        return parsed;
      }
      rest.remove_prefix(n);
      offset += n;
    }
  }
  const bool braces = text.find('{') != std::string_view::npos;
  // A mistake in the rows of the innermost braces counts once they close
  // as rows, not code.
  const auto mistake = [&](auto& open, std::size_t offset, std::string message) {
    if (open.empty()) {
      error(offset, std::move(message));
    } else {
      open.back().mistakes.emplace_back(offset, std::move(message));
    }
  };

  struct Group {
    std::size_t open;
    std::vector<Number> numbers;
    bool nested = false;
    std::string name;
    std::size_t inner = 0;   // the glyphs in it so far
    char32_t character = 0;  // what -f cgram's comment says it is
    // Code, not rows: a function's body, say. Its mistakes are none.
    bool code = false;
    std::vector<std::pair<std::size_t, std::string>> mistakes;
  };
  std::vector<Group> groups;        // the braces open now
  std::vector<Group> glyph_groups;  // every innermost group, closed
  std::vector<Number> loose;        // without braces
  std::string last_identifier;      // outside braces, since the last ';'
  bool identifier_indexed = false;  // followed by '['
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string_view::npos) break;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      if (end == std::string_view::npos) {
        error(i, "a comment that is not closed: */");
        break;
      }
      i = end + 2;
      continue;
    }
    if (c == '"' || c == '\'') {
      // A string or a character of C, whose braces are no rows'.
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != c && text[end] != '\n') {
        end += text[end] == '\\' ? std::size_t{2} : std::size_t{1};
      }
      if (!groups.empty()) groups.back().code = true;
      i = end + 1;
      continue;
    }
    if (c == '{') {
      if (!groups.empty()) groups.back().nested = true;
      Group g;
      g.open = i;
      if (groups.empty() && identifier_indexed) g.name = last_identifier;
      groups.push_back(std::move(g));
      ++i;
      continue;
    }
    if (c == '}') {
      if (groups.empty()) {
        error(i, "'}' without its '{'");
        ++i;
        continue;
      }
      Group g = std::move(groups.back());
      groups.pop_back();
      ++i;
      if (g.code && !groups.empty()) groups.back().code = true;
      // Empty braces are a body without code, no glyph.
      if (!g.nested && g.numbers.empty() && g.mistakes.empty()) g.code = true;
      if (!g.nested && !g.code) {
        for (auto& [offset, message] : g.mistakes) error(offset, std::move(message));
        // The glyphs of an array of arrays are its name and their number.
        if (!groups.empty() && !groups.front().name.empty()) {
          g.name = groups.front().name + "-" + std::to_string(++groups.front().inner);
        }
        // -f cgram writes what a slot holds in a comment after it:
        // "/* slot 0 (code 08): ♥ heart */".
        std::size_t at = i;
        while (at < text.size() && (text[at] == ',' || text[at] == ' ' || text[at] == '\t')) ++at;
        if (text.substr(at).starts_with("/* slot ")) {
          const std::size_t end = text.find("*/", at);
          const std::size_t colon = text.find("): ", at);
          if (end != std::string_view::npos && colon != std::string_view::npos && colon < end) {
            std::string_view said = text.substr(colon + 3, end - colon - 3);
            while (!said.empty() && said.back() == ' ') said.remove_suffix(1);
            const std::size_t space = said.find(' ');
            const std::string_view shown = said.substr(0, space);
            char32_t shown_character = 0;
            if (shown.starts_with("U+") && shown.size() >= 6 && shown.size() <= 8) {
              unsigned v = 0;
              bool hex = true;
              for (const char d : shown.substr(2)) {
                const int digit = d >= '0' && d <= '9'   ? d - '0'
                                  : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                         : -1;
                if (digit < 0) hex = false;
                v = v * 16 + static_cast<unsigned>(digit < 0 ? 0 : digit);
              }
              if (hex && v <= 0x10FFFF) shown_character = static_cast<char32_t>(v);
            } else if (!shown.empty() && DecodeUtf8(shown, shown_character) != shown.size()) {
              shown_character = 0;
            }
            // A character that no glyph may stand for (a space, a control)
            // leaves the glyph one of the Private Use Area's, and its name.
            if (shown_character != 0) {
              if (IsGlyphCharacter(shown_character)) g.character = shown_character;
              if (space != std::string_view::npos) g.name = std::string(said.substr(space + 1));
            }
          }
        }
        if (!g.mistakes.empty()) {
          // Told already.
        } else if (g.numbers.size() != kGlyphRows) {
          error(g.open,
                "a glyph has 8 rows, and these braces hold " + std::to_string(g.numbers.size()));
        } else {
          glyph_groups.push_back(std::move(g));
        }
      }
      if (groups.empty()) {
        last_identifier.clear();
        identifier_indexed = false;
      }
      continue;
    }
    if (IsIdentifierPart(c)) {
      std::size_t end = i;
      while (end < text.size() && IsIdentifierPart(text[end])) ++end;
      const std::string_view word = text.substr(i, end - i);
      const bool number =
          (c >= '0' && c <= '9') || (c == 'B' && word.size() > 1 &&
                                     word.find_first_not_of("01", 1) == std::string_view::npos);
      if (number) {
        if (!groups.empty() || !braces) {
          std::string why;
          if (const auto value = ParseNumber(word, why)) {
            if (*value > 0x1F) {
              mistake(groups, i,
                      "'" + std::string(word) +
                          "' is more than a row of five dots: at most 0x1F, B11111, 31");
            } else {
              (groups.empty() ? loose : groups.back().numbers).push_back({i, *value});
            }
          } else {
            mistake(groups, i, "'" + std::string(word) + "' " + why);
          }
        }
      } else if (!groups.empty()) {
        groups.back().code = true;
      } else if (!braces) {
        error(i, "'" + std::string(word) + "' is not a number of a glyph's row");
      } else if (IsIdentifierStart(c) && !identifier_indexed) {
        // The name is the one before the first '[': a PROGMEM after the
        // brackets names nothing.
        last_identifier = std::string(word);
      }
      i = end;
      continue;
    }
    if (groups.empty()) {
      if (c == '[' && !last_identifier.empty()) identifier_indexed = true;
      if (c == ';') {
        last_identifier.clear();
        identifier_indexed = false;
      }
    } else if (c != ',' && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      groups.back().code = true;
    }
    ++i;
  }
  for (const Group& g : groups) error(g.open, "'{' without its '}'");
  if (!braces) {
    // Rows left over count only where every number read.
    if (loose.size() % kGlyphRows != 0 && parsed.errors.empty()) {
      error(loose[loose.size() / kGlyphRows * kGlyphRows].offset,
            "a glyph has 8 rows, and the last one here has " +
                std::to_string(loose.size() % kGlyphRows));
    }
    for (std::size_t at = 0; at + kGlyphRows <= loose.size(); at += kGlyphRows) {
      Group g;
      g.numbers.assign(loose.begin() + static_cast<std::ptrdiff_t>(at),
                       loose.begin() + static_cast<std::ptrdiff_t>(at + kGlyphRows));
      glyph_groups.push_back(std::move(g));
    }
  }
  if (glyph_groups.empty() && parsed.errors.empty()) {
    parsed.errors.push_back({1, 1, "no glyph's rows: eight numbers, in braces or not"});
  }
  std::stable_sort(parsed.errors.begin(), parsed.errors.end(),
                   [](const GeneratorFileError& a, const GeneratorFileError& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  if (!parsed.errors.empty()) return parsed;
  std::set<std::string> names;
  // A character that a comment gives is the glyph's; the others take the
  // Private Use Area's in turn, past those.
  std::set<char32_t> characters;
  for (const Group& g : glyph_groups) {
    if (g.character != 0 && !characters.insert(g.character).second) {
      const auto [line, column] = places.At(g.open);
      parsed.errors.push_back({line, column, "a second glyph for the character of an earlier one"});
      return parsed;
    }
  }
  char32_t next = kFirstImportedCharacter;
  for (std::size_t n = 0; n < glyph_groups.size(); ++n) {
    const Group& g = glyph_groups[n];
    std::string name = GlyphNameOf(g.name);
    if (name.empty()) name = "glyph-" + std::to_string(n + 1);
    std::string unique = name;
    for (int k = 2; names.contains(GlyphIdentifier(unique)); ++k) {
      const std::string suffix = "-" + std::to_string(k);
      unique = name.substr(0, kMaxGlyphNameLength - suffix.size()) + suffix;
    }
    names.insert(GlyphIdentifier(unique));
    UserGlyph glyph;
    glyph.name = unique;
    if (g.character != 0) {
      glyph.character = g.character;
    } else {
      while (characters.contains(next)) ++next;
      glyph.character = next++;
    }
    for (std::size_t row = 0; row < kGlyphRows; ++row) {
      glyph.glyph[row] = static_cast<std::uint8_t>(g.numbers[row].value);
    }
    parsed.glyphs.push_back(std::move(glyph));
  }
  return parsed;
}

}  // namespace tavrelcod
