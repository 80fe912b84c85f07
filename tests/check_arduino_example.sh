#!/usr/bin/env bash
# Builds examples/hello_lcd for an ATmega328P as a user would: its strings
# header made by the tool, the sketch compiled and linked against Debian's
# Arduino core. Then reads the image back: the codes of every line the
# sketch prints (as the tool gives them) must lie in flash, and none in the
# RAM image. Exit status 77 (skipped) where the AVR tools are missing.
#
# Usage: tests/check_arduino_example.sh TAVRELCOD-CLI SOURCE-DIR WORK-DIR
set -euo pipefail

cli=$1
source_dir=$2
work=$3
example=$source_dir/examples/hello_lcd

rm -rf "$work"
mkdir -p "$work/generated"
"$cli" -f c-header --progmem -w 16 -i "$example/hello_lcd_strings.txt" \
  -o "$work/generated/hello_lcd_strings.h"
status=0
"$source_dir/examples/build_sketch.sh" "$example/hello_lcd.ino" "$work" \
  -I"$source_dir/firmware/include" -I"$source_dir/firmware/arduino/src" -I"$work/generated" ||
  status=$?
[[ $status -eq 0 ]] || exit "$status"

avr-objcopy -O binary -j .text "$work/hello_lcd.elf" "$work/flash.bin"
avr-objcopy -O binary -j .data "$work/hello_lcd.elf" "$work/ram.bin"

# The sketch's own literals, then the lines of its strings file.
lines=("Привет, мир!" "Съешь ещё булок")
while IFS= read -r line; do lines+=("$line"); done < <(sed -n 's/^[A-Z_]* = //p' "$example/hello_lcd_strings.txt")

failed=0
for line in "${lines[@]}"; do
  codes=$("$cli" -q -f raw "$line" | head -c -1 | od -An -v -tx1 | tr -d ' \n')
  flash=$(od -An -v -tx1 "$work/flash.bin" | tr -d ' \n')
  ram=$(od -An -v -tx1 "$work/ram.bin" | tr -d ' \n')
  # Codes and their NUL, at a byte boundary of the dump.
  if ! grep -qE "^(..)*${codes}00" <<<"$flash"; then
    echo "not in flash: $line ($codes)"
    failed=1
  fi
  if grep -qE "^(..)*${codes}" <<<"$ram"; then
    echo "in RAM: $line ($codes)"
    failed=1
  fi
done
exit "$failed"
