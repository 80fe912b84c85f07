#!/usr/bin/env bash
# Installs what is missing, builds TAVRELcod and opens its window.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
if [[ -x build/dev/ui/tavrelcod ]]; then
  exec build/dev/ui/tavrelcod "$@"
fi
echo "Qt 6 Widgets was not found, so the window was not built; the tool is build/dev/cli/tavrelcod-cli."
