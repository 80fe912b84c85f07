// Writes tavrelcod/lcd_tables.h, every constant table of the firmware
// headers tavrelcod/lcd.h and tavrelcod/lcd_printer.h, from the library as
// it was built: the character generators that conversion/displays/tables/
// made of the generator files, RenderCharacter's renditions on them, the
// custom glyphs, Windows-1251, and the composition that the tool applies.
//
//   tavrelcod_firmware_tables OUT.h
//
// The header is kept in the tree, so that firmware builds with nothing but
// firmware/include; the build's target firmware-tables rewrites it, and the
// test firmware_tables_fresh fails while it differs from what this writes.
// It is one section after another (kSections, at the end), each the
// namespace and tables of one header. Where the library breaks something
// that the headers take for granted (bytes C0..FF of Windows-1251 are А..я,
// say), nothing is written and the program says what, so that firmware
// never holds tables that its code reads wrongly.

#include <utf8proc.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "conversion/basics/composition.h"
#include "conversion/basics/display_code_table.h"
#include "conversion/basics/utf8.h"
#include "conversion/basics/windows_1251.h"
#include "conversion/display_decode.h"
#include "conversion/displays/displays.h"
#include "conversion/line_conversion.h"
#include "conversion/messages.h"

namespace tavrelcod {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "tavrelcod_firmware_tables: " << why << "\n";
  std::exit(1);
}

[[gnu::format(printf, 1, 2)]] std::string Printf(const char* format, ...) {
  char buffer[256];
  std::va_list arguments;
  va_start(arguments, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof buffer) Fail("a line too long");
  return buffer;
}

unsigned U(char32_t c) { return static_cast<unsigned>(c); }

std::string Utf8(char32_t c) {
  std::string out;
  AppendUtf8(c, out);
  return out;
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

char32_t UpperCase(char32_t c) {
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}
char32_t LowerCase(char32_t c) {
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}

// Whether a custom glyph's character is a sign (°), not a letter of the
// Cyrillic blocks.
bool IsSign(char32_t c) { return c < 0x0400 || c > 0x052F; }

// The values of a table, `per_line` to a line six spaces in, each line
// followed by `comment` of its values where that gives one.
template <typename T, typename Format, typename Comment>
std::string Rows(const std::vector<T>& values, std::size_t per_line, Format format,
                 Comment comment) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); i += per_line) {
    std::string line = "     ";
    const std::size_t end = std::min(values.size(), i + per_line);
    std::string note;
    for (std::size_t j = i; j < end; ++j) {
      line.append(" ").append(format(values[j])).append(",");
      const std::string name = comment(values[j], j);
      if (!name.empty()) note.append(note.empty() ? "" : " ").append(name);
    }
    if (!note.empty()) line.append("  // ").append(note);
    out.append(line).append("\n");
  }
  return out;
}

template <typename T, typename Format>
std::string Rows(const std::vector<T>& values, std::size_t per_line, Format format) {
  return Rows(values, per_line, format, [](const T&, std::size_t) { return std::string(); });
}

// `rows` of a table at the top of a namespace, four spaces in.
std::string Outdented(const std::string& rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size();) {
    const std::size_t end = rows.find('\n', i) + 1;
    out.append(rows, i + 2, end - i - 2);
    i = end;
  }
  return out;
}

std::string Byte(unsigned byte) { return Printf("0x%02X", byte); }

// Static members of a class template, defined out of the class for C++11
// and C++14, where a constexpr static member's declaration is no
// definition.
struct Member {
  std::string type;
  std::string name;  // with its bound, if an array
};

std::string OutOfClass(const char* holder, const std::vector<Member>& members) {
  std::string out = "#if __cplusplus < 201703L\n";
  for (const Member& m : members) {
    out.append("template <typename T>\nconstexpr ").append(m.type).append(" ").append(holder);
    out.append("<T>::").append(m.name).append(";\n");
  }
  return out.append("#endif\n");
}

// What a generator other than the Cyrillic one shows, as RenderCharacter
// decides it.
struct Rom {
  const CharacterGenerator* generator;
  std::string prefix;  // "A02"
  // The characters that their own glyph or an exact look-alike shows, and
  // those that only a close stand-in shows, with their codes, in ascending
  // order.
  std::vector<std::pair<char32_t, unsigned>> own;
  std::vector<std::pair<char32_t, unsigned>> stand_ins;
};

Rom ReadRom(const CharacterGenerator& generator) {
  Rom rom{&generator, "", {}, {}};
  for (const char c : generator.name()) {
    rom.prefix += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    if (IsSurrogate(c)) continue;
    const Rendition exact = RenderCharacter(generator, c);
    if (exact.kind == RenditionKind::kBuiltIn || exact.kind == RenditionKind::kLookAlike) {
      rom.own.emplace_back(c, exact.code->value());
      continue;
    }
    const Rendition r = RenderCharacter(generator, c, {.stand_ins = true});
    if (r.kind == RenditionKind::kStandIn) rom.stand_ins.emplace_back(c, r.code->value());
  }
  return rom;
}

// The characters of Windows-1251 that a letter and a mark compose to.
struct Composition {
  char32_t base;
  char32_t mark;
  char32_t composite;
};

std::vector<char32_t> Decomposition(char32_t c) {
  utf8proc_int32_t parts[8];
  int boundclass = 0;
  const auto n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), parts, 8,
                                         UTF8PROC_DECOMPOSE, &boundclass);
  return std::vector<char32_t>(parts, parts + (n > 0 ? n : 0));
}

