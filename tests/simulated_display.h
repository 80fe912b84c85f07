// A simulated HD44780-compatible display for tests: the controller's display
// memory (one code per cell), its CGRAM (eight custom glyphs) and its
// character generator ROM, and the 5x8 picture that each cell shows.
//
// It knows nothing of how codes or glyphs were made: it takes codes as the
// controller's data register does and glyph rows as createChar passes them,
// and reads the ROM through the character generator's cells alone, so that
// anything that writes codes and CGRAM (the library's plans, the tool's
// output) can be checked against what a module would show.

#ifndef TAVRELCOD_TESTS_SIMULATED_DISPLAY_H_
#define TAVRELCOD_TESTS_SIMULATED_DISPLAY_H_

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/basics/display_code.h"
#include "conversion/displays/character_generator.h"
#include "conversion/displays/glyph.h"

namespace tavrelcod::testing {

class SimulatedDisplay {
 public:
  SimulatedDisplay(const CharacterGenerator& rom, int columns, int rows)
      : rom_(&rom),
        columns_(columns),
        rows_(rows),
        ddram_(static_cast<std::size_t>(columns * rows), DisplayCode{0x20}) {}

  int columns() const { return columns_; }
  int rows() const { return rows_; }

  /// createChar(slot, rows): the controller keeps the slot's low three bits
  /// and each row's low five bits.
  void CreateChar(int slot, std::span<const std::uint8_t, 8> glyph_rows) {
    Glyph& glyph = cgram_[static_cast<std::size_t>(slot & 7)];
    for (std::size_t r = 0; r < glyph.size(); ++r) {
      glyph[r] = static_cast<std::uint8_t>(glyph_rows[r] & 0x1F);
    }
  }

  /// Loads all eight slots, as firmware does before printing a screen.
  void LoadCgram(const std::array<Glyph, 8>& cgram) {
    for (int slot = 0; slot < 8; ++slot) CreateChar(slot, cgram[static_cast<std::size_t>(slot)]);
  }

  /// Clear display: every cell a space, the cursor home.
  void Clear() {
    std::fill(ddram_.begin(), ddram_.end(), DisplayCode{0x20});
    SetCursor(0, 0);
  }

  void SetCursor(int column, int row) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) {
      throw std::out_of_range("cursor outside the display");
    }
    column_ = column;
    row_ = row;
  }

  /// Writes one code at the cursor, which moves right. Codes written past
  /// the end of a row land in display memory that this display does not
  /// show, as on a module.
  void Write(DisplayCode code) {
    if (column_ < columns_) ddram_[static_cast<std::size_t>(row_ * columns_ + column_)] = code;
    ++column_;
  }

  void Print(std::span<const DisplayCode> codes) {
    for (const DisplayCode code : codes) Write(code);
  }

  DisplayCode CodeAt(int column, int row) const {
    return ddram_[static_cast<std::size_t>(row * columns_ + column)];
  }

  /// The picture in a cell: a CGRAM glyph, the ROM's glyph, nothing for a
  /// blank code; no value where the ROM's picture varies between makers.
  std::optional<Glyph> CellGlyph(int column, int row) const {
    const Cell& cell = rom_->At(CodeAt(column, row));
    switch (cell.kind) {
      case CellKind::kCustomSlot:
        return cgram_[cell.slot];
      case CellKind::kBuiltIn:
        return cell.built_in->glyph;
      case CellKind::kBlank:
        return Glyph{};
      case CellKind::kVaries:
        break;
    }
    return std::nullopt;
  }

 private:
  const CharacterGenerator* rom_;
  int columns_;
  int rows_;
  std::vector<DisplayCode> ddram_;
  std::array<Glyph, 8> cgram_{};
  int column_ = 0;
  int row_ = 0;
};

/// The glyphs of `tavrelcod-cli -f cgram`, a slot a line:
/// "    {0x1F, ...},  /* slot 0 (code 08): Б */"; slots not listed stay zero.
inline std::array<Glyph, 8> ParseCgram(const std::string& text) {
  std::array<Glyph, 8> cgram{};
  std::size_t pos = 0;
  while ((pos = text.find("    {", pos)) != std::string::npos) {
    Glyph glyph{};
    const char* p = text.c_str() + pos + 5;
    for (std::size_t row = 0; row < 8; ++row) {
      char* end = nullptr;
      glyph[row] = static_cast<std::uint8_t>(std::strtoul(p, &end, 16));
      p = end + 2;
    }
    const std::size_t slot_at = text.find("slot ", pos) + 5;
    cgram[static_cast<std::size_t>(text[slot_at] - '0')] = glyph;
    pos = slot_at;
  }
  return cgram;
}

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_SIMULATED_DISPLAY_H_
