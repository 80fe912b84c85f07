// Mixed Russian text for tests: lines of Russian words (every one of the 66
// letters occurs), a few Latin words, digits, punctuation and the signs that
// people put on displays (° № « » — ·), the same lines every run.

#ifndef TAVRELCOD_TESTS_RUSSIAN_LINES_H_
#define TAVRELCOD_TESTS_RUSSIAN_LINES_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace tavrelcod::testing {

class RussianLines {
 public:
  explicit RussianLines(std::uint64_t seed = 0x2545F4914F6CDD1Dull) : state_(seed | 1) {}

  /// The next line: whole words and signs, at most `width` characters, at
  /// least one.
  std::u32string Next(std::size_t width) {
    std::u32string line;
    const std::size_t target = 1 + Random() % width;
    while (line.size() < target) {
      std::u32string_view word = kWords[Random() % std::size(kWords)];
      if (!line.empty() && line.size() + 1 + word.size() > width) break;
      if (!line.empty()) line += U' ';
      line += word.substr(0, width - line.size());
    }
    return line;
  }

 private:
  static constexpr std::u32string_view kWords[] = {
      U"Съешь",
      U"же",
      U"ещё",
      U"этих",
      U"мягких",
      U"французских",
      U"булок",
      U"да",
      U"выпей",
      U"чаю",
      U"Температура",
      U"25°C",
      U"давление",
      U"влажность",
      U"датчик",
      U"ошибка",
      U"напряжение",
      U"ток",
      U"Внимание!",
      U"готово.",
      U"Меню:",
      U"Настройки",
      U"выход",
      U"вход;",
      U"Москва",
      U"ёлка",
      U"ЁЖ",
      U"объём",
      U"подъезд",
      U"щука",
      U"Цех",
      U"№5",
      U"«Пуск»",
      U"—",
      U"3,5",
      U"12-24",
      U"OK",
      U"LCD",
      U"Ready",
      U"ПРИВЕТ",
      U"мир,",
      U"сигнал?",
      U"Юг",
      U"ЭХО",
      U"ФЫВА",
      U"ЖЁЛТЫЙ",
      U"ЗИМА",
      U"ЙОД",
      U"ЛУЧ",
      U"ПЛЮЩ",
      U"ШЬЁТ",
      U"ЦАРЬ",
      U"ЪЕЛ",
      U"ЭТАЖ",
      U"ЯБЛОКО",
      U"ГДЕ",
      U"фиолетовый",
      U"·",
      U"10:30",
      U"АВЕКМНОРСТХ",
      U"аеорсух",
      U"бвгдежзийклмнпт",
      U"уфхцчшщъыьэюя",
  };

  std::uint32_t Random() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ >> 32);
  }

  std::uint64_t state_;
};

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_RUSSIAN_LINES_H_