// Every character of Windows-1251 with a canonical decomposition, and every
// letter with a custom glyph that has one, each a letter and a mark that the
// tool's composition joins: the Russian letters first (Ё, ё, Й, й), which a
// printer then finds first, then the others of Windows-1251, each by its
// byte, then those of the custom glyphs (Ѝ, Ӣ, Ӯ ...) in their order.
std::vector<Composition> Compositions() {
  std::vector<char32_t> composites;
  for (unsigned byte = 0x80; byte < 0x100; ++byte) {
    const std::optional<char32_t> c = DecodeAnsiValue(static_cast<AnsiValue>(byte));
    if (c) composites.push_back(*c);
  }
  for (const CustomGlyph& g : CustomGlyphs()) {
    if (!EncodeAnsiValue(g.letter)) composites.push_back(g.letter);
  }
  std::vector<Composition> compositions;
  for (const char32_t composite : composites) {
    const std::optional<char32_t> c = composite;
    const std::vector<char32_t> parts = Decomposition(*c);
    if (parts.size() < 2) continue;
    if (parts.size() != 2) Fail(Printf("U+%04X decomposes in three", U(*c)));
    std::u32string pair = {parts[0], parts[1]};
    ComposeCanonically(pair);
    if (pair != std::u32string(1, *c)) Fail(Printf("composition does not make U+%04X", U(*c)));
    compositions.push_back({parts[0], parts[1], *c});
  }
  std::stable_partition(compositions.begin(), compositions.end(), [](const Composition& c) {
    return LookupDisplayCode(c.composite).has_value();
  });
  return compositions;
}

// What the sections are written from, read from the library once.
struct Sources {
  std::vector<Rom> roms;  // a02, a00
  std::vector<Composition> compositions;
};

Sources ReadSources() {
  Sources sources;
  for (const char* name : {"a02", "a00"}) {
    const CharacterGenerator* generator = FindCharacterGenerator(name);
    if (generator == nullptr) Fail(Printf("the library has no generator %s", name));
    sources.roms.push_back(ReadRom(*generator));
  }
  sources.compositions = Compositions();
  return sources;
}

// Characters first..last with codes code..code + (last - first).
struct Run {
  char32_t first;
  char32_t last;
  unsigned code;
};

// The runs of `characters` (ascending), none longer than `longest` + 1.
std::vector<Run> Runs(const std::vector<std::pair<char32_t, unsigned>>& characters,
                      char32_t longest) {
  std::vector<Run> runs;
  for (const auto& [c, code] : characters) {
    if (!runs.empty() && runs.back().last + 1 == c &&
        runs.back().code + (c - runs.back().first) == code && c - runs.back().first <= longest) {
      runs.back().last = c;
    } else {
      runs.push_back({c, c, code});
    }
  }
  return runs;
}

// The Cyrillic generator's code of `c`, or nothing where nothing shows it.
std::optional<unsigned> CyrillicCode(char32_t c) {
  const Rendition r = RenderCharacter(CyrillicGenerator(), c);
  if (r.kind == RenditionKind::kMissing) return std::nullopt;
  return r.code->value();
}

unsigned CyrillicLetterCode(char32_t letter) {
  const std::optional<unsigned> code = CyrillicCode(letter);
  if (!code) Fail(Printf("the Cyrillic generator shows no U+%04X", U(letter)));
  return *code;
}

// The characters whose code depends on canonical composition, which the
// tool applies first: those that it changes (the Kelvin sign to K), and
// those that stand second in what it composes (combining marks, Hangul
// vowels and final consonants), each the last part of the decomposition of
// a character that it keeps.
std::vector<Run> ChangedByComposition() {
  std::vector<bool> changed(kLastCodePoint + 1, false);
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    if (IsSurrogate(c)) continue;
    std::u32string alone(1, c);
    ComposeCanonically(alone);
    if (alone != std::u32string(1, c)) {
      changed[c] = true;
      continue;
    }
    const std::vector<char32_t> parts = Decomposition(c);
    if (parts.size() >= 2) changed[parts.back()] = true;
  }
  std::vector<Run> ranges;
  for (char32_t c = 0; c <= kLastCodePoint; ++c) {
    if (!changed[c]) continue;
    if (!ranges.empty() && ranges.back().last + 1 == c) {
      ranges.back().last = c;
    } else {
      ranges.push_back({c, c, 0});
    }
  }
  return ranges;
}

std::string Bound(const char* name, std::size_t count) { return Printf("%s[%zu]", name, count); }

