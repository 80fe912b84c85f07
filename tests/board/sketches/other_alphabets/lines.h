// The lines that other_alphabets.ino prints on a 16x2 module with A00, shared
// with the test that reads them off the simulated board: a Ukrainian line
// and a Kazakh one, eight custom glyphs between them (Є ґ н к, й Ә қ л) and
// the Latin look-alikes і and Ү.

#ifndef TAVRELCOD_TESTS_BOARD_OTHER_ALPHABETS_LINES_H_
#define TAVRELCOD_TESTS_BOARD_OTHER_ALPHABETS_LINES_H_

constexpr unsigned long kLinesMs = 100;  // when the lines stand
constexpr const char* kUkrainianLine = "Є ґанок і нора";
constexpr const char* kKazakhLine = "Үй Әке қала";

#endif  // TAVRELCOD_TESTS_BOARD_OTHER_ALPHABETS_LINES_H_
