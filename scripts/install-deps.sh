#!/usr/bin/env bash
# Installs the Debian packages that building and testing TAVRELcod need, and
# only those that are missing, so that a second run costs a second or so.
# Usage: scripts/install-deps.sh [EXTRA-PACKAGE]...
set -euo pipefail

packages=(
  # tool chain, and the layout that scripts/check-format.sh holds the tree to
  g++ gcc cmake ninja-build pkg-config clang-format
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev libc-bin
  # whole-command timing for the command-line benchmark
  hyperfine time
  # the conversion library: composition and vector code
  libutf8proc-dev libhwy-dev
  # the firmware header's compilers: clang beside g++, AVR and ARM cross
  # compilers with their objcopy, and the Arduino core for the example
  clang gcc-avr avr-libc binutils-avr arduino-core-avr gcc-arm-none-eabi
  # the window
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  # faces for the window: Liberation Serif stands in for Times New Roman,
  # DejaVu Sans (which has Cyrillic) for MS Sans Serif
  fontconfig fonts-liberation fonts-dejavu-core
  # cpack -G DEB reads the binaries' library dependencies with it
  dpkg-dev
  # the Debian package's check, the manual pages' rendering, the desktop
  # entry's and the AppStream metainfo's validators, the completion's test,
  # and Qt's SVG renderer for the icon's test
  lintian groff man-db desktop-file-utils appstream bash-completion qt6-svg-dev
  # the fuzz targets that ./test.sh runs: clang and its libFuzzer
  clang libclang-rt-dev
  # the pictures' tests read the SVG back with libxml2
  libxml2-dev
  # the page: emscripten (with node-acorn for its optimizer), utf8proc's
  # source package (dpkg-dev above unpacks it), Chromium for the page's
  # tests, and python3 for ./run.sh --web's server
  emscripten node-acorn chromium python3
  # the Windows build: mingw-w64's posix-threads compilers (GoogleTest is
  # built from the source above), and wine64 with wine beside it, which run
  # its tests
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine64 wine
  # composition is checked against Unicode's NormalizationTest.txt, which
  # unicode-data ships compressed with bzip2
  unicode-data bzip2
  # the firmware tests' board: simavr's ATmega328P core; zip packs the
  # Arduino library and unzip unpacks it into a sketchbook; Debian's stock
  # IDE builder builds its examples there for four boards
  simavr libsimavr-dev libelf-dev zip unzip arduino-builder
  "$@"
)

# npm installs the page tests' driver; any npm on the PATH will do.
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
