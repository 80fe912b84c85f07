#include "conversion/fast_path_p.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "conversion/basics/display_code_table.h"
#include "conversion/basics/notation.h"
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

// The sign table of a character, by the byte before its last one: D0, D1
// and C2 lead the first three, E2 80 and E2 84 the last two (whose
// characters are three bytes long). Looked up rather than compared, as the
// signs of a text come in no order that a branch could guess.
constexpr std::array<std::uint8_t, 256> MakeTablesByByteBefore() {
  std::array<std::uint8_t, 256> tables{};
  tables[0xD0] = 0;
  tables[0xD1] = 1;
  tables[0xC2] = 2;
  tables[0x80] = 3;
  tables[0x84] = 4;
  return tables;
}

inline constexpr std::array<std::uint8_t, 256> kTablesByByteBefore = MakeTablesByByteBefore();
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

// Stores the lanes of `codes` and of `marks` that `kept` (a bit a lane)
// keeps, in order, at `codes_out` and `marks_out`, sixteen lanes at a time
// (byte shuffles look up within 128-bit blocks); a vector and a half past
// what it keeps may be written. Returns how many it keeps.
template <class D, class V>
HWY_INLINE std::size_t StoreKept(D d, V codes, V marks, std::uint64_t kept,
                                 std::uint8_t* HWY_RESTRICT codes_out,
                                 std::uint8_t* HWY_RESTRICT marks_out) {
  // Highway's SCALAR has no halves, nor needs them.
#if HWY_TARGET != HWY_SCALAR
  if constexpr (hn::MaxLanes(d) > kPlainVectorBytes) {
    const hn::Half<D> dh;
    const std::size_t low = StoreKept(dh, hn::LowerHalf(dh, codes), hn::LowerHalf(dh, marks),
                                      kept & 0xFFFF, codes_out, marks_out);
    return low + StoreKept(dh, hn::UpperHalf(dh, codes), hn::UpperHalf(dh, marks), kept >> 16,
                           codes_out + low, marks_out + low);
  } else
#endif
  {
    const auto front = hn::LoadU(d, kCompactRows[kept & 0xFF].lanes);
    const auto back = hn::Add(hn::LoadU(d, kCompactRows[(kept >> 8) & 0xFF].lanes), hn::Set(d, 8));
    const auto first = static_cast<std::size_t>(__builtin_popcountll(kept & 0xFF));
    hn::StoreU(hn::TableLookupBytes(codes, front), d, codes_out);
    hn::StoreU(hn::TableLookupBytes(marks, front), d, marks_out);
    hn::StoreU(hn::TableLookupBytes(codes, back), d, codes_out + first);
    hn::StoreU(hn::TableLookupBytes(marks, back), d, marks_out + first);
    return first + static_cast<std::size_t>(__builtin_popcountll((kept >> 8) & 0xFF));
  }
}

// The bits of `mask`, a lane each, from the first lane up.
template <class D, class M>
HWY_INLINE std::uint64_t MaskBits(D d, M mask) {
  std::uint8_t bytes[8] = {};
  hn::StoreMaskBits(d, mask, bytes);
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i) bits |= std::uint64_t{bytes[i]} << (8 * i);
  return bits;
}

