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
echo "The window is not built yet; the conversion library and its tests are."
