#include "cli/options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace tavrelcod::cli {
namespace {

enum class Id { kInput, kFrom, kFormat, kLength, kDecode, kWidth, kQuiet, kStrict, kHelp, kVersion };

struct OptionInfo {
  Id id;
  char short_name;  // 0: long only
  std::string_view long_name;
  bool takes_value;
};

constexpr std::array<OptionInfo, 10> kOptions = {{
    {Id::kInput, 'i', "input", true},
    {Id::kFrom, 0, "from", true},
    {Id::kFormat, 'f', "format", true},
    {Id::kLength, 'l', "length", false},
    {Id::kDecode, 'd', "decode", false},
    {Id::kWidth, 'w', "width", true},
    {Id::kQuiet, 'q', "quiet", false},
    {Id::kStrict, 0, "strict", false},
    {Id::kHelp, 0, "help", false},
    {Id::kVersion, 0, "version", false},
}};

struct FormatInfo {
  std::string_view name;
  Format format;
};
constexpr std::array<FormatInfo, 6> kFormats = {{
    {"list", Format::kList},
    {"hex", Format::kHex},
    {"c-array", Format::kCArray},
    {"c-string", Format::kCString},
    {"c-header", Format::kCHeader},
    {"raw", Format::kRaw},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Applies one option; returns an error message or nothing.
std::optional<std::string> Apply(const OptionInfo& option, std::string_view value, Options& o,
                                 std::optional<ParseResult>& early) {
  switch (option.id) {
    case Id::kInput:
      o.input = std::string(value);
      break;
    case Id::kFrom: {
      const std::string name = Lower(value);
      if (name == "utf-8" || name == "utf8") {
        o.from = Encoding::kUtf8;
      } else if (name == "windows-1251" || name == "cp1251" || name == "windows1251") {
        o.from = Encoding::kWindows1251;
      } else {
        return "unknown encoding '" + std::string(value) + "' (use utf-8 or windows-1251)";
      }
      break;
    }
    case Id::kFormat: {
      const auto it = std::find_if(kFormats.begin(), kFormats.end(),
                                   [&](const FormatInfo& f) { return f.name == value; });
      if (it == kFormats.end()) {
        return "unknown format '" + std::string(value) +
               "' (use list, hex, c-array, c-string, c-header or raw)";
      }
      o.format = it->format;
      o.format_given = true;
      break;
    }
    case Id::kWidth: {
      std::size_t n = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || end != value.data() + value.size() || n == 0) {
        return "invalid width '" + std::string(value) + "' (a whole number from 1 up)";
      }
      o.width = n;
      break;
    }
    case Id::kLength:
      o.length = true;
      break;
    case Id::kDecode:
      o.decode = true;
      break;
    case Id::kQuiet:
      o.quiet = true;
      break;
    case Id::kStrict:
      o.strict = true;
      break;
    case Id::kHelp:
      if (!early) early = HelpRequest{};
      break;
    case Id::kVersion:
      if (!early) early = VersionRequest{};
      break;
  }
  return std::nullopt;
}

}  // namespace

std::string_view FormatName(Format format) {
  for (const FormatInfo& f : kFormats) {
    if (f.format == format) return f.name;
  }
  return "list";
}

ParseResult ParseArguments(std::span<const std::string_view> args) {
  Options o;
  // --help and --version win over everything after them, as in GNU tools,
  // but a usage error before them still counts.
  std::optional<ParseResult> early;
  bool input_given = false;
  bool options_ended = false;

  for (std::size_t i = 0; i < args.size() && !early; ++i) {
    const std::string_view arg = args[i];
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      o.texts.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg[1] == '-') {
      const std::string_view body = arg.substr(2);
      const std::size_t eq = body.find('=');
      const std::string_view name = body.substr(0, eq);
      const OptionInfo* option = nullptr;
      int matches = 0;
      for (const OptionInfo& s : kOptions) {
        if (s.long_name == name) {
          option = &s;
          matches = 1;
          break;
        }
        if (s.long_name.starts_with(name)) {
          option = &s;
          ++matches;
        }
      }
      if (matches == 0) return UsageError{"unrecognized option '" + std::string(arg) + "'"};
      if (matches > 1) return UsageError{"option '" + std::string(arg) + "' is ambiguous"};
      std::string_view value;
      if (option->takes_value) {
        if (eq != std::string_view::npos) {
          value = body.substr(eq + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          return UsageError{"option '--" + std::string(option->long_name) + "' requires an argument"};
        }
      } else if (eq != std::string_view::npos) {
        return UsageError{"option '--" + std::string(option->long_name) +
                          "' doesn't allow an argument"};
      }
      if (option->id == Id::kInput) input_given = true;
      if (auto error = Apply(*option, value, o, early)) return UsageError{*error};
      continue;
    }
    // A bundle of short options: -lq, -fhex, -w 16.
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const char c = arg[k];
      const auto it = std::find_if(kOptions.begin(), kOptions.end(),
                                   [&](const OptionInfo& s) { return s.short_name == c; });
      if (it == kOptions.end()) {
        return UsageError{std::string("invalid option -- '") + c + "'"};
      }
      std::string_view value;
      if (it->takes_value) {
        if (k + 1 < arg.size()) {
          value = arg.substr(k + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          return UsageError{std::string("option requires an argument -- '") + c + "'"};
        }
        k = arg.size();
      }
      if (it->id == Id::kInput) input_given = true;
      if (auto error = Apply(*it, value, o, early)) return UsageError{*error};
    }
  }
  if (early) return *early;

  if (input_given && !o.texts.empty()) {
    return UsageError{"TEXT and --input exclude each other"};
  }
  if (o.input.empty() && o.texts.empty()) o.input = "-";
  if (input_given && o.input.empty()) return UsageError{"--input needs a file name"};
  if (o.decode && o.format_given) {
    return UsageError{"--decode reads list, hex and c-array alike and takes no --format"};
  }
  if (o.decode && o.from != Encoding::kUtf8) {
    return UsageError{"--decode reads codes, which take no --from"};
  }
  if (o.format == Format::kCHeader && o.length) {
    return UsageError{"-f c-header puts each length in a comment and takes no --length"};
  }
  return o;
}

std::string HelpText() {
  return R"(Usage: tavrelcod-cli [OPTION]... [TEXT]...
Print the codes that an HD44780-compatible LCD with the Cyrillic character
generator shows each line with. Each TEXT is one line; without TEXT, lines
come from standard input or from --input.

  -i, --input=FILE      read lines from FILE ('-' is standard input)
      --from=ENCODING   input is utf-8 (the default) or windows-1251
  -f, --format=FORMAT   one output line per input line:
                          list      0xA8, 0x70, 0xB8,   (the default)
                          hex       A8 70 B8
                          c-array   {0xA8, 0x70, 0xB8}
                          c-string  "\xA8p\xB8"
                          c-header  a C header from lines 'NAME = text'
                          raw       the code bytes, then one LF byte
  -l, --length          print the length caption after each line
  -d, --decode          read code lines (list, hex or c-array) and print
                          the text that the display shows for them
  -w, --width=N         warn about lines longer than N characters
      --strict          characters that Windows-1251 lacks are errors
  -q, --quiet           print no warnings (errors are always printed)
      --help            display this help and exit
      --version         output version information and exit

Text is composed canonically (NFC) first, so и followed by U+0306 is й.
In c-header input, blank lines and lines starting with # are skipped, and
one space after '=' belongs to the separator.

Diagnostics read SOURCE:LINE:COLUMN, SOURCE being the file name, '-' for
standard input or 'arg N' for the Nth TEXT; COLUMN counts characters.
Exit status: 0 done (perhaps with warnings), 1 an input or write error,
2 a usage error.
)";
}

}  // namespace tavrelcod::cli
