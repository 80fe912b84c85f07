#include "conversion/displays/rendition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/windows_1251.h"
#include "conversion/displays/custom_glyphs.h"

namespace tavrelcod {
namespace {

constexpr DisplayCode kQuestionMark{0x3F};

// The capital of a small Cyrillic letter (U+0430..U+04FF), or 0: а..я and
// ѐ..џ a fixed distance from theirs, the letters from Ѡ on in pairs, the
// capital first, bar Ӏ's (U+04C0) and the pairs Ӂ..ӎ (U+04C1..U+04CE), where
// the capital is the odd one.
constexpr char32_t CyrillicCapitalOf(char32_t c) {
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
  if (c == 0x04CF) return 0x04C0;
  if (c >= 0x04C1 && c <= 0x04CE) return c % 2 == 0 ? c - 1 : 0;
  if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04FF)) return c % 2 == 1 ? c - 1 : 0;
  return 0;
}

// The capital of a small letter of the alphabets that we draw glyphs for:
// the Russian ones, and those with a custom glyph of their own; 0 for any
// other character, whose capital --capitals never takes.
char32_t CapitalOf(const CharacterGenerator& generator, char32_t character) {
  if (!LookupDisplayCode(character) && generator.FindCustomGlyph(character) == nullptr) return 0;
  return CyrillicCapitalOf(character);
}

std::optional<DisplayCode> FindSubstitute(std::span<const Substitute> substitutes,
                                          char32_t character) {
  for (const Substitute& s : substitutes) {
    if (s.character == character) return s.code;
  }
  return std::nullopt;
}

// A rendition by a code of the generator, with what that code shows.
Rendition ByCode(const CharacterGenerator& generator, RenditionKind kind, DisplayCode code,
                 bool warns) {
  Rendition r;
  r.kind = r.glyph_kind = kind;
  r.code = code;
  r.warns = warns;
  if (const Cell& cell = generator.At(code); cell.kind == CellKind::kBuiltIn) {
    r.shown = cell.built_in->text;
    r.glyph = &cell.built_in->glyph;
  }
  return r;
}

Rendition Missing(const CharacterGenerator& generator) {
  return ByCode(generator, RenditionKind::kMissing, kQuestionMark, true);
}

// The stand-in that the display code table itself gives a letter (the b
// for Ь), which code-table rules use as the rule, not as a second best.
bool IsTableStandIn(const Substitute& s) { return LookupDisplayCode(s.character) == s.code; }

// The last rule of cyrillic: the Windows-1251 byte when it lies below C0,
// whatever the display shows there, or nothing.
Rendition ByCodePageByte(const CharacterGenerator& generator, char32_t character) {
  if (const auto byte = EncodeAnsiValue(character); byte && *byte < 0xC0) {
    const DisplayCode code{*byte};
    // A byte that shows another character's glyph warns, and so does one
    // whose picture varies between makers; a control's CGRAM slot and a
    // blank cell do not.
    const CellKind kind = generator.At(code).kind;
    return ByCode(generator, RenditionKind::kCodePageByte, code,
                  kind == CellKind::kBuiltIn || kind == CellKind::kVaries);
  }
  return Missing(generator);
}

// The code table's conversion: glyph, look-alike, the b for Ь, a
// module's own stand-in (only when asked for, with its warning, as on the
// other rules), then the Windows-1251 byte when it lies below C0, whatever
// the display shows there.
Rendition RenderOnCyrillic(const CharacterGenerator& generator, char32_t character,
                           DisplayOptions options) {
  if (const auto code = generator.FindBuiltIn(character)) {
    return ByCode(generator, RenditionKind::kBuiltIn, *code, false);
  }
  // Only the 66 letters take a look-alike here: the others keep their byte
  // below C0 (І is B2, not the I of 49) or are missing (Ү is 3F, not Y), as
  // the look-alikes of the letters beyond the 66 serve the custom-glyph
  // rules.
  if (const auto code = FindSubstitute(generator.look_alikes(), character);
      code && LookupDisplayCode(character)) {
    return ByCode(generator, RenditionKind::kLookAlike, *code, false);
  }
  if (const auto code = FindSubstitute(generator.stand_ins(), character)) {
    if (IsTableStandIn({character, *code})) {
      return ByCode(generator, RenditionKind::kStandIn, *code, false);
    }
    if (options.stand_ins) return ByCode(generator, RenditionKind::kStandIn, *code, true);
  }
  return ByCodePageByte(generator, character);
}

// Rules 1, 2, 3 and 5 of the header, which a capital also goes through.
std::optional<Rendition> RenderOwn(const CharacterGenerator& generator, char32_t character,
                                   DisplayOptions options) {
  if (const auto code = generator.FindBuiltIn(character)) {
    return ByCode(generator, RenditionKind::kBuiltIn, *code, false);
  }
  if (const auto code = FindSubstitute(generator.look_alikes(), character)) {
    return ByCode(generator, RenditionKind::kLookAlike, *code, false);
  }
  if (options.stand_ins) {
    if (const auto code = FindSubstitute(generator.stand_ins(), character)) {
      // The b for Ь is the code table's own, and warns on cyrillic as little
      // as without custom glyphs.
      const bool table_own =
          generator.rules() == GeneratorRules::kCodeTable && IsTableStandIn({character, *code});
      return ByCode(generator, RenditionKind::kStandIn, *code, !table_own);
    }
  }
  return std::nullopt;
}

Rendition RenderCustom(const CustomGlyph& custom) {
  Rendition r;
  r.kind = r.glyph_kind = RenditionKind::kCustom;
  r.custom_letter = custom.letter;
  r.shown = custom.text;
  r.glyph = &custom.glyph;
  return r;
}

