// The calls of Arduino.h on a bank of pin registers, Wire's on two of them,
// main() as a core has it (setup() once, then loop()), and what the
// compiler's code calls.

#include "Arduino.h"
#include "Wire.h"

namespace {
volatile uint8_t pin_levels[64];
volatile uint8_t pin_modes[64];
volatile unsigned long elapsed_us;
}  // namespace

extern "C" void* memcpy(void* to, const void* from, size_t size) {
  auto* t = static_cast<unsigned char*>(to);
  const auto* f = static_cast<const unsigned char*>(from);
  while (size-- != 0) *t++ = *f++;
  return to;
}

extern "C" void* memset(void* to, int value, size_t size) {
  auto* t = static_cast<unsigned char*>(to);
  while (size-- != 0) *t++ = static_cast<unsigned char>(value);
  return to;
}

extern "C" size_t strlen(const char* text) {
  size_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

extern "C" void __cxa_pure_virtual() {
  for (;;) {
  }
}

void pinMode(uint8_t pin, uint8_t mode) { pin_modes[pin & 63] = mode; }
void digitalWrite(uint8_t pin, uint8_t value) { pin_levels[pin & 63] = value; }
void delay(unsigned long ms) { elapsed_us += ms * 1000; }
void delayMicroseconds(unsigned int us) { elapsed_us += us; }
int digitalRead(uint8_t pin) { return pin_levels[pin & 63]; }
int analogRead(uint8_t pin) { return pin_levels[pin & 63] * 1023; }
unsigned long millis() { return elapsed_us / 1000; }

TwoWire Wire;
void TwoWire::begin() {}
void TwoWire::setClock(uint32_t) {}
void TwoWire::beginTransmission(uint8_t address) { pin_levels[63] = address; }
uint8_t TwoWire::endTransmission() { return 0; }
size_t TwoWire::write(uint8_t byte) {
  pin_levels[62] = byte;
  return 1;
}

int main() {
  setup();
  for (;;) loop();
}