// tavrelcod/lcd.h's: the Cyrillic generator, Windows-1251, composition, and
// what a02 and a00 show, for constant evaluation alone.
std::string LcdSection(const Sources& sources) {
  std::string out =
      "namespace lcd_internal {\n"
      "\n"
      "struct Composition {\n"
      "  char32_t base;\n"
      "  char32_t mark;\n"
      "  char32_t composite;\n"
      "};\n"
      "\n"
      "struct Range {\n"
      "  char32_t first;\n"
      "  char32_t last;\n"
      "};\n"
      "\n"
      "// Characters first..last, shown with codes code..code + (last - first).\n"
      "struct GlyphRun {\n"
      "  char32_t first;\n"
      "  char32_t last;\n"
      "  unsigned char code;\n"
      "};\n"
      "\n"
      "struct StandIn {\n"
      "  char32_t character;\n"
      "  unsigned char code;\n"
      "};\n"
      "\n"
      "struct CasePair {\n"
      "  char32_t small;\n"
      "  char32_t capital;\n"
      "};\n"
      "\n"
      "// The tables are static members of a class template so that they take no\n"
      "// memory on the device: a template's member is emitted only where code\n"
      "// reads it at run time, and only constant evaluation reads these.\n"
      "template <typename = void>\n"
      "struct Tables {\n";
  std::vector<Member> members;

  // lcd.h gives ASCII its own code and the C1 controls none, looks up
  // А..я, Ё and ё, and gives any other character of Windows-1251 its byte.
  for (char32_t c = 0; c < 0xA0; ++c) {
    if (CyrillicCode(c) != (c < 0x80 ? std::optional<unsigned>(c) : std::nullopt)) {
      Fail(Printf("U+%04X is not shown as lcd.h takes it to be", U(c)));
    }
  }
  for (char32_t c = 0xA0; c <= kLastCodePoint; ++c) {
    if (!IsSurrogate(c) && !EncodeAnsiValue(c) && CyrillicCode(c)) {
      Fail(Printf("the Cyrillic generator shows U+%X, which Windows-1251 lacks", U(c)));
    }
  }
  std::vector<unsigned> from80;
  for (unsigned byte = 0x80; byte < 0x100; ++byte) {
    const std::optional<char32_t> c = DecodeAnsiValue(static_cast<AnsiValue>(byte));
    if (byte >= 0xC0) {
      if (c != 0x0410 + (byte - 0xC0))
        Fail(Printf("Windows-1251 byte %02X is no letter А..я", byte));
      continue;
    }
    from80.push_back(c.value_or(0));
    if (c && (*c < 0x0410 || *c > 0x044F) && *c != 0x0401 && *c != 0x0451 &&
        CyrillicCode(*c) != byte) {
      Fail(Printf("U+%04X is not shown by its Windows-1251 byte", U(*c)));
    }
  }
  out +=
      "  // The code points of Windows-1251 bytes 80..BF; 0 marks the undefined\n"
      "  // byte 98. Bytes C0..FF are А..я, which kLetterCodes covers.\n"
      "  static constexpr char16_t kWindows1251From80[64] = {\n";
  out += Rows(
      from80, 8, [](unsigned c) { return Printf("0x%04X", c); },
      [](unsigned, std::size_t i) { return i % 8 == 0 ? Printf("%zX", 0x80 + i) : std::string(); });
  out += "  };\n\n";
  members.push_back({"char16_t", "kWindows1251From80[64]"});

  std::vector<char32_t> block;
  for (char32_t c = 0x0410; c <= 0x044F; ++c) block.push_back(c);
  out +=
      "  // The codes of А..Я and а..я (U+0410..U+044F) on the Cyrillic generator:\n"
      "  // Latin codes for the letters of Latin shape, Latin b for capital Ь, the\n"
      "  // generator's Cyrillic glyphs for the rest. Ё and ё, which lie outside the\n"
      "  // block, are kCapitalYo and kSmallYo.\n"
      "  static constexpr unsigned char kLetterCodes[64] = {\n";
  out += Rows(
      block, 8, [](char32_t c) { return Byte(CyrillicLetterCode(c)); },
      [](char32_t c, std::size_t) { return Utf8(c); });
  out += "  };\n";
  out +=
      Printf("  static constexpr unsigned char kCapitalYo = 0x%02X;\n", CyrillicLetterCode(0x0401));
  out +=
      Printf("  static constexpr unsigned char kSmallYo = 0x%02X;\n\n", CyrillicLetterCode(0x0451));
  members.push_back({"unsigned char", "kLetterCodes[64]"});
  members.push_back({"unsigned char", "kCapitalYo"});
  members.push_back({"unsigned char", "kSmallYo"});

  std::vector<unsigned> letter_glyphs(32, 0);
  for (unsigned code = 0; code < 0x100; ++code) {
    if (GlyphLetter(DisplayCode{static_cast<std::uint8_t>(code)})) {
      letter_glyphs[code >> 3] |= 1u << (code & 7);
    }
  }
  out +=
      "  // The codes whose glyph on the Cyrillic generator is a Cyrillic letter, a\n"
      "  // bit each (bit code & 7 of byte code >> 3): a sign of Windows-1251 that\n"
      "  // gets one of them draws the tool's warning.\n"
      "  static constexpr unsigned char kLetterGlyphs[32] = {\n";
  out += Rows(letter_glyphs, 8, Byte);
  out += "  };\n\n";
  members.push_back({"unsigned char", "kLetterGlyphs[32]"});

  std::vector<unsigned> varying(32, 0);
  for (unsigned code = 0; code < 0x100; ++code) {
    if (CyrillicGenerator().At(DisplayCode{static_cast<std::uint8_t>(code)}).kind ==
        CellKind::kVaries) {
      varying[code >> 3] |= 1u << (code & 7);
    }
  }
  out +=
      "  // The codes whose picture on the Cyrillic generator varies between its\n"
      "  // makers, a bit each as above: a character that gets one draws the\n"
      "  // tool's warning.\n"
      "  static constexpr unsigned char kVaryingPictures[32] = {\n";
  out += Rows(varying, 8, Byte);
  out += "  };\n\n";
  members.push_back({"unsigned char", "kVaryingPictures[32]"});

  const std::vector<Composition>& compositions = sources.compositions;
  const std::string compositions_name = Bound("kCompositions", compositions.size());
  out +=
      "  // The canonical compositions whose result Windows-1251 has or a custom\n"
      "  // glyph draws, the Russian letters first: a letter and its mark (U+0300,\n"
      "  // U+0301, U+0304, U+0306, U+0308) typed apart convert as the one letter\n"
      "  // they make.\n"
      "  static constexpr Composition " +
      compositions_name + " = {\n";
  out += Rows(
      compositions, 2,
      [](const Composition& c) {
        return Printf("{0x%04X, 0x%04X, 0x%04X}", U(c.base), U(c.mark), U(c.composite));
      },
      [](const Composition& c, std::size_t) { return Utf8(c.composite); });
  out += "  };\n\n";
  members.push_back({"Composition", compositions_name});

  const std::vector<Run> changed = ChangedByComposition();
  const std::string changed_name = Bound("kChangedByComposition", changed.size());
  out +=
      "  // The characters that canonical composition (NFC) may change or join to\n"
      "  // the character before them: those it maps to others (U+212A Kelvin sign\n"
      "  // to K), and those that are the second part of some composition\n"
      "  // (combining marks, Hangul vowels and final consonants). In ascending\n"
      "  // order.\n"
      "  static constexpr Range " +
      changed_name + " = {\n";
  out += Rows(changed, 4,
              [](const Run& r) { return Printf("{0x%05X, 0x%05X}", U(r.first), U(r.last)); });
  out += "  };\n\n";
  members.push_back({"Range", changed_name});

  out +=
      "  // What a02 and a00 show, as RenderCharacter decides it: kA02Glyphs and\n"
      "  // kA00Glyphs the characters that their own glyph or an exact look-alike\n"
      "  // shows, in ascending order, and kA02StandIns and kA00StandIns those that\n"
      "  // a close stand-in shows when stand-ins are asked for.\n";
  for (const Rom& rom : sources.roms) {
    const std::vector<Run> runs = Runs(rom.own, kLastCodePoint);
    const std::string glyphs = Bound(("k" + rom.prefix + "Glyphs").c_str(), runs.size());
    out += "  static constexpr GlyphRun " + glyphs + " = {\n";
    out += Rows(runs, 3, [](const Run& r) {
      return Printf("{0x%05X, 0x%05X, 0x%02X}", U(r.first), U(r.last), r.code);
    });
    out += "  };\n";
    const std::string stand_ins =
        Bound(("k" + rom.prefix + "StandIns").c_str(), rom.stand_ins.size());
    out += "  static constexpr StandIn " + stand_ins + " = {\n";
    out += Rows(
        rom.stand_ins, 3,
        [](const std::pair<char32_t, unsigned>& s) {
          return Printf("{0x%05X, 0x%02X}", U(s.first), s.second);
        },
        [](const std::pair<char32_t, unsigned>& s, std::size_t) { return Utf8(s.first); });
    out += "  };\n";
    members.push_back({"GlyphRun", glyphs});
    members.push_back({"StandIn", stand_ins});
  }
  std::vector<char32_t> custom;
  std::vector<std::pair<char32_t, char32_t>> capitals;
  for (const CustomGlyph& g : CustomGlyphs()) {
    if (LookupDisplayCode(g.letter) || IsSign(g.letter)) continue;
    custom.push_back(g.letter);
    if (UpperCase(g.letter) != g.letter) capitals.emplace_back(g.letter, UpperCase(g.letter));
  }
  std::sort(custom.begin(), custom.end());
  std::sort(capitals.begin(), capitals.end());
  const std::string custom_name = Bound("kCustomLetters", custom.size());
  const std::string capitals_name = Bound("kCapitals", capitals.size());
  out +=
      "  // The letters beyond the Russian ones that have a custom glyph, in\n"
      "  // ascending order, and the capital of each small one among them, which\n"
      "  // kCapitals (--capitals) shows it with.\n"
      "  static constexpr char32_t " +
      custom_name + " = {\n";
  out += Rows(
      custom, 8, [](char32_t c) { return Printf("0x%04X", U(c)); },
      [](char32_t c, std::size_t) { return Utf8(c); });
  out += "  };\n  static constexpr CasePair " + capitals_name + " = {\n";
  out += Rows(
      capitals, 4,
      [](const std::pair<char32_t, char32_t>& p) {
        return Printf("{0x%04X, 0x%04X}", U(p.first), U(p.second));
      },
      [](const std::pair<char32_t, char32_t>& p, std::size_t) { return Utf8(p.first); });
  out += "  };\n";
  members.push_back({"char32_t", custom_name});
  members.push_back({"CasePair", capitals_name});

  // The Cyrillic generator with custom glyphs asked for: the characters
  // whose rendition differs from the code table's, with the code that they
  // take instead (0 for a custom glyph), and those that stand-ins change
  // further. Custom glyphs and look-alikes all lie below U+0800.
  std::vector<std::pair<char32_t, unsigned>> by_option, by_stand_ins;
  const auto code_of = [](const Rendition& r) {
    return r.custom() ? 0u : r.kind == RenditionKind::kMissing ? 0xFFu : r.code->value();
  };
  for (char32_t c = 0; c < 0x800; ++c) {
    const Rendition plain = RenderCharacter(CyrillicGenerator(), c);
    const Rendition with = RenderCharacter(CyrillicGenerator(), c, {.custom_glyphs = true});
    const Rendition both =
        RenderCharacter(CyrillicGenerator(), c, {.stand_ins = true, .custom_glyphs = true});
    if (with.custom() || with.code != plain.code) by_option.emplace_back(c, code_of(with));
    if (code_of(both) != code_of(with)) by_stand_ins.emplace_back(c, code_of(both));
  }
  out +=
      "  // The Cyrillic generator with custom glyphs (LcdOptions::kCustomGlyphs):\n"
      "  // the characters that take another code than the code table's (0 for a\n"
      "  // custom glyph, FF for none: 3F with its warning), and those that\n"
      "  // stand-ins change further.\n";
  const std::pair<const char*, const std::vector<std::pair<char32_t, unsigned>>*> lists[] = {
      {"kCyrillicCustomGlyphs", &by_option}, {"kCyrillicCustomStandIns", &by_stand_ins}};
  for (const auto& [name, list] : lists) {
    const std::string bound = Bound(name, list->size());
    out += "  static constexpr StandIn " + bound + " = {\n";
    out += Rows(
        *list, 3,
        [](const std::pair<char32_t, unsigned>& s) {
          return Printf("{0x%05X, 0x%02X}", U(s.first), s.second);
        },
        [](const std::pair<char32_t, unsigned>& s, std::size_t) {
          return s.first < 0x20 ? Printf("U+%04X", U(s.first)) : Utf8(s.first);
        });
    out += "  };\n";
    members.push_back({"StandIn", bound});
  }
  out += "};\n\n" + OutOfClass("Tables", members) + "\n}  // namespace lcd_internal\n";
  return out;
}

