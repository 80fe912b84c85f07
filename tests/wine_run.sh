#!/usr/bin/env bash
# Runs a Windows program under wine64, in a wine prefix of the build's own
# (made on first use, by one run while the others wait), with no display,
# no debugging chatter, and a home inside the prefix, so that nothing
# outside the build folder is written. Words are passed in UTF-8.
# Usage: tests/wine_run.sh PREFIX WINE64 PROGRAM [ARG]...
set -euo pipefail
[[ $# -ge 3 ]] || { echo "usage: $0 PREFIX WINE64 PROGRAM [ARG]..." >&2; exit 2; }
prefix=$1 wine=$2
shift 2
export WINEPREFIX=$prefix WINEDEBUG=-all
# No prompts for .NET and the HTML engine, no menu entries on the desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME=$prefix/home LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
mkdir -p "$HOME"
# One wineserver for the whole run, kept for 30 s after its last program:
# with its default 3 s, a program that starts as it exits loses its
# connection ("recvmsg: Connection reset by peer"). When one runs already,
# this one leaves at once.
server=$(dirname "$wine")/wineserver
[[ -x $server ]] || server=wineserver
"$server" -p30 2>/dev/null || true
if [[ ! -f $prefix/system.reg ]]; then
  flock "$prefix.lock" sh -c '[ -f "$1/system.reg" ] || "$2" wineboot -i >/dev/null 2>&1' sh "$prefix" "$wine"
fi
exec "$wine" "$@"
