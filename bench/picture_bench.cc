// The pictures of screens for 10 000 lines of mixed Russian text on a 16x2
// module: the layout (the line pipeline and the display model), then the
// SVG or the terminal picture. The goal is an SVG of 10 000 lines in well
// under a second; svg_bytes is the document's size. BM_Chart draws one code
// chart.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/russian_lines.h"
#include "conversion/basics/utf8.h"
#include "conversion/displays/character_generator.h"
#include "pictures/code_chart.h"
#include "pictures/screen_layout.h"
#include "pictures/screen_picture.h"

namespace {

using namespace tavrelcod;

std::vector<std::string> Lines(std::size_t count, std::size_t width) {
  tavrelcod::testing::RussianLines source;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count; ++i) lines.push_back(ToUtf8(source.Next(width)));
  return lines;
}

const CharacterGenerator& Generator(std::int64_t index) {
  return *CharacterGenerators()[static_cast<std::size_t>(index)];
}

// On a02 and a00 all lines are one run with one CGRAM: stand-ins and
// capitals keep a02's within it, and a00's overflows, which is drawn too.
DisplayOptions Options(const CharacterGenerator& generator) {
  return &generator == &A02Generator() ? DisplayOptions{true, true} : DisplayOptions{};
}

void BM_Svg(benchmark::State& state) {
  const CharacterGenerator& generator = Generator(state.range(0));
  const auto lines = Lines(static_cast<std::size_t>(state.range(1)), 20);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const ScreenLayout layout =
        LayOutText(generator, Options(generator), kDefaultModuleSize, lines);
    const std::string svg = ScreenPictureSvg(generator, layout.screens);
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.SetLabel(std::string(generator.name()));
  state.counters["svg_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_Svg)->ArgsProduct({{0, 1, 2}, {10000}})->Unit(benchmark::kMillisecond);

// The SVG alone, from a layout made once.
void BM_SvgFromLayout(benchmark::State& state) {
  const CharacterGenerator& generator = Generator(state.range(0));
  const auto lines = Lines(static_cast<std::size_t>(state.range(1)), 20);
  const ScreenLayout layout = LayOutText(generator, Options(generator), kDefaultModuleSize, lines);
  for (auto _ : state) {
    const std::string svg = ScreenPictureSvg(generator, layout.screens);
    benchmark::DoNotOptimize(svg.data());
  }
  state.SetLabel(std::string(generator.name()));
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_SvgFromLayout)->ArgsProduct({{0}, {10000}})->Unit(benchmark::kMillisecond);

void BM_Preview(benchmark::State& state) {
  const CharacterGenerator& generator = Generator(state.range(0));
  const auto lines = Lines(static_cast<std::size_t>(state.range(1)), 20);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const ScreenLayout layout =
        LayOutText(generator, Options(generator), kDefaultModuleSize, lines);
    const std::string text =
        ScreenPictureText(generator, layout.screens, {}, TerminalColors::kTrueColor);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_Preview)->ArgsProduct({{0}, {10000}})->Unit(benchmark::kMillisecond);

void BM_Chart(benchmark::State& state) {
  for (auto _ : state) {
    const std::string svg = CodeChartSvg(A02Generator());
    benchmark::DoNotOptimize(svg.data());
  }
}
BENCHMARK(BM_Chart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