// The letters of the printers' tables by index: the 66 Russian ones, А..я
// (U+0410..U+044F), then Ё and ё; then the letters of the other alphabets
// that have a custom glyph, each with its capital or small letter, in pairs
// (capital, small) in the order of the custom glyphs; then the signs with a
// custom glyph (°), which only the Cyrillic generator lacks.
constexpr unsigned kRussianLetters = 66;

std::vector<char32_t> OtherLetters() {
  std::vector<char32_t> letters;
  for (const CustomGlyph& g : CustomGlyphs()) {
    if (LookupDisplayCode(g.letter) || IsSign(g.letter)) continue;
    const char32_t capital = UpperCase(g.letter);
    const char32_t small = LowerCase(capital);
    if (std::find(letters.begin(), letters.end(), capital) != letters.end()) continue;
    if (capital == small || capital >> 8 != 0x04 || small >> 8 != 0x04) {
      Fail(Printf("U+%04X is not one of a capital and a small letter of U+04xx", U(g.letter)));
    }
    letters.push_back(capital);
    letters.push_back(small);
  }
  return letters;
}

// The signs with a custom glyph, each of Latin-1 (U+0080..U+00FF), which
// kSigns holds by its low byte.
std::vector<char32_t> Signs() {
  std::vector<char32_t> signs;
  for (const CustomGlyph& g : CustomGlyphs()) {
    if (!IsSign(g.letter)) continue;
    if (g.letter < 0x80 || g.letter > 0xFF) {
      Fail(Printf("a custom glyph of U+%04X, a sign outside Latin-1", U(g.letter)));
    }
    signs.push_back(g.letter);
  }
  return signs;
}

