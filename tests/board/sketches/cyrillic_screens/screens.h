// The screens that cyrillic_screens.ino prints on a 16x2 module with the
// Cyrillic character generator, shared with the test that reads them off
// the simulated board: every Russian letter, the signs of Windows-1251,
// letters and marks typed apart, byte sequences that are no character, and
// a sequence cut short by a move of the cursor.

#ifndef TAVRELCOD_TESTS_BOARD_CYRILLIC_SCREENS_H_
#define TAVRELCOD_TESTS_BOARD_CYRILLIC_SCREENS_H_

struct CyrillicStep {
  unsigned char column;
  unsigned char row;  // kNextScreen: wait for the next screen's time and clear
  const char* text;
};

constexpr unsigned char kNextScreen = 0xFF;
// Screen k is printed at kFirstScreenMs + k * kScreenMs and stands until the
// next.
constexpr unsigned long kFirstScreenMs = 200;
constexpr unsigned long kScreenMs = 100;

// clang-format off
constexpr CyrillicStep kCyrillicSteps[] = {
    {0, kNextScreen, ""},
    {0, 0, "АБВГДЕЁЖЗИЙКЛМНО"},
    {0, 1, "ПРСТУФХЦЧШЩЪЫЬЭЮ"},
    {0, kNextScreen, ""},
    {0, 0, "Яабвгдеёжзийклмн"},
    {0, 1, "опрстуфхцчшщъыьэ"},
    {0, kNextScreen, ""},
    {0, 0, "юя «Ђ» №5 €10 ™—"},
    {0, 1, "“Ґґ” Її °±µ¶·…"},
    {0, kNextScreen, ""},
    {0, 0, "и\u0306е\u0308к\u0301У\u0306І\u0308Г\u0301 = йёќЎЇЃ"},
    {0, 1, "ж\u0306 \u0308Ё"},
    {8, 1, "\xD0"},  // cut short by the move that follows
    {10, 1, "Ж"},
    {0, kNextScreen, ""},
    {0, 0, "\xD0" "A\xC0\xAF" "B\xE0\x90\x9C" "C\xE2\x80" "D"},
    {0, 1, "\xF0\x90\x90\x9C" "E\xFF\xFE\xF5" "F\xED\xA0\x80" "G\x80\xBF"},
};
// clang-format on

#endif  // TAVRELCOD_TESTS_BOARD_CYRILLIC_SCREENS_H_
