#include "conversion/c_header.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "conversion/basics/utf8.h"

namespace tavrelcod {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

void AppendHex(std::uint32_t value, int digits, std::string& out) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 15];
}

// Characters that must not stand raw in a comment: the line ends (a
// backslash before one would splice the next line into the comment, and an
// editor shows them as breaks), the other controls, the separators that
// editors break lines at, and the bidirectional controls, which can make
// code read differently from what it is and which GCC refuses when unpaired.
constexpr bool ShownEscaped(char32_t c) {
  return (c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E ||
         c == 0x200F || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

constexpr bool IsTrigraphEnd(char c) {
  return c == '=' || c == '(' || c == '/' || c == ')' || c == '\'' || c == '<' || c == '!' ||
         c == '>' || c == '-';
}

// Appends one character of a comment's text, parting it with a space from
// what comes before where the two would make */, /* or a trigraph.
void AppendCommentByte(char c, std::string& out) {
  const std::size_t n = out.size();
  const char last = n > 0 ? out[n - 1] : '\0';
  const bool parted = (last == '*' && c == '/') || (last == '/' && c == '*') ||
                      (n > 1 && last == '?' && out[n - 2] == '?' && IsTrigraphEnd(c));
  if (parted) out += ' ';
  out += c;
}

struct Keyword {
  std::string_view name;
  std::string_view language;
};

// clang-format off
// The keywords of C from C89 to C23 and of C++ from C++98 to C++23 (with
// the alternative tokens, which C++ treats as keywords), and GNU C's asm.
// Those beginning with an underscore fall under the rule for underscores.
constexpr Keyword kKeywords[] = {
    {"alignas", "C and C++"},  {"alignof", "C and C++"},      {"and", "C++"},
    {"and_eq", "C++"},         {"asm", "C++ and of GNU C"},   {"auto", "C and C++"},
    {"bitand", "C++"},         {"bitor", "C++"},              {"bool", "C and C++"},
    {"break", "C and C++"},    {"case", "C and C++"},         {"catch", "C++"},
    {"char", "C and C++"},     {"char8_t", "C++"},            {"char16_t", "C++"},
    {"char32_t", "C++"},       {"class", "C++"},              {"compl", "C++"},
    {"concept", "C++"},        {"const", "C and C++"},        {"const_cast", "C++"},
    {"consteval", "C++"},      {"constexpr", "C and C++"},    {"constinit", "C++"},
    {"continue", "C and C++"}, {"co_await", "C++"},           {"co_return", "C++"},
    {"co_yield", "C++"},       {"decltype", "C++"},           {"default", "C and C++"},
    {"delete", "C++"},         {"do", "C and C++"},           {"double", "C and C++"},
    {"dynamic_cast", "C++"},   {"else", "C and C++"},         {"enum", "C and C++"},
    {"explicit", "C++"},       {"export", "C++"},             {"extern", "C and C++"},
    {"false", "C and C++"},    {"float", "C and C++"},        {"for", "C and C++"},
    {"friend", "C++"},         {"goto", "C and C++"},         {"if", "C and C++"},
    {"inline", "C and C++"},   {"int", "C and C++"},          {"long", "C and C++"},
    {"mutable", "C++"},        {"namespace", "C++"},          {"new", "C++"},
    {"noexcept", "C++"},       {"not", "C++"},                {"not_eq", "C++"},
    {"nullptr", "C and C++"},  {"operator", "C++"},           {"or", "C++"},
    {"or_eq", "C++"},          {"private", "C++"},            {"protected", "C++"},
    {"public", "C++"},         {"register", "C and C++"},     {"reinterpret_cast", "C++"},
    {"requires", "C++"},       {"restrict", "C"},             {"return", "C and C++"},
    {"short", "C and C++"},    {"signed", "C and C++"},       {"sizeof", "C and C++"},
    {"static", "C and C++"},   {"static_assert", "C and C++"}, {"static_cast", "C++"},
    {"struct", "C and C++"},   {"switch", "C and C++"},       {"template", "C++"},
    {"this", "C++"},           {"thread_local", "C and C++"}, {"throw", "C++"},
    {"true", "C and C++"},     {"try", "C++"},                {"typedef", "C and C++"},
    {"typeid", "C++"},         {"typename", "C++"},           {"typeof", "C"},
    {"typeof_unqual", "C"},    {"union", "C and C++"},        {"unsigned", "C and C++"},
    {"using", "C++"},          {"virtual", "C++"},            {"void", "C and C++"},
    {"volatile", "C and C++"}, {"wchar_t", "C++"},            {"while", "C and C++"},
    {"xor", "C++"},            {"xor_eq", "C++"},
};

// GCC predefines these on some of its targets unless the mode is strict
// ISO C (-std=gnu11, which Arduino and most firmware builds use).
constexpr std::string_view kPredefinedMacros[] = {
    "AVR", "i386", "linux", "mips", "sparc", "sun", "unix", "vax",
};

// Names that the C library's headers define, as macros or objects, that a
// header included before ours would clash with; and the program's entry.
// (Its function-like macros, such as assert and offsetof, take no part in
// an object's declaration.)
constexpr std::string_view kLibraryNames[] = {
    "EOF", "FILE", "I", "NULL", "complex", "errno", "imaginary", "main", "noreturn",
    "stderr", "stdin", "stdout",
};

// The object-like macros of the Arduino core and avr-libc that a sketch
// sees, and the header of each (sketch_macros.txt): a name among them would
// be replaced in the sketch that includes the header. Function-like macros
// (min, bitRead) need a parenthesis and leave an object's name alone.
struct SketchMacro {
  std::string_view name;
  std::string_view header;
};
constexpr SketchMacro kSketchMacros[] = {
#include "sketch_macros.inc"
};
// clang-format on

constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view name) {
  std::string text = "'";
  text.append(name);
  text += '\'';
  return text;
}

constexpr std::string_view kGuardSuffix = "_H_";

// Whether `name` is one that the plain guard serves: lower-case letters
// and digits, single underscores between, starting with a letter, .txt.
bool HasPlainGuard(std::string_view name) {
  constexpr std::string_view kExtension = ".txt";
  if (!name.ends_with(kExtension)) return false;
  const std::string_view stem = name.substr(0, name.size() - kExtension.size());
  if (stem.empty() || !(stem[0] >= 'a' && stem[0] <= 'z') || stem.back() == '_') return false;
  // Its guard would be the one of standard input.
  if (stem == "lcd_strings") return false;
  for (std::size_t i = 0; i < stem.size(); ++i) {
    const char c = stem[i];
    if (c == '_' && stem[i - 1] == '_') return false;
    if (!((c >= 'a' && c <= 'z') || IsDigit(c) || c == '_')) return false;
  }
  return true;
}

}  // namespace

