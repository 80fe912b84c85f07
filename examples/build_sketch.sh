#!/usr/bin/env bash
# Builds an Arduino sketch for an Arduino Uno (ATmega328P) the way the
# Arduino IDE does, without the IDE: every command is a recipe of the AVR
# core's platform.txt (Debian's arduino-core-avr), with the board's settings
# from its boards.txt. The whole core is compiled into core.a, so that any
# sketch links (Serial, String and the rest); the libraries of a sketchbook
# go on the include path from their src/ folders, and their sources are
# compiled; the platform's own libraries (Wire, SPI, ...) join them where
# the sketch includes their headers, found as the IDE finds them; the
# sketch gets the IDE's #include <Arduino.h> in front.
#
# Usage: examples/build_sketch.sh [--libraries DIR] [--core DIR] [--warnings LEVEL]
#                                 SKETCH.ino OUTPUT-DIR [FLAG]...
#   --libraries DIR  a sketchbook's libraries/ folder
#   --warnings LEVEL the IDE's "Compiler warnings": none, default (the
#                    default), more or all
#   --core DIR       where the compiled core is kept, and taken from when
#                    there already (default OUTPUT-DIR/core)
#   FLAG             more compiler flags, as the IDE's build.extra_flags
#   e.g. examples/build_sketch.sh --libraries ~/Arduino/libraries \
#          examples/hello_lcd/hello_lcd.ino build/hello_lcd
# Writes OUTPUT-DIR/NAME.elf, NAME.hex and NAME.eep, and prints the size.
# Unlike the IDE it makes no function prototypes: declare a function before
# its first use. Exit status 77 when the tools are missing (install gcc-avr,
# avr-libc, binutils-avr and arduino-core-avr).
set -euo pipefail

libraries=""
core_out=""
warnings=default
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --libraries) libraries=$2; shift 2 ;;
    --core) core_out=$2; shift 2 ;;
    --warnings) warnings=$2; shift 2 ;;
    *) echo "build_sketch.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ $# -ge 2 ]] || { sed -n '2,24s/^# \{0,1\}//p' "$0" >&2; exit 2; }
sketch=$1
out=$2
shift 2
extra_flags=("$@")

platform_root=${ARDUINO_AVR_ROOT:-/usr/share/arduino/hardware/arduino/avr}
board=uno
for tool in avr-gcc avr-g++ avr-gcc-ar avr-objcopy avr-size; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found (install gcc-avr and binutils-avr)"; exit 77; }
done
[[ -f $platform_root/platform.txt && -f $platform_root/cores/arduino/Arduino.h ]] ||
  { echo "skipped: no Arduino AVR core in $platform_root (install arduino-core-avr)"; exit 77; }
[[ -f /usr/lib/avr/include/avr/io.h ]] || { echo "skipped: avr-libc not found (install avr-libc)"; exit 77; }
[[ -f $sketch ]] || { echo "build_sketch.sh: no sketch $sketch" >&2; exit 2; }

