// The rows of tests/alphabet_cases.h as alphabet_cases.ino walks them, shared
// with the test that reads them off the simulated board: the sketch built
// for one generator and set of options prints each row of those on a
// cleared module, row k of them at kFirstCaseMs + k * kCaseMs.

#ifndef TAVRELCOD_TESTS_BOARD_ALPHABET_CASES_CASES_H_
#define TAVRELCOD_TESTS_BOARD_ALPHABET_CASES_CASES_H_

#include "alphabet_cases.h"

namespace alphabet_row {
enum Display { Cyrillic, A02, A00 };
enum Options { None, StandIns, Capitals, Both, Custom, CustomStandIns, CustomCapitals };
}  // namespace alphabet_row

struct AlphabetRow {
  unsigned char display;
  unsigned char options;
  const char* text;
};

#define TAVRELCOD_ALPHABET_ROW(text, display, options, code, glyph, warning) \
  {alphabet_row::display, alphabet_row::options, text},

constexpr unsigned long kFirstCaseMs = 100;
constexpr unsigned long kCaseMs = 10;

#endif  // TAVRELCOD_TESTS_BOARD_ALPHABET_CASES_CASES_H_