const std::vector<char32_t>& Letters() {
  static const std::vector<char32_t> letters = [] {
    std::vector<char32_t> all;
    for (unsigned i = 0; i < 64; ++i) all.push_back(0x0410 + i);
    all.push_back(0x0401);
    all.push_back(0x0451);
    for (const char32_t c : OtherLetters()) all.push_back(c);
    for (const char32_t c : Signs()) all.push_back(c);
    if (all.size() >= 0xFF) Fail("more letters than a byte holds indexes for");
    return all;
  }();
  return letters;
}
char32_t LetterAt(unsigned index) { return Letters()[index]; }
unsigned LetterCount() { return static_cast<unsigned>(Letters().size()); }
unsigned LetterIndex(char32_t c) {
  const auto it = std::find(Letters().begin(), Letters().end(), c);
  return static_cast<unsigned>(it - Letters().begin());
}

// A glyph's eight rows of five dots in five bytes, as PackedGlyph holds
// them.
std::vector<unsigned> Pack(const Glyph& glyph) {
  for (const std::uint8_t row : glyph) {
    if (row >= 0x20) Fail("a glyph row of more than five dots");
  }
  const unsigned high = glyph[5] | unsigned{glyph[6]} << 5 | unsigned{glyph[7]} << 10;
  std::vector<unsigned> bytes;
  for (unsigned i = 0; i < 5; ++i) bytes.push_back(glyph[i] | (high >> (3 * i) & 7) << 5);
  return bytes;
}

// What a printer for a02 or a00 reads of its generator: the runs of the
// characters other than the letters (the signs among them), 16 bits for a
// character and 8 for a span, and the one character above U+FFFF that a
// glyph may show; and the codes of the letters' own glyphs or look-alikes
// and stand-ins.
struct PrinterRom {
  std::string prefix;
  std::vector<Run> runs;
  char32_t astral = 0;
  unsigned astral_code = 0;
  std::vector<unsigned> letters;
  std::vector<unsigned> stand_ins;
};

PrinterRom ReadPrinterRom(const Rom& rom) {
  PrinterRom p;
  p.prefix = rom.prefix;
  std::vector<std::pair<char32_t, unsigned>> others;
  for (const auto& [c, code] : rom.own) {
    // The signs are letters on the Cyrillic generator alone.
    if (LetterIndex(c) != LetterCount() && !IsSign(c)) continue;
    if (c <= 0xFFFF) {
      others.emplace_back(c, code);
    } else if (p.astral != 0) {
      Fail(rom.prefix + " shows two characters above U+FFFF, which the printer holds one of");
    } else {
      p.astral = c;
      p.astral_code = code;
    }
  }
  p.runs = Runs(others, 254);
  for (unsigned i = 0; i < LetterCount(); ++i) {
    const Rendition exact = RenderCharacter(*rom.generator, LetterAt(i));
    const bool own =
        exact.kind == RenditionKind::kBuiltIn || exact.kind == RenditionKind::kLookAlike;
    p.letters.push_back(own ? exact.code->value() : 0);
    const Rendition s = RenderCharacter(*rom.generator, LetterAt(i), {.stand_ins = true});
    p.stand_ins.push_back(s.kind == RenditionKind::kStandIn ? s.code->value() : 0);
  }
  return p;
}

// What a printer for the Cyrillic generator with custom glyphs reads: the
// characters other than the letters whose code the option changes (І as I),
// and the letters' codes under the option and with stand-ins too; every
// other character keeps the code table's code.
PrinterRom ReadCyrillicPrinterRom() {
  PrinterRom p;
  p.prefix = "Cyrillic";
  const CharacterGenerator& cyrillic = CyrillicGenerator();
  std::vector<std::pair<char32_t, unsigned>> changed;
  // The controls below 10, whose codes would show slots, are 3F by the
  // printer's own rule.
  for (char32_t c = 0; c < 0x10; ++c) {
    if (RenderCharacter(cyrillic, c, {.custom_glyphs = true}).kind != RenditionKind::kMissing) {
      Fail(Printf("U+%04X shows a slot under custom glyphs", U(c)));
    }
  }
  for (char32_t c = 0x10; c < 0x800; ++c) {
    if (LetterIndex(c) != LetterCount()) continue;
    const Rendition plain = RenderCharacter(cyrillic, c);
    const Rendition with = RenderCharacter(cyrillic, c, {.custom_glyphs = true});
    if (with.custom()) Fail(Printf("U+%04X has a custom glyph and is no printer letter", U(c)));
    if (with.code != plain.code) changed.emplace_back(c, with.code->value());
  }
  p.runs = Runs(changed, 254);
  for (unsigned i = 0; i < LetterCount(); ++i) {
    const Rendition with = RenderCharacter(cyrillic, LetterAt(i), {.custom_glyphs = true});
    p.letters.push_back(with.custom() ? 0 : with.code->value());
    const Rendition s =
        RenderCharacter(cyrillic, LetterAt(i), {.stand_ins = true, .custom_glyphs = true});
    p.stand_ins.push_back(s.kind == RenditionKind::kStandIn && with.custom() ? s.code->value() : 0);
  }
  return p;
}

