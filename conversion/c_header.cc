#include "conversion/c_header.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"
#include "conversion/messages.h"

namespace tavrelcod {
namespace {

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
  KeywordLanguages languages;
};

constexpr KeywordLanguages kC = KeywordLanguages::kC;
constexpr KeywordLanguages kCpp = KeywordLanguages::kCpp;
constexpr KeywordLanguages kBoth = KeywordLanguages::kCAndCpp;
constexpr KeywordLanguages kGnu = KeywordLanguages::kCppAndGnuC;

// clang-format off
// The keywords of C from C89 to C23 and of C++ from C++98 to C++23 (with
// the alternative tokens, which C++ treats as keywords), and GNU C's asm.
// Those beginning with an underscore fall under the rule for underscores.
constexpr Keyword kKeywords[] = {
    {"alignas", kBoth},         {"alignof", kBoth},         {"and", kCpp},              {"and_eq", kCpp},
    {"asm", kGnu},              {"auto", kBoth},            {"bitand", kCpp},           {"bitor", kCpp},
    {"bool", kBoth},            {"break", kBoth},           {"case", kBoth},            {"catch", kCpp},
    {"char", kBoth},            {"char8_t", kCpp},          {"char16_t", kCpp},         {"char32_t", kCpp},
    {"class", kCpp},            {"compl", kCpp},            {"concept", kCpp},          {"const", kBoth},
    {"const_cast", kCpp},       {"consteval", kCpp},        {"constexpr", kBoth},       {"constinit", kCpp},
    {"continue", kBoth},        {"co_await", kCpp},         {"co_return", kCpp},        {"co_yield", kCpp},
    {"decltype", kCpp},         {"default", kBoth},         {"delete", kCpp},           {"do", kBoth},
    {"double", kBoth},          {"dynamic_cast", kCpp},     {"else", kBoth},            {"enum", kBoth},
    {"explicit", kCpp},         {"export", kCpp},           {"extern", kBoth},          {"false", kBoth},
    {"float", kBoth},           {"for", kBoth},             {"friend", kCpp},           {"goto", kBoth},
    {"if", kBoth},              {"inline", kBoth},          {"int", kBoth},             {"long", kBoth},
    {"mutable", kCpp},          {"namespace", kCpp},        {"new", kCpp},              {"noexcept", kCpp},
    {"not", kCpp},              {"not_eq", kCpp},           {"nullptr", kBoth},         {"operator", kCpp},
    {"or", kCpp},               {"or_eq", kCpp},            {"private", kCpp},          {"protected", kCpp},
    {"public", kCpp},           {"register", kBoth},        {"reinterpret_cast", kCpp}, {"requires", kCpp},
    {"restrict", kC},           {"return", kBoth},          {"short", kBoth},           {"signed", kBoth},
    {"sizeof", kBoth},          {"static", kBoth},          {"static_assert", kBoth},   {"static_cast", kCpp},
    {"struct", kBoth},          {"switch", kBoth},          {"template", kCpp},         {"this", kCpp},
    {"thread_local", kBoth},    {"throw", kCpp},            {"true", kBoth},            {"try", kCpp},
    {"typedef", kBoth},         {"typeid", kCpp},           {"typename", kCpp},         {"typeof", kC},
    {"typeof_unqual", kC},      {"union", kBoth},           {"unsigned", kBoth},        {"using", kCpp},
    {"virtual", kCpp},          {"void", kBoth},            {"volatile", kBoth},        {"wchar_t", kCpp},
    {"while", kBoth},           {"xor", kCpp},              {"xor_eq", kCpp},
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

std::optional<Message> IdentifierFaultMessage(std::string_view name) {
  const auto fault = [&](MessageId id, std::string_view detail = {}) {
    return NameMessage(id, name, detail);
  };
  const bool identifier = !name.empty() && !IsDigit(name[0]) &&
                          std::all_of(name.begin(), name.end(),
                                      [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; });
  if (!identifier) return fault(MessageId::kNotAnIdentifier);
  if (name.find("__") != std::string_view::npos) {
    return fault(MessageId::kReservedDoubleUnderscore);
  }
  if (name[0] == '_') return fault(MessageId::kReservedLeadingUnderscore);
  if (name.ends_with(kGuardSuffix)) return fault(MessageId::kReservedGuardSuffix);
  for (const Keyword& k : kKeywords) {
    if (k.name == name) {
      Message m = fault(MessageId::kKeyword);
      m.number = static_cast<std::size_t>(k.languages);
      return m;
    }
  }
  for (std::string_view macro : kPredefinedMacros) {
    if (macro == name) return fault(MessageId::kPredefinedMacro);
  }
  for (std::string_view library : kLibraryNames) {
    if (library == name) {
      return fault(name == "main" ? MessageId::kEntryPoint : MessageId::kLibraryName);
    }
  }
  if (name == "std") return fault(MessageId::kLibraryNamespace);
  for (const SketchMacro& macro : kSketchMacros) {
    if (macro.name == name) return fault(MessageId::kSketchMacro, macro.header);
  }
  return std::nullopt;
}

namespace {

// The Latin letters of each small Cyrillic letter that a name may hold (see
// TransliteratedName); an empty one is dropped.
struct Transliteration {
  char32_t letter;
  std::string_view latin;
};
// clang-format off
constexpr Transliteration kTransliterations[] = {
    {U'а', "a"}, {U'б', "b"}, {U'в', "v"}, {U'г', "g"}, {U'д', "d"}, {U'е', "e"},
    {U'ё', "yo"}, {U'ж', "zh"}, {U'з', "z"}, {U'и', "i"}, {U'й', "y"}, {U'к', "k"},
    {U'л', "l"}, {U'м', "m"}, {U'н', "n"}, {U'о', "o"}, {U'п', "p"}, {U'р', "r"},
    {U'с', "s"}, {U'т', "t"}, {U'у', "u"}, {U'ф', "f"}, {U'х', "kh"}, {U'ц', "ts"},
    {U'ч', "ch"}, {U'ш', "sh"}, {U'щ', "shch"}, {U'ъ', ""}, {U'ы', "y"}, {U'ь', ""},
    {U'э', "e"}, {U'ю', "yu"}, {U'я', "ya"},
    // Ukrainian and Belarusian.
    {U'є', "ye"}, {U'і', "i"}, {U'ї', "yi"}, {U'ґ', "g"}, {U'ў', "u"},
    // Serbian and Macedonian.
    {U'ђ', "dj"}, {U'ј', "j"}, {U'љ', "lj"}, {U'њ', "nj"}, {U'ћ', "c"}, {U'џ', "dz"},
    {U'ѓ', "gj"}, {U'ќ', "kj"}, {U'ѕ', "dz"},
    // Kazakh.
    {U'ә', "a"}, {U'ғ', "gh"}, {U'қ', "q"}, {U'ң', "ng"}, {U'ө', "o"}, {U'ұ', "u"},
    {U'ү', "u"}, {U'һ', "h"},
};
// clang-format on

// The small letter of a capital Cyrillic letter, or the letter itself:
// А..Я and Ѐ..Џ lie 0x20 and 0x50 below theirs, and from Ѡ on each capital
// is just below its small letter.
char32_t SmallCyrillic(char32_t c) {
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x460 && c <= 0x4FF && c % 2 == 0 && c != 0x4C0) return c + 1;
  return c;
}

const Transliteration* FindTransliteration(char32_t small) {
  for (const Transliteration& t : kTransliterations) {
    if (t.letter == small) return &t;
  }
  return nullptr;
}

}  // namespace

std::string TransliteratedName(std::string_view name) {
  // A capital that stands among small letters begins its Latin ones.
  bool small_letters = false;
  for (std::string_view rest = name; !rest.empty();) {
    char32_t c = 0;
    const std::size_t length = std::max<std::size_t>(DecodeUtf8(rest, c), 1);
    rest.remove_prefix(length);
    if ((c >= 'a' && c <= 'z') || (FindTransliteration(c) != nullptr && SmallCyrillic(c) == c)) {
      small_letters = true;
    }
  }
  std::string out;
  while (!name.empty()) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(name, c);
    if (length == 0) {
      out += name.front();
      name.remove_prefix(1);
      continue;
    }
    const std::string_view bytes = name.substr(0, length);
    name.remove_prefix(length);
    const char32_t small = SmallCyrillic(c);
    const Transliteration* t = FindTransliteration(small);
    if (t == nullptr) {
      out += bytes;
      continue;
    }
    for (std::size_t i = 0; i < t->latin.size(); ++i) {
      const char letter = t->latin[i];
      const bool capital = small != c && (i == 0 || !small_letters);
      out += capital ? static_cast<char>(letter - 'a' + 'A') : letter;
    }
  }
  return out;
}

