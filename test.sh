#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a release
# build with warnings as errors, and a build under the address and
# undefined-behaviour sanitizers. GUI tests use Qt's offscreen platform.
# Then the library and its tests of the vector code once more for each of
# the instruction sets that processors without SIMD (or WebAssembly) fall
# back to: Highway's SCALAR and EMU128 alone.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
for preset in ci sanitize scalar emu128; do
  echo "== $preset"
  cmake --workflow --preset "$preset"
done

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
