// ConvertString followed by FormatCodeList on mixed Russian text, through the
// UTF-8 entry and the code-point entry. items_per_second is characters per
// second through both steps. heap_per_char is the peak heap the two steps
// hold beyond the finished code list, per character: the codes themselves
// cost one byte each, so anything above 1 is waste.
//
// BM_OutputOnly allocates and fills a text of the code list's size and
// nothing else: the floor that any producer of that text pays. For the
// 10 M line most of that floor is the kernel faulting in fresh pages, since
// glibc gives blocks that large back to the system on every free; run with
//   GLIBC_TUNABLES=glibc.malloc.mmap_threshold=4294967295:glibc.malloc.trim_threshold=4294967295
// to keep them in the heap and time the conversion alone.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "conversion/conversion.h"

namespace {

std::atomic<std::size_t> g_heap_now{0};
std::atomic<std::size_t> g_heap_peak{0};

}  // namespace

// These replacements pair malloc with free by design; g++ sees only that a
// pointer from operator new reaches free once they are inlined, and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// The whole binary's heap, counted in the bytes asked for, so that the
// benchmark can report what the conversion holds at its peak. Each block
// carries its size in a header of max_align_t's size.
void* operator new(std::size_t size) {
  constexpr std::size_t kHeader = alignof(std::max_align_t);
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) throw std::bad_alloc();
  std::memcpy(block, &size, sizeof size);
  const std::size_t now = g_heap_now += size;
  std::size_t peak = g_heap_peak.load();
  while (now > peak && !g_heap_peak.compare_exchange_weak(peak, now)) {
  }
  return block + kHeader;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  constexpr std::size_t kHeader = alignof(std::max_align_t);
  auto* block = static_cast<unsigned char*>(p) - kHeader;
  std::size_t size;
  std::memcpy(&size, block, sizeof size);
  g_heap_now -= size;
  std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// Russian words with the odd number, Latin word and sign that real display
// texts carry (temperatures, units, menu items).
const char32_t* const kWords[] = {
    U"Температура", U"давление", U"Ёмкость", U"щётка", U"Привет", U"мир",   U"25°C", U"Меню",
    U"настройки",   U"Выход",    U"ошибка",  U"№3",    U"OK",     U"съешь", U"этих", U"мягких",
    U"французских", U"булок",    U"да",      U"выпей", U"же",     U"чаю.",
};

std::u32string MakeText(std::size_t characters) {
  std::u32string text;
  text.reserve(characters + 16);
  std::uint32_t state = 12345;
  while (text.size() < characters) {
    state = state * 1103515245u + 12345u;
    text += kWords[(state >> 16) % std::size(kWords)];
    text += (state & 0x700) == 0 ? U", " : U" ";
  }
  text.resize(characters);
  return text;
}

template <typename Convert>
void Run(benchmark::State& state, Convert convert) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::size_t extra_peak = 0;
  for (auto _ : state) {
    const std::size_t before = g_heap_now.load();
    g_heap_peak = before;
    std::string list = convert();
    benchmark::DoNotOptimize(list.data());
    // The text's block holds its capacity and the terminating NUL.
    extra_peak = g_heap_peak.load() - before - (list.capacity() + 1);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
  state.counters["heap_per_char"] = static_cast<double>(extra_peak) / static_cast<double>(n);
}

void BM_Utf8Line(benchmark::State& state) {
  const std::string text = tavrelcod::ToUtf8(MakeText(static_cast<std::size_t>(state.range(0))));
  Run(state, [&] {
    const tavrelcod::Utf8Conversion result = tavrelcod::ConvertString(std::string_view(text));
    return tavrelcod::FormatCodeList(result.codes);
  });
}

void BM_CodePointLine(benchmark::State& state) {
  const std::u32string text = MakeText(static_cast<std::size_t>(state.range(0)));
  Run(state, [&] { return tavrelcod::FormatCodeList(tavrelcod::ConvertString(text)); });
}

