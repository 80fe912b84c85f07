#!/usr/bin/env bash
# The installed desktop entry and AppStream metainfo pass their validators
# without a single note, offline: desktop-file-validate on the entry, and
# appstreamcli on the metainfo alone and on the installed tree, where it
# also finds the desktop entry that the metainfo names.
# Usage: desktop_files_test.sh desktop-file-validate|appstreamcli PREFIX DATADIR
set -uo pipefail
tool=$1
prefix=$2
share=$3
app_id=org.tavrelcod.tavrelcod

if ! command -v "$tool" >/dev/null; then
  echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
  exit 77
fi

case $tool in
  desktop-file-validate)
    entry=$share/applications/$app_id.desktop
    [[ -f $entry ]] || { echo "FAIL: $entry is not installed"; exit 1; }
    # It reports warnings and hints with status 0: any word from it fails.
    report=$(desktop-file-validate "$entry" 2>&1)
    status=$?
    if [[ $status -ne 0 || -n $report ]]; then
      echo "FAIL: desktop-file-validate $entry (status $status):"
      echo "$report"
      exit 1
    fi
    ;;
  appstreamcli)
    metainfo=$share/metainfo/$app_id.metainfo.xml
    [[ -f $metainfo ]] || { echo "FAIL: $metainfo is not installed"; exit 1; }
    appstreamcli validate --no-net --strict --explain "$metainfo" || exit 1
    appstreamcli validate-tree --no-net --strict --explain "$prefix" || exit 1
    ;;
  *)
    echo "usage: desktop_files_test.sh desktop-file-validate|appstreamcli PREFIX DATADIR" >&2
    exit 2
    ;;
esac
echo "$tool: no notes"
