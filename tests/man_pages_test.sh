#!/usr/bin/env bash
# The installed manual pages render as man-db and lintian render them, with
# not one warning from groff, in a UTF-8 locale and in the C locale; and
# tavrelcod-cli(1) documents every option and every format that the
# installed tool's --help lists, each as an entry of its OPTIONS or FORMATS
# section.
# Usage: man_pages_test.sh MAN1_DIR TAVRELCOD_CLI
set -uo pipefail
man1=$1
cli=$2

for tool in man groff; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

export LC_ALL=C.UTF-8 MANWIDTH=200
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

for page in tavrelcod.1 tavrelcod-cli.1; do
  file=$man1/$page.gz
  [[ -f $file ]] || { fail "$file is not installed"; continue; }
  # lintian's way, then groff's every warning category.
  warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man --warnings on $page: $warnings"
  warnings=$(zcat "$file" | groff -ww -z -k -man -Tutf8 2>&1)
  [[ -z $warnings ]] || fail "groff -ww on $page: $warnings"
  # A terminal without UTF-8 shows what it cannot as <U+XXXX>, silently.
  warnings=$(LC_ALL=C man -l "$file" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man -l in the C locale on $page: $warnings"
done

help=$("$cli" --help) || { fail "$cli --help failed"; exit 1; }
source=$(zcat "$man1/tavrelcod-cli.1.gz")

# The tags of the entries (.TP) in one section of the page's source, as
# words, with the fonts and the macros' quoting gone and \- read as -.
entries() {
  awk -v section="$1" '
    /^\.SH/ { inside = ($0 == ".SH " section); next }
    inside && tag { print; tag = 0; next }
    inside && /^\.TP/ { tag = 1 }' <<<"$source" |
    sed -E 's/\\f[BIRP]//g; s/\\-/-/g; s/^\.[A-Z]+ //; s/"//g' | tr ' ,=' '\n\n\n' | sed '/^$/d'
}
options_entries=$(entries OPTIONS)
formats_entries=$(entries FORMATS)

# Every option of --help: the spelling before two spaces on each line that
# starts with an option.
options=$(grep -E '^[[:space:]]+-' <<<"$help" | sed -E 's/^[[:space:]]+//; s/  .*//' |
  tr ',' '\n' | sed -E 's/^ +//; s/[= [].*//' | grep -E '^-')
[[ -n $options ]] || fail "found no options in --help"
for option in $options; do
  grep -qxF -- "$option" <<<"$options_entries" ||
    fail "tavrelcod-cli(1) has no OPTIONS entry for $option, which --help lists"
done

# Every format that --help lists under --format: an indented word with its
# description.
formats=$(awk '
  /^[[:space:]]+-/ { inside = /--format/; next }
  inside && /^        +[a-z0-9][a-z0-9-]*  +[^ ]/ { print $1; next }
  !/^        / { inside = 0 }' <<<"$help")
[[ -n $formats ]] || fail "found no formats listed under --format in --help"
for format in $formats; do
  grep -qxF -- "$format" <<<"$formats_entries" ||
    fail "tavrelcod-cli(1) has no FORMATS entry for $format, which --help lists"
done

[[ $failed -eq 0 ]] && echo "both pages render cleanly; options: $(echo $options); formats: $(echo $formats)"
exit $failed
