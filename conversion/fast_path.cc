#include "conversion/fast_path_p.h"

#include <array>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/line_conversion.h"

// Highway compiles this file once per instruction set.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "conversion/fast_path.cc"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#ifndef TAVRELCOD_CONVERSION_FAST_PATH_TABLE_
#define TAVRELCOD_CONVERSION_FAST_PATH_TABLE_
namespace tavrelcod::internal {

// The codes of U+0410..U+044F (А..я): D0 90..BF give the first 48, D1 80..8F
// the last 16. Ё and ё lie outside and are matched on their own.
struct alignas(64) LetterCodes {
  std::uint8_t codes[64];
};

constexpr LetterCodes MakeLetterCodes() {
  LetterCodes table{};
  for (const DisplayCodeRow& row : DisplayCodeTable) {
    if (row.letter >= U'А' && row.letter <= U'я') table.codes[row.letter - U'А'] = row.code.value();
  }
  return table;
}

inline constexpr LetterCodes kLetterCodes = MakeLetterCodes();

// For each pattern of eight lanes kept, the byte shuffle that moves them to
// the front in order: a compress of sixteen lanes is two of these, which
// beats the compress that Highway makes of wider lanes where the processor
// has none for bytes.
struct alignas(16) CompactRow {
  std::uint8_t lanes[16];
};

constexpr std::array<CompactRow, 256> MakeCompactRows() {
  std::array<CompactRow, 256> rows{};
  for (unsigned kept = 0; kept < 256; ++kept) {
    unsigned n = 0;
    for (unsigned lane = 0; lane < 8; ++lane) {
      if (kept >> lane & 1) rows[kept].lanes[n++] = static_cast<std::uint8_t>(lane);
    }
  }
  return rows;
}

inline constexpr std::array<CompactRow, 256> kCompactRows = MakeCompactRows();
inline constexpr std::uint8_t kCapitalYoCode = LookupDisplayCode(U'Ё')->value();
inline constexpr std::uint8_t kSmallYoCode = LookupDisplayCode(U'ё')->value();

// The ASCII bytes that draw a note (those whose codes show a picture that
// varies between makers: 10..1F, 7E, 7F), as two byte shuffles' tables: an
// ASCII byte needs care where by_low[its low nibble] has the bit of its
// high nibble, which by_high gives. Made by the line conversion's rule.
struct alignas(16) CarefulAscii {
  std::uint8_t by_low[16];
  std::uint8_t by_high[16];
};
const CarefulAscii& CarefulAsciiTables();

}  // namespace tavrelcod::internal
#endif

HWY_BEFORE_NAMESPACE();
namespace tavrelcod::internal::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