// tavrelcod/lcd_printer.h's: the tables that the printers read at run time,
// in program memory, and those from which a printer's own are made for its
// generator and options.
std::string PrinterSection(const Sources& sources) {
  std::string out =
      "namespace lcd_printer_internal {\n"
      "\n"
      "// Characters first..first + span, shown with codes code..code + span.\n"
      "struct RomRun {\n"
      "  unsigned short first;\n"
      "  unsigned char span;\n"
      "  unsigned char code;\n"
      "};\n"
      "\n"
      "// A glyph's eight rows of five dots in five bytes: rows 0..4 in bits 0..4,\n"
      "// and rows 5, 6 and 7 (fifteen bits, row 5 lowest) three bits at a time in\n"
      "// bits 5..7, from byte 0 up.\n"
      "struct PackedGlyph {\n"
      "  unsigned char bytes[5];\n"
      "};\n"
      "\n"
      "// A letter's custom glyph, by letter index (0..63 for U+0410..U+044F, 64\n"
      "// for Ё, 65 for ё, 66 on for kOtherLetters, then kSigns).\n"
      "struct LetterGlyph {\n"
      "  unsigned char letter;\n"
      "  PackedGlyph glyph;\n"
      "};\n"
      "\n";
  const std::vector<char32_t> others = OtherLetters();
  out +=
      "// The letters of the other alphabets that have custom glyphs, each with\n"
      "// its capital or small letter, in pairs (capital, small), by the low byte\n"
      "// of their code points in U+04xx: letter indices 66 on.\n";
  out += Printf("constexpr unsigned char kOtherLetterCount = %zu;\n", others.size());
  const std::vector<char32_t> drawn_signs = Signs();
  out +=
      "// The signs that have custom glyphs (which only the Cyrillic generator\n"
      "// lacks), by the low byte of their code points in U+00xx: letter indices\n"
      "// after kOtherLetters'.\n";
  out += Printf("constexpr unsigned char kSignCount = %zu;\n\n", drawn_signs.size());

  // The Cyrillic generator: the block U+0401..U+045F, the signs of Latin-1
  // that Windows-1251 has (each at the code of its own number), and the
  // other signs of Windows-1251.
  constexpr char32_t kBlockFirst = 0x0401;
  constexpr char32_t kBlockLast = 0x045F;
  constexpr char32_t kLatinFirst = 0xA0;
  const auto in_block = [](char32_t c) { return c >= kBlockFirst && c <= kBlockLast; };
  const auto in_latin = [](char32_t c) { return c >= kLatinFirst && c < kLatinFirst + 0x20; };
  std::vector<char32_t> block;
  for (char32_t c = kBlockFirst; c <= kBlockLast; ++c) block.push_back(c);
  std::vector<unsigned> latin(4, 0);
  for (char32_t c = kLatinFirst; in_latin(c); ++c) {
    const std::optional<unsigned> code = CyrillicCode(c);
    if (!code) continue;
    if (*code != c) Fail(Printf("U+%04X is not shown by the code of its number", U(c)));
    latin[(c - kLatinFirst) >> 3] |= 1u << (c & 7);
  }
  std::vector<std::pair<char32_t, unsigned>> signs;
  for (char32_t c = 0x80; c <= kLastCodePoint; ++c) {
    if (in_block(c) || in_latin(c) || IsSurrogate(c)) continue;
    const std::optional<unsigned> code = CyrillicCode(c);
    if (!code) continue;
    // The Cyrillic printer keeps a byte of a character so far.
    if (c >= 0x800 && (c < 0x2000 || c > 0x2FFF)) {
      Fail(
          Printf("the Cyrillic generator shows U+%X, which is no two bytes of UTF-8 nor three "
                 "from E2h",
                 U(c)));
    }
    signs.emplace_back(c, *code);
  }
  out +=
      "// The Cyrillic generator's codes: those of U+0401..U+045F (3F where\n"
      "// Windows-1251 lacks the letter), which of U+00A0..U+00BF Windows-1251 has\n"
      "// (each shown by the code of its own number), and the other signs of\n"
      "// Windows-1251 with their codes.\n";
  out += Printf("constexpr unsigned kBlockFirst = 0x%04X;\n", U(kBlockFirst));
  out += Printf("constexpr unsigned kBlockSize = %zu;\n", block.size());
  out += Printf("constexpr unsigned kLatinFirst = 0x%02X;\n", U(kLatinFirst));
  out += Printf("constexpr unsigned kOtherSigns = %zu;\n", signs.size());
  out +=
      "struct CyrillicTables {\n"
      "  unsigned char block[kBlockSize];\n"
      "  unsigned char latin[4];  // bit c & 7 of byte (c - A0h) >> 3\n"
      "  unsigned short signs[kOtherSigns];\n"
      "  unsigned char sign_codes[kOtherSigns];\n"
      "};\n"
      "\n";

  // The compositions grouped by mark, each group in the order of lcd.h's.
  const std::vector<Composition>& compositions = sources.compositions;
  constexpr unsigned kMarks = 0x10;
  for (const Composition& c : compositions) {
    if (c.base >> 8 != 0x04 || c.mark - 0x0300 >= kMarks || c.composite >> 8 != 0x04) {
      Fail("a composition that joins no letter of U+04xx and mark of U+0300..U+030F");
    }
  }
  std::vector<unsigned> first;
  std::vector<Composition> grouped;
  for (unsigned mark = 0; mark <= kMarks; ++mark) {
    first.push_back(static_cast<unsigned>(grouped.size()));
    for (const Composition& c : compositions) {
      if (c.mark - 0x0300 == mark) grouped.push_back(c);
    }
  }
  out +=
      "// The compositions of lcd.h that a printer applies, grouped by mark: each\n"
      "// as the base letter's and the composite's low bytes in U+04xx, and for\n"
      "// each mark U+0300..U+030F (by its low byte) where its group begins, so\n"
      "// that a mark reads only the few bases it joins.\n";
  out += Printf("constexpr unsigned kCompositionCount = %zu;\n", compositions.size());
  out += Printf("constexpr unsigned kMarks = 0x%02X;\n", kMarks);
  out +=
      "struct CompactComposition {\n"
      "  unsigned char base;\n"
      "  unsigned char composite;\n"
      "};\n"
      "struct CompositionTable {\n"
      "  unsigned char first[kMarks + 1];  // the group of mark m: first[m]..first[m + 1] - 1\n"
      "  CompactComposition entries[kCompositionCount];\n"
      "};\n"
      "\n";

  std::vector<PrinterRom> roms;
  for (const Rom& rom : sources.roms) roms.push_back(ReadPrinterRom(rom));
  roms.push_back(ReadCyrillicPrinterRom());

  out +=
      "// The tables that the printers read at run time, in program memory; a\n"
      "// template's member is linked only where code reads it.\n"
      "template <typename = void>\n"
      "struct InFlash {\n"
      "  static const CyrillicTables kCyrillic;\n"
      "  static const CompositionTable kCompositions;\n"
      "  static const unsigned char kOtherLetters[kOtherLetterCount];\n"
      "  static const unsigned char " +
      Bound("kSigns", std::max<std::size_t>(drawn_signs.size(), 1)) + ";\n";
  for (const PrinterRom& p : roms) {
    out +=
        "  static const RomRun " + Bound(("k" + p.prefix + "Runs").c_str(), p.runs.size()) + ";\n";
  }
  out +=
      "};\n"
      "\n"
      "template <typename T>\n"
      "const CyrillicTables InFlash<T>::kCyrillic TAVRELCOD_LCD_TABLES_PROGMEM_ = {\n"
      "    {\n";
  out += Rows(
      block, 8, [](char32_t c) { return Byte(CyrillicCode(c).value_or(0x3F)); },
      [](char32_t c, std::size_t i) {
        return i % 8 == 0 ? Printf("U+%04X", U(c)) : std::string();
      });
  out += "    },\n    {";
  for (std::size_t i = 0; i < latin.size(); ++i) out += (i ? ", " : "") + Byte(latin[i]);
  out += "},\n    {\n";
  out += Rows(
      signs, 8, [](const auto& s) { return Printf("0x%04X", U(s.first)); },
      [](const auto& s, std::size_t) { return Utf8(s.first); });
  out += "    },\n    {\n";
  out += Rows(signs, 8, [](const auto& s) { return Byte(s.second); });
  out +=
      "    },\n"
      "};\n"
      "\n"
      "template <typename T>\n"
      "const CompositionTable InFlash<T>::kCompositions TAVRELCOD_LCD_TABLES_PROGMEM_ = {\n"
      "    {";
  for (std::size_t i = 0; i < first.size(); ++i) out += Printf(i ? ", %u" : "%u", first[i]);
  out += "},\n    {\n";
  out += Rows(
      grouped, 4,
      [](const Composition& c) {
        return Printf("{0x%02X, 0x%02X}", U(c.base & 0xFF), U(c.composite & 0xFF));
      },
      [](const Composition& c, std::size_t) { return Utf8(c.composite); });
  out += "    },\n};\n";
  out +=
      "\ntemplate <typename T>\n"
      "const unsigned char InFlash<T>::kOtherLetters[kOtherLetterCount] "
      "TAVRELCOD_LCD_TABLES_PROGMEM_ = {\n";
  out += Outdented(Rows(
      others, 8, [](char32_t c) { return Byte(U(c) & 0xFF); },
      [](char32_t c, std::size_t) { return Utf8(c); }));
  out += "};\n";
  out += "\ntemplate <typename T>\nconst unsigned char InFlash<T>::" +
         Bound("kSigns", std::max<std::size_t>(drawn_signs.size(), 1)) +
         " TAVRELCOD_LCD_TABLES_PROGMEM_ = {\n";
  out += Outdented(Rows(
      drawn_signs.empty() ? std::vector<char32_t>{0} : drawn_signs, 8,
      [](char32_t c) { return Byte(U(c) & 0xFF); },
      [](char32_t c, std::size_t) { return Utf8(c); }));
  out += "};\n";
  for (const PrinterRom& p : roms) {
    out += "\ntemplate <typename T>\nconst RomRun InFlash<T>::" +
           Bound(("k" + p.prefix + "Runs").c_str(), p.runs.size()) +
           " TAVRELCOD_LCD_TABLES_PROGMEM_ = {\n";
    out += Outdented(Rows(p.runs, 4, [](const Run& r) {
      return Printf("{0x%04X, %u, 0x%02X}", U(r.first), U(r.last - r.first), r.code);
    }));
    out += "};\n";
  }

  out +=
      "\n"
      "// What A02, A00 and the Cyrillic generator with custom glyphs show of the\n"
      "// letters, by letter index: the code\n"
      "// of each letter's own glyph or exact look-alike, and of its stand-in (0\n"
      "// for none); the one character above U+FFFF that a glyph shows (0 for\n"
      "// none); and the custom glyphs, the tool's own drawing, in its order. Only\n"
      "// constant evaluation reads these, so they take no memory on the device:\n"
      "// the tables that a printer reads are made from them for the generator and\n"
      "// the options chosen.\n"
      "template <typename = void>\n"
      "struct Tables {\n";
  std::vector<Member> members;
  for (const PrinterRom& p : roms) {
    const std::string k = "k" + p.prefix;
    out +=
        Printf("  static constexpr char32_t %sAstralCharacter = 0x%X;\n", k.c_str(), U(p.astral));
    out += Printf("  static constexpr unsigned char %sAstralCode = 0x%02X;\n", k.c_str(),
                  p.astral_code);
    out += "  static constexpr unsigned char " + k + Printf("Letters[%u] = {\n", LetterCount());
    out += Rows(p.letters, 8, Byte);
    out +=
        "  };\n  static constexpr unsigned char " + k + Printf("StandIns[%u] = {\n", LetterCount());
    out += Rows(p.stand_ins, 8, Byte);
    out += "  };\n";
    members.push_back({"char32_t", k + "AstralCharacter"});
    members.push_back({"unsigned char", k + "AstralCode"});
    members.push_back({"unsigned char", k + Printf("Letters[%u]", LetterCount())});
    members.push_back({"unsigned char", k + Printf("StandIns[%u]", LetterCount())});
  }
  const std::span<const CustomGlyph> glyphs = CustomGlyphs();
  const std::string glyphs_name = Bound("kGlyphs", glyphs.size());
  out += "  static constexpr LetterGlyph " + glyphs_name + " = {\n";
  for (const CustomGlyph& g : glyphs) {
    const unsigned index = LetterIndex(g.letter);
    if (index == LetterCount()) Fail(Printf("a custom glyph of U+%04X, of no letter", U(g.letter)));
    const std::vector<unsigned> b = Pack(g.glyph);
    out += Printf("      {%2u, {{0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X}}},  // ", index, b[0],
                  b[1], b[2], b[3], b[4]);
    out += Utf8(g.letter) + "\n";
  }
  out += "  };\n";
  members.push_back({"LetterGlyph", glyphs_name});
  out += "};\n\n" + OutOfClass("Tables", members) + "\n}  // namespace lcd_printer_internal\n";
  return out;
}

