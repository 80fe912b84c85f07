#!/usr/bin/env bash
# tavrelcod-cli against iconv on the same text, side by side in one run.
#
# Makes two texts of about SIZE bytes each (in a temporary directory,
# removed at the end): the generator's mixed Russian text (plain: ASCII and
# letters), and text dense with signs (°, № and «» as every other word), so
# that most lines draw warnings. For each text and each one-line format it
# times tavrelcod-cli with its warnings on (the default), in three ways:
#   -i FILE, stderr to /dev/null;  -i FILE, stderr to a file;  a pipe
#   (cat FILE |), stderr to /dev/null;
# against `iconv -f UTF-8 -t WINDOWS-1251` reading the same way:
#   - CPU time (user + system) of the tool alone pinned to one core
#     (taskset), the median of RUNS runs (GNU time): the work per core,
#     what a machine with one core gets;
#   - wall time on all cores, the median of RUNS runs (hyperfine), and the
#     CPU time that run took;
# and prints each as a ratio against iconv (above 1: faster than iconv),
# with the goals beside those that have one. Then start-up on empty input
# (many runs), the peak memory of each format, and of each format, -d and
# c-header on one line of LINE_SIZE bytes. The machine's load is printed
# first and last: other work on the machine skews the wall times.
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
"$gen" "$size" --dense > "$work/dense.txt"
"$gen" "$line_size" --one-line > "$work/line.txt"
core=$(taskset -pc $$ | awk -F'[:,-]' '{ gsub(/ /, "", $2); print $2 }')
echo "threads available: $(nproc); one-core runs on core $core"

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs `$@` as a shell command line (the tool's words and its redirections),
# input from FILE by -i or from a pipe, and prints the median CPU seconds
# of the command itself pinned to one core.
cpu_time() {  # MODE FILE COMMAND...
  local mode=$1 text=$2
  shift 2
  for ((i = 0; i < runs; ++i)); do
    if [[ $mode == pipe ]]; then
      cat "$text" | taskset -c "$core" /usr/bin/time -f '%U %S' -o "$work/cpu" "$@" > /dev/null 2> "$work/stderr"
    else
      taskset -c "$core" /usr/bin/time -f '%U %S' -o "$work/cpu" "$@" "$text" > /dev/null 2> "$work/stderr"
    fi
    awk '{ print $1 + $2 }' "$work/cpu"
  done | median
}

# The median wall seconds of a shell command line on all cores, and the
# median CPU seconds (user + system) that it took, as "WALL CPU".
wall_time() {
  hyperfine --warmup 1 --runs "$runs" --style none --export-json "$work/wall.json" "$1" > /dev/null 2>&1
  python3 - "$work/wall.json" <<'PY'
import json, statistics, sys
r = json.load(open(sys.argv[1]))["results"][0]
# hyperfine gives the mean CPU time of the runs.
print(statistics.median(r["times"]), r["user"] + r["system"])
PY
}

# Reading the file with -i, or a pipe; stderr to /dev/null or a file.
ways=("file null" "file file" "pipe null")
way_name() {
  case $1 in
    "file null") echo "-i FILE, 2>/dev/null" ;;
    "file file") echo "-i FILE, 2>FILE" ;;
    "pipe null") echo "pipe, 2>/dev/null" ;;
  esac
}
# The shell command line of one way: the tool's words, then its input.
line_of() {  # WAY TEXT COMMAND...
  local way=$1 text=$2
  shift 2
  local input=${way% *} err=${way#* } command="$*"
  local redirect="2>/dev/null"
  [[ $err == file ]] && redirect="2>'$work/stderr'"
  if [[ $input == pipe ]]; then
    echo "cat '$text' | $command $redirect > /dev/null"
  else
    echo "$command '$text' $redirect > /dev/null"
  fi
}

# Goals: one core, warnings on, dense signs: 3x in list, hex and raw; plain
# text: 4x; all cores: 10x in list and raw.
goal() {  # CORPUS FORMAT CORES
  case "$1 $2 $3" in
    "dense list one" | "dense hex one" | "dense raw one") echo 3 ;;
    "mixed "*" one") echo 4 ;;
    *" list all" | *" raw all") echo 10 ;;
    *) echo "" ;;
  esac
}

