// Turns the generator files of the tree into the library's constant tables:
//
//   tavrelcod_generator_tables OUT.cc [--part FILE]... [--generator FILE]...
//                              --custom FILE
//
// A part is a file that generators start from (base NAME) and is no
// generator of its own; each generator becomes NameGenerator() (cyrillic:
// CyrillicGenerator()), and the custom glyphs CustomGlyphs(), in the display
// code table's order. A mistake in any file is printed as FILE:LINE:COLUMN:
// error: and fails the build, with no tables written.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/notation.h"
#include "conversion/displays/generator_file.h"

namespace {

using tavrelcod::CellKind;
using tavrelcod::GeneratorDescription;

// Small helpers turn values into C++ source text, and WriteGenerator joins their results into the
// constant arrays of one generator. main reads the files in command-line order, keeping each
// parsed description by name so that a later file can start from it. Mistakes in content only
// clear a flag, so one run reports those of several files. The output is put together in memory
// and reaches the disk only when the flag is still set. In the output, the arrays come first in an
// unnamed namespace and the functions that hand them out follow it.
std::string Hex(std::uint32_t value, int digits) {
  std::string out;
  tavrelcod::AppendHex(value, digits, out);
  return out;
}

// Each character is written as an escape of eight digits, so the output holds plain ASCII whatever
// the text. \U takes exactly eight digits, so an escape cannot run into the character after it:
// U+0410 becomes \U00000410.
std::string Text(std::u32string_view text) {
  std::string out = "U\"";
  for (const char32_t c : text) out += "\\U" + Hex(c, 8);
  return out + "\"";
}

std::string Character(char32_t c) { return "U'\\U" + Hex(c, 8) + "'"; }

std::string GlyphLiteral(const tavrelcod::Glyph& glyph) {
  std::string out = "Glyph{{";
  for (std::size_t row = 0; row < glyph.size(); ++row) {
    out += (row ? ", 0x" : "0x") + Hex(glyph[row], 2);
  }
  return out + "}}";
}

std::string Code(unsigned code) { return "DisplayCode{0x" + Hex(code, 2) + "}"; }

// A hyphen or underscore is dropped and capitalizes the next character if it is a to z: "ab-c_d"
// gives AbCDGenerator. A digit after a separator stays as it is and uses up the capital, so "a-1b"
// gives A1bGenerator.
std::string FunctionName(const std::string& name) {
  std::string out;
  bool up = true;
  for (const char c : name) {
    if (c == '-' || c == '_') {
      up = true;
      continue;
    }
    out += up && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    up = false;
  }
  return out + "Generator";
}

// Substitutes are gathered as text and counted first, because each std::array states its size
// ahead of its entries. The order of the arrays matters: the cells take addresses in the glyph
// array, and the generator's constructor call names all four arrays.
void WriteGenerator(const GeneratorDescription& d, std::ostream& out) {
  const std::string id = FunctionName(d.name);
  std::vector<unsigned> glyph_codes;
  std::string look_alikes;
  std::string stand_ins;
  std::size_t look_alike_count = 0;
  std::size_t stand_in_count = 0;
  for (unsigned code = 0; code < 0x100; ++code) {
    const tavrelcod::CodeDescription& c = d.codes[code];
    if (c.kind == CellKind::kBuiltIn) glyph_codes.push_back(code);
    for (const char32_t s : c.look_alikes) {
      look_alikes += "    {" + Character(s) + ", " + Code(code) + "},\n";
      ++look_alike_count;
    }
    for (const char32_t s : c.stand_ins) {
      stand_ins += "    {" + Character(s) + ", " + Code(code) + "},\n";
      ++stand_in_count;
    }
  }
  out << "\nconstexpr std::array<BuiltInGlyph, " << glyph_codes.size() << "> k" << id
      << "Glyphs = {{\n";
  for (const unsigned code : glyph_codes) {
    out << "    {" << Code(code) << ", " << Text(d.codes[code].text) << ", "
        << GlyphLiteral(d.codes[code].glyph) << "},\n";
  }
  out << "}};\n";
  out << "constexpr std::array<Substitute, " << look_alike_count << "> k" << id
      << "LookAlikes = {{\n"
      << look_alikes << "}};\n";
  out << "constexpr std::array<Substitute, " << stand_in_count << "> k" << id << "StandIns = {{\n"
      << stand_ins << "}};\n";
  out << "constexpr std::array<Cell, 256> k" << id << "Cells = {{\n";
  // Counts the built-in cells met so far. It matches the places in the glyph array because both
  // loops go through the codes upwards and pick the same kind. If the first built-in codes are
  // 0x20 and 0x21, they point to Glyphs[0] and Glyphs[1]. Change one loop and the other must
  // follow.
  std::size_t glyph = 0;
  for (unsigned code = 0; code < 0x100; ++code) {
    switch (d.codes[code].kind) {
      case CellKind::kCustomSlot:
        // The low three bits choose the slot, so codes eight apart share one: 0x02 and 0x0A both
        // give 2.
        out << "    {CellKind::kCustomSlot, nullptr, " << (code & 7u) << "},\n";
        break;
      case CellKind::kBuiltIn:
        out << "    {CellKind::kBuiltIn, &k" << id << "Glyphs[" << glyph++ << "], 0},\n";
        break;
      case CellKind::kBlank:
        out << "    {CellKind::kBlank, nullptr, 0},\n";
        break;
      case CellKind::kVaries:
        out << "    {CellKind::kVaries, nullptr, 0},\n";
        break;
    }
  }
  out << "}};\n";
  out << "constexpr CharacterGenerator k" << id << "(\"" << d.name << "\", \"" << d.title << "\", k"
      << id << "Glyphs, k" << id << "LookAlikes, k" << id << "StandIns, k" << id << "Cells, "
      << d.custom_slots << ", GeneratorRules::"
      << (d.rules == tavrelcod::GeneratorRules::kCodeTable ? "kCodeTable" : "kCustomGlyphs")
      << ");\n";
}

// Binary mode hands the parser the file's bytes with their line ends untouched. The error is
// printed here, so the caller only has to stop.
bool Read(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": error: cannot read the file\n";
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: tavrelcod_generator_tables OUT.cc [--part FILE]... [--generator FILE]... "
                 "--custom FILE\n";
    return 2;
  }
  const std::string output = argv[1];
  // Holds parts and generators alike, for lookup as bases; the vector below holds only what gets
  // tables, in command-line order.
  std::map<std::string, GeneratorDescription> known;
  std::vector<GeneratorDescription> generators;
  std::vector<std::pair<char32_t, tavrelcod::Glyph>> custom;
  // Sees only the files parsed so far, so a base must come before the files that start from it on
  // the command line. The map is captured by reference, which lets later entries be found.
  const tavrelcod::FindBaseGenerator find =
      [&](std::string_view name) -> std::optional<GeneratorDescription> {
    const auto it = known.find(std::string(name));
    if (it == known.end()) return std::nullopt;
    return it->second;
  };
  bool good = true;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string_view kind = argv[i];
    const std::string path = argv[i + 1];
    std::string text;
    // A file that cannot be opened ends the run at once, unlike a parse error, which lets the
    // remaining files be checked.
    if (!Read(path, text)) return 1;
    std::vector<tavrelcod::GeneratorFileError> errors;
    if (kind == "--custom") {
      auto parsed = tavrelcod::ParseCustomGlyphFile(text, find);
      errors = std::move(parsed.errors);
      // Replaces the list, so the glyphs of the last --custom count.
      custom = std::move(parsed.glyphs);
    } else if (kind == "--part" || kind == "--generator") {
      auto parsed = tavrelcod::ParseGeneratorFile(text, find);
      errors = std::move(parsed.errors);
      if (parsed.description && !parsed.description->custom_glyphs.empty()) {
        std::cerr << path << ": error: the built-in generators' custom glyphs are --custom's\n";
        good = false;
      }
      if (parsed.description) {
        // Stored even after an error, so files based on this one can still find it; the cleared
        // flag keeps any tables from being written.
        known[parsed.description->name] = *parsed.description;
        if (kind == "--generator") generators.push_back(*parsed.description);
      }
    } else {
      std::cerr << "tavrelcod_generator_tables: unknown option " << kind << "\n";
      return 2;
    }
    for (const auto& error : errors) {
      std::cerr << tavrelcod::FormatGeneratorFileError(path, error) << "\n";
      good = false;
    }
  }
  // The custom glyphs go in the display code table's order, then the others
  // in the file's: each a letter of the Cyrillic blocks (U+0400..U+052F) or
  // a sign that the Cyrillic generator draws under --custom-glyphs, drawn
  // once.
  std::vector<std::pair<char32_t, tavrelcod::Glyph>> ordered;
  for (const tavrelcod::DisplayCodeRow& row : tavrelcod::DisplayCodeTable) {
    const auto it = std::find_if(custom.begin(), custom.end(),
                                 [&](const auto& g) { return g.first == row.letter; });
    if (it != custom.end()) ordered.push_back(*it);
  }
  for (const auto& glyph : custom) {
    // Letters of the display code table were placed by the loop above.
    if (tavrelcod::LookupDisplayCode(glyph.first)) continue;
    const bool letter = glyph.first >= 0x0400 && glyph.first <= 0x052F;
    if (!letter && glyph.first != U'°') {
      // std::hex stays in force on the stream, hence the std::dec after the number.
      std::cerr << "tavrelcod_generator_tables: a custom glyph of U+" << std::hex
                << static_cast<unsigned>(glyph.first) << std::dec
                << ", which is no letter of the Cyrillic blocks nor the degree sign\n";
      good = false;
    }
    ordered.push_back(glyph);
  }
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    for (std::size_t j = i + 1; j < ordered.size(); ++j) {
      if (ordered[i].first != ordered[j].first) continue;
      std::cerr << "tavrelcod_generator_tables: two custom glyphs of U+" << std::hex
                << static_cast<unsigned>(ordered[i].first) << std::dec << "\n";
      good = false;
    }
  }
  // Nothing has touched the output path yet, so after a mistake a file from an earlier run stays
  // as it was.
  if (!good) return 1;

  std::ostringstream out;
  out << "// Made by tavrelcod_generator_tables from the generator files of\n"
         "// conversion/displays/generators/; edit those, not this.\n\n"
         "#include <array>\n\n"
         "#include \"conversion/displays/character_generator.h\"\n"
         "#include \"conversion/displays/custom_glyphs.h\"\n\n"
         "namespace tavrelcod {\nnamespace {\n";
  for (const GeneratorDescription& d : generators) WriteGenerator(d, out);
  out << "\nconstexpr std::array<CustomGlyph, " << ordered.size() << "> kCustomGlyphs = {{\n";
  for (const auto& [letter, glyph] : ordered) {
    out << "    {" << Character(letter) << ", " << Text(std::u32string(1, letter)) << ", "
        << GlyphLiteral(glyph) << "},\n";
  }
  out << "}};\n\n}  // namespace\n\n";
  // A second pass, because these functions must stand outside the unnamed namespace for other
  // source files to link to them.
  for (const GeneratorDescription& d : generators) {
    const std::string id = FunctionName(d.name);
    out << "const CharacterGenerator& " << id << "() { return k" << id << "; }\n";
  }
  out << "std::span<const CustomGlyph> CustomGlyphs() { return kCustomGlyphs; }\n\n"
         "}  // namespace tavrelcod\n";

  std::ofstream file(output, std::ios::binary);
  file << out.str();
  // Catches a failed open as well, since writing to a stream that did not open fails.
  if (!file) {
    std::cerr << output << ": error: cannot write the tables\n";
    return 1;
  }
  return 0;
}
