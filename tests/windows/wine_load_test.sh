#!/usr/bin/env bash
# Runs the Windows host program under Wine on a simulator root whose path holds characters
# outside every code page: the demo root with the stand-in DLLs and the package (win.xpl and
# the recorder's win.xpl) unpacked into its Resources/plugins/. Exit 77 (a skip) only when Wine
# cannot start a Windows program at all.
#   wine_load_test.sh WINDOWS_BUILD_DIR WINE_PREFIX SOURCE_DIR PACKAGE_ZIP
set -euo pipefail
build=$1 source=$3 package=$4
export WINEPREFIX=$2 WINEDEBUG=-all
# Wine turns the arguments into UTF-16 by the locale's character set.
export LC_ALL=C.UTF-8
host=$build/stand-in/volantra_load_host.exe

for file in "$build/stand-in/XPLM_64.dll" "$build/stand-in/XPWidgets_64.dll" "$host"; do
  if [ ! -f "$file" ]; then
    echo "FAIL $file does not exist: build it with  cmake --preset windows && cmake --build --preset windows"
    exit 1
  fi
done
if [ ! -f "$package" ]; then
  echo "FAIL $package does not exist: make it with  ./volantra package"
  exit 1
fi

# Debian's wine wrapper looks for a 32-bit Wine first; the 64-bit loader is all we need.
wine=
for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then wine=$candidate; break; fi
done
if [ -z "$wine" ]; then
  echo "SKIPPED: Wine is not installed (Debian package wine64)"
  exit 77
fi
mkdir -p "$WINEPREFIX"
# The probe needs nothing but Wine itself; the first run also sets up the prefix.
if ! probe=$("$wine" "$host" --probe 2>&1); then
  echo "SKIPPED: Wine cannot start a Windows program here:"
  echo "$probe" | tail -5
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/X-Plane 12 Ünïcødé/Ελληνικά"
mkdir -p "$root"
cp -r "$source/demo/." "$root/"
plugins=$root/Resources/plugins
cp "$build/stand-in/XPLM_64.dll" "$build/stand-in/XPWidgets_64.dll" "$plugins/"
unzip -q -o "$package" -d "$plugins"
# A track of the set made version 2 again (its file_version at byte 8): loading it rewrites the
# file as version 3 in place, through the temporary file and the move over the old one.
old_track=$plugins/Volantra/KSFO_taxi_to_01L.vld
printf '\002\000\000\000' | dd of="$old_track" bs=1 seek=8 conv=notrunc status=none
# Wine's drive Z: is the Unix root.
status=0
"$wine" "$host" "Z:${root//\//\\}\\" || status=$?
version=$(od -An -t d4 -j 8 -N 4 "$old_track" | tr -d ' ')
if [ "$version" != 3 ] || [ -e "$old_track.tmp" ]; then
  echo "FAIL the version 2 track was not replaced by its version 3 conversion (version $version)"
  status=1
else
  echo "ok   the version 2 track was replaced by its version 3 conversion"
fi
exit $status
