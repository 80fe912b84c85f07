#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a release
# build with warnings as errors, and a build under the address and
# undefined-behaviour sanitizers. GUI tests use Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
for preset in ci sanitize; do
  echo "== $preset"
  cmake --workflow --preset "$preset"
done
