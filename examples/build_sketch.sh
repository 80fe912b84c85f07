#!/usr/bin/env bash
# Compiles and links an Arduino sketch for an ATmega328P (Uno, Nano) with
# Debian's gcc-avr and arduino-core-avr, without the Arduino IDE, and prints
# the image's size. Debian's arduino-mk cannot build the core as shipped
# (its WString.cpp fails with gcc-avr 5.4), so the sketch is compiled against
# the core's headers and linked with the few core files it needs.
#
# Usage: examples/build_sketch.sh SKETCH.ino OUTPUT-DIR [COMPILER-FLAG]...
#   e.g. examples/build_sketch.sh examples/hello_lcd/hello_lcd.ino build/hello_lcd \
#          -Ifirmware/include -Ibuild/hello_lcd/generated
# Exit status 77 when the tools are missing (install gcc-avr, avr-libc,
# binutils-avr and arduino-core-avr).
set -euo pipefail

sketch=$1
out=$2
shift 2

core_root=${ARDUINO_AVR_ROOT:-/usr/share/arduino/hardware/arduino/avr}
for tool in avr-gcc avr-g++ avr-size; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found (install gcc-avr and binutils-avr)"; exit 77; }
done
[[ -f $core_root/cores/arduino/Arduino.h ]] || { echo "skipped: no Arduino core in $core_root (install arduino-core-avr)"; exit 77; }
[[ -f /usr/lib/avr/include/avr/io.h ]] || { echo "skipped: avr-libc not found (install avr-libc)"; exit 77; }

mcu=(-mmcu=atmega328p -DF_CPU=16000000L -DARDUINO=10807 -DARDUINO_AVR_UNO -DARDUINO_ARCH_AVR)
includes=(-I"$core_root/cores/arduino" -I"$core_root/variants/standard")
common=(-Os -g -ffunction-sections -fdata-sections "${mcu[@]}" "${includes[@]}")
cxx=(-std=gnu++14 -fno-exceptions -fno-threadsafe-statics -fno-rtti)

mkdir -p "$out/core"
objects=()
# What main(), the pins, analogRead(), delay() and Print need.
for source in main.cpp abi.cpp Print.cpp hooks.c wiring.c wiring_analog.c wiring_digital.c; do
  object="$out/core/$source.o"
  case $source in
    *.c) avr-gcc -std=gnu11 -w "${common[@]}" -c "$core_root/cores/arduino/$source" -o "$object" ;;
    *) avr-g++ "${cxx[@]}" -w "${common[@]}" -c "$core_root/cores/arduino/$source" -o "$object" ;;
  esac
  objects+=("$object")
done

name=$(basename "$sketch" .ino)
# The IDE puts #include <Arduino.h> in front of a sketch; -include does too.
avr-g++ "${cxx[@]}" -Wall -Wextra -Werror "${common[@]}" -I"$(dirname "$sketch")" "$@" \
  -x c++ -include Arduino.h -c "$sketch" -o "$out/$name.o"
avr-gcc -Os -Wl,--gc-sections "${mcu[@]}" -o "$out/$name.elf" "$out/$name.o" "${objects[@]}"
avr-size "$out/$name.elf"
