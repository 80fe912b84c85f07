#!/usr/bin/env bash
# Prints the object-like macros that a sketch sees once Arduino.h is
# included (the Arduino core, its board variants and avr-libc, which
# -f c-header --progmem includes too), one "NAME HEADER" a line, sorted by
# name, for the boards most sketches are built for: Uno and Nano
# (ATmega328P), Mega (ATmega2560), Leonardo and Micro (ATmega32U4). A string
# of a header named like one of them would be replaced by the macro. The
# IDE defines some on the compiler's command line (F_CPU, ARDUINO_AVR_UNO).
# Names that the C rules reserve anyway (a leading underscore, two in a row)
# are left out, and so are function-like macros, which an object's name
# never invokes.
#
# Usage: scripts/sketch_macros.sh [ARDUINO-AVR-ROOT] > conversion/sketch_macros.txt
# (the file's comment lines come first; c_header_test checks the table
# against the installed headers).
set -euo pipefail

cat <<'HEAD'
# The object-like macros that a sketch sees once Arduino.h is included, and
# the header that defines each, for Uno and Nano (ATmega328P), Mega
# (ATmega2560), Leonardo and Micro (ATmega32U4): made by
# scripts/sketch_macros.sh from Debian's arduino-core-avr and avr-libc.
# A c-header name among them would be replaced by the macro in a sketch.
HEAD

root=${1:-/usr/share/arduino/hardware/arduino/avr}
for board in atmega328p:standard:UNO atmega2560:mega:MEGA2560 atmega32u4:leonardo:LEONARDO; do
  IFS=: read -r mcu variant name <<<"$board"
  echo '#include <Arduino.h>' |
    avr-g++ -x c++ -std=gnu++11 -Os -mmcu="$mcu" -DF_CPU=16000000L -DARDUINO=10807 -DARDUINO_ARCH_AVR -DARDUINO_AVR_"$name" \
      -I"$root/cores/arduino" -I"$root/variants/$variant" -E -dD - |
    awk -v core="$root/cores/arduino/" -v variants="$root/variants/" '
      $1 == "#" && $3 ~ /^"/ {
        file = substr($3, 2, length($3) - 2)
        sub(/^\/usr\/lib\/avr\/include\//, "", file)
        sub(/^\/usr\/lib\/gcc\/avr\/[^\/]*\/include\//, "", file)
        sub("^" core, "", file)
        sub("^" variants "[^/]*/", "", file)
        if (file == "<command-line>") file = "the IDE'"'"'s command line"
        next
      }
      $1 == "#define" && $2 !~ /\(/ && $2 !~ /^_/ && $2 !~ /__/ && file != "<built-in>" { print $2, file }'
done | LC_ALL=C sort -s -u -k1,1