// ConvertSignsUtf8 with vectors of `d`, from `run` on.
template <class D>
HWY_INLINE PlainRun ConvertSignVectors(D d, const std::uint8_t* HWY_RESTRICT in, std::size_t size,
                                       std::uint8_t* HWY_RESTRICT out,
                                       std::uint8_t* HWY_RESTRICT marks, std::size_t room,
                                       const SignTables& tables, PlainRun run) {
  const std::size_t n = hn::Lanes(d);
  // A vector must hold a sign's three bytes.
  if (n < 4) return run;
  const auto k80 = hn::Set(d, 0x80);
  const auto k84 = hn::Set(d, 0x84);
  const auto kC0 = hn::Set(d, 0xC0);
  const auto kC2 = hn::Set(d, 0xC2);
  const auto kD0 = hn::Set(d, 0xD0);
  const auto kD1 = hn::Set(d, 0xD1);
  const auto kE2 = hn::Set(d, 0xE2);
  const auto k30 = hn::Set(d, 0x30);
  const auto k0F = hn::Set(d, 0x0F);
  const auto zero = hn::Zero(d);
  const CarefulAscii& careful = CarefulAsciiTables();
  const auto careful_low = hn::LoadDup128(d, careful.by_low);
  const auto careful_high = hn::LoadDup128(d, careful.by_high);
  // The letters А..я (D0 90..BF, D1 80..8F), nearly every other character
  // of Russian text, are looked up in the vector: four 16-entry blocks of
  // the tables. Every other character of the tables is rare enough to be
  // looked up alone, after the vector's codes are stored.
  const auto letters0 = hn::LoadDup128(d, tables.codes[0] + 16);
  const auto letters1 = hn::LoadDup128(d, tables.codes[0] + 32);
  const auto letters2 = hn::LoadDup128(d, tables.codes[0] + 48);
  const auto letters3 = hn::LoadDup128(d, tables.codes[1]);
  const auto notes0 = hn::LoadDup128(d, tables.notes[0] + 16);
  const auto notes1 = hn::LoadDup128(d, tables.notes[0] + 32);
  const auto notes2 = hn::LoadDup128(d, tables.notes[0] + 48);
  const auto notes3 = hn::LoadDup128(d, tables.notes[1]);
  // Whether any letter draws a note (none does by the display's rule):
  // when none does, their marks are known to be 0.
  const bool letter_notes =
      !hn::AllTrue(d, hn::Eq(hn::Or(hn::Or(notes0, notes1), hn::Or(notes2, notes3)), zero));

  while (run.bytes + n + 1 <= size && run.codes + n + 8 <= room) {
    const std::uint8_t* p = in + run.bytes;
    const auto v = hn::LoadU(d, p);
    const auto prev = hn::LoadU(d, p - 1);
    const auto next = hn::LoadU(d, p + 1);

    // ASCII but the bytes that draw a note, as ConvertPlainUtf8 takes it.
    const auto careful_bits = hn::And(hn::TableLookupBytes(careful_low, hn::And(v, k0F)),
                                      hn::TableLookupBytes(careful_high, hn::ShiftRight<4>(v)));
    const auto ascii = hn::AndNot(hn::Ne(careful_bits, zero), hn::Eq(hn::And(v, k80), zero));
    const auto cont = hn::Eq(hn::And(v, kC0), k80);
    const auto next_cont = hn::Eq(hn::And(next, kC0), k80);
    const auto lead_d = hn::Or(hn::Eq(v, kD0), hn::Eq(v, kD1));
    const auto after_d0 = hn::And(cont, hn::Eq(prev, kD0));
    const auto after_d1 = hn::And(cont, hn::Eq(prev, kD1));
    // Among continuation bytes, 90..BF are the ones with a bit of 30 set.
    const auto upper = hn::Ne(hn::And(v, k30), zero);
    const auto letter = hn::Or(hn::And(after_d0, upper), hn::AndNot(upper, after_d1));

    // 0..47 after D0, 48..63 after D1.
    const auto index =
        hn::IfThenElse(after_d0, hn::Sub(v, hn::Set(d, 0x90)), hn::Sub(v, hn::Set(d, 0x80 - 48)));
    const auto low = hn::And(index, k0F);
    const auto high = hn::ShiftRight<4>(index);
    const auto block1 = hn::Eq(high, hn::Set(d, 1));
    const auto block2 = hn::Eq(high, hn::Set(d, 2));
    const auto block3 = hn::Eq(high, hn::Set(d, 3));
    auto letter_code = hn::TableLookupBytes(letters0, low);
    letter_code = hn::IfThenElse(block1, hn::TableLookupBytes(letters1, low), letter_code);
    letter_code = hn::IfThenElse(block2, hn::TableLookupBytes(letters2, low), letter_code);
    letter_code = hn::IfThenElse(block3, hn::TableLookupBytes(letters3, low), letter_code);
    const auto code = hn::IfThenElse(ascii, v, hn::IfThenElseZero(letter, letter_code));
    // A vector of ASCII and letters alone (most of them) needs no more.
    const auto plain =
        hn::Or(hn::Or(ascii, hn::And(lead_d, next_cont)), hn::And(letter, hn::Ne(code, zero)));
    if (!letter_notes && hn::AllTrue(d, plain)) {
      // A lead in the last lane goes with the next vector, its letter's other half.
      const std::size_t take = (p[n - 1] == 0xD0 || p[n - 1] == 0xD1) ? n - 1 : n;
      run.codes += StoreKept(d, code, zero, MaskBits(d, hn::AndNot(lead_d, hn::FirstN(d, take))),
                             out + run.codes, marks + run.codes);
      run.bytes += take;
      continue;
    }

    const auto prev2 = hn::LoadU(d, p - 2);
    const auto lead2 = hn::Or(lead_d, hn::Eq(v, kC2));
    const auto lead3 = hn::Eq(v, kE2);
    const auto v_middle = hn::Or(hn::Eq(v, k80), hn::Eq(v, k84));
    const auto prev_middle = hn::Or(hn::Eq(prev, k80), hn::Eq(prev, k84));
    const auto middle = hn::And(v_middle, hn::Eq(prev, kE2));
    const auto after_c2 = hn::And(cont, hn::Eq(prev, kC2));
    const auto last3 = hn::And(hn::And(cont, prev_middle), hn::Eq(prev2, kE2));
    const auto last = hn::Or(hn::Or(after_d0, after_d1), hn::Or(after_c2, last3));
    const auto alone = hn::AndNot(letter, last);

    auto mark = zero;
    if (letter_notes) {
      mark = hn::TableLookupBytes(notes0, low);
      mark = hn::IfThenElse(block1, hn::TableLookupBytes(notes1, low), mark);
      mark = hn::IfThenElse(block2, hn::TableLookupBytes(notes2, low), mark);
      mark = hn::IfThenElse(block3, hn::TableLookupBytes(notes3, low), mark);
      mark = hn::IfThenElseZero(letter, mark);
    }

    // The characters looked up alone are known until their entry says
    // otherwise.
    const auto known = hn::Or(
        hn::Or(hn::And(letter, hn::Ne(code, zero)), alone),
        hn::Or(ascii, hn::Or(hn::And(lead2, next_cont),
                             hn::Or(hn::And(lead3, hn::Or(hn::Eq(next, k80), hn::Eq(next, k84))),
                                    hn::And(middle, next_cont)))));
    // Up to the first lane of anything else, and without a character cut
    // at the end.
    std::size_t take = n;
    // FindFirstTrue rather than FindKnownFirstTrue: the latter asserts in
    // Highway's debug builds (the sanitizers'), which would need its library.
    const std::intptr_t unknown = hn::FindFirstTrue(d, hn::Not(known));
    bool stop = unknown >= 0;
    if (stop) take = static_cast<std::size_t>(unknown);
    if (take >= 1 && p[take - 1] >= 0xC0) {
      take -= 1;
    } else if (take >= 2 && p[take - 2] >= 0xE0) {
      take -= 2;
    }
    if (take == 0) break;

    const std::uint64_t keep_bits =
        MaskBits(d, hn::AndNot(hn::Or(hn::Or(lead2, lead3), middle), hn::FirstN(d, take)));
    std::uint64_t alone_bits = MaskBits(d, hn::And(alone, hn::FirstN(d, take)));
    std::uint8_t* const codes_out = out + run.codes;
    std::uint8_t* const marks_out = marks + run.codes;
    StoreKept(d, code, mark, keep_bits, codes_out, marks_out);

    // The others, in order, each by the table of the bytes before it.
    while (alone_bits != 0) {
      const auto lane = static_cast<std::size_t>(__builtin_ctzll(alone_bits));
      alone_bits &= alone_bits - 1;
      // The bytes before a lane of the first two lie before the vector.
      const auto signed_lane = static_cast<std::ptrdiff_t>(lane);
      const std::size_t table = kTablesByByteBefore[p[signed_lane - 1]];
      const std::ptrdiff_t start = signed_lane - 1 - static_cast<std::ptrdiff_t>(table >= 3);
      const std::size_t entry = p[lane] & 0x3F;
      const std::uint8_t sign_code = tables.codes[table][entry];
      if (sign_code == 0) {
        // A vector starts a character, so that its lead is in it.
        take = static_cast<std::size_t>(std::max<std::ptrdiff_t>(start, 0));
        stop = true;
        break;
      }
      const auto at = static_cast<std::size_t>(
          __builtin_popcountll(keep_bits & ((std::uint64_t{1} << lane) - 1)));
      const std::uint8_t note = tables.notes[table][entry];
      codes_out[at] = sign_code;
      marks_out[at] = note;
      run.notes += note != 0;
    }
    if (take == 0) break;
    if (letter_notes) {
      run.notes += hn::CountTrue(d, hn::And(hn::Ne(mark, zero), hn::FirstN(d, take)));
    }
    run.codes += static_cast<std::size_t>(
        __builtin_popcountll(keep_bits & ((std::uint64_t{1} << take) - 1)));
    run.bytes += take;
    if (stop) break;
  }
  return run;
}

