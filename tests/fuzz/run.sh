#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time, one after
# the other, each from its seeds in tests/fuzz/corpus/NAME/ and the corpus
# that earlier runs grew in BUILD/fuzz-corpus/NAME/ (the seeds are only read).
# A crash, a leak, a timeout or a failed check of a target fails the run and
# names the input that shows it, kept in BUILD/fuzz-artifacts/NAME/.
# Usage: tests/fuzz/run.sh [BUILD [SECONDS]]   (build/fuzz, 30; or
#        TAVRELCOD_FUZZ_SECONDS)
set -euo pipefail

build=${1:-build/fuzz}
seconds=${2:-${TAVRELCOD_FUZZ_SECONDS:-30}}
list="$build/fuzzers.txt"
[[ -f $list ]] || { echo "error: no $list; build the fuzz preset first" >&2; exit 1; }

failed=()
while IFS=$'\t' read -r name binary seeds; do
  [[ -n $name ]] || continue
  work="$build/fuzz-corpus/$name"
  artifacts="$build/fuzz-artifacts/$name"
  log="$artifacts.log"
  mkdir -p "$work" "$artifacts"
  corpora=("$work")
  [[ -d $seeds ]] && corpora+=("$seeds")
  stamp=$(mktemp)
  echo "== fuzz $name, ${seconds}s"
  # -timeout: an input that takes this long counts as a hang.
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "${corpora[@]}" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "   ${runs:-?} runs, corpus of $(find "$work" -type f | wc -l) inputs"
  else
    failed+=("$name")
    tail -n 40 "$log"
    while IFS= read -r input; do
      echo "fuzz $name failed on $input (rerun: $binary $input)"
    done < <(find "$artifacts" -type f -newer "$stamp")
    echo "fuzz $name failed; its log is $log"
  fi
  rm -f "$stamp"
done < "$list"

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzzing failed: ${failed[*]}" >&2
  exit 1
fi
