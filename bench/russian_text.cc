// Writes mixed Russian text for the command-line benchmarks: lines of 10 to
// 80 characters of Russian words with some Latin words, digits and ASCII
// punctuation, about SIZE bytes of UTF-8 in all, the same bytes every run.
// With --one-line the lines are joined by spaces into one line; with
// --signs about half the lines hold a sign whose code is a Cyrillic glyph on
// the display (°, №) or one that Windows-1251 has but ASCII lacks (« »), as
// readings and menus do; with --dense every other word is one of those
// signs, so that most characters go with a warning's sign nearby.
//
// Usage: russian_text SIZE [--one-line] [--signs | --dense] > FILE

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kWords[] = {
    "Съешь",  "же",         "ещё",    "этих",        "мягких",   "французских", "булок",
    "да",     "выпей",      "чаю",    "Температура", "давление", "влажность",   "датчик",
    "ошибка", "напряжение", "ток",    "Внимание!",   "готово.",  "Меню:",       "Настройки",
    "выход",  "вход;",      "Москва", "ёлка",        "ЁЖ",       "объём",       "подъезд",
    "щука",   "Цех",        "25",     "3,5",         "12-24",    "2024",        "OK",
    "LCD",    "Ready",      "ПРИВЕТ", "мир,",        "система",  "сигнал?",     "Юг",
};

std::uint64_t state = 0x2545F4914F6CDD1Dull;

std::uint32_t Next() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return static_cast<std::uint32_t>(state >> 32);
}

std::size_t Characters(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SIZE [--one-line] [--signs | --dense]\n", argv[0]);
    return 2;
  }
  const std::size_t size = std::strtoull(argv[1], nullptr, 10);
  bool one_line = false;
  bool signs = false;
  bool dense = false;
  for (int i = 2; i < argc; ++i) {
    one_line = one_line || std::strcmp(argv[i], "--one-line") == 0;
    signs = signs || std::strcmp(argv[i], "--signs") == 0;
    dense = dense || std::strcmp(argv[i], "--dense") == 0;
  }
  constexpr std::string_view kSigns[] = {"25°C", "№7", "«Старт»", "-5°", "№12", "«OK»"};
  std::string out;
  std::size_t written = 0;
  while (written < size) {
    const std::size_t target = 10 + Next() % 71;
    std::string line;
    std::size_t chars = 0;
    while (chars < target) {
      std::string_view word = kWords[Next() % std::size(kWords)];
      // One word of the line may be a sign, in about half the lines.
      if (signs && chars == 0 && Next() % 2 == 0) word = kSigns[Next() % std::size(kSigns)];
      if (dense && Next() % 2 == 0) word = kSigns[Next() % std::size(kSigns)];
      if (chars > 0) {
        line += ' ';
        ++chars;
      }
      // Cut the last word so that the line has exactly its length.
      while (chars + Characters(word) > target) {
        std::size_t cut = word.size() - 1;
        while ((static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
        word = word.substr(0, cut);
      }
      line += word;
      chars += Characters(word);
    }
    line += one_line ? ' ' : '\n';
    written += line.size();
    out += line;
    if (out.size() > (1u << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  if (one_line) out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