void AppendDeclarationComment(std::string_view utf8_text, std::size_t characters,
                              std::string& out) {
  out += "/* \"";
  while (!utf8_text.empty()) {
    char32_t c = 0;
    std::size_t length = DecodeUtf8(utf8_text, c);
    if (length == 0) {
      out += "\\x";
      AppendHex(static_cast<unsigned char>(utf8_text[0]), 2, out);
      utf8_text.remove_prefix(1);
      continue;
    }
    if (c == U'\\') {
      out += "\\\\";
    } else if (c == U'\n') {
      out += "\\n";
    } else if (c == U'\r') {
      out += "\\r";
    } else if (ShownEscaped(c)) {
      const bool small = c < 0x80;
      out += small ? "\\x" : "\\u";
      AppendHex(static_cast<std::uint32_t>(c), small ? 2 : 4, out);
    } else if (length == 1) {
      AppendCommentByte(static_cast<char>(c), out);
    } else {
      out.append(utf8_text.substr(0, length));
    }
    utf8_text.remove_prefix(length);
  }
  out += "\", ";
  out += std::to_string(characters);
  out += characters == 1 ? " character */" : " characters */";
}

std::optional<std::string> IdentifierFault(std::string_view name) {
  const bool identifier = !name.empty() && !IsDigit(name[0]) &&
                          std::all_of(name.begin(), name.end(),
                                      [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; });
  if (!identifier) return Quoted(name) + " is not a C identifier";
  if (name.find("__") != std::string_view::npos) {
    return Quoted(name) +
           " is reserved: names with two underscores in a row belong to the compiler";
  }
  if (name[0] == '_') {
    return Quoted(name) +
           " is reserved: names that begin with an underscore belong to the compiler and its "
           "library";
  }
  if (name.ends_with(kGuardSuffix)) {
    return Quoted(name) + " is reserved: names that end in _H_ are include guards";
  }
  for (const Keyword& k : kKeywords) {
    if (k.name == name) return Quoted(name) + " is a keyword of " + std::string(k.language);
  }
  for (std::string_view macro : kPredefinedMacros) {
    if (macro == name) return Quoted(name) + " is a macro that compilers predefine";
  }
  for (std::string_view library : kLibraryNames) {
    if (library == name) {
      return Quoted(name) +
             (name == "main" ? " is the program's entry point" : " is a name of the C library");
    }
  }
  if (name == "std") return Quoted(name) + " is the namespace of the C++ library";
  for (const SketchMacro& macro : kSketchMacros) {
    if (macro.name == name) {
      return Quoted(name) + " is a macro that Arduino sketches see (from " +
             std::string(macro.header) + "): it would replace the name";
    }
  }
  return std::nullopt;
}