PlainRun ConvertPlainUtf8Impl(const std::uint8_t* HWY_RESTRICT in, std::size_t size,
                              std::uint8_t* HWY_RESTRICT out, std::size_t room) {
  // Sixteen bytes at a time: Russian lines are short, and a vector must
  // fit in one.
  const hn::CappedTag<std::uint8_t, kPlainVectorBytes> d;
  const std::size_t n = hn::Lanes(d);
  PlainRun run;
  // A vector must hold a letter's two bytes; with one lane (Highway's
  // SCALAR) the caller's loop a character at a time does the same work.
  if (n < 2) return run;
  const auto k80 = hn::Set(d, 0x80);
  const auto kC0 = hn::Set(d, 0xC0);
  const auto kD0 = hn::Set(d, 0xD0);
  const auto kD1 = hn::Set(d, 0xD1);
  const auto k30 = hn::Set(d, 0x30);
  const auto k0F = hn::Set(d, 0x0F);
  const auto zero = hn::Zero(d);
  // Four 16-entry tables, each repeated in every 128-bit block, as byte
  // shuffles look up within blocks.
  const auto t0 = hn::LoadDup128(d, kLetterCodes.codes);
  const auto t1 = hn::LoadDup128(d, kLetterCodes.codes + 16);
  const auto t2 = hn::LoadDup128(d, kLetterCodes.codes + 32);
  const auto t3 = hn::LoadDup128(d, kLetterCodes.codes + 48);
  const CarefulAscii& careful = CarefulAsciiTables();
  const auto careful_low = hn::LoadDup128(d, careful.by_low);
  const auto careful_high = hn::LoadDup128(d, careful.by_high);

  // Two stores of a vector each, the second at most eight codes on.
  while (run.bytes + n + 1 <= size && run.codes + n + 8 <= room) {
    const std::uint8_t* p = in + run.bytes;
    const auto v = hn::LoadU(d, p);
    const auto prev = hn::LoadU(d, p - 1);
    const auto next = hn::LoadU(d, p + 1);

    const auto careful_bits = hn::And(hn::TableLookupBytes(careful_low, hn::And(v, k0F)),
                                      hn::TableLookupBytes(careful_high, hn::ShiftRight<4>(v)));
    const auto ascii = hn::AndNot(hn::Ne(careful_bits, zero), hn::Eq(hn::And(v, k80), zero));
    const auto lead = hn::Or(hn::Eq(v, kD0), hn::Eq(v, kD1));
    const auto cont = hn::Eq(hn::And(v, kC0), k80);
    const auto next_cont = hn::Eq(hn::And(next, kC0), k80);
    const auto after_d0 = hn::And(cont, hn::Eq(prev, kD0));
    const auto after_d1 = hn::And(cont, hn::Eq(prev, kD1));
    // Among continuation bytes, 90..BF are the ones with a bit of 30 set.
    const auto upper = hn::Ne(hn::And(v, k30), zero);
    const auto yo = hn::And(after_d0, hn::Eq(v, hn::Set(d, 0x81)));
    const auto small_yo = hn::And(after_d1, hn::Eq(v, hn::Set(d, 0x91)));
    const auto letter_d0 = hn::Or(hn::And(after_d0, upper), yo);
    const auto letter_d1 = hn::Or(hn::AndNot(upper, after_d1), small_yo);
    const auto plain =
        hn::Or(hn::Or(ascii, hn::And(lead, next_cont)), hn::Or(letter_d0, letter_d1));
    if (!hn::AllTrue(d, plain)) break;

    // 0..47 after D0, 48..63 after D1.
    const auto index =
        hn::IfThenElse(after_d0, hn::Sub(v, hn::Set(d, 0x90)), hn::Sub(v, hn::Set(d, 0x80 - 48)));
    const auto low = hn::And(index, k0F);
    const auto high = hn::ShiftRight<4>(index);
    auto code = hn::TableLookupBytes(t0, low);
    code = hn::IfThenElse(hn::Eq(high, hn::Set(d, 1)), hn::TableLookupBytes(t1, low), code);
    code = hn::IfThenElse(hn::Eq(high, hn::Set(d, 2)), hn::TableLookupBytes(t2, low), code);
    code = hn::IfThenElse(hn::Eq(high, hn::Set(d, 3)), hn::TableLookupBytes(t3, low), code);
    code = hn::IfThenElse(yo, hn::Set(d, kCapitalYoCode), code);
    code = hn::IfThenElse(small_yo, hn::Set(d, kSmallYoCode), code);
    code = hn::IfThenElse(ascii, v, code);

    // A lead in the last lane goes with the next vector, its letter's other half.
    const std::size_t take = (p[n - 1] == 0xD0 || p[n - 1] == 0xD1) ? n - 1 : n;
    const auto keep = hn::AndNot(lead, hn::FirstN(d, take));
    std::uint8_t kept[8] = {};
    hn::StoreMaskBits(d, keep, kept);
    const auto front = hn::LoadU(d, kCompactRows[kept[0]].lanes);
    const auto back = hn::Add(hn::LoadU(d, kCompactRows[kept[1]].lanes), hn::Set(d, 8));
    hn::StoreU(hn::TableLookupBytes(code, front), d, out + run.codes);
    run.codes += static_cast<std::size_t>(__builtin_popcount(kept[0]));
    hn::StoreU(hn::TableLookupBytes(code, back), d, out + run.codes);
    run.codes += static_cast<std::size_t>(__builtin_popcount(kept[1]));
    run.bytes += take;
  }
  return run;
}

}  // namespace tavrelcod::internal::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tavrelcod::internal {

