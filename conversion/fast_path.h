// The vector part of the common road of conversion: runs of ASCII and of
// the 66 letters of the display code table in UTF-8, which need neither
// composition nor a note, turned into their codes many bytes at a time.
// Highway compiles it for every instruction set it knows and picks the
// best one that the processor has when the program runs.

#ifndef TAVRELCOD_CONVERSION_FAST_PATH_H_
#define TAVRELCOD_CONVERSION_FAST_PATH_H_

#include <cstddef>
#include <cstdint>

namespace tavrelcod::internal {

struct PlainRun {
  std::size_t bytes = 0;  // of the input taken, ending between characters
  std::size_t codes = 0;  // written
};

/// Converts whole vectors of plain text from the start of `in` and stops
/// at the first vector that holds anything else, or when fewer than a
/// vector and one byte are left, or when `room` codes would not take one
/// more vector. `in[-1]` must be readable and `in` must start a character.
/// The caller takes what is left a character at a time.
PlainRun ConvertPlainUtf8(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                          std::size_t room);

/// The most codes that one vector gives, which `room` needs past the last.
std::size_t PlainVectorBytes();

}  // namespace tavrelcod::internal

#endif  // TAVRELCOD_CONVERSION_FAST_PATH_H_
