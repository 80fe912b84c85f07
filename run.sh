#!/usr/bin/env bash
# Installs what is missing, builds TAVRELcod and opens its window.
# ./run.sh --web builds the page instead and serves it on localhost
# (TAVRELCOD_WEB_PORT, 8000 by default) until interrupted.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
if [[ ${1-} == --web ]]; then
  cmake --preset web >/dev/null
  cmake --build --preset web --target site
  port=${TAVRELCOD_WEB_PORT:-8000}
  echo "The page is at http://127.0.0.1:$port/ (build/web/site; Ctrl+C stops the server)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
fi
cmake --preset dev >/dev/null
cmake --build --preset dev
if [[ -x build/dev/ui/tavrelcod ]]; then
  exec build/dev/ui/tavrelcod "$@"
fi
echo "Qt 6 Widgets was not found, so the window was not built; the tool is build/dev/cli/tavrelcod-cli."
