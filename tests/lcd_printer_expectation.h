// What a cell of an A02 or A00 module must show for the character typed
// there, by the library's model: the glyph of its rendition, or the
// fallback that tavrelcod/lcd_printer.h shows while no CGRAM slot is free.
// Shared by the printer's host test and its test on the board.

#ifndef TAVRELCOD_TESTS_LCD_PRINTER_EXPECTATION_H_
#define TAVRELCOD_TESTS_LCD_PRINTER_EXPECTATION_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "conversion/displays/displays.h"

namespace tavrelcod::testing {

inline constexpr std::uint8_t kQuestionMarkCode = 0x3F;

// The library's expectation for a character on a generator: the glyph of
// its rendition, and the glyph of the fallback it may show instead (none
// where the rendition is no custom glyph).
struct Expected {
  Glyph glyph;
  std::vector<Glyph> fallbacks;
};

inline Glyph RomGlyph(const CharacterGenerator& generator, std::uint8_t code) {
  const Cell& cell = generator.At(DisplayCode{code});
  EXPECT_EQ(CellKind::kBuiltIn, cell.kind) << std::hex << unsigned{code};
  return cell.kind == CellKind::kBuiltIn ? cell.built_in->glyph : Glyph{};
}

// A stand-in for the picture of a code that has no glyph of its own (one
// that varies between makers of the Cyrillic generator): a pattern no
// glyph of five dots a row can be, one for each code.
inline Glyph CodeMarker(std::uint8_t code) { return Glyph{0xE0, code}; }

// What `code` shows: its ROM glyph, or its marker where its picture varies.
inline Glyph CellPicture(const CharacterGenerator& generator, std::uint8_t code) {
  const Cell& cell = generator.At(DisplayCode{code});
  return cell.kind == CellKind::kBuiltIn ? cell.built_in->glyph : CodeMarker(code);
}

// The fallback is the printer's rule on the library's renditions: the
// letter's stand-in, else its capital's glyph where the generator has one
// (its own, look-alike or stand-in; a capital's custom glyph is none), else
// 3F, as `fallback` allows.
inline Expected ExpectedFor(const CharacterGenerator& generator, DisplayOptions options,
                            DisplayOptions fallback, char32_t c) {
  const Rendition r = RenderCharacter(generator, c, options);
  Expected e;
  e.glyph = r.glyph != nullptr                       ? *r.glyph
            : r.kind == RenditionKind::kCodePageByte ? CodeMarker(r.code->value())
                                                     : RomGlyph(generator, kQuestionMarkCode);
  if (!r.custom()) return e;
  // The fallback is that of the letter whose glyph it is.
  const char32_t letter = r.custom_letter;
  const char32_t capital = letter >= U'а' && letter <= U'я' ? letter - 0x20
                           : letter == U'ё'                 ? U'Ё'
                                                            : 0;
  const Rendition stand_in = RenderCharacter(generator, letter, {.stand_ins = true});
  const Rendition capital_rendition =
      RenderCharacter(generator, capital, {.stand_ins = fallback.stand_ins});
  if (fallback.stand_ins && stand_in.kind == RenditionKind::kStandIn) {
    e.fallbacks.push_back(*stand_in.glyph);
  } else if (fallback.capitals && capital != 0 && !capital_rendition.custom()) {
    e.fallbacks.push_back(*capital_rendition.glyph);
  } else {
    e.fallbacks.push_back(RomGlyph(generator, kQuestionMarkCode));
  }
  return e;
}

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_LCD_PRINTER_EXPECTATION_H_
