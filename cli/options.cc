/*
 * Turns the command line into an Options value, or into a help request, a version request or a
 * usage error. ParseArguments lets getopt_long split the words and hands each option to Apply,
 * which judges its value alone. Rules about combinations wait until the loop has ended, because
 * options may come in any order. When getopt_long rejects a word, UsageMessage works out the text
 * with the help of MatchLong and CharacterAt. The first error found ends the parse, and the
 * options gathered so far are dropped.
 */
#include "cli/options.h"

#include <getopt.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"

#ifndef TAVRELCOD_VERSION
// Must be a string literal when the build defines it, since VersionText joins it to the literals
// around it.
#define TAVRELCOD_VERSION "unknown"
#endif

namespace tavrelcod::cli {
namespace {

// Values of the long options that have no short form.
enum LongOnly : int {
  // getopt_long returns long and short options through the same int, so these start above every
  // value that a one-byte option letter can have.
  kFrom = 256,
  kStrict,
  kHelp,
  kVersion,
  kProgmem,
  kThreads,
  kDisplay,
  kStandIns,
  kCapitals,
  kPreview,
  kSize,
  kColors,
  kChart,
  kPrintDisplay,
  kCustomGlyphs,
  kAllWarnings,
  kGlyphFile,
  kReserveSlots,
  kGlyphsFromBytes,
};

// The leading colon makes getopt_long return ':' for a missing argument instead of '?', which
// UsageMessage relies on to tell the two errors apart. A colon after a letter means that the
// option takes a value.
constexpr char kShortOptions[] = ":i:f:ldw:qho:";

// getopt_long finds the end of the table by its all-zero last entry.
const std::array<option, 27> kLongOptions = {{
    {"print-display", required_argument, nullptr, kPrintDisplay},
    {"preview", no_argument, nullptr, kPreview},
    {"size", required_argument, nullptr, kSize},
    {"colors", required_argument, nullptr, kColors},
    {"chart", required_argument, nullptr, kChart},
    {"display", required_argument, nullptr, kDisplay},
    {"stand-ins", no_argument, nullptr, kStandIns},
    {"capitals", no_argument, nullptr, kCapitals},
    {"custom-glyphs", no_argument, nullptr, kCustomGlyphs},
    {"glyph-file", required_argument, nullptr, kGlyphFile},
    {"reserve-slots", required_argument, nullptr, kReserveSlots},
    {"glyphs-from-bytes", no_argument, nullptr, kGlyphsFromBytes},
    {"input", required_argument, nullptr, 'i'},
    {"from", required_argument, nullptr, kFrom},
    {"format", required_argument, nullptr, 'f'},
    {"length", no_argument, nullptr, 'l'},
    {"decode", no_argument, nullptr, 'd'},
    {"width", required_argument, nullptr, 'w'},
    {"quiet", no_argument, nullptr, 'q'},
    {"all-warnings", no_argument, nullptr, kAllWarnings},
    {"strict", no_argument, nullptr, kStrict},
    {"output", required_argument, nullptr, 'o'},
    {"progmem", no_argument, nullptr, kProgmem},
    {"threads", required_argument, nullptr, kThreads},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
}};

// The formats that -f looks up by name. One left out here is refused as unknown, and the error
// text in Apply lists the names by hand, so both change together. The name svg is handled apart,
// as it asks for a picture.
constexpr std::array<Format, 7> kFormats = {Format::kList,    Format::kHex,     Format::kCArray,
                                            Format::kCString, Format::kCHeader, Format::kRaw,
                                            Format::kCgram};

// Goes through unsigned char because std::tolower is undefined for negative values, which the
// bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Accepts digits only, with no sign or space, and they must fill the whole value: "12" gives 12,
// while "12x", "+5", "", "0" and a number too large for std::size_t all give nothing.
std::optional<std::size_t> PositiveNumber(std::string_view value) {
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n == 0) return std::nullopt;
  return n;
}

// Applies one option; returns an error message or nothing.
std::optional<std::string> Apply(int id, std::string_view value, Options& o) {
  // When an option is repeated the later value replaces the earlier one, except that glyph files
  // add up. An error leaves `o` partly changed, which does no harm because ParseArguments then
  // discards it.
  switch (id) {
    case 'i':
      // An empty name is let through here and refused in ParseArguments, which knows whether
      // --input was given at all.
      o.input = std::string(value);
      break;
    case 'o':
      if (value.empty()) return "--output needs a file name";
      o.output = std::string(value);
      break;
    case kFrom: {
      // Encoding names match in any letter case, so "UTF-8" works; format and display names get no
      // such treatment here.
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
    case 'f': {
      if (value == kSvgFormatName) {
        // Under --preview, -f is an error that the checks at the end name.
        if (o.picture.kind != PictureRequest::Kind::kPreview)
          o.picture.kind = PictureRequest::Kind::kSvg;
        // The request for svg leaves o.format as it was, yet it counts as a given format, so the
        // later checks on --decode and --glyphs-from-bytes still see it.
        o.format_given = true;
        return std::nullopt;
      }
      for (Format f : kFormats) {
        if (FormatName(f) == value) {
          o.format = f;
          o.format_given = true;
          return std::nullopt;
        }
      }
      return "unknown format '" + std::string(value) +
             "' (use list, hex, c-array, c-string, c-header, raw, cgram or svg)";
    }
    case 'w':
      o.width = PositiveNumber(value);
      if (!o.width) return "invalid width '" + std::string(value) + "' (a whole number from 1 up)";
      break;
    case kThreads:
      o.threads = PositiveNumber(value);
      // The empty case is tested first, since reading the value of an empty optional is undefined.
      if (!o.threads || *o.threads > kMostThreads) {
        return "invalid thread count '" + std::string(value) + "' (a whole number from 1 to " +
               std::to_string(kMostThreads) + ")";
      }
      break;
    case 'l':
      o.length = true;
      break;
    case 'd':
      o.decode = true;
      break;
    case 'q':
      o.quiet = true;
      break;
    case kAllWarnings:
      o.all_warnings = true;
      break;
    case kStrict:
      o.strict = true;
      break;
    case kProgmem:
      o.progmem = true;
      break;
    case kDisplay:
      // Built-in names come before files, so a generator file called a02 has to be given as ./a02.
      // Choosing a built-in name clears an earlier file, but choosing a file leaves o.display at
      // its old value. After "--display=a02 --display=./my.txt" both are set, which is why later
      // checks look at display_file before they trust the name.
      if (FindCharacterGenerator(value) != nullptr) {
        o.display = std::string(value);
        o.display_file.clear();
      } else if (NamesAFile(value)) {
        o.display_file = std::string(value);
      } else {
        return "unknown display '" + std::string(value) +
               "' (use cyrillic, a02, a00 or a generator file, as ./" + std::string(value) + ")";
      }
      break;
    case kPrintDisplay:
      // Only built-in generators can be printed, so a file name is refused here even though
      // --display would take it.
      if (FindCharacterGenerator(value) == nullptr) {
        return "unknown display '" + std::string(value) + "' (use cyrillic, a02 or a00)";
      }
      o.print_display = std::string(value);
      break;
    case kGlyphFile:
      if (value.empty()) return "--glyph-file needs a file name";
      o.glyph_files.emplace_back(value);
      break;
    case kReserveSlots: {
      // PositiveNumber does not fit, because 0 is a valid answer here. Keeping the number below
      // kCustomSlots leaves at least one slot for the plan.
      std::size_t n = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || end != value.data() + value.size() || n >= kCustomSlots) {
        return "invalid number of reserved slots '" + std::string(value) +
               "' (a whole number from 0 to 7)";
      }
      o.reserved_slots = n;
      break;
    }
    case kGlyphsFromBytes:
      o.glyphs_from_bytes = true;
      break;
    case kStandIns:
      o.stand_ins = true;
      break;
    case kCapitals:
      o.capitals = true;
      break;
    case kCustomGlyphs:
      o.custom_glyphs = true;
      break;
    case kPreview:
      o.picture.kind = PictureRequest::Kind::kPreview;
      break;
    case kSize:
      return ApplySize(value, o.picture);
    case kColors:
      return ApplyColors(value, o.picture);
    case kChart:
      return ApplyChart(value, o.picture);
    // Help and version never get here, as ParseArguments answers them first. An option added to
    // kLongOptions without a case above would be accepted and have no effect.
    default:
      break;
  }
  return std::nullopt;
}

// The long option that `word` (--name or --name=value) abbreviates, and
// how many options it could abbreviate.
std::pair<const option*, int> MatchLong(std::string_view word) {
  // The word must start with "--", which the caller has checked. Whatever follows '=' is cut off,
  // so "--width=5" is looked up as "width".
  std::string_view name = word.substr(2);
  name = name.substr(0, name.find('='));
  const option* match = nullptr;
  int matches = 0;
  for (const option& o : kLongOptions) {
    // The closing entry has a null name, which must not reach the comparisons below.
    if (o.name == nullptr) break;
    // An exact name settles the search at once, even if longer names start with it too.
    if (name == o.name) return {&o, 1};
    if (std::string_view(o.name).starts_with(name)) {
      // With several matches this keeps the last one, so the pointer means something only when the
      // count is 1. For example, "--glyph" fits glyph-file and glyphs-from-bytes and gives a count
      // of 2.
      match = &o;
      ++matches;
    }
  }
  return {match, matches};
}

// The character that byte `byte` starts in the first word like a bundle of
// short options that holds it, whole: a Cyrillic letter is two bytes, of
// which getopt_long reports the first. (A "--" may be an option's value, so
// the words after it are searched too.)
std::string CharacterAt(std::span<char* const> words, char byte) {
  for (std::string_view word : words) {
    // Passes over plain words, a lone "-" (standard input) and long options, none of which can be
    // a bundle.
    if (word.size() < 2 || word[0] != '-' || word[1] == '-') continue;
    const std::size_t at = word.find(byte, 1);
    if (at == std::string_view::npos) continue;
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(word.substr(at), c);
    // DecodeUtf8 giving 0 means no character could be read there, and the single byte is returned
    // instead. For "-й", byte 0xD0 is found at index 1 and both bytes of the letter come back.
    return std::string(word.substr(at, n == 0 ? 1 : n));
  }
  // No bundle holds the byte, so it is reported as it is.
  return std::string(1, byte);
}

// getopt_long reports what went wrong by the character it returns and
// optopt; the message names the word the way GNU tools do.
std::string UsageMessage(int result, int bad, std::string_view word, std::span<char* const> words) {
  const bool is_long = word.starts_with("--");
  // mingw-w64's getopt_long returns ':' also for a value given to a long
  // option that takes none, where glibc's returns '?'.
  if (result == ':' && is_long && word.find('=') != std::string_view::npos) {
    const option* o = MatchLong(word).first;
    // From here on the case runs as '?' and ends in the "doesn't allow an argument" message below.
    if (o != nullptr && o->has_arg == no_argument) result = '?';
  }
  if (result == ':') {
    if (is_long) {
      const option* o = MatchLong(word).first;
      // Names the option in full even when it was abbreviated: "--out" is reported as '--output'.
      return "option '--" + std::string(o ? o->name : word.substr(2)) + "' requires an argument";
    }
    return "option requires an argument -- '" + std::string(1, static_cast<char>(bad)) + "'";
  }
  if (is_long) {
    const auto [o, matches] = MatchLong(word);
    if (matches == 0)
      return "unrecognized option '" + std::string(word.substr(0, word.find('='))) + "'";
    if (matches > 1) return "option '" + std::string(word) + "' is ambiguous";
    // A name that matches exactly one option was recognized, so what remains to complain about is
    // a value given to an option that takes none.
    return "option '--" + std::string(o->name) + "' doesn't allow an argument";
  }
  return "invalid option -- '" + CharacterAt(words, static_cast<char>(bad)) + "'";
}

}  // namespace

