#!/usr/bin/env bash
# tavrelcod-cli's completion as bash-completion loads it from the installed
# tree, on command lines split into words the way readline splits them. The
# options offered are those of the installed tool's --help, and every value
# offered for -f, --from and --display is one that the tool accepts.
# Usage: bash_completion_test.sh DATADIR TAVRELCOD_CLI
set -uo pipefail
datadir=$1
cli=$2
bash_completion=/usr/share/bash-completion/bash_completion
if [[ ! -r $bash_completion ]]; then
  echo "SKIP: bash-completion is missing (scripts/install-deps.sh installs it)"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# bash-completion looks in XDG_DATA_DIRS, and in the user's own folders,
# here empty ones of the test's.
export HOME=$scratch XDG_DATA_HOME=$scratch/share XDG_DATA_DIRS=$datadir
mkdir -p "$scratch/texts" "$scratch/share"
touch "$scratch/texts/menu.txt" "$scratch/texts/strings.txt" "$scratch/texts/other"
cd "$scratch" || exit 1

# shellcheck source=/dev/null
source "$bash_completion"
_completion_loader tavrelcod-cli
if [[ $(complete -p tavrelcod-cli 2>/dev/null) != *"-F _tavrelcod_cli "* ]]; then
  echo "FAIL: bash-completion found no completion for tavrelcod-cli under $datadir"
  exit 1
fi

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Completes `line` (the cursor at its end) as readline would: the line split
# at blanks, and `=` a word of its own. Sets `offered` to the sorted
# candidates and `nospace` to whether a space would follow.
nospace=false
compopt() { [[ $* == *"-o nospace"* ]] && nospace=true; return 0; }
complete_line() {
  local line="$cli ${1#tavrelcod-cli }" word
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_WORDS=()
  for word in $line; do
    while [[ $word == *=* ]]; do
      [[ ${word%%=*} ]] && COMP_WORDS+=("${word%%=*}")
      COMP_WORDS+=("=")
      word=${word#*=}
    done
    [[ $word ]] && COMP_WORDS+=("$word")
  done
  [[ $line == *[\ =] ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  nospace=false
  _tavrelcod_cli "$cli" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  offered=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  offered=${offered% }
}

# Lines whose candidates are known exactly.
cases=(
  "--fo|--format=|nospace"
  "--str|--strict|"
  "--all|--all-warnings|"
  "--format=c-|c-array c-header c-string|"
  "--form c-s|c-string|"
  "-f h|hex|"
  "-lf r|raw|"
  "-fc-a|-fc-array|"
  "-lqfli|-lqflist|"
  "--from w|windows-1251|"
  "-i texts/|texts/menu.txt texts/other texts/strings.txt|"
  "--input=texts/s|texts/strings.txt|"
  "-f hex -i texts/m|texts/menu.txt|"
  "-w |||"
  "Прив|||"
  "-- -|||"
  "-- -f |||"
)
for case in "${cases[@]}"; do
  IFS='|' read -r line expected space <<<"$case"
  complete_line "tavrelcod-cli $line"
  [[ $offered == "$expected" ]] || fail "'$line' offers [$offered], not [$expected]"
  if [[ $space == nospace ]] && ! $nospace; then fail "'$line' would add a space after $offered"; fi
done

# Every option of --help, and no other, for a lone -.
help=$("$cli" --help) || fail "$cli --help failed"
options=$(grep -E '^[[:space:]]+-' <<<"$help" | sed -E 's/^[[:space:]]+//; s/  .*//' |
  tr ',' '\n' | sed -E 's/^ +//; s/[= [].*//' | grep -E '^-' | sort | tr '\n' ' ')
complete_line "tavrelcod-cli -"
[[ ${offered//=/} == "${options% }" ]] || fail "'-' offers [$offered], --help lists [$options]"

# The values of an option: each accepted by the tool, and the known ones
# among them.
check_values() {
  local option=$1 known=$2 value
  complete_line "tavrelcod-cli $option "
  [[ -n $offered ]] || { fail "'$option' offers nothing"; return; }
  for value in $known; do
    [[ " $offered " == *" $value "* ]] || fail "'$option' offers [$offered], without $value"
  done
  for value in $offered; do
    # A value that the tool rejects is a usage error, status 2.
    "$cli" "$option" "$value" </dev/null >/dev/null 2>&1
    [[ $? -ne 2 ]] || fail "'$option' offers $value, which the tool rejects"
  done
}
check_values -f "list hex c-array c-string c-header raw"
check_values --format "list hex c-array c-string c-header raw"
check_values --from "utf-8 windows-1251"
if grep -q -- '--display' <<<"$help"; then
  check_values --display "cyrillic a02 a00"
else
  echo "note: --help lists no --display yet; its values are not checked"
fi

# A --help that holds shell syntax where words are read: the words are
# offered as they are, and nothing of them runs.
hostile=$scratch/hostile-cli
cat >"$hostile" <<'EOF'
#!/bin/sh
cat <<'HELP'
Usage: hostile-cli [OPTION]...
      --mode=$(touch${IFS}ran-mode)|`touch${IFS}ran-tick`|*
                        a value list of shell syntax
  -f, --format=FORMAT   formats:
                          $(touch${IFS}ran-format)  not a value name
                          hex       a plain one
      --$(touch${IFS}ran-option)  an option of shell syntax
HELP
EOF
chmod +x "$hostile"
saved_cli=$cli
cli=$hostile
for line in "--mode=" "--mode=\$" "-f " "--" "-"; do
  complete_line "hostile-cli $line"
done
complete_line "hostile-cli --mode="
expected='$(touch${IFS}ran-mode) * `touch${IFS}ran-tick`'
[[ $offered == "$expected" ]] || fail "'--mode=' of a hostile --help offers [$offered], not [$expected]"
complete_line "hostile-cli --m"
[[ $offered == "--mode=" ]] || fail "'--m' of a hostile --help offers [$offered]"
cli=$saved_cli
ran=$(ls "$scratch" | grep '^ran-' | tr '\n' ' ')
[[ -z $ran ]] || fail "completing from a hostile --help ran its commands: $ran"

[[ $failed -eq 0 ]] && echo "completion of tavrelcod-cli: ${#cases[@]} lines, the options and their values as expected"
exit $failed
