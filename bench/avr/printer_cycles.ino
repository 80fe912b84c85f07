// The CPU cycles that tavrelcod/lcd_printer.h spends on each character,
// apart from the bus: the printers drive a module that takes every call and
// does nothing, Timer 1 counts the cycles of each character's bytes with
// interrupts off, and the figures (the mean over a text and the largest)
// go to a real module through the library's driver for
// bench/avr_lcd_cost.sh to read from the simulated board:
//   row 0: "C mean max"   the Cyrillic generator
//   row 1: "A mean max"   A00 with custom glyphs, from a clear screen
//   row 2: "S mean max"   A00, on screens made to find a free slot the hard
//                         way (MeasureFreeSlots)
//   row 3: "W mean max"   A00, on screens drawn over each other, where the
//                         write that frees a slot gives it to the waiting
//                         cells (MeasureInPlace)
// The A00 module has A00_COLUMNS x A00_ROWS cells (16x2 unless defined), one
// printer for A00 in a build, as in a sketch: a second one would take
// functions that the first inlines out of line.

#include <TAVRELcod.h>
#include <avr/interrupt.h>

// A module on which every call returns at once. createChar takes the rows
// as a driver would, so that unpacking them is counted.
class NoBus : public Print {
 public:
  NoBus(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) {}
  void begin(uint8_t, uint8_t) {}
  void clear() {}
  void home() {}
  void setCursor(uint8_t, uint8_t) {}
  void command(uint8_t) {}
  __attribute__((noinline)) void createChar(uint8_t, uint8_t* rows) {
    asm volatile("" : : "r"(rows) : "memory");
  }
  size_t write(uint8_t) override { return 1; }
  using Print::write;
};

const char kText[] PROGMEM = "Съешь же ещё этих мягких французских булок, да выпей чаю. Ёж 25 м/с!";

// Seven letters with custom glyphs on A00, for filling a screen, and what
// comes after (each two bytes of UTF-8).
const char kFill[] PROGMEM = "бгджзик";
const char kLast[] PROGMEM = "л";
const char kOther[] PROGMEM = "п";
const char kShortI[] PROGMEM = "\xCC\x86";  // U+0306, which joins и into й
// Two screens of eight custom letters each, none in common.
const char kFirstEight[] PROGMEM = "бгджзийл";
const char kSecondEight[] PROGMEM = "пфцчшщъы";

tavrelcod::Hd44780 lcd(12, 11, 5, 4, 3, 2);
tavrelcod::CyrillicLcd<NoBus> cyrillic(12, 11, 5, 4, 3, 2);
#ifndef A00_COLUMNS
#define A00_COLUMNS 16
#define A00_ROWS 2
#endif
using A00Lcd = tavrelcod::CustomGlyphLcd<NoBus, tavrelcod::LcdDisplay::kA00, A00_COLUMNS, A00_ROWS>;
A00Lcd a00(12, 11, 5, 4, 3, 2);

struct Cycles {
  unsigned long total;
  unsigned count;
  unsigned largest;
};

// Prints the character of the bytes from `utf8` to `end` (program
// memory), timing them. Inline, as the loop around the timer is not the
// printer's.
template <class Printer>
__attribute__((always_inline)) inline void Time(Printer& printer, const char* utf8, const char* end,
                                                Cycles& cycles) {
  cli();
  TCNT1 = 0;
  for (; utf8 != end; ++utf8) printer.write(pgm_read_byte(utf8));
  const unsigned spent = TCNT1;
  sei();
  cycles.total += spent;
  ++cycles.count;
  if (spent > cycles.largest) cycles.largest = spent;
}

// Prints kText on `printer` a character at a time, rows 0 and 1 of
// `columns` cells one after the other from a clear screen.
template <class Printer>
Cycles Measure(Printer& printer, uint8_t columns) {
  Cycles cycles = {0, 0, 0};
  printer.clear();
  uint8_t cells = 0;
  for (unsigned i = 0; i < sizeof kText - 1;) {
    unsigned end = i + 1;
    while (end < sizeof kText - 1 && (pgm_read_byte(&kText[end]) & 0xC0) == 0x80) ++end;
    if (cells == 2 * columns) {
      printer.clear();
      cells = 0;
    }
    if (cells == columns) printer.setCursor(0, 1);
    Time(printer, &kText[i], &kText[end], cycles);
    ++cells;
    i = end;
  }
  return cycles;
}

// Every cell of a `columns` x `rows` screen shows a custom glyph: kFill's
// letters take seven slots, л the eighth at the last cell.
template <class Printer>
void Fill(Printer& printer, uint8_t columns, uint8_t rows, Cycles& cycles) {
  printer.clear();
  uint8_t letter = 0;
  for (uint8_t row = 0; row < rows; ++row) {
    printer.setCursor(0, row);
    for (uint8_t column = 0; column < columns; ++column) {
      const bool last = row == rows - 1 && column == columns - 1;
      const char* utf8 = last ? kLast : &kFill[2 * letter];
      Time(printer, utf8, utf8 + 2, cycles);
      letter = letter == 6 ? 0 : letter + 1;
    }
  }
}

// A letter that needs a slot just after the only cell that showed one was
// overwritten, every other cell showing a custom glyph: the slot is free,
// the last of eight. Once for a letter, once for a mark that joins и; and
// the mark once more where every slot is shown, so that й takes its
// fallback after a look for its capital's slot.
template <class Printer>
Cycles MeasureFreeSlots(Printer& printer, uint8_t columns, uint8_t rows) {
  Cycles cycles = {0, 0, 0};
  for (uint8_t screen = 0; screen < 3; ++screen) {
    Fill(printer, columns, rows, cycles);
    if (screen != 2) {
      printer.setCursor(columns - 1, rows - 1);
      Time(printer, kFill, kFill + 2, cycles);  // л's cell shows б: л's slot is free
    }
    printer.setCursor(0, 0);
    if (screen == 0) {
      Time(printer, kOther, kOther + 2, cycles);  // п
    } else {
      Time(printer, &kFill[2 * 5], &kFill[2 * 6], cycles);  // и, in its slot
      Time(printer, kShortI, kShortI + 2, cycles);          // й
    }
  }
  return cycles;
}

// Screens of eight letters, over and over, drawn over each other a cell at
// a time, every cell a custom glyph: each new letter waits while the old
// ones hold the slots, and the write of an old letter's last cell gives its
// slot to the first waiting letter, whose every cell is written anew.
template <class Printer>
Cycles MeasureInPlace(Printer& printer, uint8_t columns, uint8_t rows) {
  Cycles cycles = {0, 0, 0};
  printer.clear();
  for (uint8_t screen = 0; screen < 4; ++screen) {
    const char* letters = screen % 2 == 0 ? kFirstEight : kSecondEight;
    uint8_t letter = 0;
    for (uint8_t row = 0; row < rows; ++row) {
      printer.setCursor(0, row);
      for (uint8_t column = 0; column < columns; ++column) {
        Time(printer, &letters[2 * letter], &letters[2 * letter + 2], cycles);
        letter = letter == 7 ? 0 : letter + 1;
      }
    }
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
  lcd.begin(20, 4);
  Show(0, 'C', Measure(cyrillic, 16));
  Show(1, 'A', Measure(a00, A00_COLUMNS));
  Show(2, 'S', MeasureFreeSlots(a00, A00_COLUMNS, A00_ROWS));
  Show(3, 'W', MeasureInPlace(a00, A00_COLUMNS, A00_ROWS));
}

void loop() {}
