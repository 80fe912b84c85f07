// A model of an HD44780 controller as its datasheet describes it, driven pin
// by pin: RS, E and D4..D7 (R/W tied to ground, so the controller is only
// written). It is the oracle of the board tests, so it holds everything a
// sketch can get wrong on the bus:
//
// - after power-up the interface is 8 bits wide; "function set" with DL = 0
//   makes it 4 bits wide, and from then on each byte is two transfers, high
//   nibble first, each latched on the falling edge of E;
// - every instruction keeps the controller busy for its execution time
//   (clear and home 1.52 ms, the rest 37 us, a data write 37 + 4 us; the
//   first two function sets of the initialisation by instruction 4.1 ms and
//   100 us, and 15 ms after power-up), and a transfer while it is busy is a
//   fault, as are an E pulse shorter than 450 ns, an E cycle shorter than
//   1000 ns and data that changed less than 195 ns before the falling edge;
// - DDRAM of 80 cells (two lines: 0x00..0x27 and 0x40..0x67), CGRAM of 8
//   glyphs of 8 rows, the address counter that entry mode moves, the display
//   shift, display control.
//
// A write into a glyph's CGRAM rows while the display is on and a visible
// cell shows that glyph is not a fault of the bus, but the module then shows
// the old text in the new glyph: the model logs it as kVisibleGlyphChanged.

#ifndef TAVRELCOD_TESTS_BOARD_HD44780_MODEL_H_
#define TAVRELCOD_TESTS_BOARD_HD44780_MODEL_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrelcod::testing {

/// The module's pins the model listens to.
enum class LcdPin : std::uint8_t { kRs, kE, kD4, kD5, kD6, kD7 };

struct BusEvent {
  enum class Kind : std::uint8_t {
    kInstruction,          // value: the instruction byte (8-bit mode: D7..D4 and 0000)
    kData,                 // value: the byte written to DDRAM or CGRAM
    kFault,                // text: what the controller could not take
    kVisibleGlyphChanged,  // value: the glyph slot whose rows changed on screen
  };
  std::uint64_t time_ns;
  Kind kind;
  std::uint8_t value;
  std::string text;
};

class Hd44780Model {
 public:
  /// The module's visible size, which decides where rows 3 and 4 lie in
  /// DDRAM (20x4: 0x00, 0x40, 0x14, 0x54) and which cells count as shown.
  Hd44780Model(int columns = 16, int rows = 2);

  /// A pin's new level at `time_ns` after power-up; times never go back.
  void SetPin(LcdPin pin, bool high, std::uint64_t time_ns);

  const std::array<std::uint8_t, 128>& ddram() const { return ddram_; }
  const std::array<std::uint8_t, 64>& cgram() const { return cgram_; }
  const std::vector<BusEvent>& log() const { return log_; }
  /// The fault events of the log, as "at 1234 us: text" lines; empty when none.
  std::vector<std::string> Faults() const;
  bool four_bit() const { return four_bit_; }
  bool display_on() const { return display_on_; }
  bool cursor_on() const { return cursor_on_; }
  bool blink_on() const { return blink_on_; }
  /// Entry mode: whether the address counter counts up, and whether the
  /// display shifts with each write.
  bool increments() const { return increment_; }
  bool shifts_on_write() const { return shift_on_write_; }
  /// The display shift, in cells to the left (0..39).
  int shift() const { return shift_; }
  std::uint8_t address() const { return address_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  /// The codes that visible row `row` shows, after the display shift.
  std::vector<std::uint8_t> Row(int row) const;
  /// The DDRAM address of the first cell of `row` before the display shift.
  std::uint8_t RowStart(int row) const;

 private:
  void Latch(std::uint64_t time_ns);
  void Execute(std::uint8_t value, bool rs, std::uint64_t time_ns);
  void Instruction(std::uint8_t value, std::uint64_t time_ns);
  void WriteData(std::uint8_t value, std::uint64_t time_ns);
  void MoveAddress(bool increment);
  bool ShowsGlyph(int slot) const;
  void Fault(std::uint64_t time_ns, std::string text);
  void Log(std::uint64_t time_ns, BusEvent::Kind kind, std::uint8_t value);

  int columns_;
  int rows_;
  std::array<bool, 6> pins_{};
  std::uint64_t rs_changed_ns_ = 0;
  std::uint64_t data_changed_ns_ = 0;
  std::uint64_t e_rose_ns_ = 0;
  std::uint64_t e_fell_ns_ = 0;
  bool e_fell_before_ = false;
  std::uint64_t busy_until_ns_;
  std::string busy_with_ = "power-up";
  int eight_bit_function_sets_ = 0;

  bool four_bit_ = false;
  bool have_high_nibble_ = false;
  std::uint8_t high_nibble_ = 0;
  bool two_lines_ = false;
  bool increment_ = true;
  bool shift_on_write_ = false;
  bool display_on_ = false;
  bool cursor_on_ = false;
  bool blink_on_ = false;
  bool in_cgram_ = false;
  std::uint8_t address_ = 0;
  int shift_ = 0;  // display shift in cells, 0..39
  std::array<std::uint8_t, 128> ddram_{};
  std::array<std::uint8_t, 64> cgram_{};
  std::vector<BusEvent> log_;
};

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_BOARD_HD44780_MODEL_H_
