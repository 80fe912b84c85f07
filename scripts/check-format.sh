#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the tree differs from the
# layout of its .clang-format; with --fix, rewrites them in it. Sketches
# (.ino) are C++ too; the fuzz seeds are data, and the examples' headers of
# codes are the tool's output, held to it by their own test.
# Usage: scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
[[ ${1:-} == --fix ]] && fix=true
formatted=$(mktemp)
trap 'rm -f "$formatted"' EXIT
bad=()
while IFS= read -r -d '' file; do
  [[ -f $file ]] || continue
  clang-format --assume-filename="${file%.ino}.cc" <"$file" >"$formatted"
  cmp -s "$formatted" "$file" && continue
  if $fix; then
    cat "$formatted" >"$file"
  else
    bad+=("$file")
  fi
done < <(git ls-files -z '*.cc' '*.cpp' '*.h' '*.ino' ':!tests/fuzz/corpus' ':!examples/*/*_strings.h')

if [[ ${#bad[@]} -gt 0 ]]; then
  echo "not in the layout of .clang-format (scripts/check-format.sh --fix rewrites them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
