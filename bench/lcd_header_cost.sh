#!/usr/bin/env bash
# What tavrelcod/lcd.h costs, side by side in one run:
# 1. flash and RAM of a sketch for an ATmega328P that prints 100 Russian
#    lines of 20 to 40 characters, the codes in program memory, made by
#    each form of the header and by a header that tavrelcod-cli generated
#    (avr-size; flash is text + data, RAM is data + bss);
# 2. avr-g++'s CPU time (user + system) and peak memory for those 100
#    lines, and for one literal of 1000 characters, in each form, and per
#    1000 characters, next to an empty file that includes the header;
# 3. the compilers and standards under which the header's static
#    assertions on codes and sizes (tests/lcd/lcd_lines.cc) pass.
#
# Usage: bench/lcd_header_cost.sh BUILD-DIR   (a configured and built preset)
# Exit status 77 where the AVR tools are missing.
set -euo pipefail
export LC_ALL=C.UTF-8

build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$build/bench/lcd_header_cost
command -v avr-g++ >/dev/null || { echo "skipped: avr-g++ not found (install gcc-avr)"; exit 77; }
rm -rf "$work"
mkdir -p "$work/generated"

# 100 lines of 20 to 40 characters, the same every run.
lines=()
while IFS= read -r line; do
  ((${#line} >= 20 && ${#line} <= 40)) && lines+=("$line")
  ((${#lines[@]} == 100)) && break
done < <("$build/bench/russian_text" 40000)
characters=0
for line in "${lines[@]}"; do characters=$((characters + ${#line})); done
long=""
while ((${#long} < 1000)); do long+="${lines[${#long} % 100]} "; done
long=${long:0:1000}

for i in "${!lines[@]}"; do echo "LINE_$i = ${lines[i]}"; done >"$work/lines.txt"
"$build/cli/tavrelcod-cli" -q -f c-header --progmem -i "$work/lines.txt" -o "$work/generated/lines.h"

# sketch NAME: the 100 lines made by FORM (a printf format of the literal),
# a table of them in flash, and a loop that prints each.
sketch() {
  local name=$1 form=$2 i
  mkdir -p "$work/$name"
  {
    echo '#include <TAVRELcod.h>'
    [[ $name == header ]] && echo '#include "lines.h"'
    [[ $name == literal ]] && echo 'using namespace tavrelcod::literals;'
    for i in "${!lines[@]}"; do
      if [[ $name == header ]]; then continue; fi
      printf "constexpr auto kLine$i PROGMEM = $form;\n" "${lines[i]}"
    done
    echo 'const char* const kLines[] PROGMEM = {'
    for i in "${!lines[@]}"; do
      if [[ $name == header ]]; then echo "LINE_$i,"; else echo "kLine$i.c_str(),"; fi
    done
    echo '};'
    cat <<'EOF'
tavrelcod::Hd44780 lcd(12, 11, 5, 4, 3, 2);
void setup() { lcd.begin(16, 2); }
void loop() {
  for (unsigned i = 0; i < sizeof kLines / sizeof kLines[0]; ++i) {
    lcd.setCursor(0, 0);
    lcd.print(tavrelcod::InFlash(reinterpret_cast<const char*>(pgm_read_word(&kLines[i]))));
    delay(1000);
  }
}
EOF
  } >"$work/$name/$name.ino"
}

flash_and_ram() {  # NAME [FLAG]...
  local name=$1
  shift
  "$root/examples/build_sketch.sh" --core "$work/core" "$work/$name/$name.ino" "$work/build/$name" \
    -I"$root/firmware/include" -I"$root/firmware/arduino/src" -I"$work/generated" "$@" \
    >"$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
  tail -1 "$work/$name.log" | awk '{ printf "%6d %6d", $1 + $2, $2 + $3 }'
}

# cpu_and_memory SOURCE STANDARD: seconds of CPU and MB of peak memory.
cpu_and_memory() {
  /usr/bin/time -f "%U %S %M" -o "$work/time" avr-g++ -std="$2" -mmcu=atmega328p -Os \
    -Wno-deprecated-declarations -I"$root/firmware/include" -c "$1" -o "$work/out.o"
  awk '{ printf "%.2f %.0f\n", $1 + $2, $3 / 1024 }' "$work/time"
}

per_1000() { awk -v value="$1" -v count="$2" 'BEGIN { print value * 1000 / count }'; }

translation_unit() {  # FILE FORM TEXT...
  local file=$1 form=$2
  shift 2
  {
    echo '#include <tavrelcod/lcd.h>'
    [[ $form == *_lcd* ]] && echo 'using namespace tavrelcod::literals;'
    local i=0 text
    for text in "$@"; do printf "extern const auto k$i = $form;\n" "$text"; i=$((i + 1)); done
  } >"$file"
}

echo "== 1. 100 lines ($characters characters) in flash, ATmega328P, avr-g++ $(avr-g++ -dumpversion), -Os"
sketch header ""
sketch macro 'TAVRELCOD_LCD("%s")'
sketch function 'tavrelcod::Lcd("%s")'
sketch literal '"%s"_lcd'
printf "%-36s %6s %6s %8s\n" "form" "flash" "RAM" "+flash"
base=$(flash_and_ram header)
printf "%-36s %s %+8d\n" "generated header (tavrelcod-cli)" "$base" 0
for form in 'macro|TAVRELCOD_LCD("...")' 'literal|"..."_lcd (gnu++14)' 'function|tavrelcod::Lcd("...")'; do
  name=${form%%|*}
  flags=()
  [[ $name == literal ]] && flags=(-std=gnu++14)
  row=$(flash_and_ram "$name" "${flags[@]}")
  printf "%-36s %s %+8d\n" "${form#*|}" "$row" $(($(echo "$row" | awk '{print $1}') - $(echo "$base" | awk '{print $1}')))
done

echo
echo "== 2. compile cost, avr-g++ $(avr-g++ -dumpversion) -Os (CPU seconds, peak MB; per 1000 characters)"
printf '#include <tavrelcod/lcd.h>\n' >"$work/empty.cc"
printf "%-44s %7s %7s %9s %9s\n" "what" "CPU s" "MB" "s/1000" "MB/1000"
read -r cpu mb < <(cpu_and_memory "$work/empty.cc" gnu++11)
printf "%-44s %7s %7s\n" "the header alone (gnu++11)" "$cpu" "$mb"
for case in 'macro|TAVRELCOD_LCD("%s")|gnu++11' 'function|tavrelcod::Lcd("%s")|gnu++11' \
            'literal|"%s"_lcd|gnu++14'; do
  IFS='|' read -r name form standard <<<"$case"
  translation_unit "$work/lines_$name.cc" "$form" "${lines[@]}"
  # The literal form takes kLcdLongestUserLiteral (1024) bytes before C++20.
  length=1000
  [[ $name == literal ]] && length=500
  translation_unit "$work/long_$name.cc" "$form" "${long:0:length}"
  read -r cpu mb < <(cpu_and_memory "$work/lines_$name.cc" "$standard")
  printf "%-44s %7s %7s %9.2f %9.0f\n" "100 lines, $name ($standard)" "$cpu" "$mb" \
    "$(per_1000 "$cpu" "$characters")" "$(per_1000 "$mb" "$characters")"
  read -r cpu mb < <(cpu_and_memory "$work/long_$name.cc" "$standard")
  printf "%-44s %7s %7s %9.2f %9.0f\n" "one literal of $length characters, $name" "$cpu" "$mb" \
    "$(per_1000 "$cpu" "$length")" "$(per_1000 "$mb" "$length")"
done

echo
echo "== 3. the header's static assertions (tests/lcd/lcd_lines.cc), -Wall -Wextra -Werror"
compilers=(
  "g++ $(g++ -dumpversion)|g++||c++11 c++14 c++17 c++20"
  "clang++ $(clang++ -dumpversion 2>/dev/null || echo -)|clang++||c++11 c++14 c++17 c++20"
  "avr-g++ $(avr-g++ -dumpversion) ATmega328P|avr-g++|-mmcu=atmega328p -Os -flto|gnu++11 gnu++14 gnu++17"
  "arm-none-eabi-g++ $(arm-none-eabi-g++ -dumpversion 2>/dev/null || echo -) Cortex-M0+|arm-none-eabi-g++|-mcpu=cortex-m0plus -mthumb -Os|gnu++11 gnu++14 gnu++17 gnu++20"
)
printf "%-42s %s\n" "compiler" "standards"
for entry in "${compilers[@]}"; do
  IFS='|' read -r label compiler flags standards <<<"$entry"
  row=""
  for standard in $standards; do
    if ! command -v "$compiler" >/dev/null; then
      result="absent"
    elif "$compiler" -std="$standard" $flags -Wall -Wextra -Werror -I"$root/firmware/include" \
           -I"$root/tests" -c "$root/tests/lcd/lcd_lines.cc" -o "$work/matrix.o" >"$work/matrix.log" 2>&1; then
      result="pass"
    else
      result="FAIL"
    fi
    row+="$standard $result, "
  done
  printf "%-42s %s\n" "$label" "${row%, }"
done