HeaderNames::HeaderNames(std::string guard) : guard_(std::move(guard)) {}

void HeaderNames::ReserveSuffix(std::string suffix, std::string what) {
  suffixes_.push_back({std::move(suffix), std::move(what)});
}

std::optional<std::string> HeaderNames::Declare(std::string_view name, std::string_view where) {
  return Take(name, where, false);
}

std::optional<std::string> HeaderNames::DeclareOwn(std::string_view name, std::string_view where) {
  return Take(name, where, true);
}

std::optional<std::string> HeaderNames::Take(std::string_view name, std::string_view where,
                                             bool own) {
  if (name == guard_) return Quoted(name) + " is the header's include guard";
  if (auto fault = IdentifierFault(name)) return fault;
  if (!own) {
    for (const Suffix& s : suffixes_) {
      if (name.ends_with(s.suffix)) {
        return Quoted(name) + " is reserved: names that end in " + s.suffix + " are " + s.what;
      }
    }
  }
  if (const auto it = taken_.find(name); it != taken_.end()) {
    std::string message = Quoted(name) + " is already defined";
    if (!it->second.empty()) message += ' ';
    return message + it->second;
  }
  taken_.emplace(std::string(name), std::string(where));
  return std::nullopt;
}

std::string HeaderGuard(std::optional<std::string_view> path) {
  if (!path) return std::string(kDefaultHeaderGuard);
  std::string_view name = *path;
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  std::string guard;
  if (HasPlainGuard(name)) {
    for (char c : name.substr(0, name.size() - 4)) {
      guard += c == '_' ? '_' : IsDigit(c) ? c : static_cast<char>(c - 'a' + 'A');
    }
    return guard + std::string(kGuardSuffix);
  }
  // Every byte has its own spelling, so the name can be read back from the
  // guard: upper-case letters and digits for themselves, with k switching
  // between lower and capital letters; _ for a dot (d where an underscore
  // would meet another); u, h and s for underscore, hyphen and space; b and
  // two hexadecimal digits for any other byte. Lower-case letters mark
  // everything but the plain letters, so no plain guard can be met.
  guard = "x";
  bool capitals = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (IsLetter(c)) {
      const bool capital = c >= 'A' && c <= 'Z';
      if (capital != capitals) {
        guard += 'k';
        capitals = capital;
      }
      guard += capital ? c : static_cast<char>(c - 'a' + 'A');
    } else if (IsDigit(c)) {
      guard += c;
    } else if (c == '.') {
      guard += guard.back() == '_' || i + 1 == name.size() ? 'd' : '_';
    } else if (c == '_') {
      guard += 'u';
    } else if (c == '-') {
      guard += 'h';
    } else if (c == ' ') {
      guard += 's';
    } else {
      guard += 'b';
      const auto byte = static_cast<unsigned char>(c);
      guard += "0123456789abcdef"[byte >> 4];
      guard += "0123456789abcdef"[byte & 15];
    }
  }
  return guard + std::string(kGuardSuffix);
}

}  // namespace tavrelcod
