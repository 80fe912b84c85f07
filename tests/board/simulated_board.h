// An Arduino Uno on the test bench: simavr's ATmega328P core runs a
// sketch's ELF at 16 MHz, and the I/O-port pins that the sketch wires to a
// character LCD drive an Hd44780Model, timed by the simulated clock; or the
// module sits behind a Pcf8574Model on the TWI (SDA and SCL, A4 and A5),
// which simavr's TWI reports byte by byte. Only simavr's core, its I/O
// ports and its TWI are used; the module and the expander are ours.

#ifndef TAVRELCOD_TESTS_BOARD_SIMULATED_BOARD_H_
#define TAVRELCOD_TESTS_BOARD_SIMULATED_BOARD_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "board/hd44780_model.h"
#include "board/pcf8574_model.h"

namespace tavrelcod::testing {

/// An Arduino pin number (0..13 digital, 14..19 A0..A5) of an ATmega328P
/// board, which is a bit of port D, B or C.
struct BoardPin {
  char port;
  int bit;
};

BoardPin UnoPin(int arduino_pin);

/// Which board pin each module pin is wired to, in LcdPin order:
/// RS, E, D4, D5, D6, D7.
using LcdWiring = std::array<BoardPin, 6>;

/// The wiring of LiquidCrystal lcd(rs, e, d4, d5, d6, d7) on an Uno.
LcdWiring UnoWiring(int rs, int e, int d4, int d5, int d6, int d7);

/// A module on an I2C backpack: the expander's 7-bit address and how its
/// port is wired to the module.
struct Backpack {
  std::uint8_t address;
  BackpackWiring wiring;
};

class SimulatedBoard {
 public:
  /// Loads `elf` into a fresh ATmega328P wired to a `columns` x `rows`
  /// module; throws std::runtime_error when the file cannot be loaded.
  SimulatedBoard(const std::string& elf, const LcdWiring& wiring, int columns = 16, int rows = 2);
  /// The same with the module on `backpack`, on the TWI.
  SimulatedBoard(const std::string& elf, const Backpack& backpack, int columns = 16, int rows = 2);
  ~SimulatedBoard();
  SimulatedBoard(const SimulatedBoard&) = delete;
  SimulatedBoard& operator=(const SimulatedBoard&) = delete;

  /// Runs the sketch until `ns` nanoseconds of simulated time have passed
  /// since power-up; throws std::runtime_error when the core stops or
  /// crashes before.
  void RunUntil(std::uint64_t ns);
  std::uint64_t now_ns() const;

  const Hd44780Model& lcd() const { return lcd_; }
  /// The backpack's expander; only for a board made with a Backpack.
  const Pcf8574Model& expander() const { return *expander_; }

 private:
  void Load(const std::string& elf);

  struct Core;
  std::unique_ptr<Core> core_;
  Hd44780Model lcd_;
  std::unique_ptr<Pcf8574Model> expander_;
};

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_BOARD_SIMULATED_BOARD_H_
