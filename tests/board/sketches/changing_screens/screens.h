// The screens that changing_screens.ino prints on an A00 module of 16x2,
// step by step, shared with the test that checks them on the simulated
// board: a menu that scrolls through more than eight distinct custom
// letters, lines rewritten in place and in part, screens that need more
// than eight, and clears.

#ifndef TAVRELCOD_TESTS_BOARD_CHANGING_SCREENS_H_
#define TAVRELCOD_TESTS_BOARD_CHANGING_SCREENS_H_

struct ScreenStep {
  unsigned char column;
  unsigned char row;  // kClear: clear the screen instead
  const char* text;
};

constexpr unsigned char kClear = 0xFF;
// Step k is printed at kFirstStepMs + k * kStepMs after power-up; after the
// last, the count of cells that show a fallback.
constexpr unsigned long kFirstStepMs = 200;
constexpr unsigned long kStepMs = 30;

// clang-format off
constexpr ScreenStep kScreenSteps[] = {
    {0, 0, "Меню:"},
    {0, 1, "> Настройки     "},
    {0, 1, "> Громкость     "},
    {0, 1, "> Яркость       "},
    {0, 1, "> Подсветка     "},
    {0, 1, "> Язык: русский "},
    {0, 0, "Щётка, фильтр Ц"},
    {2, 1, "Жёлтый"},
    {9, 1, "Эхо ЪЫ"},
    {0, kClear, ""},
    {0, 0, "Давление 745 мм"},
    {0, 1, "Влажность 63%"},
    {0, 1, "Ветер: ЮЗ, 3 м/с"},
    {5, 0, "бушующий"},
    {0, kClear, ""},
    {0, 0, "Съешь же ещё"},
    {0, 1, "этих мягких"},
    {4, 1, "французских"},
    {0, 0, "булок, да выпей"},
    {0, 1, "чаю!            "},
};
// clang-format on

#endif  // TAVRELCOD_TESTS_BOARD_CHANGING_SCREENS_H_
