#!/usr/bin/env bash
# tavrelcod-cli against iconv on the same text, side by side in one run.
#
# Makes about 100 MB of mixed Russian text in lines of 10 to 80 characters
# (in a temporary directory, removed at the end), then times
# `tavrelcod-cli -f list`, `-f hex` and `-f raw` and `iconv -f UTF-8 -t CP1251`
# of that file with hyperfine, prints how many times faster each format is
# than iconv, and the peak memory of each run (GNU time). Last, the same
# text as one single line, for the memory of a line of 100 MB.
#
# Usage: bench/cli_vs_iconv.sh [BUILD_DIR] [SIZE_BYTES] [RUNS]
#   BUILD_DIR defaults to build/ci, SIZE_BYTES to 100000000, RUNS to 10.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/ci}
size=${2:-100000000}
runs=${3:-10}
cli=$build/cli/tavrelcod-cli
gen=$build/bench/russian_text
for tool in "$cli" "$gen"; do
  [[ -x $tool ]] || { echo "error: $tool is missing; build first (cmake --workflow --preset ci)" >&2; exit 1; }
done
for tool in hyperfine iconv /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "error: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
text=$work/russian.txt
line=$work/one-line.txt
"$gen" "$size" > "$text"
"$gen" "$size" --one-line > "$line"
echo "text: $(wc -c < "$text") bytes in $(wc -l < "$text") lines; one line of $(wc -c < "$line") bytes"
echo "threads available: $(nproc)"
echo

hyperfine --warmup 2 --runs "$runs" --style basic --export-csv "$work/times.csv" \
  -n iconv "iconv -f UTF-8 -t CP1251 '$text'" \
  -n list "'$cli' -f list -i '$text'" \
  -n hex "'$cli' -f hex -i '$text'" \
  -n raw "'$cli' -f raw -i '$text'"

echo
# The median, since a shared machine now and then stalls a run or two.
echo "times faster than iconv (median of $runs runs; goal: at least 3):"
awk -F, 'NR > 1 { mean[$1] = $4; order[++n] = $1 }
  END {
    for (i = 1; i <= n; ++i) {
      if (order[i] == "iconv") continue
      printf "  -f %s: %.2fx  (%.0f ms against %.0f ms)\n", order[i], mean["iconv"] / mean[order[i]],
             mean[order[i]] * 1000, mean["iconv"] * 1000
    }
  }' "$work/times.csv"

peak() {  # prints the peak resident memory of a command in MiB
  /usr/bin/time -f %M -o "$work/rss" "$@" > /dev/null
  awk '{ printf "%.1f MiB", $1 / 1024 }' "$work/rss"
}
echo
echo "peak memory (goal: under 32 MiB):"
for format in list hex raw; do
  echo "  -f $format: $(peak "$cli" -f "$format" -i "$text")"
done
echo "  iconv: $(peak iconv -f UTF-8 -t CP1251 "$text")"
echo
line_mib=$(awk -v n="$(wc -c < "$line")" 'BEGIN { printf "%.1f", n / 1048576 }')
echo "peak memory on one line of $line_mib MiB (goal: at most twice its size):"
for format in list hex raw c-string; do
  echo "  -f $format: $(peak "$cli" -f "$format" -i "$line")"
done
