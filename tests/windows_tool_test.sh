#!/usr/bin/env bash
# The Windows build of tavrelcod-cli, run under wine, against the Linux
# build on the same inputs: for each case both run in a folder of their own
# holding the same files, and their standard output, standard error, exit
# status and the files they leave behind must be the same byte for byte.
# Both name themselves "tavrelcod-cli" in messages, whatever the file they
# were started from, so nothing needs to be normalised. Exit 77 (skipped)
# when the Linux build is not there yet.
# Usage: tests/windows_tool_test.sh LINUX-CLI WINDOWS-CLI WINE-RUN PREFIX WINE64
set -uo pipefail
[[ $# -eq 5 ]] || { echo "usage: $0 LINUX-CLI WINDOWS-CLI WINE-RUN PREFIX WINE64" >&2; exit 2; }
linux_cli=$(realpath -m "$1") windows_cli=$(realpath -m "$2") wine_run=$(realpath -m "$3")
prefix=$(realpath -m "$4") wine=$5
if [[ ! -x $linux_cli ]]; then
  echo "skipped: no Linux build at $linux_cli (cmake --workflow --preset ci makes it)"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tavrelcod-windows-XXXXXX")
trap 'rm -rf "$work"' EXIT
inputs=$work/inputs
mkdir -p "$inputs"
printf 'Привет, мир!\nЁлка 25°C\n' >"$inputs/lines.txt"
printf 'Привет\r\nмир\r\n\r\nёж\r\n' >"$inputs/crlf.txt"
printf 'мир\x1Aещё\nконец\n' >"$inputs/ctrl-z.txt"
printf 'При\xFFвет\nмир\n' >"$inputs/invalid.txt"
printf 'GREETING = Привет\nWORLD = мир\n' >"$inputs/header.txt"
printf 'A8 70 B8 B3 65 BF\n' >"$inputs/codes.txt"
printf '\xcf\xf0\xe8\xe2\xe5\xf2 \xb8\xe6\n' >"$inputs/cp1251.txt"
printf '\xEF\xBB\xBFС меткой порядка байтов\n' >"$inputs/bom.txt"
: >"$inputs/empty.txt"
printf 'a file, not a line\n' >"$inputs/Привет.txt"
# Many lines, for the threads that convert batches side by side.
for i in $(seq 1 3000); do printf 'Строка %d: съешь ещё этих мягких булок\n' "$i"; done >"$inputs/many.txt"
# Lines of four bytes ended by CR LF after one LF: every multiple of four,
# where the seams of a file read in ranges fall, is between a CR and its LF.
{ printf '\n'; for i in $(seq 1 2000); do printf 'ж\r\nxy\r\n'; done; } >"$inputs/crlf-seams.txt"

failures=0
cases=0

# check NAME STDIN ARG...: runs both tools with ARGs in a copy of the
# inputs, STDIN on standard input (or through a pipe, with PIPE=1), and
# compares.
check() {
  local name=$1 stdin=$2
  shift 2
  cases=$((cases + 1))
  local side
  for side in linux windows; do
    rm -rf "${work:?}/$side"
    cp -a "$inputs" "$work/$side"
    local run=("$linux_cli")
    [[ $side == windows ]] && run=("$wine_run" "$prefix" "$wine" "$windows_cli")
    (
      cd "$work/$side" || exit 125
      if [[ ${PIPE:-0} == 1 ]]; then
        cat "$stdin" | "${run[@]}" "$@" 2>"$work/$side.err" | cat >"$work/$side.out"
        exit "${PIPESTATUS[1]}"
      else
        "${run[@]}" "$@" <"$stdin" >"$work/$side.out" 2>"$work/$side.err"
      fi
    )
    echo $? >"$work/$side.status"
  done
  local part failed=0
  for part in status out err; do
    if ! cmp -s "$work/linux.$part" "$work/windows.$part"; then
      echo "FAIL $name: the $part differs (Linux, then Windows):"
      od -c "$work/linux.$part" | head -8
      od -c "$work/windows.$part" | head -8
      failed=1
    fi
  done
  if ! diff -r "$work/linux" "$work/windows" >"$work/files.diff"; then
    echo "FAIL $name: the files left behind differ:"
    head -20 "$work/files.diff"
    failed=1
  fi
  if [[ $failed == 0 ]]; then
    echo "ok   $name (status $(cat "$work/linux.status"))"
  fi
  failures=$((failures + failed))
}

check "words in Cyrillic" /dev/null -l "Привет" "мир, ёж" "Съешь же ещё этих мягких французских булок"
check "standard input" lines.txt
check "standard input, -l" lines.txt -l
PIPE=1 check "pipes both ways" lines.txt -f hex
check "-i FILE" /dev/null -i lines.txt -l
check "-i - reads standard input" lines.txt -i -
for format in list hex c-array c-string raw cgram; do
  check "-f $format" lines.txt -f "$format"
done
check "-f c-header" header.txt -f c-header
check "-o over an existing file" /dev/null -o lines.txt -f c-array "Новое содержимое"
check "-o into a new file" header.txt -o "вывод.h" -f c-header
check "-o where no file can be made" /dev/null -o "нет/вывод.h" "Привет"
check "-o of a failed run leaves the file" invalid.txt -o lines.txt
check "an invalid byte" invalid.txt
check "a Ctrl-Z byte" ctrl-z.txt -f raw
check "a CR LF file" /dev/null -i crlf.txt -f c-string
check "a byte-order mark" bom.txt -f hex
check "an empty input" empty.txt -l
check "no such input file" /dev/null -i "нет.txt"
check "a TEXT that names a file" /dev/null "Привет.txt"
check "width and quiet" lines.txt -w 5
check "quiet" lines.txt -q -w 5
check "decode" codes.txt -d
check "help" /dev/null --help
check "version" /dev/null --version
check "an unknown option" /dev/null --bogus
check "a value to an option that takes none" /dev/null --length=3 "Привет"
check "an option without its value" /dev/null -f
check "an ambiguous option" /dev/null --d a02
check "a02 and its custom glyphs" /dev/null --display=a02 -f cgram "Привет, ЖЁЛТЫЙ"
check "windows-1251 input" cp1251.txt --from windows-1251 -l
check "threads, given" many.txt --threads 3 -f c-array
TAVRELCOD_BLOCK_SIZE=64 check "many lines, small batches" many.txt -l
check "many lines, threads" many.txt -f hex
TAVRELCOD_BLOCK_SIZE=100 check "-i FILE in ranges of a few lines" /dev/null -i many.txt --threads 4 -l
TAVRELCOD_BLOCK_SIZE=64 check "CR LF across the seams of ranges" crlf-seams.txt --threads 3 -f hex

echo "$cases cases, $failures failed"
[[ $failures == 0 ]]
