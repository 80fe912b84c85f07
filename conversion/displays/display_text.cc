#include "conversion/displays/display_text.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/notation.h"
#include "conversion/basics/utf8.h"
#include "conversion/basics/windows_1251.h"
#include "conversion/displays/rendition.h"

namespace tavrelcod {
namespace {

constexpr bool IsCyrillic(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }

constexpr bool IsLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         (c >= 0x00C0 && c <= 0x024F && c != U'×' && c != U'÷') || (c >= 0x0370 && c <= 0x03FF) ||
         IsCyrillic(c);
}

// What each code reads as, for one generator and one screen's slots.
struct Reading {
  // The code's text where it stands alone or in a Latin word; empty for a
  // code written \xNN.
  std::array<std::u32string_view, 256> text{};
  // The Russian letter that takes this code by default (A for А), read so
  // in a Cyrillic word.
  std::array<char32_t, 256> russian{};
  std::array<bool, 256> letter{};
  std::array<bool, 256> cyrillic{};  // a glyph that only Cyrillic has
};

Reading MakeReading(const CharacterGenerator& generator, const SlotLetters& slots) {
  Reading reading;
  bool uses_custom = false;
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    const Rendition r = RenderCharacter(generator, row.letter);
    uses_custom = uses_custom || r.custom();
    if (r.code && (r.kind == RenditionKind::kLookAlike || r.kind == RenditionKind::kStandIn)) {
      reading.russian[r.code->value()] = row.letter;
    }
  }
  for (unsigned code = 0; code < 256; ++code) {
    const Cell& cell = generator.At(DisplayCode{static_cast<std::uint8_t>(code)});
    if (cell.kind == CellKind::kBuiltIn) {
      const std::u32string_view text = cell.built_in->text;
      reading.text[code] = text;
      reading.letter[code] = text.size() == 1 && IsLetter(text[0]);
      reading.cyrillic[code] = text.size() == 1 && IsCyrillic(text[0]);
    } else if (cell.kind == CellKind::kCustomSlot && (uses_custom || slots[cell.slot] != 0)) {
      // Where the conversion puts custom glyphs, they are Cyrillic letters;
      // a slot given another character (the user's glyph) reads as it.
      const char32_t& letter = slots[cell.slot];
      if (letter != 0) reading.text[code] = std::u32string_view(&letter, 1);
      reading.letter[code] = letter == 0 || IsLetter(letter);
      reading.cyrillic[code] = letter == 0 || IsCyrillic(letter);
    }
  }
  // A sign of Russian text that the ROM shows with a glyph of another
  // writing (° with A00's handakuten) reads as the sign; signs below 80
  // (the no-break space on a space) keep their ASCII reading.
  for (const Substitute& s : generator.look_alikes()) {
    if (s.code.value() >= 0x80 && !IsLetter(s.character) && EncodeAnsiValue(s.character)) {
      reading.text[s.code.value()] = std::u32string_view(&s.character, 1);
    }
  }
  return reading;
}

void AppendOne(const Reading& reading, std::uint8_t code, bool cyrillic_word, std::string& out) {
  if (cyrillic_word && reading.russian[code] != 0) {
    AppendUtf8(reading.russian[code], out);
  } else if (!reading.text[code].empty()) {
    // A backslash is doubled, so that \xNN only ever stands for a code.
    for (const char32_t c : reading.text[code]) {
      if (c == U'\\') out += '\\';
      AppendUtf8(c, out);
    }
  } else {
    out += "\\x";
    AppendHex2(code, out);
  }
}

}  // namespace

void AppendDisplayText(const CharacterGenerator& generator, std::span<const DisplayCode> codes,
                       std::string& utf8_out, const SlotLetters& slots) {
  const Reading reading = MakeReading(generator, slots);
  std::size_t i = 0;
  while (i < codes.size()) {
    if (!reading.letter[codes[i].value()]) {
      AppendOne(reading, codes[i].value(), false, utf8_out);
      ++i;
      continue;
    }
    std::size_t end = i;
    bool cyrillic = false;
    while (end < codes.size() && reading.letter[codes[end].value()]) {
      cyrillic = cyrillic || reading.cyrillic[codes[end].value()];
      ++end;
    }
    for (; i < end; ++i) AppendOne(reading, codes[i].value(), cyrillic, utf8_out);
  }
}

std::string DisplayText(const CharacterGenerator& generator, std::span<const DisplayCode> codes,
                        const SlotLetters& slots) {
  std::string text;
  AppendDisplayText(generator, codes, text, slots);
  return text;
}

}  // namespace tavrelcod
