/*
 * Reads and writes the text forms of character generators and glyphs. A parser decodes the input
 * into lines, cuts each into words, and leaves the rows of dots after a line to one shared reader
 * that moves the line index forward; generator files, custom glyph files and the user's glyph
 * files all go through it. Mistakes are gathered with line and column instead of stopping at the
 * first. A description without mistakes can become a LoadedGenerator, which owns the storage that
 * its CharacterGenerator views. The formatting functions write the form that the parsers read.
 */
#include "conversion/displays/generator_file.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/glyph_file.h"

namespace tavrelcod {
namespace {

constexpr std::u32string_view kKeys =
    U"name, title, base, cell, slots, rules, code, blank, varies, look-alike, stand-in, custom, "
    U"from";

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// A blank line counts as a comment. The parsers skip such lines before they split, so the list of
// words they go on with has at least one entry and words[0] may be read without a check. A
// semicolon counts just as the first mark of a line: in "code 3B ;" it is the character shown.
bool IsComment(std::u32string_view line) {
  const std::size_t start = line.find_first_not_of(U" \t");
  return start == std::u32string_view::npos || line[start] == U';';
}

// A row of dots: a line that starts (after blanks) with '#' or '.'.
bool IsRow(std::u32string_view line) {
  // The first mark alone decides, so a row with a wrong character further on, such as "#.x.#", is
  // still taken as a row and its mistake is reported in its place. A line like "code 23 #" is no
  // row, since it starts with a key.
  const std::size_t start = line.find_first_not_of(U" \t");
  return start != std::u32string_view::npos && (line[start] == U'#' || line[start] == U'.');
}

// A word of a line and the column (from 1) where it starts.
struct Word {
  // The text is a view into the line that was split, so the decoded lines must outlive the word.
  // Columns count code points, not bytes, and a tab counts as one.
  std::u32string_view text;
  std::size_t column;
};

std::vector<Word> SplitWords(std::u32string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back({line.substr(start, i - start), start + 1});
  }
  return words;
}

// Takes one to six digits without a prefix, in either case. The limit keeps the value at FFFFFF or
// below, so the sum cannot overflow. For A0 the value goes 0, 10, 160.
std::optional<unsigned> ParseHex(std::u32string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  unsigned value = 0;
  for (const char32_t c : text) {
    unsigned digit;
    if (c >= U'0' && c <= U'9') {
      digit = static_cast<unsigned>(c - U'0');
    } else if (c >= U'A' && c <= U'F') {
      digit = static_cast<unsigned>(c - U'A' + 10);
    } else if (c >= U'a' && c <= U'f') {
      digit = static_cast<unsigned>(c - U'a' + 10);
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return value;
}

// Characters that would not show, or not show as themselves, when written
// plainly in a file: they are written U+XXXX.
bool WrittenAsCodePoint(char32_t c) {
  // A plain space would be taken for the gap between words when the file is read again, and a
  // combining mark would be drawn over the blank before it.
  return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
         (c >= 0x205F && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
         (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

class FileParser {
 public:
  explicit FileParser(std::vector<GeneratorFileError>& errors) : errors_(errors) {}

  void Error(std::size_t line, std::size_t column, std::string message) {
    errors_.push_back({line, column, std::move(message)});
  }

  // The file's lines, decoded; a line that is not UTF-8 is reported once
  // and left empty, and Invalid tells it from an empty one. The byte order
  // mark that some editors put first is no text.
  std::vector<std::u32string> Lines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::u32string> lines;
    std::size_t number = 0;
    // An empty text still gives one empty line, while a final line break does not start another:
    // "a\n" is one line and "a\n\nb" is three.
    while (!text.empty() || number == 0) {
      ++number;
      const std::size_t end = text.find('\n');
      std::string_view bytes = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
      std::u32string line;
      while (!bytes.empty()) {
        char32_t c;
        const std::size_t length = DecodeUtf8(bytes, c);
        if (length == 0) {
          Error(number, line.size() + 1, "invalid UTF-8");
          line.clear();
          // The list grows up to the line at fault, with false for the good lines before it. The
          // resize after the loop adds the entries of the good lines that follow, so that Invalid
          // can be asked about each line.
          invalid_.resize(number);
          invalid_[number - 1] = true;
          break;
        }
        line.push_back(c);
        bytes.remove_prefix(length);
      }
      lines.push_back(std::move(line));
      if (end == std::string_view::npos) break;
    }
    invalid_.resize(lines.size());
    return lines;
  }

  // `index` counts from 0, unlike the line numbers of errors, and must be below the number of
  // lines. Lines has to have run before.
  bool Invalid(std::size_t index) const { return invalid_[index]; }

  // One character that a display may show: itself, or U+XXXX. A control
  // is none (the converter never gives it a code of the display).
  std::optional<char32_t> Character(std::size_t line, const Word& word) {
    char32_t c = 0;
    if (word.text.size() > 2 && word.text[0] == U'U' && word.text[1] == U'+') {
      const auto value = ParseHex(word.text.substr(2));
      // Six characters are U+ and four digits, so U+41 is refused and U+0041 is A. ParseHex has
      // already refused more than six digits. Surrogates are halves of a UTF-16 pair and no
      // characters by themselves.
      if (!value || word.text.size() < 6 || *value > 0x10FFFF ||
          (*value >= 0xD800 && *value <= 0xDFFF)) {
        Error(line, word.column,
              Quoted(word.text) +
                  " is not a character: U+ and 4 to 6 hexadecimal digits, up to U+10FFFF");
        return std::nullopt;
      }
      c = static_cast<char32_t>(*value);
    } else if (word.text.size() != 1) {
      Error(line, word.column, Quoted(word.text) + " is not one character; write several apart");
      return std::nullopt;
    } else {
      c = word.text[0];
    }
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      std::string message;
      AppendCodePoint(c, message);
      Error(line, word.column, message + " is a control character, which no code shows");
      return std::nullopt;
    }
    return c;
  }

  // A code 10..FF.
  std::optional<unsigned> Code(std::size_t line, const Word& word) {
    // Up to four digits are parsed so that 100 gets the message that it is out of range; a longer
    // word, or one with another character in it, is said to be no code at all.
    const auto value = word.text.size() <= 4 ? ParseHex(word.text) : std::nullopt;
    if (!value) {
      Error(line, word.column, Quoted(word.text) + " is not a code: hexadecimal, 10 to FF");
      return std::nullopt;
    }
    if (*value > 0xFF) {
      Error(line, word.column, "code " + ToUtf8(word.text) + " is out of range: codes go up to FF");
      return std::nullopt;
    }
    if (*value < 0x10) {
      Error(line, word.column,
            "code " + Hex2(*value) + " shows a custom glyph of CGRAM on every generator");
      return std::nullopt;
    }
    return *value;
  }

  // A code or a range of codes, "80..9F".
  std::optional<std::pair<unsigned, unsigned>> Codes(std::size_t line, const Word& word) {
    const std::size_t dots = word.text.find(U"..");
    if (dots == std::u32string_view::npos) {
      const auto code = Code(line, word);
      if (!code) return std::nullopt;
      return std::pair{*code, *code};
    }
    // Both ends are read before a failure returns, so a range with two wrong ends gets two
    // messages. For 80..9F `dots` is 2, and the second end starts four columns after the first.
    const auto first = Code(line, {word.text.substr(0, dots), word.column});
    const auto last = Code(line, {word.text.substr(dots + 2), word.column + dots + 2});
    if (!first || !last) return std::nullopt;
    if (*last < *first) {
      Error(line, word.column, "the range " + ToUtf8(word.text) + " runs backwards");
      return std::nullopt;
    }
    return std::pair{*first, *last};
  }

  // The rows of a glyph, which start at `lines[index]`; returns the index
  // of the line after them.
  std::size_t Rows(const std::vector<std::u32string>& lines, std::size_t index,
                   std::size_t code_line, std::size_t code_column, std::string_view what,
                   Glyph& glyph) {
    // Counts the rows that the file holds, not those stored, so that surplus rows are read to
    // their end and both too few and too many can be told.
    int rows = 0;
    while (index < lines.size()) {
      const std::u32string& row = lines[index];
      if (Invalid(index)) {
        // A row that is not UTF-8 is still a row of the glyph.
        ++rows;
        ++index;
        continue;
      }
      if (!IsRow(row)) break;
      std::size_t start = 0;
      while (IsBlank(row[start])) ++start;
      const std::size_t number = index + 1;
      std::size_t end = row.size();
      while (end > start && IsBlank(row[end - 1])) --end;
      unsigned bits = 0;
      bool good = true;
      for (std::size_t i = start; i < end; ++i) {
        if (row[i] != U'#' && row[i] != U'.') {
          Error(number, i + 1,
                Quoted(std::u32string_view(&row[i], 1)) +
                    " in a row of dots: a row holds only '#' and '.'");
          good = false;
          break;
        }
        // The leftmost dot ends up as the highest of five bits: #...# gives 10001, or 11 in
        // hexadecimal, and ..#.. gives 04.
        bits = bits << 1 | (row[i] == U'#' ? 1u : 0u);
      }
      // The loop stopped early at a wrong character, but its message is enough, so the width is
      // not judged as well.
      if (good && end - start != kGlyphColumns) {
        Error(number, start + 1,
              "a row of " + std::to_string(end - start) + " dots: a 5x8 cell's rows are 5 wide");
      }
      if (rows < kGlyphRows) {
        glyph[static_cast<std::size_t>(rows)] = static_cast<std::uint8_t>(bits & 0x1F);
      } else if (rows == kGlyphRows) {
        Error(number, start + 1, std::string(what) + " has more than 8 rows: a 5x8 cell has 8");
      }
      ++rows;
      ++index;
    }
    if (rows < kGlyphRows) {
      // Reported at the line that opens the glyph, since there is no missing row to point at.
      Error(code_line, code_column,
            std::string(what) + " has " + std::to_string(rows) + " rows of dots: a 5x8 cell has 8");
    }
    return index;
  }

 private:
  std::vector<GeneratorFileError>& errors_;
  std::vector<bool> invalid_;  // by line, from 0
};

// Reads a line "custom X" with the rows of X's glyph after it, or "from NAME
// X Y ..." for letters drawn as the generator NAME draws them (looked up
// with `find`): `words` are the line's, `number` its number, and `index`
// the index of the line after it. Gives each letter's word and glyph to
// `add`, and returns the index of the line after what it read.
template <typename Add>
std::size_t ReadCustomGlyphs(FileParser& p, const std::vector<std::u32string>& lines,
                             std::size_t index, std::size_t number, const std::vector<Word>& words,
                             const FindBaseGenerator& find, const Add& add) {
  const Word& key = words[0];
  if (key.text == U"custom") {
    Glyph glyph{};
    std::string what = "custom";
    if (words.size() >= 2) what += " " + ToUtf8(words[1].text);
    // The rows are the block's even when its line is wrong.
    index = p.Rows(lines, index, number, key.column, what, glyph);
    if (words.size() < 2) {
      p.Error(number, lines[number - 1].size() + 1, "custom needs the character that it draws");
    } else if (words.size() > 2) {
      p.Error(number, words[2].column,
              "unexpected " + Quoted(words[2].text) + " after custom's character");
    } else if (const auto c = p.Character(number, words[1])) {
      add(words[1], *c, glyph);
    }
    return index;
  }
  if (words.size() < 3) {
    p.Error(number, lines[number - 1].size() + 1,
            "from needs a generator's name and the letters to draw as it does");
    return index;
  }
  const auto generator = find(ToUtf8(words[1].text));
  if (!generator) {
    p.Error(number, words[1].column, "there is no generator " + Quoted(words[1].text));
    return index;
  }
  // A letter that fails is skipped and the next one is still read, so one line can both add glyphs
  // and report several mistakes.
  for (std::size_t w = 2; w < words.size(); ++w) {
    const auto c = p.Character(number, words[w]);
    if (!c) continue;
    // Compared as a whole text: a glyph of several code points, such as x with its macron, does
    // not match x. Look-alikes are not searched, so the letter needs a glyph of its own in the
    // generator named.
    const auto it = std::find_if(
        generator->codes.begin(), generator->codes.end(), [&](const CodeDescription& d) {
          return d.kind == CellKind::kBuiltIn && d.text == std::u32string(1, *c);
        });
    if (it == generator->codes.end()) {
      p.Error(number, words[w].column,
              generator->name + " has no glyph of " + Quoted(words[w].text));
      continue;
    }
    add(words[w], *c, it->glyph);
  }
  return index;
}

// The blocks of combining diacritical marks: a letter followed by some of
// them (A00's x̄, x and U+0304) is one character to a reader.
bool IsCombiningDiacritic(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// Superscripts and subscripts: a raised or lowered group of them (A00's ⁻¹)
// is one picture that Unicode has no single character for.
bool IsRaisedOrLowered(char32_t c) {
  return c == 0xB2 || c == 0xB3 || c == 0xB9 || (c >= 0x2070 && c <= 0x209F);
}

// What one glyph of the ROM may show: one character, or one that is not
// itself a mark with the marks that follow it, or a group of raised or lowered
// signs. Two characters side by side could never be met in text as one,
// and the code would be unreachable.
bool ShowsOneCharacter(std::u32string_view text) {
  // One code point passes whatever it is, a lone mark included. Beyond that, x with U+0304 passes,
  // ⁻¹ passes as a raised group, and xy fails because y is no mark. An empty text passes at the
  // second test, so text[0] in the last one is there to read.
  if (text.size() == 1) return true;
  if (std::all_of(text.begin(), text.end(), IsRaisedOrLowered)) return true;
  return !IsCombiningDiacritic(text[0]) &&
         std::all_of(text.begin() + 1, text.end(), IsCombiningDiacritic);
}

bool IsNameCharacter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
}

// Drops `character` from every code's look-alikes and stand-ins.
void DropSubstitute(GeneratorDescription& description, char32_t character) {
  // Used when a file lists the character anew: taking it off all the codes first keeps it at one
  // code, in one of the two lists, even where a base had it elsewhere.
  for (CodeDescription& code : description.codes) {
    std::erase(code.look_alikes, character);
    std::erase(code.stand_ins, character);
  }
}

GeneratorDescription EmptyDescription() {
  GeneratorDescription description;
  // The codes 00 to 0F are settled here, because no line of a file can describe them: Code refuses
  // anything below 10.
  for (unsigned code = 0; code < 0x10; ++code) description.codes[code].kind = CellKind::kCustomSlot;
  return description;
}

}  // namespace

std::string FormatGeneratorFileError(std::string_view file, const GeneratorFileError& error) {
  return std::string(file) + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) +
         ": error: " + error.message;
}

ParsedGeneratorFile ParseGeneratorFile(std::string_view text, const FindBaseGenerator& find_base) {
  ParsedGeneratorFile parsed;
  FileParser p(parsed.errors);
  if (text.size() > kMaxGeneratorFileBytes) {
    p.Error(1, 1, "the file is larger than 1 MiB, which no generator's file comes near");
    return parsed;
  }
  const std::vector<std::u32string> lines = p.Lines(text);

  GeneratorDescription description = EmptyDescription();
  // The keys are views into `lines`, which stays unchanged until the function returns.
  std::map<std::u32string_view, std::size_t> keys_seen;  // key -> line
  // Lines are counted from 1, so 0 means that this file has not described the code. Codes taken
  // from a base stay at 0 and may therefore be described once more.
  std::array<std::size_t, 256> code_line{};              // where a code was described
  std::map<char32_t, std::size_t> substitute_line;       // where a character was listed
  bool codes_begun = false;
  bool named = false;
  bool titled = false;
  // Look-alikes and stand-ins are checked against the codes once the whole
  // file is read, so that they may come before the code they point at.
  struct Listed {
    std::size_t line, column;
    unsigned code;
  };
  std::vector<Listed> listed;
  // The custom glyphs that the file draws, checked once every code is read.
  std::map<char32_t, std::size_t> custom_line;
  struct Drawn {
    std::size_t line, column;
    char32_t letter;
  };
  std::vector<Drawn> drawn;

  for (std::size_t index = 0; index < lines.size();) {
    const std::u32string& line = lines[index];
    const std::size_t number = index + 1;
    // Moved on before the line is read, so `index` now equals `number` and is where the rows of a
    // glyph would start.
    ++index;
    if (p.Invalid(index - 1)) {
      // Its mistake is told; the rows after it belong to it.
      while (index < lines.size() && (IsRow(lines[index]) || p.Invalid(index))) ++index;
      continue;
    }
    if (IsComment(line)) continue;
    const std::vector<Word> words = SplitWords(line);
    const Word& key = words[0];
    // Takes the text as it stands, from word `from` to the last character that is no blank.
    // Joining the words instead would lose runs of blanks inside a title.
    const auto rest = [&](std::size_t from) {
      if (from >= words.size()) return std::u32string_view();
      const std::size_t start = words[from].column - 1;
      return std::u32string_view(line).substr(start, line.find_last_not_of(U" \t") + 1 - start);
    };
    // `count` leaves out the key itself, while that of nothing_after includes it: a key with
    // exactly one argument is checked with expect(1) and nothing_after(2).
    const auto expect = [&](std::size_t count, std::string_view what) {
      if (words.size() < count + 1) {
        p.Error(number, line.size() + 1, ToUtf8(key.text) + " needs " + std::string(what));
        return false;
      }
      return true;
    };
    const auto nothing_after = [&](std::size_t count) {
      if (words.size() > count) {
        p.Error(number, words[count].column,
                "unexpected " + Quoted(words[count].text) + " after " + ToUtf8(key.text));
        return false;
      }
      return true;
    };
    // The key counts as given even if the rest of its line is wrong, because the conditions below
    // call once() first. emplace leaves an earlier entry alone, so the message can name the first
    // line.
    const auto once = [&] {
      const auto [it, first] = keys_seen.emplace(key.text, number);
      if (!first) {
        p.Error(number, key.column,
                ToUtf8(key.text) + " is given twice (first on line " + std::to_string(it->second) +
                    ")");
      }
      return first;
    };

    if (IsRow(line)) {
      p.Error(number, key.column, "rows of dots without a code line before them");
      while (index < lines.size() && IsRow(lines[index])) ++index;
      continue;
    }

    if (key.text == U"name") {
      if (!once() || !expect(1, "the generator's name") || !nothing_after(2)) continue;
      const Word& name = words[1];
      if (!std::all_of(name.text.begin(), name.text.end(), IsNameCharacter)) {
        p.Error(number, name.column,
                Quoted(name.text) + " is not a name: small letters a-z, digits, '-' and '_'");
        continue;
      }
      description.name = ToUtf8(name.text);
      named = true;
    } else if (key.text == U"title") {
      if (!once() || !expect(1, "a name for people")) continue;
      // A control character would not survive being written out (a CR at
      // the end reads as the end of the line) and shows as nothing.
      const std::u32string_view title = rest(1);
      const auto control = std::find_if(title.begin(), title.end(), [](char32_t c) {
        return c != U'\t' && (c < 0x20 || (c >= 0x7F && c < 0xA0));
      });
      if (control != title.end()) {
        std::string message = "the title holds the control character ";
        AppendCodePoint(*control, message);
        p.Error(number, words[1].column + static_cast<std::size_t>(control - title.begin()),
                message);
        continue;
      }
      description.title = ToUtf8(title);
      titled = true;
    } else if (key.text == U"base") {
      if (!once() || !expect(1, "the name of a built-in generator") || !nothing_after(2)) continue;
      // base replaces the whole description, so after a code, a substitute or a custom glyph it
      // would throw away what was read.
      if (codes_begun) {
        p.Error(number, key.column, "base comes before the codes that differ from it");
        continue;
      }
      const auto base = find_base(ToUtf8(words[1].text));
      if (!base) {
        p.Error(number, words[1].column,
                "there is no generator " + Quoted(words[1].text) + " to start from");
        continue;
      }
      // The base's own name and title come in with the assignment, so those that the file gave
      // before it are saved and put back.
      const std::string name = description.name;
      const std::string title = description.title;
      description = *base;
      if (named) description.name = name;
      if (titled) description.title = title;
    } else if (key.text == U"cell") {
      if (!once() || !expect(1, "the cell's size, 5x8") || !nothing_after(2)) continue;
      if (words[1].text != U"5x8") {
        p.Error(number, words[1].column,
                "a cell of " + Quoted(words[1].text) + ": the glyphs drawn here are 5x8");
      }
    } else if (key.text == U"slots") {
      if (!once() || !expect(1, "how many CGRAM slots text may use") || !nothing_after(2)) {
        continue;
      }
      const std::u32string_view n = words[1].text;
      if (n.size() != 1 || n[0] < U'1' || n[0] > U'8') {
        p.Error(number, words[1].column, Quoted(n) + " slots: a module has 1 to 8 for text");
        continue;
      }
      description.custom_slots = static_cast<int>(n[0] - U'0');
    } else if (key.text == U"rules") {
      if (!once() || !expect(1, "custom-glyphs or code-table") || !nothing_after(2)) continue;
      if (words[1].text == U"custom-glyphs") {
        description.rules = GeneratorRules::kCustomGlyphs;
      } else if (words[1].text == U"code-table") {
        description.rules = GeneratorRules::kCodeTable;
      } else {
        p.Error(number, words[1].column,
                "rules " + Quoted(words[1].text) + ": custom-glyphs or code-table");
      }
    } else if (key.text == U"code") {
      codes_begun = true;
      Glyph glyph{};
      std::string what = "code";
      std::optional<unsigned> code;
      std::u32string shows;
      // A mistake here does not end the block yet: the code, the characters and the rows are still
      // read, so that their own mistakes are told and the rows are not taken for stray ones.
      bool good = expect(2, "its code and the character it shows");
      if (words.size() >= 2) {
        code = p.Code(number, words[1]);
        if (code) what = "code " + Hex2(*code);
      }
      for (std::size_t w = 2; w < words.size(); ++w) {
        const Word& word = words[w];
        // A character of its own goes through Character, which refuses a
        // control; a word of several is what such a glyph shows (a00's ⁻¹).
        if (word.text.size() == 1 || (word.text.size() > 2 && word.text.starts_with(U"U+"))) {
          if (const auto c = p.Character(number, word)) {
            shows.push_back(*c);
          } else {
            good = false;
          }
        } else {
          // Nor may a word of several hold a control.
          for (std::size_t i = 0; i < word.text.size(); ++i) {
            const char32_t c = word.text[i];
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
              std::string message;
              AppendCodePoint(c, message);
              p.Error(number, word.column + i,
                      message + " is a control character, which no code shows");
              good = false;
              break;
            }
          }
          shows += word.text;
        }
      }
      // Judged just when the parts were good, since a refused character is missing from `shows`
      // and could bring a second, misleading message.
      if (good && words.size() > 2 && !ShowsOneCharacter(shows)) {
        p.Error(number, words[2].column,
                Quoted(shows) +
                    " is not one character: a code shows one, with its marks, or a raised or "
                    "lowered group such as ⁻¹");
        good = false;
      }
      index = p.Rows(lines, index, number, key.column, what, glyph);
      if (!good || !code) continue;
      if (code_line[*code] != 0) {
        p.Error(
            number, words[1].column,
            what + " is described twice (first on line " + std::to_string(code_line[*code]) + ")");
        continue;
      }
      code_line[*code] = number;
      description.codes[*code] = {CellKind::kBuiltIn, shows, glyph, {}, {}};
    } else if (key.text == U"blank" || key.text == U"varies") {
      codes_begun = true;
      if (!expect(1, "a code or a range of codes, 80..9F") || !nothing_after(2)) continue;
      const auto range = p.Codes(number, words[1]);
      if (!range) continue;
      // The counter is wider than a byte, so a range that ends at FF stops; a byte would wrap to 0
      // and never pass the end.
      for (unsigned code = range->first; code <= range->second; ++code) {
        if (code_line[code] != 0) {
          p.Error(number, words[1].column,
                  "code " + Hex2(code) + " is described twice (first on line " +
                      std::to_string(code_line[code]) + ")");
          // One message for a range is enough: with 85 described before, 80..9F takes 80 to 84,
          // reports 85 and stops.
          break;
        }
        code_line[code] = number;
        description.codes[code] = {
            key.text == U"blank" ? CellKind::kBlank : CellKind::kVaries, {}, {}, {}, {}};
      }
    } else if (key.text == U"look-alike" || key.text == U"stand-in") {
      codes_begun = true;
      if (!expect(2, "a code and the characters that it shows")) continue;
      const auto code = p.Code(number, words[1]);
      for (std::size_t w = 2; w < words.size(); ++w) {
        const auto c = p.Character(number, words[w]);
        if (!c || !code) continue;
        const auto [it, first] = substitute_line.emplace(*c, number);
        if (!first) {
          p.Error(number, words[w].column,
                  Quoted(std::u32string(1, *c)) + " is listed twice (first on line " +
                      std::to_string(it->second) + ")");
          continue;
        }
        listed.push_back({number, words[w].column, *code});
        // The file's word on a character replaces the base's.
        DropSubstitute(description, *c);
        CodeDescription& target = description.codes[*code];
        (key.text == U"look-alike" ? target.look_alikes : target.stand_ins).push_back(*c);
      }
    } else if (key.text == U"custom" || key.text == U"from") {
      codes_begun = true;
      // `custom_line` holds just what this file draws, so a second drawing of a letter here is a
      // mistake, while a glyph that came with the base is redrawn at its place in the list.
      const auto add = [&](const Word& word, char32_t c, const Glyph& glyph) {
        const auto [it, first] = custom_line.emplace(c, number);
        if (!first) {
          p.Error(number, word.column,
                  Quoted(word.text) + " is drawn twice (first on line " +
                      std::to_string(it->second) + ")");
          return;
        }
        drawn.push_back({number, word.column, c});
        auto& glyphs = description.custom_glyphs;
        const auto same =
            std::find_if(glyphs.begin(), glyphs.end(), [c](const auto& g) { return g.first == c; });
        if (same != glyphs.end()) {
          same->second = glyph;
        } else {
          glyphs.emplace_back(c, glyph);
        }
      };
      index = ReadCustomGlyphs(p, lines, index, number, words, find_base, add);
    } else {
      p.Error(number, key.column,
              "unknown key " + Quoted(key.text) + "; the keys are " + ToUtf8(kKeys));
      while (index < lines.size() && IsRow(lines[index])) ++index;
    }
  }

  // A code that this file describes keeps none of the base's look-alikes and
  // stand-ins; then each one listed must point at a glyph.
  for (unsigned code = 0x10; code < 0x100; ++code) {
    if (code_line[code] == 0) continue;
    CodeDescription& target = description.codes[code];
    std::erase_if(target.look_alikes, [&](char32_t c) { return !substitute_line.contains(c); });
    std::erase_if(target.stand_ins, [&](char32_t c) { return !substitute_line.contains(c); });
  }
  for (const Listed& l : listed) {
    // Looked up in the finished description, so the glyph may come from the base, and a later
    // blank or varies line that took it away is noticed.
    if (description.codes[l.code].kind != CellKind::kBuiltIn) {
      p.Error(l.line, l.column,
              "code " + Hex2(l.code) + " shows no glyph to stand for a character");
    }
  }
  // A character that a code shows, or looks exactly like, is shown so before
  // any custom glyph: the file's own glyph of it is a mistake, and a base's
  // is dropped.
  const auto shown_by = [&](char32_t c) -> std::optional<std::pair<unsigned, bool>> {
    for (unsigned code = 0x10; code < 0x100; ++code) {
      const CodeDescription& d = description.codes[code];
      if (d.kind != CellKind::kBuiltIn) continue;
      if (d.text == std::u32string(1, c)) return std::pair{code, true};
      if (std::find(d.look_alikes.begin(), d.look_alikes.end(), c) != d.look_alikes.end()) {
        return std::pair{code, false};
      }
    }
    return std::nullopt;
  };
  for (const Drawn& d : drawn) {
    if (const auto by = shown_by(d.letter)) {
      const std::string what = Quoted(std::u32string(1, d.letter));
      p.Error(d.line, d.column,
              what +
                  (by->second ? " has a glyph of its own at code " : " is a look-alike of code ") +
                  Hex2(by->first) + ", which shows it before any custom glyph would");
    }
  }
  std::erase_if(description.custom_glyphs,
                [&](const auto& g) { return shown_by(g.first).has_value(); });
  if (!keys_seen.contains(U"name")) p.Error(1, 1, "the file gives no name: name NAME");
  // A variant without a title is not its base.
  if (!titled) description.title = description.name;
  // The checks after the loop add errors for earlier lines, so the list is put back in file order.
  // The stable sort keeps errors at one place in the order they were found.
  std::stable_sort(parsed.errors.begin(), parsed.errors.end(),
                   [](const GeneratorFileError& a, const GeneratorFileError& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  // A caller gets either a whole description or at least one error, never both.
  if (parsed.errors.empty()) parsed.description = std::move(description);
  return parsed;
}

namespace {

void AppendCharacters(std::u32string_view text, std::string& out) {
  // Plain text goes out as one word. If one character needs its code point, each becomes a word of
  // its own, as in x U+0304, which the parser of code lines joins again. A text that starts with
  // U+ is split too, because as one word it would be read as a code point.
  const bool plain = std::none_of(text.begin(), text.end(), WrittenAsCodePoint) &&
                     !(text.size() > 1 && text[0] == U'U' && text[1] == U'+');
  if (plain) {
    out += ToUtf8(text);
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) out += ' ';
    if (WrittenAsCodePoint(text[i])) {
      AppendCodePoint(text[i], out);
    } else {
      AppendUtf8(text[i], out);
    }
  }
}

void AppendSubstitutes(std::string_view key, unsigned code, const std::vector<char32_t>& list,
                       std::string& out) {
  if (list.empty()) return;
  out += std::string(key) + " " + Hex2(code);
  for (const char32_t c : list) {
    out += ' ';
    AppendCharacters(std::u32string_view(&c, 1), out);
  }
  out += '\n';
}

}  // namespace

std::string FormatGeneratorFile(const GeneratorDescription& description) {
  std::string out;
  out += "; " + description.title + ": every code written out. A module's own file may start\n";
  out += "; from a built-in generator instead (base NAME) and list only the codes that differ.\n";
  out += "name " + description.name + "\n";
  out += "title " + description.title + "\n";
  out += "cell 5x8\n";
  out += "slots " + std::to_string(description.custom_slots) + "\n";
  out += description.rules == GeneratorRules::kCodeTable ? "rules code-table\n"
                                                         : "rules custom-glyphs\n";
  // Starts at 10, since the parser refuses lower codes. The step is taken inside the body: by one
  // after a glyph, past a whole range otherwise.
  for (unsigned code = 0x10; code < 0x100;) {
    const CodeDescription& d = description.codes[code];
    out += '\n';
    if (d.kind == CellKind::kBuiltIn) {
      out += "code " + Hex2(code) + " ";
      AppendCharacters(d.text, out);
      out += '\n';
      for (int row = 0; row < kGlyphRows; ++row) {
        for (int column = 0; column < kGlyphColumns; ++column) {
          out += GlyphPixel(d.glyph, row, column) ? '#' : '.';
        }
        out += '\n';
      }
      AppendSubstitutes("look-alike", code, d.look_alikes, out);
      AppendSubstitutes("stand-in", code, d.stand_ins, out);
      ++code;
      continue;
    }
    // Neighbours of one kind are joined: if 80 to 9F are blank and A0 is not, `last` stops at 9F
    // and one line, blank 80..9F, is written. A lone code is written without a range.
    unsigned last = code;
    while (last + 1 < 0x100 && description.codes[last + 1].kind == d.kind) ++last;
    out += d.kind == CellKind::kBlank ? "blank " : "varies ";
    out += Hex2(code);
    if (last > code) out += ".." + Hex2(last);
    out += '\n';
    code = last + 1;
  }
  if (description.custom_glyphs.empty()) return out;
  out += "\n; The custom glyphs of what no code shows, each written to a free CGRAM slot\n";
  out += "; of a screen whose text needs it. A module's own file may redraw any of them,\n";
  out += "; or draw others, in the same form.\n";
  for (const auto& [letter, glyph] : description.custom_glyphs) {
    out += "\ncustom ";
    AppendCharacters(std::u32string_view(&letter, 1), out);
    out += '\n';
    out += GlyphPicture(glyph);
  }
  return out;
}

LoadedGenerator::LoadedGenerator(const GeneratorDescription& description)
    : name_(description.name), title_(description.title) {
  // Counted first so that both tables get their full size at once. A short string usually keeps
  // its characters inside the string object, so a growing texts_ would move them and leave the
  // views in built_ins_ dangling.
  std::size_t glyphs = 0;
  for (const CodeDescription& d : description.codes) glyphs += d.kind == CellKind::kBuiltIn;
  // The glyphs' texts are viewed where they lie, so the table never grows.
  texts_.reserve(glyphs);
  built_ins_.reserve(glyphs);
  for (unsigned code = 0; code < 0x100; ++code) {
    const CodeDescription& d = description.codes[code];
    const DisplayCode display_code{static_cast<std::uint8_t>(code)};
    Cell& cell = cells_[code];
    cell.kind = d.kind;
    // The low three bits name the slot, so 02 and 0A both show slot 2.
    if (d.kind == CellKind::kCustomSlot) cell.slot = static_cast<std::uint8_t>(code & 7u);
    for (const char32_t c : d.look_alikes) look_alikes_.push_back({c, display_code});
    for (const char32_t c : d.stand_ins) stand_ins_.push_back({c, display_code});
    if (d.kind != CellKind::kBuiltIn) continue;
    texts_.push_back(d.text);
    built_ins_.push_back({display_code, texts_.back(), d.glyph});
  }
  // The addresses are taken once built_ins_ is complete; cells of other kinds keep their null
  // pointer.
  for (const BuiltInGlyph& glyph : built_ins_) cells_[glyph.code.value()].built_in = &glyph;
  // The custom glyphs in code point order, to be looked up by halves; as
  // the glyphs' texts, their letters are viewed where they lie.
  std::vector<std::pair<char32_t, Glyph>> customs = description.custom_glyphs;
  // Sorting a copy leaves the caller's description as it was. `customs` and custom_letters_ then
  // run in step, so one index finds a letter and its glyph.
  std::sort(customs.begin(), customs.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // All letters are in place before the loop below takes their addresses; one added later could
  // move the others.
  for (const auto& custom : customs) custom_letters_.push_back(custom.first);
  custom_glyphs_.reserve(custom_letters_.size());
  for (std::size_t i = 0; i < custom_letters_.size(); ++i) {
    custom_glyphs_.push_back(
        {custom_letters_[i], std::u32string_view(&custom_letters_[i], 1), customs[i].second});
  }
  // Comes last because the generator takes views of the members filled above. Adding to one of
  // those vectors afterwards could leave it pointing at freed memory.
  generator_.emplace(name_, title_, built_ins_, look_alikes_, stand_ins_, cells_,
                     description.custom_slots, description.rules, custom_glyphs_);
}

// Glyphs and errors may both come back filled, the errors in the order they were found, so a
// caller has to look at the errors before it relies on the glyphs. An undecodable line needs no
// test of its own here: Lines left it empty, and it is passed over as blank.
ParsedCustomGlyphFile ParseCustomGlyphFile(std::string_view text, const FindBaseGenerator& find) {
  ParsedCustomGlyphFile parsed;
  FileParser p(parsed.errors);
  const std::vector<std::u32string> lines = p.Lines(text);
  std::map<char32_t, std::size_t> seen;
  for (std::size_t index = 0; index < lines.size();) {
    const std::u32string& line = lines[index];
    const std::size_t number = ++index;
    if (IsComment(line)) continue;
    const std::vector<Word> words = SplitWords(line);
    const auto add = [&](const Word& word, char32_t c, const Glyph& glyph) {
      const auto [it, first] = seen.emplace(c, number);
      if (!first) {
        p.Error(number, word.column,
                Quoted(word.text) + " is drawn twice (first on line " + std::to_string(it->second) +
                    ")");
        return;
      }
      parsed.glyphs.emplace_back(c, glyph);
    };
    if (words[0].text == U"custom" || words[0].text == U"from") {
      index = ReadCustomGlyphs(p, lines, index, number, words, find, add);
    } else {
      p.Error(number, words[0].column,
              "expected \"custom X\" and its rows, or \"from NAME X Y ...\"");
    }
  }
  return parsed;
}

// A glyph file is read here, with the generator files' reader, so that its
// rows and characters are read, and their mistakes told, in the same words.
namespace {

// The blanks that Unicode counts as spaces, which show nothing of their own.
bool IsSpaceCharacter(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

// Brings into one test the limits that ParseGlyphFile applies in two steps: controls, surrogates
// and values past 10FFFF are out, and so are the spaces.
bool IsGlyphCharacter(char32_t c) {
  return c >= 0x20 && !(c >= 0x7F && c < 0xA0) && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF &&
         !IsSpaceCharacter(c);
}

bool IsGlyphName(std::string_view name) {
  // Plain ranges do not depend on the locale, as isalpha does, and a UTF-8 byte beyond ASCII falls
  // in none of them. The test for an empty name comes first so that name[0] exists.
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (name.empty() || name.size() > kMaxGlyphNameLength || !letter(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) {
    return letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Decides which names clash: my-icon and my_icon both become my_icon, so the result is the key by
// which repeated names are found. A name that passed IsGlyphName comes out as letters, digits and
// underscores, a letter first.
std::string GlyphIdentifier(std::string_view name) {
  std::string identifier(name);
  std::replace(identifier.begin(), identifier.end(), '-', '_');
  return identifier;
}

ParsedGlyphFile ParseGlyphFile(std::string_view text) {
  ParsedGlyphFile parsed;
  FileParser p(parsed.errors);
  if (text.size() > kMaxGeneratorFileBytes) {
    p.Error(1, 1, "the file is larger than 1 MiB, which no glyph file comes near");
    return parsed;
  }
  const std::vector<std::u32string> lines = p.Lines(text);
  std::map<std::string, std::size_t> names;  // identifier -> line
  std::map<char32_t, std::size_t> characters;
  for (std::size_t index = 0; index < lines.size();) {
    const std::u32string& line = lines[index];
    const std::size_t number = ++index;
    if (p.Invalid(number - 1)) {
      while (index < lines.size() && (IsRow(lines[index]) || p.Invalid(index))) ++index;
      continue;
    }
    if (IsComment(line)) continue;
    const std::vector<Word> words = SplitWords(line);
    if (IsRow(line)) {
      p.Error(number, words[0].column, "rows of dots without a glyph line before them");
      while (index < lines.size() && IsRow(lines[index])) ++index;
      continue;
    }
    if (words[0].text != U"glyph") {
      p.Error(number, words[0].column,
              "unknown key " + Quoted(words[0].text) +
                  "; a glyph file holds lines \"glyph NAME CHARACTER\", each with its rows");
      while (index < lines.size() && IsRow(lines[index])) ++index;
      continue;
    }
    std::string what = "glyph";
    if (words.size() >= 2) what += " " + ToUtf8(words[1].text);
    Glyph glyph{};
    index = p.Rows(lines, index, number, words[0].column, what, glyph);
    if (words.size() < 3) {
      p.Error(number, line.size() + 1, "glyph needs a name and the character that it is typed as");
      continue;
    }
    if (words.size() > 3) {
      p.Error(number, words[3].column,
              "unexpected " + Quoted(words[3].text) + " after the glyph's character");
      continue;
    }
    bool good = true;
    const std::string name = ToUtf8(words[1].text);
    // A bad name is not entered in `names`, so it cannot cause a false repeat further on. The
    // character is checked whether or not the name was good, so one line may get a message for
    // each.
    if (!IsGlyphName(name)) {
      p.Error(number, words[1].column,
              Quoted(words[1].text) +
                  " is not a glyph's name: 1 to 32 of a-z, A-Z, 0-9, '_' and '-', a letter first");
      good = false;
    } else if (const auto [it, first] = names.emplace(GlyphIdentifier(name), number); !first) {
      p.Error(number, words[1].column,
              "the name " + Quoted(words[1].text) + " is given twice (first on line " +
                  std::to_string(it->second) + ")");
      good = false;
    }
    const std::optional<char32_t> c = p.Character(number, words[2]);
    if (!c) {
      good = false;
    } else if (IsSpaceCharacter(*c)) {
      // Character lets a space through when it is written as U+0020, so the glyph's own rule is
      // applied here. The message gives the code point, as the character itself would not show.
      std::string message;
      AppendCodePoint(*c, message);
      p.Error(number, words[2].column, message + " is a space, which a glyph cannot be typed as");
      good = false;
    } else if (const auto [it, first] = characters.emplace(*c, number); !first) {
      p.Error(number, words[2].column,
              Quoted(words[2].text) + " is drawn twice (first on line " +
                  std::to_string(it->second) + ")");
      good = false;
    }
    if (!good) continue;
    // Both lists grow together, so entry i of one belongs to entry i of the other. ReadGlyphFiles
    // relies on this to place the clashes between files.
    parsed.glyphs.push_back({name, *c, glyph});
    parsed.places.push_back({number, words[1].column, words[2].column});
  }
  std::stable_sort(parsed.errors.begin(), parsed.errors.end(),
                   [](const GeneratorFileError& a, const GeneratorFileError& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  if (!parsed.errors.empty()) {
    parsed.glyphs.clear();
    parsed.places.clear();
  }
  return parsed;
}

std::string FormatGlyphFile(std::span<const UserGlyph> glyphs, std::string_view comment) {
  std::string out;
  // Each line of the comment gets its own semicolon, so that the parser skips it. An empty line
  // becomes a lone semicolon, and a closing line break adds none.
  while (!comment.empty()) {
    const std::size_t end = comment.find('\n');
    const std::string_view line = comment.substr(0, end);
    out += line.empty() ? ";\n" : "; " + std::string(line) + "\n";
    if (end == std::string_view::npos) break;
    comment.remove_prefix(end + 1);
  }
  for (const UserGlyph& g : glyphs) {
    if (!out.empty()) out += '\n';
    out += "glyph " + g.name + " ";
    // A character that the file could not hold plainly, and one that
    // reads as a row of dots or a comment, are written as code points.
    // A character of the Private Use Area shows as nothing: its code point.
    const bool private_use =
        (g.character >= 0xE000 && g.character <= 0xF8FF) || g.character >= 0xF0000;
    if (WrittenAsCodePoint(g.character) || private_use || g.character == U'#' ||
        g.character == U'.' || g.character == U';' || g.character == U'U') {
      AppendCodePoint(g.character, out);
    } else {
      AppendUtf8(g.character, out);
    }
    out += '\n';
    out += GlyphPicture(g.glyph);
  }
  return out;
}

UserGlyphs::UserGlyphs(std::vector<UserGlyph> glyphs) : glyphs_(std::move(glyphs)) {
  // Sorts indices, not glyphs, so glyphs_ keeps the order it was given. With the characters c, a,
  // b the indices become 1, 2, 0.
  by_character_.resize(glyphs_.size());
  for (std::size_t i = 0; i < glyphs_.size(); ++i) by_character_[i] = i;
  std::sort(by_character_.begin(), by_character_.end(), [&](std::size_t a, std::size_t b) {
    return glyphs_[a].character < glyphs_[b].character;
  });
}

// The pointer leads into glyphs_, which this object owns, so it is good for as long as the object
// holds them. A character without a glyph gives null.
const UserGlyph* UserGlyphs::Find(char32_t character) const {
  const auto it =
      std::lower_bound(by_character_.begin(), by_character_.end(), character,
                       [&](std::size_t i, char32_t c) { return glyphs_[i].character < c; });
  if (it == by_character_.end() || glyphs_[*it].character != character) return nullptr;
  return &glyphs_[*it];
}

GlyphFilesResult ReadGlyphFiles(std::span<const GlyphFileText> files) {
  GlyphFilesResult result;
  std::vector<UserGlyph> all;
  // Where each name and character was first given: the file and its line.
  std::map<std::string, std::pair<std::size_t, std::size_t>> names;
  std::map<char32_t, std::pair<std::size_t, std::size_t>> characters;
  for (std::size_t f = 0; f < files.size(); ++f) {
    // A file with mistakes comes back without glyphs, so the loop over them does nothing, and its
    // names are not compared with those of later files.
    ParsedGlyphFile parsed = ParseGlyphFile(files[f].text);
    std::vector<GeneratorFileError>& errors = parsed.errors;
    // `at` holds the index of the file and the line of the first use. The later file gets the
    // error, so the order of `files` decides which one keeps a name.
    const auto earlier = [&](std::pair<std::size_t, std::size_t> at) {
      return " is given by " + std::string(files[at.first].file) + " already (on line " +
             std::to_string(at.second) + ")";
    };
    for (std::size_t i = 0; i < parsed.glyphs.size(); ++i) {
      const UserGlyph& g = parsed.glyphs[i];
      const GlyphPlace& at = parsed.places[i];
      // Repeats within one file were already found by ParseGlyphFile, so a failed insertion here
      // means an earlier file. sun-up there and sun_up here clash, as both become sun_up.
      const auto name = names.emplace(GlyphIdentifier(g.name), std::pair{f, at.line});
      if (!name.second) {
        errors.push_back(
            {at.line, at.name_column, "the name '" + g.name + "'" + earlier(name.first->second)});
      }
      const auto character = characters.emplace(g.character, std::pair{f, at.line});
      if (!character.second) {
        std::string message;
        AppendCodePoint(g.character, message);
        errors.push_back({at.line, at.character_column,
                          "the character " + message + earlier(character.first->second)});
      }
    }
    for (const GeneratorFileError& e : errors) {
      result.errors.push_back(FormatGeneratorFileError(files[f].file, e));
      result.placed_errors.emplace_back(f, e);
    }
    if (errors.empty()) all.insert(all.end(), parsed.glyphs.begin(), parsed.glyphs.end());
  }
  // One mistake in one file holds back the glyphs of all of them. No files at all give an empty
  // set rather than null.
  if (result.errors.empty()) result.glyphs = std::make_shared<const UserGlyphs>(std::move(all));
  return result;
}

}  // namespace tavrelcod
