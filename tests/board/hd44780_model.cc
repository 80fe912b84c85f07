/*
 * Turns timed pin changes into the state of a display controller and a log of what happened on its
 * bus. SetPin stamps each change, and a falling E runs Latch, which checks the timing, gathers
 * D4..D7 into an instruction or data byte and passes it through Execute to Instruction or
 * WriteData. Those two update the memories, the address counter and the shift, and set the time
 * before which the next transfer is refused. Row reads that state back as visible cells. Times
 * must not go back, since the checks subtract them as unsigned numbers.
 */
#include "board/hd44780_model.h"

#include <cstdio>
#include <utility>

namespace tavrelcod::testing {
namespace {

// Execution times at the datasheet's 270 kHz oscillator, in nanoseconds.
constexpr std::uint64_t kPowerUpNs = 15'000'000;
constexpr std::uint64_t kFirstFunctionSetNs = 4'100'000;
constexpr std::uint64_t kSecondFunctionSetNs = 100'000;
constexpr std::uint64_t kClearNs = 1'520'000;  // clear and home
constexpr std::uint64_t kInstructionNs = 37'000;
constexpr std::uint64_t kDataWriteNs = 41'000;  // 37 us and t_ADD, 4 us
// Bus timing.
constexpr std::uint64_t kEnableHighNs = 450;
constexpr std::uint64_t kEnableCycleNs = 1000;
constexpr std::uint64_t kDataSetupNs = 195;
constexpr std::uint64_t kAddressSetupNs = 40;  // RS before E rises

std::string Microseconds(std::uint64_t ns) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f us", static_cast<double>(ns) / 1000.0);
  return text;
}

}  // namespace

Hd44780Model::Hd44780Model(int columns, int rows)
    : columns_(columns), rows_(rows), busy_until_ns_(kPowerUpNs) {
  ddram_.fill(0x20);  // the internal reset clears the display
}

void Hd44780Model::SetPin(LcdPin pin, bool high, std::uint64_t time_ns) {
  const auto index = static_cast<std::size_t>(pin);
  // A repeated level is no edge: it must not latch again or renew a time stamp, so a line that
  // keeps its level counts as set up since its last real change.
  if (pins_[index] == high) return;
  pins_[index] = high;
  switch (pin) {
    case LcdPin::kRs:
      rs_changed_ns_ = time_ns;
      break;
    case LcdPin::kE:
      if (high) {
        e_rose_ns_ = time_ns;
        // RS changed at 1000 ns and E rising at 1030 ns gives 30, a fault. It is only logged: the
        // transfer still latches when E falls.
        if (time_ns - rs_changed_ns_ < kAddressSetupNs) {
          Fault(time_ns, "RS changed " + Microseconds(time_ns - rs_changed_ns_) +
                             " before E rose (at least 40 ns)");
        }
      } else {
        Latch(time_ns);
      }
      break;
    default:
      data_changed_ns_ = time_ns;
      break;
  }
}

std::vector<std::string> Hd44780Model::Faults() const {
  std::vector<std::string> faults;
  for (const BusEvent& event : log_) {
    if (event.kind == BusEvent::Kind::kFault) {
      faults.push_back("at " + Microseconds(event.time_ns) + ": " + event.text);
    }
  }
  return faults;
}

std::uint8_t Hd44780Model::RowStart(int row) const {
  // Rows 3 and 4 continue rows 1 and 2 in memory.
  const int line = row % 2;
  // With 16 columns, row 2 starts at 0x10 and row 3 at 0x50.
  const int offset = row >= 2 ? columns_ : 0;
  return static_cast<std::uint8_t>(line * 0x40 + offset);
}

std::vector<std::uint8_t> Hd44780Model::Row(int row) const {
  std::vector<std::uint8_t> codes;
  for (int column = 0; column < columns_; ++column) {
    if (two_lines_) {
      const int line = row % 2;
      // Each line wraps within its own 40 cells: column 15 with a shift of 30 reads cell 45 % 40 =
      // 5 of the same line.
      const int position = ((row >= 2 ? columns_ : 0) + column + shift_) % 40;
      codes.push_back(ddram_[static_cast<std::size_t>(line * 0x40 + position)]);
    } else {
      // With one line only row 0 shows memory; other rows read as spaces whatever DDRAM holds.
      codes.push_back(row == 0 ? ddram_[static_cast<std::size_t>((column + shift_) % 80)] : 0x20);
    }
  }
  return codes;
}

