// The vector part of the common road of conversion: runs of ASCII (but the
// few bytes that draw a note) and of the 66 letters of the display code
// table in UTF-8, which need neither composition nor a note, turned into
// their codes many bytes at a time.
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

using PlainConvert = PlainRun (*)(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                                  std::size_t room);

/// One instruction set's ConvertPlainUtf8, and whether this processor runs it.
struct PlainKernel {
  const char* name;
  PlainConvert convert;
  bool supported;
};

/// Every instruction set compiled in, the best first; ConvertPlainUtf8 runs
/// the first supported one, and tests run each.
std::span<const PlainKernel> PlainKernels();

}  // namespace tavrelcod::internal

#endif  // TAVRELCOD_CONVERSION_FAST_PATH_P_H_
