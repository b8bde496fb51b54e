#!/usr/bin/env bash
# The packaged Mac files (every macos line of contents.txt: the mac.xpl modules and the track
# tool) read by their Mach-O tables: no Mac runs here, so the tables are what can be checked
# of them (see macos_tables.sh).
#   check_macos_files.sh PACKAGE_ZIP SOURCE_DIR VERSION
set -euo pipefail
package=$1 source=$2 version=$3
. "$(dirname "$0")/package_check.sh"
. "$(dirname "$0")/macos_tables.sh"
mapfile -t files < <(awk '!/^[[:space:]]*(#|$)/ && $2 == "macos" { print $1 }' "$source/packaging/contents.txt")
[ ${#files[@]} -gt 0 ] || { echo "FAIL contents.txt lists no Mac file"; exit 1; }
extract_from_package "$package" "${files[@]}"
for file in "${files[@]}"; do
  before=$failures
  if [[ $file == *.xpl ]]; then
    check_macos_module "$work/$file" "$file" "$source" "$version"
    [ "$failures" -eq "$before" ] && echo "$file: x86_64 and arm64 bundles, the five entry points, signed, version $version"
  else
    check_macos_tool "$work/$file" "$file" "$source"
    [ "$failures" -eq "$before" ] && echo "$file: x86_64 and arm64 executables needing libSystem and zlib only, signed"
  fi
done
exit $((failures > 0))
