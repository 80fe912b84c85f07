// A small driver for HD44780-compatible character LCDs in 4-bit mode, with
// the calls of Arduino's LiquidCrystal that sketches use (begin, clear,
// home, setCursor, createChar, command, and print and write through Print),
// so that a sketch written for LiquidCrystal runs with it, and the other
// way round. It sends bytes as they are: a line converted by TAVRELcod
// prints as its codes.
//
// The sequences follow the controller's datasheet: initialisation by
// instruction for 4-bit operation, then function set, display control,
// clear and entry mode; each command waits out its execution time (clear
// and home 1.52 ms, the rest 37 us) instead of polling the busy flag, so
// R/W stays tied to ground. Unlike LiquidCrystal, createChar puts the
// cursor back where it was, so that the next print goes to the display.

#ifndef TAVRELCOD_HD44780_H_
#define TAVRELCOD_HD44780_H_

#include <Arduino.h>
#include <Print.h>

namespace tavrelcod {

class Hd44780 : public Print {
 public:
  /// The pins of RS, E and D4..D7, as LiquidCrystal(rs, enable, d4, d5, d6, d7).
  Hd44780(uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7)
      : rs_(rs), enable_(enable), data_{d4, d5, d6, d7} {}

  void begin(uint8_t columns, uint8_t rows) {
    columns_ = columns;
    rows_ = rows;
    pinMode(rs_, OUTPUT);
    pinMode(enable_, OUTPUT);
    for (uint8_t i = 0; i < 4; ++i) pinMode(data_[i], OUTPUT);
    digitalWrite(rs_, LOW);
    digitalWrite(enable_, LOW);
    delay(50);  // more than 40 ms after the supply reaches 2.7 V
    // Three times "8-bit interface", whatever mode the controller woke in,
    // then "4-bit interface", each sent as one nibble.
    WriteNibble(0x3);
    delayMicroseconds(4500);
    WriteNibble(0x3);
    delayMicroseconds(150);
    WriteNibble(0x3);
    delayMicroseconds(150);
    WriteNibble(0x2);
    delayMicroseconds(150);
    command(rows > 1 ? 0x28 : 0x20);  // 4-bit, one or two lines, 5x8 dots
    command(0x08);                    // display off
    clear();
    command(0x06);  // the cursor moves right, the display stands still
    command(0x0C);  // display on, no cursor, no blinking
  }

  void clear() {
    Send(0x01, LOW);
    delayMicroseconds(2000);  // 1.52 ms
    address_ = 0;
  }

  void home() {
    Send(0x02, LOW);
    delayMicroseconds(2000);  // 1.52 ms
    address_ = 0;
  }

  void setCursor(uint8_t column, uint8_t row) {
    // Lines 3 and 4 of a 20x4 module continue lines 1 and 2 in memory.
    static const uint8_t kRowStart[4] = {0x00, 0x40, 0x14, 0x54};
    if (row >= rows_) row = rows_ - 1;
    if (column >= columns_) column = columns_ - 1;
    address_ = static_cast<uint8_t>(kRowStart[row & 3] + column);
    command(static_cast<uint8_t>(0x80 | address_));
  }

  /// Draws custom glyph `slot` (0..7; codes slot and slot + 8 show it) from
  /// eight rows of five dots, the low bits of `rows`. Every cell that shows
  /// the glyph changes at once: clear the screen first, or write it after.
  void createChar(uint8_t slot, const uint8_t rows[8]) {
    command(static_cast<uint8_t>(0x40 | (slot & 7) << 3));
    for (uint8_t i = 0; i < 8; ++i) Send(rows[i], HIGH);
    command(static_cast<uint8_t>(0x80 | address_));
  }
  void createChar(uint8_t slot, uint8_t rows[8]) {
    createChar(slot, static_cast<const uint8_t*>(rows));
  }

  size_t write(uint8_t code) override {
    Send(code, HIGH);
    // As the controller moves its address: the end of one line of a
    // two-line module leads to the other.
    address_ = static_cast<uint8_t>(address_ == 0x27   ? 0x40
                                    : address_ == 0x67 ? 0x00
                                                       : address_ + 1);
    return 1;
  }
  using Print::write;

  /// Sends an instruction that takes 37 us (all but clear and home).
  void command(uint8_t value) { Send(value, LOW); }

 private:
  void Send(uint8_t value, uint8_t rs) {
    digitalWrite(rs_, rs);
    WriteNibble(value >> 4);
    WriteNibble(value & 0x0F);
    delayMicroseconds(41);  // 37 us, and 4 more for a data write
  }

  void WriteNibble(uint8_t nibble) {
    for (uint8_t i = 0; i < 4; ++i) digitalWrite(data_[i], (nibble >> i) & 1);
    digitalWrite(enable_, HIGH);  // at least 450 ns high, then low
    delayMicroseconds(1);
    digitalWrite(enable_, LOW);
  }

  uint8_t rs_;
  uint8_t enable_;
  uint8_t data_[4];
  uint8_t columns_ = 16;
  uint8_t rows_ = 2;
  uint8_t address_ = 0;  // the controller's DDRAM address, as the driver moved it
};

/// Codes in program memory, as print() takes them: the type that Arduino's
/// F() gives, for arrays placed with PROGMEM.
inline const __FlashStringHelper* InFlash(const char* codes) {
  return reinterpret_cast<const __FlashStringHelper*>(codes);
}

}  // namespace tavrelcod

#endif  // TAVRELCOD_HD44780_H_