PlainRun ConvertSignsUtf8Impl(const std::uint8_t* HWY_RESTRICT in, std::size_t size,
                              std::uint8_t* HWY_RESTRICT out, std::uint8_t* HWY_RESTRICT marks,
                              std::size_t room, const SignTables& tables) {
  // Thirty-two bytes at a time where the processor has vectors of them,
  // then sixteen for the end of the text.
  PlainRun run = ConvertSignVectors(hn::CappedTag<std::uint8_t, 2 * kPlainVectorBytes>(), in, size,
                                    out, marks, room, tables, PlainRun{});
  if (hn::Lanes(hn::CappedTag<std::uint8_t, 2 * kPlainVectorBytes>()) > kPlainVectorBytes) {
    run = ConvertSignVectors(hn::CappedTag<std::uint8_t, kPlainVectorBytes>(), in, size, out, marks,
                             room, tables, run);
  }
  return run;
}

// The hex digits of each lane's high and low nibble.
template <class D, class V>
HWY_INLINE void HexDigits(D d, V v, V& high, V& low) {
  const auto digits = hn::LoadDup128(d, reinterpret_cast<const std::uint8_t*>(kHexDigits));
  high = hn::TableLookupBytes(digits, hn::ShiftRight<4>(v));
  low = hn::TableLookupBytes(digits, hn::And(v, hn::Set(d, 0x0F)));
}

