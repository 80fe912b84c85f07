#!/usr/bin/env bash
# tavrelcod-cli against iconv on the same text, side by side in one run.
#
# Makes two texts of about SIZE bytes each (in a temporary directory,
# removed at the end): the generator's mixed Russian text, and the same kind
# of text with a sign (°, № or «») in about half the lines, so that warnings
# are written for many of them. For each text it times `tavrelcod-cli -f
# list`, `-f hex` and `-f raw`, warnings on (the default, written to
# /dev/null), and `iconv -f UTF-8 -t CP1251`:
#   - CPU time (user + system) pinned to one core (taskset), the median of
#     RUNS runs, measured by GNU time: the work per core, which is what a
#     machine with fewer cores gets;
#   - wall time on all cores, the median of RUNS runs (hyperfine);
# and prints each as a ratio against iconv. Then start-up on empty input
# (many runs), the peak memory of each format, and of each format, -d and
# c-header on one line of LINE_SIZE bytes.
#
# Usage: bench/cli_vs_iconv.sh [BUILD_DIR] [SIZE_BYTES] [RUNS] [LINE_SIZE]
#   BUILD_DIR defaults to build/ci, SIZE_BYTES to 100000000, RUNS to 5,
#   LINE_SIZE to SIZE_BYTES.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/ci}
size=${2:-100000000}
runs=${3:-5}
line_size=${4:-$size}
cli=$build/cli/tavrelcod-cli
gen=$build/bench/russian_text
for tool in "$cli" "$gen"; do
  [[ -x $tool ]] || { echo "error: $tool is missing; build first (cmake --workflow --preset ci)" >&2; exit 1; }
done
for tool in hyperfine iconv taskset /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "error: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" "$size" > "$work/mixed.txt"
"$gen" "$size" --signs > "$work/signs.txt"
"$gen" "$line_size" --one-line > "$work/line.txt"
core=$(taskset -pc $$ | awk -F'[:,-]' '{ gsub(/ /, "", $2); print $2 }')
echo "threads available: $(nproc); one-core runs on core $core"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cpu_time() {  # the median CPU seconds of a command pinned to one core
  for ((i = 0; i < runs; ++i)); do
    taskset -c "$core" /usr/bin/time -f '%U %S' -o "$work/cpu" "$@" > /dev/null 2> /dev/null
    awk '{ print $1 + $2 }' "$work/cpu"
  done | median
}

wall_time() {  # the median wall seconds of a command on all cores
  hyperfine --warmup 1 --runs "$runs" --style none --export-json "$work/wall.json" "$*" > /dev/null
  grep -o '"median": *[0-9.e-]*' "$work/wall.json" | head -1 | awk -F: '{ print $2 + 0 }'
}

for corpus in mixed signs; do
  text=$work/$corpus.txt
  echo
  echo "$corpus text: $(wc -c < "$text") bytes in $(wc -l < "$text") lines"
  iconv_cpu=$(cpu_time iconv -f UTF-8 -t CP1251 "$text")
  iconv_wall=$(wall_time "iconv -f UTF-8 -t CP1251 '$text'")
  printf '  %-8s %9s %9s %12s %9s %9s %12s\n' "" "cpu, 1" "iconv" "faster" "wall, all" "iconv" "faster"
  for format in list hex raw; do
    cpu=$(cpu_time "$cli" -f "$format" -i "$text")
    wall=$(wall_time "'$cli' -f $format -i '$text' 2>/dev/null")
    awk -v f="$format" -v c="$cpu" -v ic="$iconv_cpu" -v w="$wall" -v iw="$iconv_wall" 'BEGIN {
      printf "  -f %-5s %8.3fs %8.3fs %11.2fx %8.3fs %8.3fs %11.2fx\n", f, c, ic, ic / c, w, iw, iw / w }'
  done
done

echo
echo "start-up on empty input (median of $((runs * 20)) runs):"
hyperfine --warmup 5 --runs $((runs * 20)) -N --style none --export-json "$work/start.json" \
  "$cli -i /dev/null" "iconv -f UTF-8 -t CP1251 /dev/null" > /dev/null
grep -o '"median": *[0-9.e-]*' "$work/start.json" | awk -F: '{ m[NR] = $2 * 1000 }
  END { printf "  tavrelcod-cli %.2f ms, iconv %.2f ms (ratio %.2f)\n", m[1], m[2], m[1] / m[2] }'

peak() {  # prints the peak resident memory of a command in MiB
  /usr/bin/time -f %M -o "$work/rss" "$@" > /dev/null 2> /dev/null || true
  tail -n 1 "$work/rss" | awk '{ printf "%.1f MiB", $1 / 1024 }'
}
echo
echo "peak memory (goal: under 16 MiB):"
for format in list hex raw; do
  echo "  -f $format, mixed text: $(peak "$cli" -f "$format" -i "$work/mixed.txt")"
done
echo "  iconv: $(peak iconv -f UTF-8 -t CP1251 "$work/mixed.txt")"
line_mib=$(awk -v n="$(wc -c < "$work/line.txt")" 'BEGIN { printf "%.1f", n / 1048576 }')
echo "peak memory on one line of $line_mib MiB:"
for format in list hex c-array c-string raw; do
  echo "  -f $format: $(peak "$cli" -f "$format" -i "$work/line.txt")"
done
echo "  -f c-header (refused past 1 MiB): $(peak "$cli" -f c-header -i "$work/line.txt")"
echo "  -d (refused past 1 MiB): $(peak "$cli" -d -i "$work/line.txt")"
