// The lines that other_alphabets.ino prints on a 16x2 module, shared with
// the test that reads them off the simulated board: a Ukrainian line and a
// Kazakh one with a temperature, the Latin look-alikes і and Ү, and eight
// custom glyphs between them on A00 (Є ґ н к, й Ә қ л; ° is in its ROM),
// five on the Cyrillic generator with custom glyphs (Є ґ, Ә қ °).

#ifndef TAVRELCOD_TESTS_BOARD_OTHER_ALPHABETS_LINES_H_
#define TAVRELCOD_TESTS_BOARD_OTHER_ALPHABETS_LINES_H_

constexpr unsigned long kLinesMs = 100;  // when the lines stand
constexpr const char* kUkrainianLine = "Є ґанок і нора";
constexpr const char* kKazakhLine = "Үй Әке қала 5°";

#endif  // TAVRELCOD_TESTS_BOARD_OTHER_ALPHABETS_LINES_H_
