#!/usr/bin/env bash
# The Arduino library as a user installs it: the zip unpacked into a fresh
# sketchbook's libraries/ folder, as the IDE's "Add .ZIP Library" does, and
# every example in it compiled and linked for an Arduino Uno (ATmega328P) by
# examples/build_sketch.sh, which runs the AVR core's own recipes from its
# platform.txt, with nothing but the library's src/ added to the include
# path. Then each example again with arm-none-eabi-g++ -std=gnu++17 for a
# Cortex-M0+, against the Arduino API of tests/arduino/cortex_m0plus.
# Neither build may warn about the library or the examples.
# Exit status 77 (skipped) where the tools are missing.
#
# Usage: tests/arduino/check_sketchbook.sh ZIP SOURCE-DIR WORK-DIR
set -euo pipefail

zip=$1
source_dir=$2
work=$3

command -v unzip >/dev/null || { echo "skipped: unzip not found (install unzip)"; exit 77; }
rm -rf "$work"
libraries=$work/sketchbook/libraries
mkdir -p "$libraries"
unzip -q "$zip" -d "$libraries"
library=$(find "$libraries" -mindepth 1 -maxdepth 1 -type d)

failed=0
examples=()
for folder in "$library"/examples/*/; do examples+=("$(basename "$folder")"); done
[[ ${#examples[@]} -gt 0 ]] || { echo "no examples in $zip"; exit 1; }

# No warning may name the library's files or the sketch's.
check_quiet() {
  local log=$1 what=$2
  if grep -E "(${library}|/sketch/|${what}).*warning:" "$log"; then
    echo "$what: warnings"
    failed=1
  fi
}

status=0
for example in "${examples[@]}"; do
  log=$work/$example.avr.log
  status=0
  "$source_dir/examples/build_sketch.sh" --libraries "$libraries" --core "$work/core" --warnings all \
    "$library/examples/$example/$example.ino" "$work/avr/$example" >"$log" 2>&1 || status=$?
  [[ $status -eq 77 ]] && { cat "$log"; exit 77; }
  if [[ $status -ne 0 ]]; then
    echo "$example: the AVR build failed"; cat "$log"; failed=1
  else
    check_quiet "$log" "$example"
    echo "$example: $(tail -1 "$log")"
  fi
done

if command -v arm-none-eabi-g++ >/dev/null; then
  arm=(arm-none-eabi-g++ -std=gnu++17 -mcpu=cortex-m0plus -mthumb -Os -ffunction-sections
       -fdata-sections -fno-exceptions -fno-rtti -Wall -Wextra -DARDUINO=10819)
  core=$source_dir/tests/arduino/cortex_m0plus
  for example in "${examples[@]}"; do
    out=$work/arm/$example
    mkdir -p "$out"
    { printf '#include <Arduino.h>\n#line 1 "%s"\n' "$example.ino"
      cat "$library/examples/$example/$example.ino"; } >"$out/$example.ino.cpp"
    log=$work/$example.arm.log
    if "${arm[@]}" -I"$core" -I"$library/src" -I"$library/examples/$example" \
         "$out/$example.ino.cpp" "$core/core.cpp" -nostdlib -Wl,--gc-sections -Wl,-e,main -lgcc \
         -o "$out/$example.elf" >"$log" 2>&1; then
      check_quiet "$log" "$example"
      echo "$example: Cortex-M0+ $(arm-none-eabi-size "$out/$example.elf" | tail -1 | awk '{print $1 " B of text"}')"
    else
      echo "$example: the Cortex-M0+ build failed"; cat "$log"; failed=1
    fi
  done
else
  echo "skipped: arm-none-eabi-g++ not found (install gcc-arm-none-eabi)"
fi
exit "$failed"