declare -A property
# key=value lines; a board's own keys (uno.build.mcu) lose the board's name.
load_properties() {
  local file=$1 prefix=${2:-} line key
  while IFS= read -r line || [[ -n $line ]]; do
    [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
    key=${line%%=*}
    [[ $key == "$line" ]] && continue
    if [[ -n $prefix ]]; then
      [[ $key == "$prefix".* && $key != "$prefix".menu.* ]] || continue
      key=${key#"$prefix".}
    fi
    property[$key]=${line#*=}
  done <"$file"
}
load_properties "$platform_root/platform.txt"
load_properties "$platform_root/boards.txt" "$board"

name=$(basename "$sketch" .ino)
out=$(mkdir -p "$out" && cd "$out" && pwd)
core_out=${core_out:-$out/core}
mkdir -p "$core_out"
core_out=$(cd "$core_out" && pwd)
# What the IDE sets itself: its version (1.8.19), the architecture, the
# paths of this build, the warning level.
property[runtime.ide.version]=10819
property[runtime.platform.path]=$platform_root
property[build.arch]=AVR
property[build.path]=$out
property[build.project_name]=$name
property[build.core.path]=$platform_root/cores/${property[build.core]}
property[build.variant.path]=$platform_root/variants/${property[build.variant]}
[[ -v "property[compiler.warning_flags.$warnings]" ]] ||
  { echo "build_sketch.sh: no warning level $warnings" >&2; exit 2; }
property[compiler.warning_flags]=${property[compiler.warning_flags.$warnings]}
property[archive_file]=core.a
# Debian's avr-libc lacks DECIMAL_DIG, which the core's WString.cpp uses.
property[build.extra_flags]="${property[build.extra_flags]} -DDECIMAL_DIG=17"

# A value with every {key} in it replaced, until none is left.
expand() {
  local text=$1 before key
  while [[ $text =~ \{([^{}]+)\} ]]; do
    key=${BASH_REMATCH[1]}
    before=$text
    text=${text//"{$key}"/${property[$key]-}}
    [[ $text != "$before" ]] || break
  done
  printf '%s' "$text"
}

# Runs the recipe `pattern` with source_file, object_file and the lists
# includes and object_files set: the pattern is split into words at blanks
# outside double quotes, as the IDE does, before the values go in, so that a
# path with blanks (or quotes) stays one word and nothing is run by a shell.
includes=()
object_files=()
run_recipe() {
  local pattern=${property[$1]} word="" quoted=0 in_quotes=0 c i
  local -a words=() quoted_words=() command=()
  for ((i = 0; i < ${#pattern}; ++i)); do
    c=${pattern:i:1}
    if [[ $c == '"' ]]; then
      in_quotes=$((1 - in_quotes)); quoted=1
    elif [[ $c == [[:space:]] && $in_quotes -eq 0 ]]; then
      [[ -n $word || $quoted -eq 1 ]] && { words+=("$word"); quoted_words+=("$quoted"); }
      word=""; quoted=0
    else
      word+=$c
    fi
  done
  [[ -n $word || $quoted -eq 1 ]] && { words+=("$word"); quoted_words+=("$quoted"); }
  for ((i = 0; i < ${#words[@]}; ++i)); do
    case ${words[i]} in
      "{includes}") command+=("${includes[@]}") ;;
      "{object_files}") command+=("${object_files[@]}") ;;
      *)
        local -a flags=()
        if [[ ${quoted_words[i]} -eq 1 ]]; then
          flags=("$(expand "${words[i]}")")
        else
          # Flags from platform.txt: words of their own.
          read -r -a flags <<<"$(expand "${words[i]}")"
        fi
        command+=("${flags[@]}")
        # Those given to this script, where the IDE puts build.extra_flags.
        [[ ${words[i]} != "{build.extra_flags}" ]] || command+=("${extra_flags[@]}")
        ;;
    esac
  done
  "${command[@]}"
}

# Compiles `source` into `object` with the recipe for its kind.
compile() {
  local source=$1 object=$2 recipe
  case $source in
    *.c) recipe=recipe.c.o.pattern ;;
    *.cpp | *.ino.cpp) recipe=recipe.cpp.o.pattern ;;
    *.S) recipe=recipe.S.o.pattern ;;
    *) return 0 ;;
  esac
  property[source_file]=$source
  property[object_file]=$object
  run_recipe "$recipe"
}

# The libraries: src/ (or the folder itself, for the old layout) on the
# include path, their sources compiled.
library_sources=()
add_library() {  # FOLDER
  local library=$1 file
  if [[ -d $library/src ]]; then
    includes+=("-I$library/src")
    while IFS= read -r -d '' file; do library_sources+=("$file"); done \
      < <(find "$library/src" -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.S' \) -print0 | sort -z)
  else
    includes+=("-I$library")
    while IFS= read -r -d '' file; do library_sources+=("$file"); done \
      < <(find "$library" -maxdepth 1 -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.S' \) -print0 | sort -z)
  fi
}
if [[ -n $libraries ]]; then
  for library in "$libraries"/*/; do add_library "${library%/}"; done
fi

# The sketch folder, copied as the IDE copies it, the .ino with the include
# the IDE puts in front and a #line that keeps the messages' line numbers.
rm -rf "$out/sketch"
mkdir -p "$out/sketch"
cp -R "$(dirname "$sketch")"/. "$out/sketch/"
{
  printf '#include <Arduino.h>\n#line 1 "%s"\n' "$sketch"
  cat "$sketch"
} >"$out/sketch/$name.ino.cpp"
rm -f "$out/sketch/"*.ino
includes=("-I${property[build.core.path]}" "-I${property[build.variant.path]}" "-I$out/sketch" "${includes[@]}")

# The platform's libraries that the sketch includes, as the IDE finds them:
# the preprocessor names the first header it cannot find, the library that
# has it goes on the include path, and again, until none is missing (or
# none has it, which the compile then reports).
property[source_file]=$out/sketch/$name.ino.cpp
property[preprocessed_file_path]=/dev/null
for ((round = 0; round < 8; ++round)); do
  missing=$(run_recipe recipe.preproc.macros 2>&1 >/dev/null |
            sed -n 's/.*fatal error: \([^:]*\): No such file.*/\1/p' | head -1) || true
  [[ -n $missing ]] || break
  found=""
  for library in "$platform_root"/libraries/*/; do
    [[ -f $library/src/$missing || -f $library/$missing ]] && { found=${library%/}; break; }
  done
  [[ -n $found ]] || break
  add_library "$found"
done

# The core, once per core folder.
if [[ ! -f $core_out/core.a ]]; then
  mkdir -p "$core_out/objects"
  while IFS= read -r -d '' source; do
    object=$core_out/objects/$(basename "$source").o
    compile "$source" "$object"
    property[archive_file_path]=$core_out/core.a.part
    property[object_file]=$object
    run_recipe recipe.ar.pattern
  done < <(find "${property[build.core.path]}" "${property[build.variant.path]}" -maxdepth 1 -type f \
             \( -name '*.c' -o -name '*.cpp' -o -name '*.S' \) -print0 | sort -z)
  mv "$core_out/core.a.part" "$core_out/core.a"
fi
cp "$core_out/core.a" "$out/core.a"

compile "$out/sketch/$name.ino.cpp" "$out/$name.ino.cpp.o"
object_files=("$out/$name.ino.cpp.o")
for ((i = 0; i < ${#library_sources[@]}; ++i)); do
  compile "${library_sources[i]}" "$out/library_$i.o"
  object_files+=("$out/library_$i.o")
done
run_recipe recipe.c.combine.pattern
run_recipe recipe.objcopy.eep.pattern
run_recipe recipe.objcopy.hex.pattern
avr-size "$out/$name.elf"