void FormatHexCodesImpl(const std::uint8_t* HWY_RESTRICT codes, std::size_t n,
                        char* HWY_RESTRICT out) {
  std::size_t i = 0;
  auto* const text = reinterpret_cast<std::uint8_t*>(out);
#if HWY_TARGET != HWY_SCALAR
  const hn::CappedTag<std::uint8_t, kPlainVectorBytes> d;
  const std::size_t lanes = hn::Lanes(d);
  // Three bytes a code: the space in front, and the two digits.
  for (const auto space = hn::Set(d, ' '); i + lanes <= n; i += lanes) {
    hn::Vec<decltype(d)> high, low;
    HexDigits(d, hn::LoadU(d, codes + i), high, low);
    hn::StoreInterleaved3(space, high, low, d, text + 3 * i);
  }
#endif
  for (; i < n; ++i) {
    text[3 * i] = ' ';
    text[3 * i + 1] = static_cast<std::uint8_t>(kHexDigits[codes[i] >> 4]);
    text[3 * i + 2] = static_cast<std::uint8_t>(kHexDigits[codes[i] & 15]);
  }
}

std::size_t FormatListCodesImpl(const std::uint8_t* HWY_RESTRICT codes, std::size_t n,
                                char* HWY_RESTRICT out) {
  std::size_t i = 0;
#if HWY_TARGET != HWY_SCALAR
  const hn::CappedTag<std::uint8_t, kPlainVectorBytes> d;
  const hn::RepartitionToWide<decltype(d)> dw;
  const std::size_t lanes = hn::Lanes(d);
  // Six bytes a code, as three pairs: "0x", the two digits, ", ".
  const auto prefix = hn::Set(dw, static_cast<std::uint16_t>('0' | 'x' << 8));
  const auto suffix = hn::Set(dw, static_cast<std::uint16_t>(',' | ' ' << 8));
  auto* const text = reinterpret_cast<std::uint16_t*>(out);
  for (; i + lanes <= n; i += lanes) {
    const auto v = hn::LoadU(d, codes + i);
    // A code below 10 is written with one digit.
    if (!hn::AllFalse(d, hn::Lt(v, hn::Set(d, 0x10)))) break;
    hn::Vec<decltype(d)> high, low;
    HexDigits(d, v, high, low);
    hn::StoreInterleaved3(prefix, hn::ZipLower(dw, high, low), suffix, dw, text + 3 * i);
    hn::StoreInterleaved3(prefix, hn::ZipUpper(dw, high, low), suffix, dw,
                          text + 3 * i + 3 * hn::Lanes(dw));
  }
#else
  (void)codes;
  (void)n;
  (void)out;
#endif
  return i;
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
           __builtin_cpu_supports("gfni"),
       &N_AVX3_DL::ConvertSignsUtf8Impl, &N_AVX3_DL::FormatHexCodesImpl,
       &N_AVX3_DL::FormatListCodesImpl});