std::optional<std::string> IdentifierFault(std::string_view name) {
  const std::optional<Message> fault = IdentifierFaultMessage(name);
  if (!fault) return std::nullopt;
  return Render(*fault, Language::kEnglish);
}

HeaderNames::HeaderNames(std::string guard, Language language)
    : guard_(std::move(guard)), language_(language) {}

void HeaderNames::ReserveSuffix(std::string suffix, MessageId what) {
  suffixes_.push_back({std::move(suffix), what});
}

std::optional<std::string> HeaderNames::Declare(std::string_view name, const Message& where) {
  return Take(name, where, false);
}

std::optional<std::string> HeaderNames::DeclareOwn(std::string_view name, const Message& where) {
  return Take(name, where, true);
}

std::optional<std::string> HeaderNames::Take(std::string_view name, const Message& where,
                                             bool own) {
  const auto fault = [&](const Message& message) -> std::optional<std::string> {
    return Render(message, language_);
  };
  if (name == guard_) return fault(NameMessage(MessageId::kIncludeGuard, name));
  if (auto message = IdentifierFaultMessage(name)) return fault(*message);
  if (!own) {
    for (const Suffix& s : suffixes_) {
      if (name.ends_with(s.suffix)) {
        const std::string what = Render(Message{.id = s.what}, language_);
        return fault(NameMessage(MessageId::kReservedSuffix, name, s.suffix, what));
      }
    }
  }
  if (const auto it = taken_.find(name); it != taken_.end()) {
    const std::string first = Render(it->second, language_);
    return fault(NameMessage(MessageId::kAlreadyDefined, name, first));
  }
  taken_.emplace(std::string(name), where);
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
      AppendHex2(byte, guard, /*small=*/true);
    }
  }
  return guard + std::string(kGuardSuffix);
}

}  // namespace tavrelcod
