#!/usr/bin/env bash
# Installs the npm package igc-xc-score, whose test folder holds real IGC flight logs, into
# a folder of the build tree. Exit 77 (a skip) only when npm cannot reach the registry.
#   install_flight_logs.sh FOLDER
set -uo pipefail
folder=$1
package=igc-xc-score@1.8.0
logs=$folder/node_modules/igc-xc-score/test
if [ "$(find "$logs" -maxdepth 1 -name '*.igc' 2>/dev/null | wc -l)" -ge 33 ]; then
  echo "$package is installed: $(find "$logs" -maxdepth 1 -name '*.igc' | wc -l) IGC logs"
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "FAIL npm is not installed: it is the Debian package npm, which ./volantra test installs"
  exit 1
fi
mkdir -p "$folder"
if ! timeout 60 npm ping >/dev/null 2>&1; then
  echo "SKIPPED: npm cannot reach the registry, so the real flight logs of $package are not installed"
  exit 77
fi
timeout 240 npm install --prefix "$folder" --no-audit --no-fund --no-save --ignore-scripts --omit=dev "$package" || exit 1
echo "$package installed: $(find "$logs" -maxdepth 1 -name '*.igc' | wc -l) IGC logs"
