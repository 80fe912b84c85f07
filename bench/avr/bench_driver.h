// The module of bench/avr's sketches: on hello_lcd's pins, through
// tavrelcod::Hd44780, or with BENCH_I2C on a PCF8574 backpack at 0x27,
// through tavrelcod::Pcf8574Lcd, so that bench/avr_lcd_cost.sh measures
// each sketch on both.

#ifndef TAVRELCOD_BENCH_AVR_BENCH_DRIVER_H_
#define TAVRELCOD_BENCH_AVR_BENCH_DRIVER_H_

#ifdef BENCH_I2C
#include <TAVRELcod_I2C.h>
using BenchDriver = tavrelcod::Pcf8574Lcd;
#define BENCH_DRIVER_ARGUMENTS 0x27, 16, 2
#else
#include <TAVRELcod.h>
using BenchDriver = tavrelcod::Hd44780;
#define BENCH_DRIVER_ARGUMENTS 12, 11, 5, 4, 3, 2
#endif

#endif  // TAVRELCOD_BENCH_AVR_BENCH_DRIVER_H_
