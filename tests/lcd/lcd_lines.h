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

// Lines for a02 and a00, as X(index, display, options, literal): display
// A02, A00 or Cyrillic, options None, StandIns, Capitals, Both, Custom or
// CustomStandIns, which lcd_lines.cc makes LcdDisplay and LcdOptions and
// the test the tool's --display, --stand-ins, --capitals and
// --custom-glyphs. None of them needs a custom glyph, so the
// tool's raw codes are the whole of what the display is sent.
// clang-format off
#define TAVRELCOD_LCD_GENERATOR_LINES(X)                                      \
  X(0, A02, None, "ПРИВЕТ, МИР!")                                             \
  X(1, A02, None, "ЁЛКА, Й И\u0306 Café 25°C ±0,5 µ ß")                       \
  X(2, A02, None, "Tab\there 中 \U0001F514 €")                                 \
  X(3, A02, StandIns, "ГОРОД, ФЬОРД")                                         \
  X(4, A02, Capitals, "Привет, мир")                                          \
  X(5, A02, Both, "Где бы ни был")                                            \
  X(6, A00, None, "ВЕСНА, ТОРТ ¥100 α+β 25°C a\\b")                           \
  X(7, A00, StandIns, "ЗАКАЗ УТРОМ")                                          \
  X(8, A00, Capitals, "сметана, мех")                                         \
  X(9, A00, Both, "зуб, кот")                                                 \
  X(10, A00, None, "")                                                        \
  X(11, Cyrillic, Custom, "Іван, Ѕ ј і 25 C")                                 \
  X(12, Cyrillic, CustomStandIns, "ПЬЕСА Ірина")
// clang-format on

#define TAVRELCOD_LCD_GENERATOR_LINE_COUNT 13

#endif  // TAVRELCOD_TESTS_LCD_LCD_LINES_H_