// Timing faults are logged and the transfer is taken all the same; only a busy controller drops
// it.
void Hd44780Model::Latch(std::uint64_t time_ns) {
  const std::uint64_t high_ns = time_ns - e_rose_ns_;
  if (high_ns < kEnableHighNs) {
    Fault(time_ns, "E was high for " + Microseconds(high_ns) + " (at least 450 ns)");
  }
  // A cycle is measured from fall to fall, so the first fall has nothing to be compared with.
  if (e_fell_before_ && time_ns - e_fell_ns_ < kEnableCycleNs) {
    Fault(time_ns, "an E cycle of " + Microseconds(time_ns - e_fell_ns_) + " (at least 1000 ns)");
  }
  if (time_ns - data_changed_ns_ < kDataSetupNs) {
    Fault(time_ns, "data changed " + Microseconds(time_ns - data_changed_ns_) +
                       " before E fell (at least 195 ns)");
  }
  e_fell_ns_ = time_ns;
  e_fell_before_ = true;
  if (time_ns < busy_until_ns_) {
    // The controller takes no transfer while busy: this one is lost.
    Fault(time_ns, "a transfer while the controller is busy for another " +
                       Microseconds(busy_until_ns_ - time_ns) + " (" + busy_with_ + ")");
    // The nibble state stays as it was. If only the first half of a byte is lost, the second half
    // is taken as a high nibble and the later pairs are out of step.
    return;
  }
  // D4 is the lowest bit: D4 and D5 high give 3, which in 8-bit mode becomes the instruction 0x30.
  const auto nibble = static_cast<std::uint8_t>(pins_[static_cast<std::size_t>(LcdPin::kD4)] |
                                                pins_[static_cast<std::size_t>(LcdPin::kD5)] << 1 |
                                                pins_[static_cast<std::size_t>(LcdPin::kD6)] << 2 |
                                                pins_[static_cast<std::size_t>(LcdPin::kD7)] << 3);
  const bool rs = pins_[static_cast<std::size_t>(LcdPin::kRs)];
  if (!four_bit_) {
    // D0..D3 are not connected: they read as 0.
    Execute(static_cast<std::uint8_t>(nibble << 4), rs, time_ns);
  } else if (!have_high_nibble_) {
    high_nibble_ = nibble;
    have_high_nibble_ = true;
  } else {
    have_high_nibble_ = false;
    Execute(static_cast<std::uint8_t>(high_nibble_ << 4 | nibble), rs, time_ns);
  }
}

// The byte is logged before it acts, so a kVisibleGlyphChanged event follows the data event that
// caused it.
void Hd44780Model::Execute(std::uint8_t value, bool rs, std::uint64_t time_ns) {
  if (rs) {
    Log(time_ns, BusEvent::Kind::kData, value);
    WriteData(value, time_ns);
  } else {
    Log(time_ns, BusEvent::Kind::kInstruction, value);
    Instruction(value, time_ns);
  }
}

void Hd44780Model::Instruction(std::uint8_t value, std::uint64_t time_ns) {
  std::uint64_t duration = kInstructionNs;
  char name[48];
  std::snprintf(name, sizeof name, "instruction %02X", value);
  busy_with_ = name;
  // The highest set bit selects the instruction, so the tests must run from 0x80 down: 0xC0 is
  // DDRAM address 0x40, not a CGRAM address. 0x00 matches none but still takes 37 us.
  if (value & 0x80) {  // set DDRAM address
    in_cgram_ = false;
    address_ = value & 0x7F;
  } else if (value & 0x40) {  // set CGRAM address
    in_cgram_ = true;
    address_ = value & 0x3F;
  } else if (value & 0x20) {  // function set
    const bool eight_bit = (value & 0x10) != 0;
    // Only the first two 8-bit function sets after power-up take the long times; a third takes the
    // usual 37 us.
    if (eight_bit && !four_bit_ && eight_bit_function_sets_ < 2) {
      duration = ++eight_bit_function_sets_ == 1 ? kFirstFunctionSetNs : kSecondFunctionSetNs;
    }
    four_bit_ = !eight_bit;
    // The next transfer starts a new byte. The switch to 4 bits itself arrives as one transfer,
    // 0x20, so the line count needs a second function set, such as 0x28, to reach the controller.
    have_high_nibble_ = false;
    two_lines_ = (value & 0x08) != 0;
  } else if (value & 0x10) {  // cursor or display shift
    const bool display = (value & 0x08) != 0;
    const bool right = (value & 0x04) != 0;
    if (display) {
      // Adding 39 modulo 40 is a step back without going negative: a right shift takes 0 to 39, a
      // left shift takes it to 1.
      shift_ = (shift_ + (right ? 39 : 1)) % 40;
    } else {
      MoveAddress(right);
    }
  } else if (value & 0x08) {  // display control
    display_on_ = (value & 0x04) != 0;
    cursor_on_ = (value & 0x02) != 0;
    blink_on_ = (value & 0x01) != 0;
  } else if (value & 0x04) {  // entry mode
    increment_ = (value & 0x02) != 0;
    shift_on_write_ = (value & 0x01) != 0;
  } else if (value & 0x02) {  // return home
    in_cgram_ = false;
    address_ = 0;
    shift_ = 0;
    duration = kClearNs;
  } else if (value & 0x01) {  // clear display
    ddram_.fill(0x20);
    in_cgram_ = false;
    address_ = 0;
    shift_ = 0;
    // Clear also restores the increment direction, which home leaves alone.
    increment_ = true;
    duration = kClearNs;
  }
  busy_until_ns_ = time_ns + duration;
}