#endif
#if HWY_TARGETS & HWY_AVX3
  kernels.push_back({"AVX3", &N_AVX3::ConvertPlainUtf8Impl, avx3, &N_AVX3::ConvertSignsUtf8Impl,
                     &N_AVX3::FormatHexCodesImpl, &N_AVX3::FormatListCodesImpl});
#endif
#if HWY_TARGETS & HWY_AVX2
  kernels.push_back({"AVX2", &N_AVX2::ConvertPlainUtf8Impl, avx2, &N_AVX2::ConvertSignsUtf8Impl,
                     &N_AVX2::FormatHexCodesImpl, &N_AVX2::FormatListCodesImpl});
#endif
#if HWY_TARGETS & HWY_SSE4
  kernels.push_back({"SSE4", &N_SSE4::ConvertPlainUtf8Impl,
                     __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("pclmul") &&
                         __builtin_cpu_supports("aes"),
                     &N_SSE4::ConvertSignsUtf8Impl, &N_SSE4::FormatHexCodesImpl,
                     &N_SSE4::FormatListCodesImpl});
#endif
#if HWY_TARGETS & HWY_SSSE3
  kernels.push_back({"SSSE3", &N_SSSE3::ConvertPlainUtf8Impl, __builtin_cpu_supports("ssse3") != 0,
                     &N_SSSE3::ConvertSignsUtf8Impl, &N_SSSE3::FormatHexCodesImpl,
                     &N_SSSE3::FormatListCodesImpl});
#endif
#endif
  kernels.push_back({hwy::TargetName(HWY_STATIC_TARGET), &HWY_STATIC_DISPATCH(ConvertPlainUtf8Impl),
                     true, &HWY_STATIC_DISPATCH(ConvertSignsUtf8Impl),
                     &HWY_STATIC_DISPATCH(FormatHexCodesImpl),
                     &HWY_STATIC_DISPATCH(FormatListCodesImpl)});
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

void FormatHexCodes(const std::uint8_t* codes, std::size_t n, char* out) {
  static const HexFormat kernel = [] {
    for (const PlainKernel& k : PlainKernels()) {
      if (k.supported) return k.format_hex;
    }
    return PlainKernels().back().format_hex;
  }();
  kernel(codes, n, out);
}

std::size_t FormatListCodes(const std::uint8_t* codes, std::size_t n, char* out) {
  static const ListFormat kernel = [] {
    for (const PlainKernel& k : PlainKernels()) {
      if (k.supported) return k.format_list;
    }
    return PlainKernels().back().format_list;
  }();
  return kernel(codes, n, out);
}

PlainRun ConvertSignsUtf8(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                          std::uint8_t* marks, std::size_t room, const SignTables& tables) {
  static const SignConvert kernel = [] {
    for (const PlainKernel& k : PlainKernels()) {
      if (k.supported) return k.convert_signs;
    }
    return PlainKernels().back().convert_signs;
  }();
  return kernel(in, size, out, marks, room, tables);
}

}  // namespace tavrelcod::internal
#endif
