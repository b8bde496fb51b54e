#!/usr/bin/env bash
# The packaged Linux modules (every lin.xpl of the zip, the plug-in's and the recorder's) as a
# user's Linux loads them: built for glibc 2.31 and later (no symbol version above GLIBC_2.31,
# no C++ runtime needed from the system), needing only the C library, the loader and
# libGL.so.1, exporting exactly the five entry points; then the zip unpacked over the demo root
# and run in xpsim, where the plug-in must load the nearest airport's set and play it.
#   check_linux_modules.sh PACKAGE_ZIP XPSIM SOURCE_DIR
set -euo pipefail
package=$1 xpsim=$2 source=$3
. "$(dirname "$0")/package_check.sh"
mapfile -t modules < <(awk '!/^[[:space:]]*(#|$)/ && $2 == "release" && $1 ~ /\.xpl$/ { print $1 }' \
  "$source/packaging/contents.txt")
extract_from_package "$package" "${modules[@]}"

check_module() {
  local module=$work/$1 label=$1
  # Versions named in the "Version needs" section, one a line.
  local versions newest others needed exports
  versions=$(readelf --version-info --wide "$module" | sed -n '/Version needs section/,$ s/.*Name: \([^ ]*\).*/\1/p')
  newest=$(grep '^GLIBC_' <<<"$versions" | sed 's/^GLIBC_//' | sort -V | tail -1)
  if [ -z "$newest" ] || [ "$(printf '%s\n2.31\n' "$newest" | sort -V | tail -1)" != 2.31 ]; then
    fail "$label needs GLIBC_$newest (want 2.31 at most)"
  fi
  others=$(grep -v '^GLIBC_' <<<"$versions" || true)
  [ -z "$others" ] || fail "$label needs symbol versions of other libraries: $(echo $others)"

  needed=$(readelf --dynamic "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  for library in $needed; do
    case $library in
      libc.so.6 | libm.so.6 | libdl.so.2 | libpthread.so.0 | libGL.so.1 | ld-linux-x86-64.so.2) ;;
      *) fail "$label needs $library" ;;
    esac
  done

  exports=$(nm --dynamic --defined-only "$module" | awk '$2 ~ /^[A-Z]$/ { print $3 }' | sort)
  local expected=$'XPluginDisable\nXPluginEnable\nXPluginReceiveMessage\nXPluginStart\nXPluginStop'
  [ "$exports" = "$expected" ] || fail "$label exports: $(echo $exports) (want the five entry points only)"
  echo "$label needs GLIBC_$newest at most, links $(echo $needed), exports the five entry points"
}

for module in "${modules[@]}"; do check_module "$module"; done
readelf --dynamic "$work/Volantra/64/lin.xpl" | grep -q 'NEEDED.*\[libGL.so.1\]' ||
  fail "Volantra/64/lin.xpl does not link libGL.so.1"

# The demo root with the package unpacked over its plug-in folder (tracks, sets, settings).
root=$work/root
cp -r "$source/demo" "$root"
unzip -q -o "$package" -d "$root/Resources/plugins"
cat >"$work/play.script" <<'SCRIPT'
user 37.616000 -122.388000 4 118
trace-start trace.csv
wait 2
expect-caption "KSFO.vls"
wait 5
SCRIPT
if ! "$xpsim" --root "$root" --out "$work/out" --fps 30 --no-render "$work/play.script" >"$work/xpsim.log" 2>&1; then
  cat "$work/xpsim.log"
  fail "xpsim did not run the packaged lin.xpl through its set"
else
  # Multiplayer aircraft 1 two seconds after start and at the end.
  moved=$(awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "p1_x") column = i; next }
                   $2 >= 2 && first == "" { first = $column } { last = $column }
                   END { print (first != "" && first != last) ? "yes" : "no" }' "$work/out/trace.csv")
  [ "$moved" = yes ] || fail "multiplayer aircraft 1 did not move while the set played"
fi

[ "$failures" -eq 0 ] && echo "Volantra/64/lin.xpl plays in xpsim"
exit $((failures > 0))
