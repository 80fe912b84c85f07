// Arduino's Wire, as the core API declares its TwoWire, for the examples
// on an I2C backpack: the bytes go nowhere.

#ifndef TAVRELCOD_TESTS_ARDUINO_CORTEX_M0PLUS_WIRE_H_
#define TAVRELCOD_TESTS_ARDUINO_CORTEX_M0PLUS_WIRE_H_

#include "Arduino.h"

class TwoWire {
 public:
  void begin();
  void setClock(uint32_t hz);
  void beginTransmission(uint8_t address);
  uint8_t endTransmission();
  size_t write(uint8_t byte);
};

extern TwoWire Wire;

#endif  // TAVRELCOD_TESTS_ARDUINO_CORTEX_M0PLUS_WIRE_H_