ParseResult ParseArguments(std::span<const std::string_view> args) {
  // getopt_long permutes its argv (TEXT words move to the end) and keeps its place in globals: it
  // gets a copy of the words and starts afresh on every call.
  std::vector<std::string> words{"tavrelcod-cli"};
  for (std::string_view a : args) words.emplace_back(a);
  std::vector<char*> argv;
  // These pointers lead into the strings of `words`, so that vector must not grow or change from
  // here on.
  for (std::string& w : words) argv.push_back(w.data());
  // getopt_long reorders argv; messages look for words in the order given.
  const std::vector<char*> words_in_order(argv.begin() + 1, argv.end());
  // argv ends with a null pointer by convention. It is added after words_in_order was copied, and
  // argc does not count it, so the searches for words never meet it.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  Options o;
  bool input_given = false;
  // Zero, not 1, makes glibc set up its scan anew, including its place inside a bundle of short
  // options left by a call that ended early.
  optind = 0;
  // Silences getopt_long's own messages, since UsageMessage words them.
  opterr = 0;
  for (;;) {
    // The index of the word that getopt_long looks at next. Zero on the first call stands for 1,
    // the word after the program name.
    const int before = optind == 0 ? 1 : optind;
    const int id = getopt_long(argc, argv.data(), kShortOptions, kLongOptions.data(), nullptr);
    if (id == -1) break;
    // --help and --version win over everything after them, as in GNU
    // tools, but a usage error before them still counts.
    if (id == kHelp || id == 'h') return HelpRequest{};
    if (id == kVersion) return VersionRequest{};
    if (id == '?' || id == ':') {
      // The word in error: the one getopt was in, or the one it just left.
      const int at = optind > before ? optind - 1 : before;
      // An index equal to argc would read the closing null pointer, from which no string_view may
      // be made.
      std::string_view word = at < argc ? argv[static_cast<std::size_t>(at)] : "";
      // Only an option can lack its argument, so a plain word at that index cannot be the one to
      // blame.
      if (id == ':' && !word.starts_with("-")) word = argv[static_cast<std::size_t>(before)];
      return UsageError{UsageMessage(id, optopt, word, std::span(words_in_order))};
    }
    // Remembered apart from o.input, because "--input=" leaves an empty name that would otherwise
    // look like no --input at all.
    if (id == 'i') input_given = true;
    // optarg is null for options without a value, and a string_view must not be built from null.
    if (auto error = Apply(id, optarg ? std::string_view(optarg) : std::string_view(), o)) {
      return UsageError{*error};
    }
  }
  // By now the permuting has moved the TEXT words to the end, and optind is the index of the first
  // of them.
  for (int i = optind; i < argc; ++i) o.texts.emplace_back(argv[static_cast<std::size_t>(i)]);
  // Runs ahead of the checks below, so its error is the one reported when several apply. It also
  // has to come before o.input gets its default, as it is told whether the user named any input.
  if (auto error = FinishPictureRequest(o.picture, o, input_given || !o.texts.empty())) {
    return UsageError{*error};
  }

  if (input_given && !o.texts.empty()) {
    return UsageError{"TEXT and --input exclude each other"};
  }
  if (input_given && o.input.empty()) return UsageError{"--input needs a file name"};
  // Has to follow the check for an empty --input, or "--input=" would quietly read standard input.
  if (o.input.empty() && o.texts.empty()) o.input.assign(1, '-');
  // Tests format_given and not the format itself, so that an explicit "-f list" is refused as well
  // although it asks for the default.
  if (o.decode && o.format_given) {
    return UsageError{"--decode reads list, hex and c-array alike and takes no --format"};
  }
  if (o.decode && o.from != Encoding::kUtf8) {
    return UsageError{"--decode reads codes, which take no --from"};
  }
  if (o.format == Format::kCHeader && o.length) {
    return UsageError{"-f c-header puts each length in a comment and takes no --length"};
  }
  if (o.progmem && (o.format != Format::kCHeader || o.decode)) {
    return UsageError{"--progmem places the arrays of -f c-header and goes with it alone"};
  }
  // The display name counts only when no generator file is set. With a file, --custom-glyphs is
  // accepted whatever name an earlier --display left behind.
  if (o.display_file.empty() && o.display != "cyrillic" && o.custom_glyphs) {
    return UsageError{
        "--custom-glyphs goes with --display cyrillic; a02 and a00 use custom glyphs "
        "always"};
  }
  if (o.display_file.empty() && o.display == "cyrillic" && !o.custom_glyphs &&
      (o.stand_ins || o.capitals)) {
    return UsageError{std::string(o.stand_ins ? "--stand-ins" : "--capitals") +
                      " goes with --display a02 or a00, whose modules need custom glyphs"};
  }
  if (o.decode && o.custom_glyphs) {
    return UsageError{"--decode reads codes, which take no --custom-glyphs"};
  }
  if (o.glyphs_from_bytes && (o.decode || o.format_given || o.length || o.width || o.progmem ||
                              o.picture.kind != PictureRequest::Kind::kNone)) {
    return UsageError{
        "--glyphs-from-bytes reads glyph rows and writes a glyph file: it takes no --decode, "
        "--format, --length, --width, --progmem or picture"};
  }
  // On cyrillic one of the checks above has already refused this pair, so it is reached for a02,
  // a00 and generator files.
  if (o.decode && (o.stand_ins || o.capitals)) {
    return UsageError{"--decode reads codes, which take no --stand-ins or --capitals"};
  }
  return o;
}

