// The header that the tool made at build time beside the codes that
// tavrelcod/lcd.h gives at compile time for the same lines.

#include <tavrelcod/lcd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "show_strings.h"

namespace {

using namespace tavrelcod::literals;

constexpr auto kGreeting = tavrelcod::Lcd("Привет");
constexpr auto kTemperature = "Температура 25°C"_lcd;
static_assert(kGreeting.size() == 6 && kTemperature.size() == 16, "one code per character");

template <typename Codes, std::size_t N>
bool Same(const char* name, const char (&generated)[N], const Codes& compiled) {
  if (N - 1 == compiled.size() && std::memcmp(generated, compiled.c_str(), N) == 0) return true;
  std::fprintf(stderr, "show_strings: %s differs from the compile-time codes\n", name);
  return false;
}

}  // namespace

int main() {
  const bool greeting = Same("GREETING", GREETING, kGreeting);
  const bool temperature = Same("TEMP", TEMP, kTemperature);
  return greeting && temperature ? 0 : 1;
}
