#!/usr/bin/env bash
# The peak memory of tavrelcod-cli's pictures against the size of their
# input, side by side in one run: long lines of ASCII and of a sign that
# every cell outlines (°), whose characters past what a picture draws are
# counted, not kept; and the most that a picture takes, LINES lines as wide
# as a 40x4 picture draws, every cell outlined. Peak memory is GNU time's
# maximum resident set size.
#
# Usage: bench/picture_memory.sh [BUILD_DIR] [LINES] [LONG_LINE_CHARACTERS]
#   BUILD_DIR defaults to build/ci, LINES to 10000 (the most a picture
#   takes), LONG_LINE_CHARACTERS to 8000.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/ci}
lines=${2:-10000}
long=${3:-8000}
cli=$build/cli/tavrelcod-cli
[[ -x $cli ]] || { echo "no $cli: build first (cmake --workflow --preset ci)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_lines TEXT COUNT FILE: LINES lines of TEXT COUNT times over.
make_lines() {
  awk -v text="$1" -v count="$2" -v lines="$lines" \
    'BEGIN { for (i = 0; i < count; i++) line = line text; for (i = 0; i < lines; i++) print line }' >"$3"
}

make_lines a "$long" "$work/ascii.txt"
make_lines ° $((long / 2)) "$work/degree.txt"
make_lines ° 80 "$work/widest.txt"

printf '%-34s %12s %12s %10s\n' input "input (MB)" "peak (MB)" "per byte"
measure() {
  local name=$1 file=$2
  shift 2
  local peak_kb bytes
  peak_kb=$(/usr/bin/time -f %M "$cli" -q "$@" -i "$file" -o "$work/out" 2>&1 >/dev/null | tail -n 1)
  bytes=$(stat -c %s "$file")
  awk -v n="$name" -v b="$bytes" -v k="$peak_kb" \
    'BEGIN { printf "%-34s %12.1f %12.1f %10.2f\n", n, b / 1e6, k * 1024 / 1e6, k * 1024 / b }'
}
measure "$lines x $long a, -f svg" "$work/ascii.txt" -f svg
measure "$lines x $((long / 2)) °, -f svg" "$work/degree.txt" -f svg
measure "$lines x $((long / 2)) °, --preview" "$work/degree.txt" --preview
measure "$lines x 80 °, -f svg --size=40x4" "$work/widest.txt" -f svg --size=40x4
measure "$lines x 80 °, --preview --size=40x4" "$work/widest.txt" --preview --size=40x4
