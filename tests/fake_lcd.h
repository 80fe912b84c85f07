// A LiquidCrystal object and its module as the run-time printers of
// tavrelcod/lcd_printer.h drive them in the host's tests: Arduino's Print
// with the AVR core's calls, DDRAM, CGRAM, the address counter as the
// controller moves it, and createChar leaving the address in CGRAM.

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

// F("...") of a sketch: text that Print reads from program memory.
struct FlashText {
  const char* text;
};

// Arduino's String, as far as Print takes it.
struct ArduinoString {
  std::string text;
  const char* c_str() const { return text.c_str(); }
  std::size_t length() const { return text.size(); }
};

// Arduino's Print as the AVR core has it (named so, as the printers look
// for it by name): which of the two virtual writes
// each call ends in. F() text goes a byte at a time, as the core reads it
// from program memory; strings, String and numbers go as buffers (a number
// printed into a buffer first); a double as its parts.
class Print {
 public:
  virtual ~Print() = default;
  virtual std::size_t write(std::uint8_t) = 0;
  virtual std::size_t write(const std::uint8_t* buffer, std::size_t size) {
    std::size_t n = 0;
    while (size-- != 0) n += write(*buffer++);
    return n;
  }
  std::size_t write(const char* text) {
    return text == nullptr ? 0
                           : write(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
  }
  std::size_t write(const char* buffer, std::size_t size) {
    return write(reinterpret_cast<const std::uint8_t*>(buffer), size);
  }

  std::size_t print(FlashText flash) {
    std::size_t n = 0;
    for (const char* p = flash.text; *p != '\0'; ++p) n += write(static_cast<std::uint8_t>(*p));
    return n;
  }
  std::size_t print(const ArduinoString& s) { return write(s.c_str(), s.length()); }
  std::size_t print(const char* text) { return write(text); }
  std::size_t print(char c) { return write(static_cast<std::uint8_t>(c)); }
  std::size_t print(long n) {
    if (n >= 0) return Number(static_cast<unsigned long>(n));
    return print('-') + Number(0ul - static_cast<unsigned long>(n));
  }
  std::size_t print(int n) { return print(static_cast<long>(n)); }
  std::size_t print(unsigned long n) { return Number(n); }
  std::size_t print(unsigned n) { return Number(n); }
  // The integer part, the point and each digit after it, as the core's
  // printFloat does.
  std::size_t print(double x, int digits) {
    std::size_t n = 0;
    if (x < 0) {
      n += print('-');
      x = -x;
    }
    double rounding = 0.5;
    for (int i = 0; i < digits; ++i) rounding /= 10.0;
    x += rounding;
    const auto whole = static_cast<unsigned long>(x);
    n += print(whole);
    if (digits > 0) n += print('.');
    double rest = x - static_cast<double>(whole);
    while (digits-- > 0) {
      rest *= 10.0;
      const auto digit = static_cast<unsigned>(rest);
      n += print(digit);
      rest -= digit;
    }
    return n;
  }

 private:
  std::size_t Number(unsigned long n) {
    char digits[21];
    char* p = digits + sizeof digits;
    *--p = '\0';
    do {
      *--p = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    return write(p);
  }
};

// What a sketch's LiquidCrystal object and its module do with the calls that
// the printers make. A test may set `on_change`, called after every data
// write and glyph definition.
class FakeLcd : public Print {
 public:
  explicit FakeLcd(int columns = 16, int rows = 2) : columns_(columns), rows_(rows) {
    ddram_.fill(' ');
    for (auto& glyph : cgram_) glyph.fill(0);
  }

  std::size_t write(std::uint8_t code) override {
    Put(code);
    return 1;
  }
  using Print::print;
  using Print::write;
  // Bytes with NULs and all, as a buffer: print(String) does so.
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
    increment_ = true;  // as the controller's clear
    shift_ = 0;
  }
  void home() {
    address_ = 0;
    in_cgram_ = false;
    shift_ = 0;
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
    } else if (instruction == 0x14) {  // cursor right
      address_ = Next(address_);
    } else if ((instruction & 0xF8) == 0x18) {  // display shift, left or right
      shift_ += (instruction & 0x04) != 0 ? -1 : 1;
    } else if ((instruction & 0xFC) == 0x04) {  // entry mode
      increment_ = (instruction & 0x02) != 0;
      autoscroll_ = (instruction & 0x01) != 0;
    } else {
      ADD_FAILURE() << "unexpected instruction " << std::hex << unsigned{instruction};
    }
  }
  // LiquidCrystal's moves, as they change the address counter: leftToRight
  // and rightToLeft set the direction it moves in after a write.
  void leftToRight() { increment_ = true; }
  void rightToLeft() { increment_ = false; }
  void autoscroll() { autoscroll_ = true; }
  void noAutoscroll() { autoscroll_ = false; }
  void scrollDisplayLeft() { ++shift_; }
  void scrollDisplayRight() { --shift_; }
  // How far the display has moved left since the last clear or home (a
  // cell a step, negative to the right).
  int shift() const { return shift_; }

 protected:
  // A data write, as the module takes it.
  void Put(std::uint8_t code) {
    if (in_cgram_) {
      ADD_FAILURE() << "data written to CGRAM: the cursor was not moved back after createChar";
      return;
    }
    written_.push_back({address_, code, ddram_[address_]});
    ddram_[address_] = code;
    address_ = increment_ ? Next(address_) : Previous(address_);
    if (autoscroll_) shift_ += increment_ ? 1 : -1;
    if (on_change) on_change();
  }

 public:
  void createChar(std::uint8_t slot, std::uint8_t* rows) {
    ASSERT_LT(slot, 8);
    // From right to left the address counter would go down from the
    // glyph's first row, into the slot before.
    ASSERT_TRUE(increment_) << "createChar from right to left";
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
  bool increment_ = true;
  bool autoscroll_ = false;
  int shift_ = 0;
  int definitions_ = 0;
  std::vector<Write> written_;
};

// A LiquidCrystal variant that writes a buffer itself, straight to the
// module, as several do for speed: a printer that left the buffer write to
// it would send UTF-8 as codes.
class BufferWritingLcd : public FakeLcd {
 public:
  using FakeLcd::FakeLcd;
  std::size_t write(const std::uint8_t* buffer, std::size_t size) override {
    for (std::size_t i = 0; i < size; ++i) Put(buffer[i]);
    return size;
  }
  using FakeLcd::write;
};

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_FAKE_LCD_H_
