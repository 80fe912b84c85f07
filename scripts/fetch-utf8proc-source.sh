#!/usr/bin/env bash
# Fetches utf8proc's C source from its Debian source package, for the builds
# whose tool chain has no Debian library to link (WebAssembly, Windows), and
# prints the folder that holds utf8proc.c. The version is that of the
# machine's libutf8proc-dev, so that every build composes with the same
# Unicode data. apt checks the package against Debian's signed index.
#
# apt gets a sources list, lists and archive folder of its own under DEST, so
# the machine's apt configuration is neither read for sources nor changed.
# Usage: scripts/fetch-utf8proc-source.sh DEST
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 DEST" >&2; exit 2; }

version=$(dpkg-query -W -f='${Version}' libutf8proc-dev 2>/dev/null) || {
  echo "error: libutf8proc-dev is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
}
upstream=${version%-*}
upstream=${upstream#*:}
dest=$(realpath -m "$1")
source_dir="$dest/utf8proc-$upstream"
if [[ -f $source_dir/utf8proc.c ]]; then
  echo "$source_dir"
  exit 0
fi

state="$dest/apt"
mkdir -p "$state/lists/partial" "$state/archives/partial"
printf 'deb-src http://deb.debian.org/debian bookworm main\n' >"$state/sources.list"
options=(
  -o Dir::Etc::SourceList="$state/sources.list"
  -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$state/lists"
  -o Dir::Cache::Archives="$state/archives"
)
# As root apt downloads as the user _apt, which cannot write into a build
# folder; as any other user it downloads as that user.
[[ $(id -u) -eq 0 ]] && options+=(-o APT::Sandbox::User=root)

apt-get "${options[@]}" -qq update >&2
(cd "$dest" && apt-get "${options[@]}" -qq source "utf8proc=$version" >&2)
[[ -f $source_dir/utf8proc.c ]] || {
  echo "error: utf8proc $version unpacked, but $source_dir/utf8proc.c is missing" >&2
  exit 1
}
echo "$source_dir"
