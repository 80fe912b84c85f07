// The screens that menu_in_place.ino draws on an A00 module, each over the
// one before without a clear, shared with the test that checks each
// against the tool on the simulated board: a menu on 16x2 and screens of
// four rows on 20x4, each of at most eight custom letters, most of them new
// to the screen before. Each screen is drawn at kFirstScreenMs +
// n * kScreenMs after power-up, and stands until the next.

#ifndef TAVRELCOD_TESTS_BOARD_MENU_IN_PLACE_SCREENS_H_
#define TAVRELCOD_TESTS_BOARD_MENU_IN_PLACE_SCREENS_H_

struct MenuScreen {
  const char* rows[4];
};

constexpr unsigned long kFirstScreenMs = 200;
constexpr unsigned long kScreenMs = 300;

// clang-format off
constexpr MenuScreen kMenu16x2[] = {
    {{"Меню 1/7", "> Яркость"}},
    {{"Меню 2/7", "> Громкость"}},
    {{"Меню 3/7", "> Подсветка"}},
    {{"Меню 4/7", "> Язык: русский"}},
    {{"Меню 5/7", "> Будильник"}},
    {{"Меню 6/7", "> Сброс настроек"}},
    {{"Меню 7/7", "> Выход"}},
};

constexpr MenuScreen kMenu20x4[] = {
    {{"Погода", "Ветер 3 м/с", "Мороз -12", "Снег"}},
    {{"Сохранить?", "Да", "Нет", "Отмена"}},
    {{"Яркость: 80%", "Громкость: 5", "", ""}},
    {{"Ёлка ЖЖ", "Щука", "Эхо", "Юла"}},
    {{"Часы 12:45", "Сигнал", "Таймер", ""}},
    {{"Фильтр", "Цикл: 3", "", ""}},
};
// clang-format on

#endif  // TAVRELCOD_TESTS_BOARD_MENU_IN_PLACE_SCREENS_H_