// `text` as a C string literal.
std::string CString(std::string_view text) {
  std::string out(1, '"');
  for (const char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// The X(code, text) entries of the characters whose note on the Cyrillic
// generator is `kind`: each the one character that gets its code (its
// Windows-1251 byte, or ASCII's own), with the note's text.
std::string NotedCodes(NoteKind kind) {
  std::string out;
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    const std::optional<char32_t> c =
        byte < 0x80 ? std::optional<char32_t>(byte) : DecodeAnsiValue(static_cast<AnsiValue>(byte));
    if (!c) continue;
    const CharacterConversion conversion = ClassifyCharacter(*c);
    if (conversion.note != kind) continue;
    if (conversion.code.value() != byte) Fail(Printf("the sign at %02X gives another code", byte));
    const Note note{kind, conversion.code, *c, 1};
    out.append(" \\\n  X(").append(Byte(byte)).append(", ");
    out.append(CString(Render(NoteMessage(note, "cyrillic"), Language::kEnglish))).append(")");
  }
  return out;
}

// tavrelcod/lcd.h's warnings, in the tool's words: the message catalogue's
// English, for the signs whose codes the Cyrillic generator shows as
// letters and for the characters whose codes show a picture that varies
// between makers (each its own text, keyed by its code), and for a
// character of the literal whose code point the compiler's note then names.
std::string WarningSection(const Sources&) {
  std::string out =
      "// lcd.h's warnings, in the words of the tool's: each sign of Windows-1251\n"
      "// whose code the Cyrillic generator shows as a letter, X(code, text); each\n"
      "// character whose code there shows a picture that varies between makers;\n"
      "// and what is said of a character of a literal.\n"
      "#define TAVRELCOD_LCD_SIGNS(X)";
  out += NotedCodes(NoteKind::kGlyph);
  out += "\n#define TAVRELCOD_LCD_VARYING(X)";
  out += NotedCodes(NoteKind::kVaries);
  out += "\n\n";
  // The character is the template argument of the warning's function: the
  // text names it by its place.
  constexpr std::string_view kSubject = "a character of the literal";
  constexpr std::string_view kWhich = " (kCodePoint is its code point in hex)";
  Message missing;
  missing.id = MessageId::kNotInWindows1251;
  Message no_glyph;
  no_glyph.id = MessageId::kNoGlyph;
  no_glyph.text = "the display";
  Message stand_in;
  stand_in.id = MessageId::kStandIn;
  const std::pair<const char*, Message*> kWarnings[] = {
      {"TAVRELCOD_LCD_MISSING_WARNING", &missing},
      {"TAVRELCOD_LCD_NO_GLYPH_WARNING", &no_glyph},
      {"TAVRELCOD_LCD_STAND_IN_WARNING", &stand_in},
  };
  for (const auto& [name, message] : kWarnings) {
    message->subject = kSubject;
    std::string text = Render(*message, Language::kEnglish);
    text.append(kWhich);
    out.append("#define ").append(name).append(" \\\n  ").append(CString(text)).append("\n");
  }
  // A NUL is the one character of its kind: the text names it.
  out.append("#define TAVRELCOD_LCD_NUL_WARNING \\\n  ")
      .append(CString(Render(Message{.id = MessageId::kNulInString}, Language::kEnglish)))
      .append("\n");
  return out;
}

// The header's sections, in order: each writes the tables of one header in
// its namespace, or its macros.
using Section = std::string (*)(const Sources&);
constexpr Section kSections[] = {LcdSection, PrinterSection, WarningSection};

std::string Header() {
  const Sources sources = ReadSources();
  std::string out =
      "// The constant tables of tavrelcod/lcd.h and tavrelcod/lcd_printer.h.\n"
      "//\n"
      "// Generated by firmware/tables/firmware_tables.cc from the library: the\n"
      "// character generators of conversion/displays/generators/*.txt with their\n"
      "// renditions and the custom glyphs, Windows-1251, and the composition that\n"
      "// the tool applies. Edit those, not this: after editing a generator file,\n"
      "//   cmake --build --preset ci --target firmware-tables\n"
      "// writes it anew (the test firmware_tables_fresh fails until then).\n"
      "// C++11, freestanding: it includes nothing.\n"
      "\n"
      "#ifndef TAVRELCOD_LCD_TABLES_H_\n"
      "#define TAVRELCOD_LCD_TABLES_H_\n"
      "\n"
      "// avr-libc's PROGMEM, whose header this one does not include.\n"
      "#if defined(__AVR__)\n"
      "#define TAVRELCOD_LCD_TABLES_PROGMEM_ __attribute__((__progmem__))\n"
      "#else\n"
      "#define TAVRELCOD_LCD_TABLES_PROGMEM_\n"
      "#endif\n"
      "\n"
      "// clang-format off\n"
      "namespace tavrelcod {\n";
  for (const Section section : kSections) out.append("\n").append(section(sources));
  out +=
      "\n"
      "}  // namespace tavrelcod\n"
      "// clang-format on\n"
      "\n"
      "#undef TAVRELCOD_LCD_TABLES_PROGMEM_\n"
      "\n"
      "#endif  // TAVRELCOD_LCD_TABLES_H_\n";
  return out;
}

}  // namespace
}  // namespace tavrelcod

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tavrelcod_firmware_tables OUT.h\n";
    return 2;
  }
  const std::string header = tavrelcod::Header();
  // An unchanged header keeps its time, so that nothing that includes it
  // builds again.
  std::ifstream kept(argv[1], std::ios::binary);
  if (kept && std::string(std::istreambuf_iterator<char>(kept), {}) == header) return 0;
  kept.close();
  std::ofstream file(argv[1], std::ios::binary);
  file << header;
  if (!file.flush()) {
    std::cerr << argv[1] << ": error: cannot write the tables\n";
    return 1;
  }
  return 0;
}
