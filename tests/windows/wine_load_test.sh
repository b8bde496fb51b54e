#!/usr/bin/env bash
# Runs the Windows host program under Wine on a fresh simulator root holding the stand-in
# DLLs, win.xpl and the recorder's win.xpl. Exit 77 (a skip) only when Wine cannot start a
# Windows program at all.
#   wine_load_test.sh WINDOWS_BUILD_DIR WINE_PREFIX
set -euo pipefail
build=$1
export WINEPREFIX=$2 WINEDEBUG=-all
host=$build/stand-in/volantra_load_host.exe

for file in "$build/plugin/win.xpl" "$build/recorder/win.xpl" "$build/stand-in/XPLM_64.dll" "$build/stand-in/XPWidgets_64.dll" "$host"; do
  if [ ! -f "$file" ]; then
    echo "FAIL $file does not exist: build it with  cmake --preset windows && cmake --build --preset windows"
    exit 1
  fi
done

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

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
plugins=$root/Resources/plugins
mkdir -p "$plugins/Volantra/64" "$plugins/VolantraRecorder/64"
cp "$build/stand-in/XPLM_64.dll" "$build/stand-in/XPWidgets_64.dll" "$plugins/"
cp "$build/plugin/win.xpl" "$plugins/Volantra/64/"
cp "$build/recorder/win.xpl" "$plugins/VolantraRecorder/64/"
# Wine's drive Z: is the Unix root.
"$wine" "$host" "Z:${root//\//\\}\\"
