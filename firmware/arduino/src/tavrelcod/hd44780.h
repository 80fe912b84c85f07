// Drivers for HD44780-compatible character LCDs in 4-bit mode with the
// calls of Arduino's LiquidCrystal (begin, clear, home, setCursor,
// createChar, command, cursor, noCursor, blink, noBlink, display,
// noDisplay, scrollDisplayLeft, scrollDisplayRight, leftToRight,
// rightToLeft, autoscroll, noAutoscroll, and print and write through
// Print), so that a sketch written for LiquidCrystal runs with them, and the
// other way round. They send bytes as they are: a line converted by
// TAVRELcod prints as its codes. Hd44780 drives the module's pins itself;
// Pcf8574Lcd (tavrelcod/pcf8574_lcd.h) drives them through an I2C backpack.
//
// The sequences follow the controller's datasheet: initialisation by
// instruction for 4-bit operation, then function set, display control,
// clear and entry mode; each instruction waits out its execution time
// (clear and home 1.52 ms, the rest 37 us) instead of polling the busy
// flag, so R/W stays low. Unlike LiquidCrystal, createChar puts the cursor
// back where it was (as the driver moved it: by its calls, command(80h |
// address) and writes), so that the next print goes to the display. Clear,
// as the controller does, sets the entry mode back to left to right
// (keeping autoscroll), and the driver knows it. Not here: the 8-bit bus and
// setRowOffsets (rows 3 and 4 follow rows 1 and 2 in memory, as on every
// 16x4 and 20x4 module).

#ifndef TAVRELCOD_HD44780_H_
#define TAVRELCOD_HD44780_H_

#include <Arduino.h>
#include <Print.h>

namespace tavrelcod {
namespace lcd_driver_internal {

// The instructions and their bits, from the controller's datasheet.
constexpr uint8_t kClear = 0x01;
constexpr uint8_t kHome = 0x02;
constexpr uint8_t kEntryMode = 0x04;
constexpr uint8_t kIncrement = 0x02;     // the cursor moves right
constexpr uint8_t kShiftOnWrite = 0x01;  // the display moves with it
constexpr uint8_t kDisplayControl = 0x08;
constexpr uint8_t kDisplayOn = 0x04;
constexpr uint8_t kCursorOn = 0x02;
constexpr uint8_t kBlinkOn = 0x01;
constexpr uint8_t kShift = 0x10;
constexpr uint8_t kShiftDisplay = 0x08;
constexpr uint8_t kShiftRight = 0x04;
constexpr uint8_t kFunctionSet = 0x20;
constexpr uint8_t kTwoLines = 0x08;
constexpr uint8_t kTallFont = 0x04;  // 5x10 dots, one line only
constexpr uint8_t kSetCgram = 0x40;
constexpr uint8_t kSetDdram = 0x80;

/// LiquidCrystal's calls over the 4-bit bus that `Bus` drives: Bus::Send(value,
/// rs) sends a byte as two nibbles and waits 41 us, Bus::SendNibble(nibble)
/// one nibble with RS low (the initialisation's), Bus::StartBus() readies
/// the bus, and Bus::Wait(us) waits on top of what Send waits.
template <class Bus>
class Controller : public Print {
 public:
  explicit Controller(uint8_t columns = 16, uint8_t rows = 2) : columns_(columns), rows_(rows) {}

  /// `charsize` 0 is 5x8 dots; anything else asks for 5x10, which one-line
  /// modules have.
  void begin(uint8_t columns, uint8_t rows, uint8_t charsize = 0) {
    columns_ = columns;
    rows_ = rows;
    bus().StartBus();
    delay(50);  // more than 40 ms after the supply reaches 2.7 V
    // Three times "8-bit interface", whatever mode the controller woke in,
    // then "4-bit interface", each sent as one nibble.
    bus().SendNibble(0x3);
    delayMicroseconds(4500);
    bus().SendNibble(0x3);
    delayMicroseconds(150);
    bus().SendNibble(0x3);
    delayMicroseconds(150);
    bus().SendNibble(0x2);
    delayMicroseconds(150);
    command(rows > 1        ? kFunctionSet | kTwoLines
            : charsize != 0 ? kFunctionSet | kTallFont
                            : kFunctionSet);
    Control(kDisplayControl);  // off while it is cleared
    clear();
    Entry(kEntryMode | kIncrement);
    display();
  }

  void clear() {
    command(kClear);
    bus().Wait(2000);  // 1.52 ms
    address_ = 0;
    entry_ |= kIncrement;  // as the controller's clear
  }

  void home() {
    command(kHome);
    bus().Wait(2000);  // 1.52 ms
    address_ = 0;
  }

  void setCursor(uint8_t column, uint8_t row) {
    if (row >= rows_) row = static_cast<uint8_t>(rows_ - 1);
    if (column >= columns_) column = static_cast<uint8_t>(columns_ - 1);
    // Rows 3 and 4 continue rows 1 and 2 in memory.
    command(static_cast<uint8_t>(kSetDdram | ((row & 1) != 0 ? 0x40 : 0) |
                                 ((row >= 2 ? columns_ : 0) + column)));
  }

