// The lines that tests/lcd/lcd_lines.cc converts at compile time and that
// the test runs through tavrelcod-cli, as X(index, literal) entries. Both
// read this one list, so that the object files' codes and the tool's are
// those of the same lines.

#ifndef TAVRELCOD_TESTS_LCD_LCD_LINES_H_
#define TAVRELCOD_TESTS_LCD_LCD_LINES_H_

// clang-format off
#define TAVRELCOD_LCD_LINES(X)                                                \
  X(0, "Привет")                                                              \
  X(1, "Ёж 2")                                                                \
  X(2, "Температура 25°C")                                                    \
  X(3, "Съешь же ещё этих мягких французских булок, да выпей чаю")            \
  X(4, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")                                   \
  X(5, "№ 5 «цитата» — €100, ±0,5‰")                                          \
  X(6, "и\u0306 Е\u0308 у\u0306")                                             \
  X(7, "中文 \U0001F600 ok")                                                  \
  X(8, "")                                                                    \
  X(9, "Tab\there, Ґґ Її Ўў")
// clang-format on

#define TAVRELCOD_LCD_LINE_COUNT 10

#endif  // TAVRELCOD_TESTS_LCD_LCD_LINES_H_
