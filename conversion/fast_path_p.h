// The vector part of the common road of conversion: runs of ASCII (but the
// few bytes that draw a note) and of the 66 letters of the display code
// table in UTF-8, which need neither composition nor a note, turned into
// their codes many bytes at a time, signs among them; and the hex and code
// list text of the codes, many codes at a time.
// Highway compiles it for every instruction set it knows and picks the
// best one that the processor has when the program runs.

#ifndef TAVRELCOD_CONVERSION_FAST_PATH_P_H_
#define TAVRELCOD_CONVERSION_FAST_PATH_P_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace tavrelcod::internal {

struct PlainRun {
  std::size_t bytes = 0;  // of the input taken, ending between characters
  std::size_t codes = 0;  // written
  std::size_t notes = 0;  // of the codes, those marked with a note
};

/// The two- and three-byte characters that the kernels with signs take,
/// by the tables of their lead (and middle) bytes: after D0, D1 and C2,
/// and after E2 80 and E2 84 (the punctuation and letterlike signs of
/// Windows-1251: – “ ” … №). Each table holds, by the low six bits of the
/// character's last byte, its code (0 where the character needs care) and
/// the number of its prepared note (0 for none). The caller fills them from
/// the one-character rule.
inline constexpr std::size_t kSignTables = 5;
struct alignas(64) SignTables {
  std::uint8_t codes[kSignTables][64];
  std::uint8_t notes[kSignTables][64];
};

/// The bytes of one vector, and the room past the last code that the
/// kernel may write into (a vector and a half).
inline constexpr std::size_t kPlainVectorBytes = 16;
inline constexpr std::size_t kPlainSlack = 24;

/// Converts whole vectors of plain text from the start of `in` and stops
/// at the first vector that holds anything else, or when fewer than a
/// vector and one byte are left, or when `room` codes would not take one
/// more vector (of at most kPlainVectorBytes). `in[-1]` must be readable and `in` must start a
/// character. The caller takes what is left a character at a time.
PlainRun ConvertPlainUtf8(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                          std::size_t room);

/// As ConvertPlainUtf8, and takes the characters of `tables` too, signs
/// among them: where a code draws a note, `marks` (parallel to `out`) holds
/// the number of its prepared note, elsewhere 0. A vector that holds
/// anything else gives the characters before it. `in[-2]` must be readable.
/// Its vectors are of twice kPlainVectorBytes where the processor has them,
/// and of kPlainVectorBytes for the last of the text; it never writes past
/// `room`.
PlainRun ConvertSignsUtf8(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                          std::uint8_t* marks, std::size_t room, const SignTables& tables);

/// Writes " HH" (a space and two hex digits) for each of the `n` codes at
/// `out`: 3n bytes, no more.
void FormatHexCodes(const std::uint8_t* codes, std::size_t n, char* out);
/// Writes "0xHH, " for each code from the start, a vector's worth at a
/// time, up to the first vector that holds a code below 10 (written with
/// one digit) or has fewer than a vector left; returns how many codes (at
/// six bytes each) it wrote.
std::size_t FormatListCodes(const std::uint8_t* codes, std::size_t n, char* out);

using HexFormat = void (*)(const std::uint8_t* codes, std::size_t n, char* out);
using ListFormat = std::size_t (*)(const std::uint8_t* codes, std::size_t n, char* out);
using PlainConvert = PlainRun (*)(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                                  std::size_t room);
using SignConvert = PlainRun (*)(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                                 std::uint8_t* marks, std::size_t room, const SignTables& tables);

/// One instruction set's ConvertPlainUtf8, ConvertSignsUtf8 and formatting,
/// and whether this processor runs them.
struct PlainKernel {
  const char* name;
  PlainConvert convert;
  bool supported;
  SignConvert convert_signs = nullptr;
  HexFormat format_hex = nullptr;
  ListFormat format_list = nullptr;
};

/// Every instruction set compiled in, the best first; ConvertPlainUtf8 runs
/// the first supported one, and tests run each.
std::span<const PlainKernel> PlainKernels();

}  // namespace tavrelcod::internal

#endif  // TAVRELCOD_CONVERSION_FAST_PATH_P_H_
