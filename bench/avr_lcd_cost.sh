#!/usr/bin/env bash
# What printing Russian lines costs an ATmega328P: examples/hello_lcd, whose
# codes are made at build time and kept in program memory, against the same
# screens recoded from UTF-8 on the board (bench/avr/runtime_recoding.ino),
# with the UTF-8 lines in program memory and in RAM. Flash is text + data
# (the initial values of RAM live in flash too), RAM is data + bss, as
# avr-size counts them; the stack comes on top in every case.
#
# Usage: bench/avr_lcd_cost.sh BUILD-DIR   (a configured and built preset)
# Exit status 77 where the AVR tools are missing.
set -euo pipefail

build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
work=$build/bench/avr_lcd_cost
rm -rf "$work"
mkdir -p "$work/generated"
"$build/cli/tavrelcod-cli" -f c-header --progmem -w 16 \
  -i "$root/examples/hello_lcd/hello_lcd_strings.txt" -o "$work/generated/hello_lcd_strings.h"

build_one() {  # NAME SKETCH [FLAG]...
  local name=$1 sketch=$2 status=0
  shift 2
  "$root/examples/build_sketch.sh" --core "$work/core" "$sketch" "$work/$name" -I"$root/firmware/include" \
    -I"$root/firmware/arduino/src" -I"$work/generated" "$@" >"$work/$name.size" || status=$?
  [[ $status -eq 0 ]] || { cat "$work/$name.size"; exit "$status"; }
  tail -1 "$work/$name.size" | awk -v name="$name" '{ print name "|" $1 + $2 "|" $2 + $3 }' >>"$work/rows"
}

build_one "codes in program memory" "$root/examples/hello_lcd/hello_lcd.ino"
build_one "UTF-8 in program memory, recoded" "$root/bench/avr/runtime_recoding.ino"
build_one "UTF-8 in RAM, recoded" "$root/bench/avr/runtime_recoding.ino" -DSTRINGS_IN_RAM
awk -F'|' 'BEGIN { printf "%-34s %6s %6s %8s %8s\n", "4 lines on a 16x2 module", "flash", "RAM", "+flash", "+RAM" }
           NR == 1 { flash = $2; ram = $3 }
           { printf "%-34s %6d %6d %+8d %+8d\n", $1, $2, $3, $2 - flash, $3 - ram }' "$work/rows"
