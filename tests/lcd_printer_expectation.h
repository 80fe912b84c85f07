// What a cell of an A02 or A00 module must show for the character typed
// there, by the library's model: the glyph of its rendition, or one of the
// fallbacks that tavrelcod/lcd_printer.h may show when every CGRAM slot is
// taken. Shared by the printer's host test and its test on the board.

#ifndef TAVRELCOD_TESTS_LCD_PRINTER_EXPECTATION_H_
#define TAVRELCOD_TESTS_LCD_PRINTER_EXPECTATION_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "conversion/displays/displays.h"

namespace tavrelcod::testing {

inline constexpr std::uint8_t kQuestionMarkCode = 0x3F;

// The library's expectation for a character on a generator: the glyph of
// its rendition, and the glyphs of the fallbacks it may show instead.
struct Expected {
  Glyph glyph;
  std::vector<Glyph> fallbacks;
};

inline Glyph RomGlyph(const CharacterGenerator& generator, std::uint8_t code) {
  const Cell& cell = generator.At(DisplayCode{code});
  EXPECT_EQ(CellKind::kBuiltIn, cell.kind) << std::hex << unsigned{code};
  return cell.kind == CellKind::kBuiltIn ? cell.built_in->glyph : Glyph{};
}

inline Expected ExpectedFor(const CharacterGenerator& generator, DisplayOptions options,
                            DisplayOptions fallback, char32_t c) {
  const Rendition r = RenderCharacter(generator, c, options);
  Expected e;
  e.glyph = r.glyph != nullptr ? *r.glyph : RomGlyph(generator, kQuestionMarkCode);
  if (!r.custom()) return e;
  // The fallbacks are those of the letter whose glyph it is.
  const char32_t letter = r.custom_letter;
  if (fallback.stand_ins) {
    const Rendition s = RenderCharacter(generator, letter, {.stand_ins = true});
    if (s.kind == RenditionKind::kStandIn) e.fallbacks.push_back(*s.glyph);
  }
  const char32_t capital = letter >= U'а' && letter <= U'я' ? letter - 0x20
                           : letter == U'ё'                 ? U'Ё'
                                                            : 0;
  if (fallback.capitals && capital != 0) {
    const Rendition cap = RenderCharacter(generator, capital, {.stand_ins = fallback.stand_ins});
    e.fallbacks.push_back(*cap.glyph);  // its own, stand-in or custom glyph
  }
  e.fallbacks.push_back(RomGlyph(generator, kQuestionMarkCode));
  return e;
}

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_LCD_PRINTER_EXPECTATION_H_