Rendition Render(const CharacterGenerator& generator, char32_t character, DisplayOptions options) {
  const bool code_table = generator.rules() == GeneratorRules::kCodeTable;
  if (code_table && !options.custom_glyphs) return RenderOnCyrillic(generator, character, options);
  if (auto own = RenderOwn(generator, character, options)) return *own;
  if (const char32_t capital = CapitalOf(generator, character); capital && options.capitals) {
    Rendition r = Render(generator, capital, options);
    r.glyph_kind = r.kind;
    r.kind = RenditionKind::kCapital;
    return r;
  }
  // What has a glyph of ours, or of the generator's file, takes it where
  // the display has none of its own: the letters that a02 or a00 lack, and
  // under custom glyphs those and ° on cyrillic.
  if (const CustomGlyph* custom = generator.FindCustomGlyph(character)) {
    return RenderCustom(*custom);
  }
  // A control's byte below 10 would show a slot that the screen fills.
  const auto byte = EncodeAnsiValue(character);
  if (code_table && byte && *byte >= 0x10) return ByCodePageByte(generator, character);
  return Missing(generator);
}

// The renditions of one generator under one set of options, looked up
// instead of worked out: an index for every character below U+0800 (the
// letters and signs of nearly all text), a sorted list for the few others
// that render as anything but missing. Index 0 is the missing rendition.
struct RenditionTable {
  std::vector<Rendition> renditions;
  std::array<std::uint16_t, 0x800> low{};
  std::vector<std::pair<char32_t, std::uint16_t>> high;
};

RenditionTable BuildTable(const CharacterGenerator& generator, DisplayOptions options) {
  RenditionTable table;
  table.renditions.push_back(Missing(generator));
  const auto add = [&](char32_t character) -> std::uint16_t {
    const Rendition r = Render(generator, character, options);
    if (r.kind == RenditionKind::kMissing) return 0;
    table.renditions.push_back(r);
    return static_cast<std::uint16_t>(table.renditions.size() - 1);
  };
  for (char32_t c = 0; c < 0x800; ++c) table.low[c] = add(c);
  // Beyond U+0800 a character renders only as a glyph's own character, a
  // substitute, or (on cyrillic) a Windows-1251 byte.
  std::vector<char32_t> high;
  for (const BuiltInGlyph& glyph : generator.built_ins()) {
    if (glyph.text.size() == 1) high.push_back(glyph.text[0]);
  }
  for (const Substitute& s : generator.look_alikes()) high.push_back(s.character);
  for (const Substitute& s : generator.stand_ins()) high.push_back(s.character);
  for (unsigned byte = 0x80; byte < 0x100; ++byte) {
    if (const auto c = DecodeAnsiValue(static_cast<AnsiValue>(byte))) high.push_back(*c);
  }
  std::sort(high.begin(), high.end());
  high.erase(std::unique(high.begin(), high.end()), high.end());
  for (const char32_t c : high) {
    if (c < 0x800) continue;
    if (const std::uint16_t index = add(c)) table.high.emplace_back(c, index);
  }
  return table;
}

constexpr std::size_t kOptionSets = 8;

std::size_t OptionIndex(DisplayOptions options) {
  return (options.stand_ins ? 1u : 0u) | (options.capitals ? 2u : 0u) |
         (options.custom_glyphs ? 4u : 0u);
}

const RenditionTable* TableFor(const CharacterGenerator& generator, DisplayOptions options) {
  const auto generators = CharacterGenerators();
  const auto it = std::find(generators.begin(), generators.end(), &generator);
  if (it == generators.end()) return nullptr;
  const auto g = static_cast<std::size_t>(it - generators.begin());
  const std::size_t o = OptionIndex(options);
  static std::array<std::array<std::once_flag, kOptionSets>, 3> once;
  static std::array<std::array<RenditionTable, kOptionSets>, 3> tables;
  std::call_once(once.at(g)[o], [&] { tables.at(g)[o] = BuildTable(generator, options); });
  return &tables.at(g)[o];
}

}  // namespace

std::string_view RenditionKindName(RenditionKind kind) {
  switch (kind) {
    case RenditionKind::kBuiltIn:
      return "built-in";
    case RenditionKind::kLookAlike:
      return "look-alike";
    case RenditionKind::kStandIn:
      return "stand-in";
    case RenditionKind::kCapital:
      return "capital";
    case RenditionKind::kCustom:
      return "custom";
    case RenditionKind::kCodePageByte:
      return "code-page byte";
    case RenditionKind::kMissing:
      return "missing";
  }
  return "missing";
}

Rendition RenderCharacter(const CharacterGenerator& generator, char32_t character,
                          DisplayOptions options) {
  const RenditionTable* table = TableFor(generator, options);
  if (table == nullptr) return Render(generator, character, options);
  if (character < 0x800) return table->renditions[table->low[character]];
  const auto it = std::lower_bound(table->high.begin(), table->high.end(), character,
                                   [](const auto& entry, char32_t c) { return entry.first < c; });
  if (it != table->high.end() && it->first == character) return table->renditions[it->second];
  return table->renditions[0];
}

bool HasOptionalStandIns(const CharacterGenerator& generator) {
  if (generator.rules() != GeneratorRules::kCodeTable) return !generator.stand_ins().empty();
  return std::any_of(generator.stand_ins().begin(), generator.stand_ins().end(),
                     [](const Substitute& s) { return !IsTableStandIn(s); });
}

}  // namespace tavrelcod