for corpus in mixed dense; do
  text=$work/$corpus.txt
  echo
  echo "$corpus text: $(wc -c < "$text") bytes in $(wc -l < "$text") lines"
  printf '  %-11s %-22s %8s %8s %8s %6s  %8s %8s %8s %8s %6s\n' "" "" "cpu, 1" "iconv" "faster" "goal" \
    "wall" "its cpu" "iconv" "faster" "goal"
  for way in "${ways[@]}"; do
    input=${way% *}
    ic_cpu=$(cpu_time "$input" "$text" iconv -f UTF-8 -t WINDOWS-1251)
    read -r ic_wall ic_wall_cpu < <(wall_time "$(line_of "$way" "$text" iconv -f UTF-8 -t WINDOWS-1251)")
    for format in list hex c-array c-string raw; do
      if [[ $input == file ]]; then
        words=("$cli" -f "$format" -i)
      else
        words=("$cli" -f "$format")
      fi
      cpu=$(cpu_time "$input" "$text" "${words[@]}")
      read -r wall wall_cpu < <(wall_time "$(line_of "$way" "$text" "${words[@]}")")
      awk -v f="$format" -v way="$(way_name "$way")" -v c="$cpu" -v ic="$ic_cpu" -v w="$wall" \
        -v wc="$wall_cpu" -v iw="$ic_wall" -v g1="$(goal "$corpus" "$format" one)" \
        -v ga="$(goal "$corpus" "$format" all)" 'BEGIN {
        r1 = ic / c; ra = iw / w
        m1 = g1 == "" ? "" : (r1 >= g1 ? g1 "x ok" : g1 "x NO")
        ma = ga == "" ? "" : (ra >= ga ? ga "x ok" : ga "x NO")
        printf "  -f %-8s %-22s %7.3fs %7.3fs %7.2fx %6s  %7.3fs %7.3fs %7.3fs %7.2fx %6s\n",
          f, way, c, ic, r1, m1, w, wc, iw, ra, ma }'
    done
  done
done

echo
echo "start-up on empty input (median of $((runs * 20)) runs):"
hyperfine --warmup 5 --runs $((runs * 20)) -N --style none --export-json "$work/start.json" \
  "$cli -i /dev/null" "iconv -f UTF-8 -t WINDOWS-1251 /dev/null" > /dev/null
grep -o '"median": *[0-9.e-]*' "$work/start.json" | awk -F: '{ m[NR] = $2 * 1000 }
  END { printf "  tavrelcod-cli %.2f ms, iconv %.2f ms (ratio %.2f)\n", m[1], m[2], m[1] / m[2] }'

peak() {  # prints the peak resident memory of a command in MiB
  /usr/bin/time -f %M -o "$work/rss" "$@" > /dev/null 2> /dev/null || true
  tail -n 1 "$work/rss" | awk '{ printf "%.1f MiB", $1 / 1024 }'
}
echo
echo "peak memory (goal: under 16 MiB):"
for format in list hex raw; do
  echo "  -f $format, mixed text: $(peak "$cli" -f "$format" -i "$work/mixed.txt"), dense: $(peak "$cli" -f "$format" -i "$work/dense.txt")"
done
echo "  iconv: $(peak iconv -f UTF-8 -t WINDOWS-1251 "$work/mixed.txt")"
line_mib=$(awk -v n="$(wc -c < "$work/line.txt")" 'BEGIN { printf "%.1f", n / 1048576 }')
echo "peak memory on one line of $line_mib MiB:"
for format in list hex c-array c-string raw; do
  echo "  -f $format: $(peak "$cli" -f "$format" -i "$work/line.txt")"
done
echo "  -f c-header (refused past 1 MiB): $(peak "$cli" -f c-header -i "$work/line.txt")"
echo "  -d (refused past 1 MiB): $(peak "$cli" -d -i "$work/line.txt")"
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
