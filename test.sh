#!/usr/bin/env bash
# Installs what is missing, checks the sources' layout, then builds and runs every test twice: a release
# build with warnings as errors, and a build under the address and
# undefined-behaviour sanitizers. GUI tests use Qt's offscreen platform.
# Then the library and its tests of the vector code once more for each of
# the instruction sets that processors without SIMD (or WebAssembly) fall
# back to: Highway's SCALAR and EMU128 alone. The Windows build (mingw-w64)
# runs its tests under wine, the tool among them against the Linux one of
# the ci build.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
# The layout first: a file that differs from .clang-format fails at once.
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
for preset in ci windows sanitize scalar emu128; do
  echo "== $preset"
  cmake --workflow --preset "$preset"
done

# The page: the library and its tests built with emscripten (run under
# node), then the page in Chromium against the release build's tool.
echo "== web"
cmake --workflow --preset web
(cd tests/web && npm_config_cache="$PWD/../../build/npm-cache" npm ci --ignore-scripts --no-audit --no-fund)
TAVRELCOD_CLI="$PWD/build/ci/cli/tavrelcod-cli" node --test tests/web/page.test.mjs

# Then every fuzz target for a while (TAVRELCOD_FUZZ_SECONDS each, 30 by
# default), when clang is there to build them.
if command -v clang++ >/dev/null; then
  echo "== fuzz"
  cmake --preset fuzz
  cmake --build --preset fuzz --target fuzzers
  tests/fuzz/run.sh build/fuzz
else
  echo "== fuzz: skipped, no clang++"
fi