const CarefulAscii& CarefulAsciiTables() {
  static const CarefulAscii tables = [] {
    CarefulAscii t{};
    for (unsigned high = 0; high < 8; ++high) {
      t.by_high[high] = static_cast<std::uint8_t>(1u << high);
    }
    for (unsigned byte = 0; byte < 0x80; ++byte) {
      if (ClassifyCharacter(byte).note) {
        t.by_low[byte & 15] |= static_cast<std::uint8_t>(1u << (byte >> 4));
      }
    }
    return t;
  }();
  return tables;
}

namespace {

// The instruction sets compiled above, the best first. Highway's own
// chooser lives in its shared library, whose start-up code (a timer
// calibration) costs every run of the tool milliseconds; on x86 the
// compiler's CPU checks choose as well, and elsewhere the baseline (NEON on
// ARM) serves.
std::vector<PlainKernel> MakePlainKernels() {
  std::vector<PlainKernel> kernels;
#if HWY_ARCH_X86
  __builtin_cpu_init();
  // F16C and VAES, which Highway's AVX2 and AVX3_DL targets also assume,
  // come with every processor that has the rest (and clang cannot ask for
  // them here).
  [[maybe_unused]] const bool avx2 = __builtin_cpu_supports("avx2") &&
                                     __builtin_cpu_supports("bmi2") &&
                                     __builtin_cpu_supports("fma");
  [[maybe_unused]] const bool avx3 =
      avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
      __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
#if HWY_TARGETS & HWY_AVX3_DL
  kernels.push_back(
      {"AVX3_DL", &N_AVX3_DL::ConvertPlainUtf8Impl,
       avx3 && __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vnni") &&
           __builtin_cpu_supports("avx512bitalg") && __builtin_cpu_supports("avx512vpopcntdq") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("vpclmulqdq") &&
           __builtin_cpu_supports("gfni")});
#endif
#if HWY_TARGETS & HWY_AVX3
  kernels.push_back({"AVX3", &N_AVX3::ConvertPlainUtf8Impl, avx3});
#endif
#if HWY_TARGETS & HWY_AVX2
  kernels.push_back({"AVX2", &N_AVX2::ConvertPlainUtf8Impl, avx2});
#endif
#if HWY_TARGETS & HWY_SSE4
  kernels.push_back({"SSE4", &N_SSE4::ConvertPlainUtf8Impl,
                     __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("pclmul") &&
                         __builtin_cpu_supports("aes")});
#endif
#if HWY_TARGETS & HWY_SSSE3
  kernels.push_back(
      {"SSSE3", &N_SSSE3::ConvertPlainUtf8Impl, __builtin_cpu_supports("ssse3") != 0});
#endif
#endif
  kernels.push_back(
      {hwy::TargetName(HWY_STATIC_TARGET), &HWY_STATIC_DISPATCH(ConvertPlainUtf8Impl), true});
  return kernels;
}

}  // namespace

std::span<const PlainKernel> PlainKernels() {
  static const std::vector<PlainKernel> kernels = MakePlainKernels();
  return kernels;
}

PlainRun ConvertPlainUtf8(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                          std::size_t room) {
  // The last one, the baseline, is always supported.
  static const PlainConvert kernel = [] {
    for (const PlainKernel& k : PlainKernels()) {
      if (k.supported) return k.convert;
    }
    return PlainKernels().back().convert;
  }();
  return kernel(in, size, out, room);
}

}  // namespace tavrelcod::internal
#endif
