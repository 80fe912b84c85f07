// The CPU cycles that tavrelcod/lcd_printer.h spends on each character,
// apart from the bus: the printers drive a module that takes every call and
// does nothing, Timer 1 counts the cycles of each character's bytes with
// interrupts off, and the figures (the mean over a text and the largest)
// go to a real module through the library's driver for bench/avr_lcd_cost.sh
// to read from the simulated board:
//   row 0: "C mean max"   the Cyrillic generator
//   row 1: "A mean max"   A00 with custom glyphs, 16x2, from a clear screen

#include <avr/interrupt.h>
#include <TAVRELcod.h>

// A module on which every call returns at once.
class NoBus : public Print {
 public:
  NoBus(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) {}
  void begin(uint8_t, uint8_t) {}
  void clear() {}
  void home() {}
  void setCursor(uint8_t, uint8_t) {}
  void command(uint8_t) {}
  void createChar(uint8_t, uint8_t*) {}
  size_t write(uint8_t) override { return 1; }
  using Print::write;
};

const char kText[] PROGMEM = "Съешь же ещё этих мягких французских булок, да выпей чаю. Ёж 25 м/с!";

tavrelcod::Hd44780 lcd(12, 11, 5, 4, 3, 2);
tavrelcod::CyrillicLcd<NoBus> cyrillic(12, 11, 5, 4, 3, 2);
tavrelcod::CustomGlyphLcd<NoBus, tavrelcod::LcdDisplay::kA00, 16, 2> a00(12, 11, 5, 4, 3, 2);

struct Cycles {
  unsigned long total;
  unsigned count;
  unsigned largest;
};

// Prints kText on `printer` a character at a time, `row` of 16 cells after
// another from a clear screen, timing each character's bytes.
template <class Printer>
Cycles Measure(Printer& printer) {
  Cycles cycles = {0, 0, 0};
  printer.clear();
  uint8_t cells = 0;
  for (unsigned i = 0; i < sizeof kText - 1;) {
    unsigned end = i + 1;
    while (end < sizeof kText - 1 && (pgm_read_byte(&kText[end]) & 0xC0) == 0x80) ++end;
    if (cells == 32) {
      printer.clear();
      cells = 0;
    }
    if (cells == 16) printer.setCursor(0, 1);
    cli();
    TCNT1 = 0;
    for (unsigned k = i; k < end; ++k) printer.write(pgm_read_byte(&kText[k]));
    const unsigned spent = TCNT1;
    sei();
    cycles.total += spent;
    ++cycles.count;
    if (spent > cycles.largest) cycles.largest = spent;
    ++cells;
    i = end;
  }
  return cycles;
}

void Show(uint8_t row, char name, const Cycles& cycles) {
  lcd.setCursor(0, row);
  lcd.print(name);
  lcd.print(' ');
  lcd.print(cycles.total / cycles.count);
  lcd.print(' ');
  lcd.print(cycles.largest);
}

void setup() {
  TCCR1A = 0;
  TCCR1B = 1;  // the CPU clock, undivided
  lcd.begin(16, 2);
  Show(0, 'C', Measure(cyrillic));
  Show(1, 'A', Measure(a00));
}

void loop() {}