  /// Draws custom glyph `slot` (0..7; codes slot and slot + 8 show it) from
  /// eight rows of five dots, the low bits of `rows`. Every cell that shows
  /// the glyph changes at once: clear the screen first, or write it after.
  void createChar(uint8_t slot, const uint8_t rows[8]) {
    const uint8_t address = address_;
    // The address counter moves as the entry mode says in CGRAM too, and
    // the rows go first to last: from right to left, the entry mode turns
    // left to right while they do.
    const uint8_t entry = entry_;
    const bool turn = (entry & kIncrement) == 0;
    if (turn) command(static_cast<uint8_t>(entry | kIncrement));
    command(static_cast<uint8_t>(kSetCgram | (slot & 7) << 3));
    for (uint8_t i = 0; i < 8; ++i) bus().Send(rows[i], HIGH);
    if (turn) command(entry);
    command(static_cast<uint8_t>(kSetDdram | address));
  }
  void createChar(uint8_t slot, uint8_t rows[8]) {
    createChar(slot, static_cast<const uint8_t*>(rows));
  }

  size_t write(uint8_t code) override {
    bus().Send(code, HIGH);
    // As the controller moves its address: the end of one line of a
    // two-line module leads to the other.
    const uint8_t a = address_;
    address_ = static_cast<uint8_t>((entry_ & kIncrement) != 0 ? (a == 0x27   ? 0x40
                                                                  : a == 0x67 ? 0x00
                                                                              : a + 1)
                                                               : (a == 0x40   ? 0x27
                                                                  : a == 0x00 ? 0x67
                                                                              : a - 1));
    return 1;
  }
  using Print::write;

  /// Sends an instruction; the caller waits where it takes longer than
  /// 37 us (clear and home). The driver follows a DDRAM address and an
  /// entry mode set here, for createChar.
  void command(uint8_t value) {
    bus().Send(value, LOW);
    if ((value & kSetDdram) != 0) {
      address_ = value & 0x7F;
    } else if ((value & 0xFC) == kEntryMode) {
      entry_ = value;
    }
  }

  void display() { Control(control_ | kDisplayOn); }
  void noDisplay() { Control(control_ & ~kDisplayOn); }
  void cursor() { Control(control_ | kCursorOn); }
  void noCursor() { Control(control_ & ~kCursorOn); }
  void blink() { Control(control_ | kBlinkOn); }
  void noBlink() { Control(control_ & ~kBlinkOn); }
  void scrollDisplayLeft() { command(kShift | kShiftDisplay); }
  void scrollDisplayRight() { command(kShift | kShiftDisplay | kShiftRight); }
  void leftToRight() { Entry(entry_ | kIncrement); }
  void rightToLeft() { Entry(entry_ & ~kIncrement); }
  void autoscroll() { Entry(entry_ | kShiftOnWrite); }
  void noAutoscroll() { Entry(entry_ & ~kShiftOnWrite); }

 protected:
  uint8_t columns_;
  uint8_t rows_;

 private:
  Bus& bus() { return static_cast<Bus&>(*this); }

  void Control(unsigned control) {
    control_ = static_cast<uint8_t>(control);
    command(control_);
  }
  void Entry(unsigned entry) { command(static_cast<uint8_t>(entry)); }

  uint8_t address_ = 0;  // the controller's DDRAM address, as the driver moved it
  uint8_t control_ = kDisplayControl;
  uint8_t entry_ = kEntryMode | kIncrement;
};

}  // namespace lcd_driver_internal

/// A module on six (or seven) pins of the board: RS, E and D4..D7, as
/// LiquidCrystal(rs, enable, d4, d5, d6, d7), and R/W where it is wired to
/// a pin rather than to ground, as LiquidCrystal(rs, rw, enable, d4, d5,
/// d6, d7); the driver holds it low.
class Hd44780 : public lcd_driver_internal::Controller<Hd44780> {
 public:
  Hd44780(uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7)
      : rs_(rs), rw_(kNoPin), enable_(enable), data_{d4, d5, d6, d7} {}
  Hd44780(uint8_t rs, uint8_t rw, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7)
      : rs_(rs), rw_(rw), enable_(enable), data_{d4, d5, d6, d7} {}

 private:
  friend class lcd_driver_internal::Controller<Hd44780>;
  static constexpr uint8_t kNoPin = 0xFF;

  void StartBus() {
    pinMode(rs_, OUTPUT);
    pinMode(enable_, OUTPUT);
    for (uint8_t i = 0; i < 4; ++i) pinMode(data_[i], OUTPUT);
    if (rw_ != kNoPin) {
      pinMode(rw_, OUTPUT);
      digitalWrite(rw_, LOW);
    }
    digitalWrite(rs_, LOW);
    digitalWrite(enable_, LOW);
  }

  void Send(uint8_t value, uint8_t rs) {
    digitalWrite(rs_, rs);
    WriteNibble(value >> 4);
    WriteNibble(value & 0x0F);
    delayMicroseconds(41);  // 37 us, and 4 more for a data write
  }

  void SendNibble(uint8_t nibble) { WriteNibble(nibble); }

  static void Wait(unsigned us) { delayMicroseconds(us); }

  void WriteNibble(uint8_t nibble) {
    for (uint8_t i = 0; i < 4; ++i) digitalWrite(data_[i], (nibble >> i) & 1);
    digitalWrite(enable_, HIGH);  // at least 450 ns high, then low
    delayMicroseconds(1);
    digitalWrite(enable_, LOW);
  }

  uint8_t rs_;
  uint8_t rw_;
  uint8_t enable_;
  uint8_t data_[4];
};

/// Codes in program memory, as print() takes them: the type that Arduino's
/// F() gives, for arrays placed with PROGMEM.
inline const __FlashStringHelper* InFlash(const char* codes) {
  return reinterpret_cast<const __FlashStringHelper*>(codes);
}

}  // namespace tavrelcod

#endif  // TAVRELCOD_HD44780_H_
