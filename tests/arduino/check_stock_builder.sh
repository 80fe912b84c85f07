#!/usr/bin/env bash
# The Arduino library as Debian's own Arduino IDE builds it: the zip
# unpacked into a fresh sketchbook's libraries/ folder, and every example in
# it compiled and linked for BOARD by arduino-builder (Debian's arduino-builder,
# which the arduino package's IDE runs) with its stock hardware and tools,
# finding the libraries as the IDE does, with the one preference that
# Debian's avr-libc needs (-DDECIMAL_DIG=17, which the README gives). The
# examples of a board share the builder's cache of the compiled core. No
# warning of "all" may name the library or an example.
# Exit status 77 (skipped) without arduino-builder.
#
# Usage: tests/arduino/check_stock_builder.sh ZIP WORK-DIR BOARD
#   BOARD: uno, nano, mega or leonardo
set -euo pipefail

zip=$1
work=$2
board=$3

command -v arduino-builder >/dev/null ||
  { echo "skipped: arduino-builder not found (install arduino-builder)"; exit 77; }
command -v unzip >/dev/null || { echo "skipped: unzip not found (install unzip)"; exit 77; }
case $board in
  uno) fqbn=arduino:avr:uno ;;
  nano) fqbn=arduino:avr:nano:cpu=atmega328 ;;
  mega) fqbn=arduino:avr:mega:cpu=atmega2560 ;;
  leonardo) fqbn=arduino:avr:leonardo ;;
  *) echo "check_stock_builder.sh: no board $board" >&2; exit 2 ;;
esac

rm -rf "$work"
libraries=$work/sketchbook/libraries
mkdir -p "$libraries" "$work/cache"
unzip -q "$zip" -d "$libraries"
library=$(find "$libraries" -mindepth 1 -maxdepth 1 -type d)

failed=0
for folder in "$library"/examples/*/; do
  example=$(basename "$folder")
  log=$work/$example.log
  mkdir -p "$work/build/$example"
  if arduino-builder -hardware /usr/share/arduino/hardware -hardware /usr/share/arduino-builder \
       -tools /usr/share/arduino-builder -libraries "$libraries" -fqbn "$fqbn" \
       -prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=17 -warnings all \
       -build-path "$work/build/$example" -build-cache "$work/cache" \
       "$folder$example.ino" >"$log" 2>&1; then
    if grep -E "(${library}|${example}\.ino).*warning:" "$log"; then
      echo "$example: warnings"
      failed=1
    fi
    echo "$example: $(grep -m1 'Sketch uses' "$log")"
  else
    echo "$example: arduino-builder failed for $board"
    cat "$log"
    failed=1
  fi
done
exit "$failed"
