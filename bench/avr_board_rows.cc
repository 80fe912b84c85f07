// Runs a sketch's ELF on the simulated board (simavr's ATmega328P with our
// HD44780 model of 20x4 cells on hello_lcd's pins) for a while and prints
// what the module's rows show, one line each: for sketches that report
// figures on their display, such as bench/avr/printer_cycles.ino.
//
// Usage: avr_board_rows SKETCH.elf [MILLISECONDS]

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "board/simulated_board.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SKETCH.elf [MILLISECONDS]\n", argv[0]);
    return 2;
  }
  const unsigned long ms = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 500;
  try {
    tavrelcod::testing::SimulatedBoard board(
        argv[1], tavrelcod::testing::UnoWiring(12, 11, 5, 4, 3, 2), 20, 4);
    board.RunUntil(ms * 1'000'000ull);
    for (int row = 0; row < board.lcd().rows(); ++row) {
      for (const unsigned char code : board.lcd().Row(row)) std::putchar(code);
      std::putchar('\n');
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
