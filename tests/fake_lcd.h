// A LiquidCrystal object and its module as the run-time printers of
// tavrelcod/lcd_printer.h drive them in the host's tests: DDRAM, CGRAM, the
// address counter as the controller moves it, and createChar leaving the
// address in CGRAM.

#ifndef TAVRELCOD_TESTS_FAKE_LCD_H_
#define TAVRELCOD_TESTS_FAKE_LCD_H_

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "conversion/displays/glyph.h"

namespace tavrelcod::testing {

// What a sketch's LiquidCrystal object and its module do with the calls that
// the printers make. A test may set `on_change`, called after every data
// write and glyph definition.
class FakeLcd {
 public:
  explicit FakeLcd(int columns = 16, int rows = 2) : columns_(columns), rows_(rows) {
    ddram_.fill(' ');
    for (auto& glyph : cgram_) glyph.fill(0);
  }
  virtual ~FakeLcd() = default;

  // As Arduino's Print: every write of a buffer ends in write(byte).
  virtual std::size_t write(std::uint8_t code) {
    if (in_cgram_) {
      ADD_FAILURE() << "data written to CGRAM: the cursor was not moved back after createChar";
      return 1;
    }
    written_.push_back({address_, code, ddram_[address_]});
    ddram_[address_] = code;
    address_ = Next(address_);
    if (on_change) on_change();
    return 1;
  }
  std::size_t write(const std::uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) write(bytes[i]);
    return n;
  }
  std::size_t print(const std::string& text) {
    return write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }

  void begin(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    clear();
  }
  void clear() {
    ddram_.fill(' ');
    address_ = 0;
    in_cgram_ = false;
  }
  void home() {
    address_ = 0;
    in_cgram_ = false;
  }
  void setCursor(std::uint8_t column, std::uint8_t row) {
    command(
        static_cast<std::uint8_t>(0x80 | ((row & 1) * 0x40 + (row >= 2 ? columns_ : 0) + column)));
  }
  void command(std::uint8_t instruction) {
    if ((instruction & 0x80) != 0) {
      address_ = instruction & 0x7F;
      in_cgram_ = false;
    } else if (instruction == 0x10) {  // cursor left
      address_ = Previous(address_);
    } else {
      ADD_FAILURE() << "unexpected instruction " << std::hex << unsigned{instruction};
    }
  }
  void createChar(std::uint8_t slot, std::uint8_t* rows) {
    ASSERT_LT(slot, 8);
    std::memcpy(cgram_[slot].data(), rows, 8);
    in_cgram_ = true;
    ++definitions_;
    if (on_change) on_change();
  }

  // The code shown at a visible cell.
  std::uint8_t Shown(int column, int row) const {
    return ddram_[static_cast<std::size_t>(CellAddress(column, row))];
  }
  int CellAddress(int column, int row) const {
    return (row & 1) * 0x40 + (row >= 2 ? columns_ : 0) + column;
  }
  // The codes of a row's visible cells.
  std::vector<std::uint8_t> Row(int row) const {
    std::vector<std::uint8_t> codes;
    for (int column = 0; column < columns_; ++column) codes.push_back(Shown(column, row));
    return codes;
  }
  const Glyph& Slot(int code) const { return cgram_[code & 7]; }
  std::uint8_t address() const { return address_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int definitions() const { return definitions_; }
  struct Write {
    int address;
    std::uint8_t code;
    std::uint8_t replaced;  // the code there before
  };
  const std::vector<Write>& written() const { return written_; }
  void ForgetWrites() { written_.clear(); }
  std::vector<std::uint8_t> Codes() const {
    std::vector<std::uint8_t> codes;
    for (const Write& w : written_) codes.push_back(w.code);
    return codes;
  }

  std::function<void()> on_change;

 private:
  // The controller's address counter in two-line mode, or one line of 80.
  std::uint8_t Next(std::uint8_t a) const {
    if (rows_ == 1) return a == 79 ? 0 : a + 1;
    return a == 0x27 ? 0x40 : a == 0x67 ? 0x00 : a + 1;
  }
  std::uint8_t Previous(std::uint8_t a) const {
    if (rows_ == 1) return a == 0 ? 79 : a - 1;
    return a == 0x40 ? 0x27 : a == 0x00 ? 0x67 : a - 1;
  }

  int columns_;
  int rows_;
  std::array<std::uint8_t, 128> ddram_{};
  std::array<Glyph, 8> cgram_{};
  std::uint8_t address_ = 0;
  bool in_cgram_ = false;
  int definitions_ = 0;
  std::vector<Write> written_;
};

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_FAKE_LCD_H_
