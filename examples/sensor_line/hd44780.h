// A small driver for HD44780-compatible character LCDs in 4-bit mode, with
// the calls of Arduino's LiquidCrystal (begin, clear, home, setCursor,
// createChar, command, and print and write through Print), so that a sketch reads as usual. It sends bytes
// as they are: a line converted by TAVRELcod prints as its codes.
//
// The sequences follow the controller's datasheet: initialisation by
// instruction for 4-bit operation, then function set, display control,
// clear and entry mode; each command waits out its execution time instead
// of polling the busy flag, so R/W stays tied to ground.

#ifndef TAVRELCOD_EXAMPLES_HD44780_H_
#define TAVRELCOD_EXAMPLES_HD44780_H_

#include <Arduino.h>
#include <Print.h>

class Hd44780 : public Print {
 public:
  Hd44780(uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7)
      : rs_(rs), enable_(enable), data_{d4, d5, d6, d7} {}

  void begin(uint8_t columns, uint8_t rows) {
    columns_ = columns;
    rows_ = rows;
    pinMode(rs_, OUTPUT);
    pinMode(enable_, OUTPUT);
    for (uint8_t pin : data_) pinMode(pin, OUTPUT);
    digitalWrite(rs_, LOW);
    digitalWrite(enable_, LOW);
    delay(50);  // more than 40 ms after the supply reaches 4.5 V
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
    Command(rows > 1 ? 0x28 : 0x20);  // 4-bit, one or two lines, 5x8 dots
    Command(0x08);                    // display off
    clear();
    Command(0x06);  // the cursor moves right, the display stands still
    Command(0x0C);  // display on, no cursor, no blinking
  }

  void clear() {
    Command(0x01);
    delayMicroseconds(2000);  // the one slow command: 1.52 ms
  }

  void home() {
    Command(0x02);
    delayMicroseconds(2000);  // as long as clear
  }

  /// Draws custom glyph `slot` (0..7), shown by codes slot and 8 + slot,
  /// from eight rows of five pixels (bit 4 the leftmost). The cursor is then
  /// in CGRAM: move it (setCursor, home, clear) before printing.
  void createChar(uint8_t slot, uint8_t rows[]) {
    Command(static_cast<uint8_t>(0x40 | (slot & 7) << 3));
    for (uint8_t i = 0; i < 8; ++i) Send(rows[i], HIGH);
  }

  void setCursor(uint8_t column, uint8_t row) {
    // Lines 3 and 4 of a 20x4 module continue lines 1 and 2 in memory.
    static const uint8_t kRowStart[4] = {0x00, 0x40, 0x14, 0x54};
    if (row >= rows_) row = rows_ - 1;
    if (column >= columns_) column = columns_ - 1;
    Command(static_cast<uint8_t>(0x80 | (kRowStart[row & 3] + column)));
  }

  size_t write(uint8_t code) override {
    Send(code, HIGH);
    return 1;
  }
  using Print::write;

  /// Sends an instruction that takes 37 us (all but clear and home).
  void command(uint8_t value) { Send(value, LOW); }

 private:
  void Command(uint8_t value) { command(value); }

  void Send(uint8_t value, uint8_t rs) {
    digitalWrite(rs_, rs);
    WriteNibble(value >> 4);
    WriteNibble(value & 0x0F);
    delayMicroseconds(40);  // 37 us for every command but clear and home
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
};

/// Codes in program memory, as print() takes them: the type that Arduino's
/// F() gives, for arrays placed with PROGMEM.
inline const __FlashStringHelper* InFlash(const char* codes) {
  return reinterpret_cast<const __FlashStringHelper*>(codes);
}

#endif  // TAVRELCOD_EXAMPLES_HD44780_H_
