#!/usr/bin/env bash
# Builds the Debian package from this build with CPack and holds it to
# lintian: no error, no warning, and none of its hardening notes (those are
# only informational to lintian). The package must hold the manual pages,
# the completion, the AppStream metainfo and both kinds of icon.
# Usage: debian_package_test.sh BUILD_DIR CONFIG SANITIZED
set -uo pipefail
build=$1
config=$2
sanitized=$3

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
# A package is made of an optimized build without the sanitizers, whose
# programs carry the fortified calls that lintian looks for.
if [[ $sanitized == 1 || ! $config =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]]; then
  build_kind=$config
  [[ $sanitized == 1 ]] && build_kind+=", sanitized,"
  echo "SKIP: a package is built from a release build (the ci preset), not from this $build_kind build"
  exit 77
fi

out=$build/tests/debian_package
rm -rf "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1; then
  echo "FAIL: cpack"
  cat "$out.log"
  exit 1
fi
debs=("$out"/*.deb)
deb=${debs[0]}
[[ -f $deb ]] || { echo "FAIL: cpack made no .deb in $out"; exit 1; }

failed=0
report=$(lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" 2>&1)
status=$?
[[ -n $report ]] && echo "$report"
[[ $status -eq 0 ]] || { echo "FAIL: lintian reports errors or warnings (status $status)"; failed=1; }
if grep -q 'hardening-' <<<"$report"; then
  echo "FAIL: lintian finds hardening missing"
  failed=1
fi

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in usr/bin/tavrelcod usr/bin/tavrelcod-cli \
  usr/share/man/man1/tavrelcod.1.gz usr/share/man/man1/tavrelcod-cli.1.gz \
  usr/share/bash-completion/completions/tavrelcod-cli \
  usr/share/applications/org.tavrelcod.tavrelcod.desktop \
  usr/share/metainfo/org.tavrelcod.tavrelcod.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/tavrelcod.png \
  usr/share/icons/hicolor/scalable/apps/tavrelcod.svg \
  usr/share/doc/tavrelcod/copyright usr/share/doc/tavrelcod/changelog.gz; do
  grep -qxF "./$file" <<<"$contents" || { echo "FAIL: the package lacks /$file"; failed=1; }
done

[[ $failed -eq 0 ]] && echo "$(basename "$deb"): lintian finds no error, no warning and no hardening missing"
exit $failed
