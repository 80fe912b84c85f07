// A header made from any bytes with the library's c-header parts, the way
// the tool makes one, and a check of what it declares that reads it as a C
// compiler does: trigraphs, line splices, comments. The fuzz target runs
// the check on every input; c_header_test compiles the seed corpus with the
// system's compilers to show that they read the header as the check does.
//
// Input: the first line is the input file's name (none when empty); the
// rest are lines "NAME = text", and "[NAME]" for a screen, which declares
// NAME_CGRAM of its own. Lines are separated by NUL when the input holds
// one (so that a text may hold LF and CR), else by LF.

#ifndef TAVRELCOD_TESTS_C_HEADER_SAMPLE_H_
#define TAVRELCOD_TESTS_C_HEADER_SAMPLE_H_

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/c_header.h"

namespace tavrelcod::testing {

struct HeaderSample {
  std::string guard;
  /// What the header must hold once comments are gone, a line each:
  /// the #ifndef and #define of the guard, the declarations, the #endif.
  std::vector<std::string> code;
  /// The names declared, in order.
  std::vector<std::string> names;
  std::string header;
};

inline std::vector<std::string_view> SplitSampleLines(std::string_view input) {
  const char separator = input.find('\0') != std::string_view::npos ? '\0' : '\n';
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = input.find(separator);
    lines.push_back(input.substr(0, end));
    if (end == std::string_view::npos) return lines;
    input.remove_prefix(end + 1);
  }
}

inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

inline HeaderSample MakeHeaderSample(std::string_view input) {
  const std::vector<std::string_view> lines = SplitSampleLines(input);
  HeaderSample s;
  s.guard = lines[0].empty() ? HeaderGuard(std::nullopt) : HeaderGuard(lines[0]);
  HeaderNames names(s.guard);
  names.ReserveSuffix("_CGRAM", MessageId::kScreenGlyphArrays);
  s.header = "/* Display codes for an HD44780-compatible LCD, made by tavrelcod-cli. */\n";
  s.header += "#ifndef " + s.guard + "\n#define " + s.guard + "\n\n";
  s.code = {"#ifndef " + s.guard, "#define " + s.guard};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const Message where = NumberMessage(MessageId::kOnLine, i + 1);
    std::string_view line = lines[i];
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      const std::string name = std::string(TrimBlanks(line.substr(1, line.size() - 2))) + "_CGRAM";
      if (names.DeclareOwn(name, where)) continue;
      const std::string code = "static const unsigned char " + name + "[8][8] = {{0}};";
      s.header += code + "\n";
      s.code.push_back(code);
      s.names.push_back(name);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string name(TrimBlanks(line.substr(0, eq)));
    if (names.Declare(name, where)) continue;
    const std::string_view text = line.substr(eq + 1);
    std::size_t characters = 0;
    for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    AppendDeclarationComment(text, characters, s.header);
    // Octal escapes of three digits: nothing in the literal can depend on
    // what the writer of c-strings knows.
    std::string code = "static const char " + name + "[] = \"";
    for (char c : text) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      code += octal;
    }
    code += "\";";
    s.header += "\n" + code + "\n";
    s.code.push_back(code);
    s.names.push_back(name);
  }
  s.header += "\n#endif  /* " + s.guard + " */\n";
  s.code.push_back("#endif");
  return s;
}

/// The lines of `source` as translation phases 1 to 3 leave them (with
/// trigraphs), blanks squeezed and empty lines gone; a comment that holds
/// "/*", or a line break, or that does not end, is reported in `fault`.
inline std::vector<std::string> CodeLines(std::string_view source, std::string& fault) {
  static constexpr std::string_view kTrigraphs = "=#(['^)]!|<{>}-~/\\";
  std::string text;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '?' && i + 2 < source.size() && source[i + 1] == '?') {
      const std::size_t k = kTrigraphs.find(source[i + 2]);
      if (k != std::string_view::npos && k % 2 == 0) {
        text += kTrigraphs[k + 1];
        i += 2;
        continue;
      }
    }
    // GCC ends a line at CR LF, CR or LF.
    if (source[i] == '\r') {
      text += '\n';
      if (i + 1 < source.size() && source[i + 1] == '\n') ++i;
      continue;
    }
    text += source[i];
  }
  // A backslash, perhaps blanks (GCC allows them), and a line break.
  std::string spliced;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      std::size_t j = i + 1;
      while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
      if (j < text.size() && text[j] == '\n') {
        i = j;
        continue;
      }
    }
    spliced += text[i];
  }
  std::string code;
  for (std::size_t i = 0; i < spliced.size(); ++i) {
    const char c = spliced[i];
    if (c == '/' && i + 1 < spliced.size() && spliced[i + 1] == '*') {
      const std::size_t end = spliced.find("*/", i + 2);
      if (end == std::string::npos) {
        fault = "a comment does not end";
        return {};
      }
      const std::string_view body = std::string_view(spliced).substr(i + 2, end - i - 2);
      if (body.find("/*") != std::string_view::npos) fault = "a comment holds /*";
      if (body.find('\n') != std::string_view::npos) fault = "a comment holds a line break";
      code += ' ';
      i = end + 1;
    } else if (c == '/' && i + 1 < spliced.size() && spliced[i + 1] == '/') {
      while (i + 1 < spliced.size() && spliced[i + 1] != '\n') ++i;
      code += ' ';
    } else if (c == '"' || c == '\'') {
      std::size_t j = i + 1;
      while (j < spliced.size() && spliced[j] != c && spliced[j] != '\n') {
        j += spliced[j] == '\\' ? std::size_t{2} : std::size_t{1};
      }
      const std::size_t stop = std::min(j + 1, spliced.size());
      code.append(spliced, i, stop - i);
      i = stop - 1;
    } else {
      code += c;
    }
  }
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i <= code.size(); ++i) {
    const char c = i < code.size() ? code[i] : '\n';
    if (c == '\n') {
      if (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  return lines;
}

/// "" when the header declares exactly what the sample says, in comments
/// that a compiler takes without a warning; else what is wrong.
inline std::string HeaderFault(const HeaderSample& s) {
  for (std::size_t i = 0; i + 2 < s.header.size(); ++i) {
    // U+202A..U+202E and U+2066..U+2069, which GCC refuses unpaired.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s.header[i + k]); };
    if (b(0) == 0xE2 && ((b(1) == 0x80 && b(2) >= 0xAA && b(2) <= 0xAE) ||
                         (b(1) == 0x81 && b(2) >= 0xA6 && b(2) <= 0xA9))) {
      return "a bidirectional control at byte " + std::to_string(i);
    }
  }
  std::string fault;
  const std::vector<std::string> lines = CodeLines(s.header, fault);
  if (!fault.empty()) return fault;
  if (lines != s.code) {
    std::string message = "the header holds other code:\n";
    for (const std::string& line : lines) message += "  " + line + "\n";
    return message;
  }
  return "";
}

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_C_HEADER_SAMPLE_H_