void Hd44780Model::WriteData(std::uint8_t value, std::uint64_t time_ns) {
  char name[48];
  std::snprintf(name, sizeof name, "data write %02X", value);
  busy_with_ = name;
  busy_until_ns_ = time_ns + kDataWriteNs;
  if (in_cgram_) {
    // Eight rows to a glyph: address 10 is slot 1, row 2.
    const int slot = address_ >> 3;
    const auto row = static_cast<std::uint8_t>(value & 0x1F);
    // Compared before the row is stored; rewriting the same five bits changes nothing on screen
    // and is not logged.
    if (cgram_[address_] != row && display_on_ && ShowsGlyph(slot)) {
      Log(time_ns, BusEvent::Kind::kVisibleGlyphChanged, static_cast<std::uint8_t>(slot));
    }
    cgram_[address_] = row;
    // Adding 63 modulo 64 steps back by one, so 0 leads to 63.
    address_ = static_cast<std::uint8_t>((address_ + (increment_ ? 1 : 63)) & 0x3F);
    return;
  }
  // The address is at most 0x7F, within the array. In two-line mode a cell such as 0x28 can be
  // written but no row shows it.
  ddram_[address_] = value;
  MoveAddress(increment_);
  // The display moves along with the address, so the writing position keeps its column on the
  // screen.
  if (shift_on_write_) shift_ = (shift_ + (increment_ ? 1 : 39)) % 40;
}

void Hd44780Model::MoveAddress(bool increment) {
  if (in_cgram_) {
    address_ = static_cast<std::uint8_t>((address_ + (increment ? 1 : 63)) & 0x3F);
    return;
  }
  if (!two_lines_) {
    // One line is a ring of 80 cells: 79 leads to 0, and 0 back to 79.
    address_ = static_cast<std::uint8_t>(increment ? (address_ + 1) % 80 : (address_ + 79) % 80);
    return;
  }
  // Two lines: 00..27 and 40..67, each end leading to the other line.
  if (increment) {
    address_ = static_cast<std::uint8_t>(address_ == 0x27   ? 0x40
                                         : address_ == 0x67 ? 0x00
                                                            : address_ + 1);
  } else {
    address_ = static_cast<std::uint8_t>(address_ == 0x40   ? 0x27
                                         : address_ == 0x00 ? 0x67
                                                            : address_ - 1);
  }
}

bool Hd44780Model::ShowsGlyph(int slot) const {
  for (int row = 0; row < rows_; ++row) {
    for (std::uint8_t code : Row(row)) {
      // Codes 0x08..0x0F repeat the glyphs of 0x00..0x07: 0x09 & 7 is slot 1.
      if (code < 0x10 && (code & 7) == slot) return true;
    }
  }
  return false;
}

void Hd44780Model::Fault(std::uint64_t time_ns, std::string text) {
  log_.push_back(BusEvent{time_ns, BusEvent::Kind::kFault, 0, std::move(text)});
}

void Hd44780Model::Log(std::uint64_t time_ns, BusEvent::Kind kind, std::uint8_t value) {
  log_.push_back(BusEvent{time_ns, kind, value, {}});
}

}  // namespace tavrelcod::testing
