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
# The prefix is made once, and one wineserver (with wine's services) kept
# for the whole run, until 30 s after its last program: with the default 3 s
# a program that starts as the server leaves loses its connection
# ("recvmsg: Connection reset by peer"). Server and services are started
# here, with no pipe of the caller's, which they would hold open as long
# as they live; the other runs wait on the lock meanwhile, which the
# server must not hold in turn (-o).
server=$(dirname "$wine")/wineserver
[[ -x $server ]] || server=wineserver
flock -o "$prefix.lock" sh -c '
  if "$3" -p30; then
    if [ -f "$1/system.reg" ]; then "$2" cmd.exe /c exit; else "$2" wineboot -i; fi
  fi
' sh "$prefix" "$wine" "$server" </dev/null >/dev/null 2>&1 || true
exec "$wine" "$@"