// The two steps apart, to see which one a change moves.
void BM_Utf8ConvertOnly(benchmark::State& state) {
  const std::string text = tavrelcod::ToUtf8(MakeText(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    const tavrelcod::Utf8Conversion result = tavrelcod::ConvertString(std::string_view(text));
    benchmark::DoNotOptimize(result.codes.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FormatOnly(benchmark::State& state) {
  const std::vector<tavrelcod::DisplayCode> codes =
      tavrelcod::ConvertString(MakeText(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    const std::string list = tavrelcod::FormatCodeList(codes);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OutputOnly(benchmark::State& state) {
  const std::u32string text = MakeText(static_cast<std::size_t>(state.range(0)));
  const std::size_t size = tavrelcod::FormatCodeList(tavrelcod::ConvertString(text)).size();
  Run(state, [&] { return std::string(size, 'x'); });
}

// The one entry of the library, which the window calls: UTF-8 in, composed
// canonically, its codes, count and notes out.
void BM_ConvertLine(benchmark::State& state) {
  const std::string text = tavrelcod::ToUtf8(MakeText(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    const tavrelcod::LineConversion result = tavrelcod::ConvertLine(text);
    benchmark::DoNotOptimize(result.codes.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One line through `converter` into `out`, whose room it keeps.
void FeedLine(tavrelcod::LineConverter& converter, const std::string& text, std::string& out) {
  out.clear();
  converter.BeginLine(out);
  converter.Feed(text, out);
  converter.EndLine(out);
  benchmark::DoNotOptimize(out.data());
}

// The tool's road: a line fed to a converter whose output text keeps its
// room, as a batch's does, straight into the format's text.
template <tavrelcod::Format kFormat>
void BM_LineConverter(benchmark::State& state) {
  const std::string text = tavrelcod::ToUtf8(MakeText(static_cast<std::size_t>(state.range(0))));
  tavrelcod::LineConverter converter({tavrelcod::Encoding::kUtf8, kFormat, false, true});
  std::string out;
  for (auto _ : state) FeedLine(converter, text, out);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A line on a display of its own (a02, with stand-ins and capitals, so that
// no screen runs out of custom glyphs): on the built-in generator, and on the
// same generator read back from its file, whose renditions the screen works
// out as it goes.
template <bool kFromFile>
void BM_OnDisplay(benchmark::State& state) {
  const std::string text = tavrelcod::ToUtf8(MakeText(static_cast<std::size_t>(state.range(0))));
  const tavrelcod::CharacterGenerator& a02 = tavrelcod::A02Generator();
  const tavrelcod::GeneratorFileResult file = tavrelcod::ReadGeneratorFile(
      tavrelcod::FormatGeneratorFile(tavrelcod::DescribeGenerator(a02)), "a02.txt");
  const tavrelcod::CharacterGenerator& generator = kFromFile ? file.generator->generator() : a02;
  std::string out;
  for (auto _ : state) {
    tavrelcod::ScreenPlanner screen(generator, {true, true});
    tavrelcod::LineConverter converter(
        {tavrelcod::Encoding::kUtf8, tavrelcod::Format::kHex, false, true, &screen});
    FeedLine(converter, text, out);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Canonical ordering of one run of marks after a letter, two classes in
// turn: time per mark must not grow with the run (n log n at worst).
void BM_RunOfMarks(benchmark::State& state) {
  std::string text = "a";
  for (std::int64_t i = 0; i < state.range(0); ++i) text += i % 2 ? "\u0323" : "\u0301";
  for (auto _ : state) {
    const tavrelcod::LineConversion result = tavrelcod::ConvertLine(text);
    benchmark::DoNotOptimize(result.codes.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ConvertLine)->Arg(1000)->Arg(100'000)->Arg(10'000'000);
BENCHMARK(BM_LineConverter<tavrelcod::Format::kRaw>)->Arg(1000)->Arg(100'000)->Arg(10'000'000);
BENCHMARK(BM_LineConverter<tavrelcod::Format::kList>)->Arg(1000)->Arg(100'000)->Arg(10'000'000);
BENCHMARK(BM_OnDisplay<false>)->Arg(1000)->Arg(100'000);
BENCHMARK(BM_OnDisplay<true>)->Arg(1000)->Arg(100'000);
BENCHMARK(BM_RunOfMarks)->RangeMultiplier(10)->Range(1000, 1'000'000);
BENCHMARK(BM_Utf8Line)->Arg(1000)->Arg(100'000)->Arg(10'000'000);
BENCHMARK(BM_CodePointLine)->Arg(1000)->Arg(100'000)->Arg(10'000'000);
BENCHMARK(BM_Utf8ConvertOnly)->Arg(1000)->Arg(100'000)->Arg(10'000'000);
BENCHMARK(BM_FormatOnly)->Arg(1000)->Arg(100'000)->Arg(10'000'000);
BENCHMARK(BM_OutputOnly)->Arg(1000)->Arg(100'000)->Arg(10'000'000);

}  // namespace

BENCHMARK_MAIN();
