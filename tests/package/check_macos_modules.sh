#!/usr/bin/env bash
# The packaged Mac modules (every mac.xpl of the zip) read by their Mach-O tables: no Mac runs
# here, so the tables are what can be checked of them (see macos_tables.sh).
#   check_macos_modules.sh PACKAGE_ZIP SOURCE_DIR VERSION
set -euo pipefail
package=$1 source=$2 version=$3
. "$(dirname "$0")/package_check.sh"
. "$(dirname "$0")/macos_tables.sh"
mapfile -t modules < <(awk '!/^[[:space:]]*(#|$)/ && $2 == "macos" && $1 ~ /\.xpl$/ { print $1 }' \
  "$source/packaging/contents.txt")
[ ${#modules[@]} -gt 0 ] || { echo "FAIL contents.txt lists no Mac module"; exit 1; }
extract_from_package "$package" "${modules[@]}"
for module in "${modules[@]}"; do
  before=$failures
  check_macos_module "$work/$module" "$module" "$source" "$version"
  [ "$failures" -eq "$before" ] && echo "$module: x86_64 and arm64 bundles, the five entry points, signed, version $version"
done
exit $((failures > 0))
