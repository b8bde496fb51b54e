#!/usr/bin/env bash
# vld.exe under Wine on the demo's files: a set listed, a plot drawn, a track exported and a
# version 2 track converted to the world positions the Linux build finds; a damaged file
# gives exit code 1; the same from folders whose names hold Latin-1, Greek and CJK letters
# and a space. Exit 77 (a skip) only when Wine cannot start a Windows program at all.
#   wine_vld_test.sh WINDOWS_BUILD_DIR LINUX_VLD SOURCE_DIR WINE_PREFIX
set -uo pipefail
build=$(realpath -m "$1") linux_vld=$2 source=$3
export WINEPREFIX=$4 WINEDEBUG=-all
# Wine turns the arguments into UTF-16 by the locale's character set.
export LC_ALL=C.UTF-8
vld_exe=$build/tools/vld.exe
[ -f "$vld_exe" ] || { echo "FAIL $vld_exe does not exist: build it with  cmake --build --preset windows"; exit 1; }

wine=
for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then wine=$candidate; break; fi
done
[ -n "$wine" ] || { echo "SKIPPED: Wine is not installed (Debian package wine64)"; exit 77; }
mkdir -p "$WINEPREFIX"
if ! probe=$("$wine" "$vld_exe" --help 2>&1); then
  echo "SKIPPED: Wine cannot start a Windows program here:"; echo "$probe" | tail -5; exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source"/demo/Resources/plugins/Volantra/KSFO* "$work/"
windows() { printf 'Z:%s' "${1//\//\\}"; }
failed=0
check() {  # what, expected exit code, command...
  local what=$1 expected=$2; shift 2
  "$@" > "$work/out.txt" 2>&1
  local code=$?
  if [ "$code" -ne "$expected" ]; then
    echo "FAIL $what: exit code $code, not $expected"; cat "$work/out.txt"; failed=1
  else
    echo "ok   $what"
  fi
}

check "info lists the set" 0 "$wine" "$vld_exe" info "$(windows "$work/KSFO.vls")"
grep -q "found, version 3, 1701 records" "$work/out.txt" || { echo "FAIL the set's tracks are not found"; failed=1; }
check "plot writes a PNG" 0 "$wine" "$vld_exe" plot "$(windows "$work/KSFO.vls")" -o "$(windows "$work/ksfo.png")"
[ "$(head -c 4 "$work/ksfo.png" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "FAIL ksfo.png is no PNG"; failed=1; }
check "export writes GPX" 0 "$wine" "$vld_exe" export "$(windows "$work/KSFO_28L_arrival.vld")" --to gpx -o "$(windows "$work/a.gpx")"
[ "$(grep -c '<trkpt ' "$work/a.gpx")" -eq 1931 ] || { echo "FAIL a.gpx does not hold 1931 track points"; failed=1; }

# The demo track as version 2: its local positions turned into world positions again.
cp "$work/KSFO_28L_arrival.vld" "$work/old.vld"
printf '\002' | dd of="$work/old.vld" bs=1 seek=8 conv=notrunc status=none
check "convert" 0 "$wine" "$vld_exe" convert "$(windows "$work/old.vld")" --origin 37.6188,-122.375,0 -o "$(windows "$work/windows_V3.vld")"
"$linux_vld" convert "$work/old.vld" --origin 37.6188,-122.375,0 -o "$work/linux_V3.vld" > /dev/null
if ! diff <("$linux_vld" info "$work/windows_V3.vld" | grep latitude) <("$linux_vld" info "$work/linux_V3.vld" | grep latitude); then
  echo "FAIL the Windows conversion places the track elsewhere than the Linux one"; failed=1
fi

head -c 100 "$work/KSFO_28L_arrival.vld" > "$work/cut.vld"
check "a damaged track gives exit code 1" 1 "$wine" "$vld_exe" info "$(windows "$work/cut.vld")"
grep -q "byte 100: truncated" "$work/out.txt" || { echo "FAIL no statement of the damage"; failed=1; }
# Folders no code page holds all of: vld.exe reads its wide arguments as UTF-8, so each path
# opens as on Linux, given whole or relative to the folder it runs in.
for folder in "Flüge Zürich" "Πτήσεις δοκιμής" "飛行 記録"; do
  dir="$work/$folder"
  mkdir -p "$dir"
  cp "$work"/KSFO* "$dir/"
  check "info of a set in $folder" 0 "$wine" "$vld_exe" info "$(windows "$dir/KSFO.vls")"
  grep -q "found, version 3, 1701 records" "$work/out.txt" || { echo "FAIL the set's tracks are not found in $folder"; failed=1; }
  check "info of a track in $folder" 0 "$wine" "$vld_exe" info "$(windows "$dir/KSFO_28L_arrival.vld")"
  grep -q "track file, version 3" "$work/out.txt" || { echo "FAIL the track is not read in $folder"; failed=1; }
  check "export in $folder" 0 "$wine" "$vld_exe" export "$(windows "$dir/KSFO_28L_arrival.vld")" --to gpx -o "$(windows "$dir/a.gpx")"
  [ "$(grep -c '<trkpt ' "$dir/a.gpx" 2>/dev/null)" = 1931 ] || { echo "FAIL $folder/a.gpx does not hold 1931 track points"; failed=1; }
  check "plot of the set in $folder" 0 "$wine" "$vld_exe" plot "$(windows "$dir/KSFO.vls")" -o "$(windows "$dir/ksfo.png")"
  [ "$(head -c 4 "$dir/ksfo.png" 2>/dev/null | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "FAIL $folder/ksfo.png is no PNG"; failed=1; }
  check "plot from inside $folder, by relative names" 0 \
    bash -c 'cd "$1" && "$2" "$3" plot KSFO_28L_arrival.vld -o "near ksfo.svg"' _ "$dir" "$wine" "$vld_exe"
  grep -q "<svg" "$dir/near ksfo.svg" 2>/dev/null || { echo "FAIL $folder/near ksfo.svg is no SVG"; failed=1; }
done
exit $failed
