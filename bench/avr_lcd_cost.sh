#!/usr/bin/env bash
# What printing Russian lines costs an ATmega328P: examples/hello_lcd, whose
# codes are made at build time and kept in program memory, against the same
# screens printed from UTF-8 on the board by tavrelcod/lcd_printer.h
# (bench/avr/printer_cyrillic.ino, and with the custom glyphs of
# LcdOptions::kCustomGlyphs) and by a plain table of letters
# (bench/avr/runtime_recoding.ino), with the UTF-8 lines in program memory
# and in RAM. Then two screens on an A00 module: codes and glyphs made by
# the tool (bench/avr/a00_compile_time.ino) against the printer with custom
# glyphs that follow the screen (bench/avr/a00_printer.ino). Then both
# again on a PCF8574 I2C backpack (bench/avr/bench_driver.h). Last, the CPU
# cycles that the printers spend on a character apart from the bus, counted
# by bench/avr/printer_cycles.ino on the simulated board (read back with the
# build's bench/avr_board_rows, when the build has the board), for A00 on
# 16x2 and on 20x4: on a text, where letters must find a free slot after
# cells were overwritten, and on screens drawn over each other, where a
# write that frees a slot gives it to the cells that wait. Flash is text + data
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
"$build/cli/tavrelcod-cli" --display a00 -f c-header --progmem -w 16 \
  -i "$root/bench/avr/a00_screens.txt" -o "$work/generated/a00_screens.h"

build_one() {  # TABLE NAME SKETCH [FLAG]...
  local table=$1 name=$2 sketch=$3 status=0 log
  shift 3
  log=$work/${table}_${name// /_}.size
  "$root/examples/build_sketch.sh" --core "$work/core" "$sketch" "$work/${table}_${name// /_}" \
    -I"$root/firmware/include" -I"$root/firmware/arduino/src" -I"$work/generated" "$@" \
    >"$log" 2>&1 || status=$?
  [[ $status -eq 0 ]] || { cat "$log"; exit "$status"; }
  tail -1 "$log" | awk -v name="$name" '{ print name "|" $1 + $2 "|" $2 + $3 }' >>"$work/$table"
}

build_one cyrillic "codes in program memory" "$root/examples/hello_lcd/hello_lcd.ino"
build_one cyrillic "UTF-8 in program memory, printer" "$root/bench/avr/printer_cyrillic.ino"
build_one cyrillic "UTF-8 in program memory, table" "$root/bench/avr/runtime_recoding.ino"
build_one cyrillic "UTF-8 in program memory, CGRAM" "$root/bench/avr/printer_cyrillic.ino" \
  -DBENCH_CUSTOM_GLYPHS
build_one cyrillic "UTF-8 in RAM, table" "$root/bench/avr/runtime_recoding.ino" -DSTRINGS_IN_RAM
build_one a00 "codes and glyphs in program memory" "$root/bench/avr/a00_compile_time.ino"
build_one a00 "UTF-8 in program memory, printer" "$root/bench/avr/a00_printer.ino"
# The same on the I2C backpack, through tavrelcod::Pcf8574Lcd and Wire.
build_one cyrillic_i2c "codes in program memory" "$root/bench/avr/cyrillic_compile_time.ino" \
  -DBENCH_I2C
build_one cyrillic_i2c "UTF-8 in program memory, printer" "$root/bench/avr/printer_cyrillic.ino" \
  -DBENCH_I2C
build_one a00_i2c "codes and glyphs in program memory" "$root/bench/avr/a00_compile_time.ino" \
  -DBENCH_I2C
build_one a00_i2c "UTF-8 in program memory, printer" "$root/bench/avr/a00_printer.ino" -DBENCH_I2C
print_table() {  # FILE TITLE
  awk -F'|' -v title="$2" 'BEGIN { printf "%-36s %6s %6s %8s %8s\n", title, "flash", "RAM", "+flash", "+RAM" }
             NR == 1 { flash = $2; ram = $3 }
             { printf "%-36s %6d %6d %+8d %+8d\n", $1, $2, $3, $2 - flash, $3 - ram }' "$1"
}
print_table "$work/cyrillic" "4 lines on a 16x2 module, Cyrillic"
echo
print_table "$work/a00" "4 lines on a 16x2 module, A00"
echo
print_table "$work/cyrillic_i2c" "The same on an I2C backpack, Cyrillic"
echo
print_table "$work/a00_i2c" "The same on an I2C backpack, A00"

rows_tool=$build/bench/avr_board_rows
if [[ -x $rows_tool ]]; then
  echo
  printf '%-36s %10s %10s\n' "CPU cycles per character, 16 MHz" "mean" "largest"
  for size in 16x2 20x4; do
    "$root/examples/build_sketch.sh" --core "$work/core" "$root/bench/avr/printer_cycles.ino" \
      "$work/printer_cycles_$size" -I"$root/firmware/include" -I"$root/firmware/arduino/src" \
      -DA00_COLUMNS="${size%x*}" -DA00_ROWS="${size#*x}" >/dev/null
    "$rows_tool" "$work/printer_cycles_$size/printer_cycles.elf" 300 |
      awk -v size="$size" '$1 == "C" && size == "16x2" { name = "Cyrillic generator" }
           $1 == "C" && size != "16x2" { next }
           $1 == "A" { name = "A00, custom glyphs, " size }
           $1 == "S" { name = "A00, slots freed, " size }
           $1 == "W" { name = "A00, drawn in place, " size }
           NF == 3 { printf "%-36s %5d %4.1fus %5d %4.1fus\n", name, $2, $2 / 16, $3, $3 / 16 }'
  done
fi
