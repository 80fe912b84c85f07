// The Arduino API that the library's examples use, for a Cortex-M0+ board
// (the SAMD21 of the Zero and MKR boards) whose core Debian does not ship:
// enough to compile and link the examples with arm-none-eabi-g++ as such a
// core would, with the pins as a bank of registers. The calls' shapes are
// those of the Arduino core API; they do nothing a test looks at.

#ifndef TAVRELCOD_TESTS_ARDUINO_CORTEX_M0PLUS_ARDUINO_H_
#define TAVRELCOD_TESTS_ARDUINO_CORTEX_M0PLUS_ARDUINO_H_

#include <stddef.h>
#include <stdint.h>

// Linked without a C library (Debian's tool chain has none for the board):
// core.cpp has the two functions the examples need.
extern "C" void* memcpy(void* to, const void* from, size_t size);
extern "C" void* memset(void* to, int value, size_t size);
extern "C" size_t strlen(const char* text);

#define HIGH 0x1
#define LOW 0x0
#define INPUT 0x0
#define OUTPUT 0x1
#define INPUT_PULLUP 0x2
#define A0 14

// As the SAMD cores: program memory is plain memory.
#define PROGMEM
#define pgm_read_byte(address) (*(const unsigned char*)(address))
#define memcpy_P memcpy

void pinMode(uint8_t pin, uint8_t mode);
void digitalWrite(uint8_t pin, uint8_t value);
void delay(unsigned long ms);
void delayMicroseconds(unsigned int us);
int digitalRead(uint8_t pin);
int analogRead(uint8_t pin);
unsigned long millis();

void setup();
void loop();

#include "Print.h"

#endif  // TAVRELCOD_TESTS_ARDUINO_CORTEX_M0PLUS_ARDUINO_H_
