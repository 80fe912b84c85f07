// Unicode's canonical composition (NFC) by utf8proc, the oracle that tests
// hold the firmware's tables and printers to.

#ifndef TAVRELCOD_TESTS_NFC_H_
#define TAVRELCOD_TESTS_NFC_H_

#include <utf8proc.h>

#include <cstdlib>
#include <string>

namespace tavrelcod::testing {

inline std::string Nfc(const std::string& utf8) {
  utf8proc_uint8_t* composed =
      utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(utf8.c_str()));
  std::string result(reinterpret_cast<const char*>(composed));
  std::free(composed);
  return result;
}

}  // namespace tavrelcod::testing

#endif  // TAVRELCOD_TESTS_NFC_H_
