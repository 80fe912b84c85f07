// Arduino's Print, as the core API declares it, for the examples' driver.

#ifndef TAVRELCOD_TESTS_ARDUINO_CORTEX_M0PLUS_PRINT_H_
#define TAVRELCOD_TESTS_ARDUINO_CORTEX_M0PLUS_PRINT_H_

#include <stddef.h>
#include <stdint.h>

class __FlashStringHelper;
#define F(text) (reinterpret_cast<const __FlashStringHelper*>(text))

// Output funnels into the one pure virtual write(uint8_t): text goes through write(buffer, size)
// byte by byte, numbers become digits first, and the counts returned are sums of what that write
// returned.
class Print {
 public:
  virtual size_t write(uint8_t) = 0;
  size_t write(const char* text) { return text == nullptr ? 0 : write(text, strlen(text)); }
  virtual size_t write(const uint8_t* buffer, size_t size) {
    size_t n = 0;
    while (size-- != 0) n += write(*buffer++);
    return n;
  }
  size_t write(const char* buffer, size_t size) {
    return write(reinterpret_cast<const uint8_t*>(buffer), size);
  }
  size_t print(const char* text) { return write(text); }
  size_t print(char c) { return write(static_cast<uint8_t>(c)); }
  size_t print(const __FlashStringHelper* text) {
    return print(reinterpret_cast<const char*>(text));
  }
  size_t print(unsigned long n) {
    // Ten digits and the terminator, which holds 4294967295, the largest unsigned long on a 32-bit
    // board.
    char digits[11];
    char* p = digits + sizeof digits;
    *--p = '\0';
    // The digits are filled in from the back; the body runs once even for 0, so that 0 prints as
    // "0".
    do {
      *--p = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    return print(p);
  }
  size_t print(long n) {
    if (n >= 0) return print(static_cast<unsigned long>(n));
    // Negated as unsigned, because -2147483648 has no positive long.
    return print('-') + print(0ul - static_cast<unsigned long>(n));
  }
  size_t print(int n) { return print(static_cast<long>(n)); }
  size_t print(unsigned n) { return print(static_cast<unsigned long>(n)); }
};

#endif  // TAVRELCOD_TESTS_ARDUINO_CORTEX_M0PLUS_PRINT_H_
