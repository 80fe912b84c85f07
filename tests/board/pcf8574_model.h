// A PCF8574 I2C port expander as its datasheet describes it, wired as an
// LCD backpack to an Hd44780Model. The oracle of the I2C tests, so it holds
// what a driver can get wrong on the bus:
//
// - the expander answers (acknowledges) only its own 7-bit address, given
//   with R/W = 0 for a write; a read of the port, or a byte to another
//   address, is not acknowledged and changes nothing;
// - each data byte of a write sets P0..P7 at once; it powers up with every
//   bit high (the quasi-bidirectional port's weak pull-ups);
// - the port bits drive the module's pins as the wiring says. The module
//   takes a transfer only with R/W low: an E pulse that begins with R/W
//   high is a read, which the model passes on to nobody and reports as a
//   fault (the drivers only write).
//
// The model sees the bus as simavr's TWI reports it: a start with the
// address byte, data bytes, a stop.

#ifndef TAVRELCOD_TESTS_BOARD_PCF8574_MODEL_H_
#define TAVRELCOD_TESTS_BOARD_PCF8574_MODEL_H_

#include <cstdint>
#include <string>
#include <vector>

#include "board/hd44780_model.h"

namespace tavrelcod::testing {

/// The port bit (0..7) that each pin of the module is wired to, and
/// whether the backlight lights with its bit high.
struct BackpackWiring {
  int rs;
  int rw;
  int e;
  int backlight;
  int d4;
  int d5;
  int d6;
  int d7;
  bool backlight_when_high = true;
};

/// The wiring of most backpacks: P0 RS, P1 R/W, P2 E, P3 backlight,
/// P4..P7 D4..D7.
inline constexpr BackpackWiring kCommonBackpack{0, 1, 2, 3, 4, 5, 6, 7};
/// The other common one: D4..D7 on P0..P3, RS, R/W, E, backlight on P4..P7.
inline constexpr BackpackWiring kDataLowBackpack{4, 5, 6, 7, 0, 1, 2, 3};

class Pcf8574Model {
 public:
  /// The expander at 7-bit `address`, driving `lcd`'s pins.
  Pcf8574Model(std::uint8_t address, const BackpackWiring& wiring, Hd44780Model& lcd);

  /// A start condition and the address byte (address << 1 | R/W): true if
  /// the expander acknowledges it.
  bool Start(std::uint8_t address_byte, std::uint64_t time_ns);
  /// A data byte of the transfer begun by the last Start: true if
  /// acknowledged.
  bool Data(std::uint8_t byte, std::uint64_t time_ns);
  void Stop();

  std::uint8_t port() const { return port_; }
  bool backlight_on() const;
  /// Port bytes written to the expander, in order.
  const std::vector<std::uint8_t>& writes() const { return writes_; }
  std::vector<std::string> Faults() const { return faults_; }

 private:
  bool Bit(int port_bit) const { return (port_ >> port_bit & 1) != 0; }
  void Drive(std::uint64_t time_ns);

  std::uint8_t address_;
  BackpackWiring wiring_;
  Hd44780Model& lcd_;
  std::uint8_t port_ = 0xFF;
  bool addressed_ = false;    // by the current transfer, for a write
  bool e_high_ = true;        // as the port drives it
  bool write_cycle_ = false;  // E rose with R/W low: the module sees it
  std::vector<std::uint8_t> writes_;
  std::vector<std::string> faults_;
};

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_BOARD_PCF8574_MODEL_H_