// Judges by spelling alone and never looks at the disk: "./a02" and "my.txt" name files, "a02" and
// an empty value do not.
bool NamesAFile(std::string_view value) {
  return value.find('/') != std::string_view::npos || value.find('.') != std::string_view::npos;
}

// The help is two raw literals with PictureHelp() between them, so backslashes and line breaks
// print exactly as typed. Limits such as 64 threads and slots 0 to 7 are typed out here, while
// Apply tests kMostThreads and kCustomSlots; changing a constant, an option or a format means
// changing this text too.
std::string HelpText() {
  return std::string(R"(Usage: tavrelcod-cli [OPTION]... [TEXT]...
Print the codes that an HD44780-compatible LCD shows each line with: on the
Cyrillic character generator, or with --display on A02 or A00. Each TEXT is
one line; without TEXT, lines come from standard input or from --input.

  -i, --input=FILE      read lines from FILE ('-' is standard input)
      --from=ENCODING   input is utf-8 (the default) or windows-1251
  -o, --output=FILE     write to FILE, replacing it only when the run
                          succeeds (a failed run leaves FILE as it was)
  -f, --format=FORMAT   one output line per input line:
                          list      0xA8, 0x70, 0xB8,   (the default)
                          hex       A8 70 B8
                          c-array   {0xA8, 0x70, 0xB8}
                          c-string  "\xA8p\xB8"
                          c-header  a C header from lines 'NAME = text'
                          raw       the code bytes, then one LF byte
                          cgram     no lines: the custom glyphs of their
                                    screen, as a C initialiser
      --display=NAME    the module's character generator:
                          cyrillic  the Cyrillic one (the default)
                          a02       the European standard one
                          a00       the Japanese standard one, most common
                          FILE      one described in a generator file
                        on a02 and a00 the letters they lack get custom
                        glyphs, at most 8 a screen, written as codes 08..0F
      --print-display=NAME  print the generator file of cyrillic, a02 or
                          a00, to start a module's own from
      --glyph-file=FILE  the user's glyphs, each typed as a character of its
                          own, planned in the custom slots with the letters;
                          may be given more than once
      --reserve-slots=N  leave CGRAM slots 0 to N-1 to the firmware: the
                          plan uses the others
      --custom-glyphs   on cyrillic too, show what the ROM lacks (°, Ь and
                          the letters of other alphabets) with custom
                          glyphs, and І, Ј, Ѕ as I, J, S
      --stand-ins       on a02 and a00 (or with --custom-glyphs), use close
                          stand-ins (Γ for Г, 3 for З) before custom glyphs,
                          each with a warning
      --capitals        on a02 and a00 (or with --custom-glyphs), show a
                          small letter that has no glyph of its own with
                          its capital's
      --progmem         with -f c-header: put the arrays in AVR program
                          memory (PROGMEM)
  -l, --length          print the length caption after each line
  -d, --decode          read code lines (list, hex or c-array) and print
                          the text that the display shows for them
      --glyphs-from-bytes  read glyphs' rows as sketches hold them
                          ({0x0E, ...}, B01110, 0b01110, decimal; byte
                          NAME[8] = {...}; -f cgram's block) and print them
                          as a glyph file, U+E000 on standing for them
  -w, --width=N         warn about lines longer than N characters
      --strict          characters that Windows-1251 lacks, or whose code
                          shows a picture that varies between makers (— at
                          97 on cyrillic), are errors
  -q, --quiet           print no warnings (errors are always printed)
      --all-warnings    print every warning; by default the same warning on
                          the same character is printed for its first 10
                          places, then once at the end with how many more
                          times it came and the last place
      --threads=N       convert on N threads, 1 to 64 (default: as many as
                          the process may run on; the output is the same for
                          every N)
  -h, --help            display this help and exit
      --version         output version information and exit

)") + std::string(PictureHelp()) +
         R"(
Text is composed canonically (NFC) first, so и followed by U+0306 is й.
In decoded text a backslash is written \\ and a code without a glyph of its
own \xNN, so \x04 always means the code 04.
A line may have any length; it is read in pieces that end where
composition cannot join across, and a stretch of more than 1 MiB without
such a place (a run of combining marks) is an error. In c-header input and
with --decode a line may have at most 1 MiB. In c-header input, blank lines
and lines starting with # are skipped, and one space after '=' belongs to
the separator.

Diagnostics read SOURCE:LINE:COLUMN, SOURCE being the file name, '-' for
standard input or 'arg N' for the Nth TEXT; COLUMN counts characters.
Exit status: 0 done (perhaps with warnings), 1 an input or write error,
2 a usage error.
)";
}

// The pieces are adjacent literals, joined when the program is built, so the version lands in the
// first line without any work at run time.
std::string VersionText() {
  return "tavrelcod-cli (TAVRELcod) " TAVRELCOD_VERSION
         "\n"
         "Copyright (C) 2026 The TAVRELcod authors.\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace tavrelcod::cli
