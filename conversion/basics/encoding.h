// The two encodings that input lines come in.

#ifndef TAVRELCOD_CONVERSION_BASICS_ENCODING_H_
#define TAVRELCOD_CONVERSION_BASICS_ENCODING_H_

namespace tavrelcod {

/// UTF-8 (composed canonically before conversion), or Windows-1251 bytes,
/// which hold only precomposed characters and are taken as they are.
enum class Encoding { kUtf8, kWindows1251 };

}  // namespace tavrelcod

#endif  // TAVRELCOD_CONVERSION_BASICS_ENCODING_H_
