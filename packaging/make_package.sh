#!/usr/bin/env bash
# Writes the installable zip: a Volantra/ folder to unpack into the simulator's
# Resources/plugins/, with both modules in the 64-bit layout, the track tool for both systems
# in tools/, the sample settings and the guide (with Windows line ends, as the users' editors
# expect). The recorder's modules, settings and aircraft map go into a VolantraRecorder/
# folder beside it.
#   make_package.sh LIN_XPL WIN_XPL LIN_VLD WIN_VLD RECORDER_LIN_XPL RECORDER_WIN_XPL OUTPUT_ZIP
set -euo pipefail
usage="usage: make_package.sh LIN_XPL WIN_XPL LIN_VLD WIN_VLD RECORDER_LIN_XPL RECORDER_WIN_XPL OUTPUT_ZIP"
[ $# -eq 7 ] || { echo "$usage" >&2; exit 2; }
lin_xpl=$1 win_xpl=$2 lin_vld=$3 win_vld=$4 recorder_lin_xpl=$5 recorder_win_xpl=$6 output=$7
here=$(cd "$(dirname "$0")" && pwd)
for module in "$lin_xpl" "$win_xpl" "$lin_vld" "$win_vld" "$recorder_lin_xpl" "$recorder_win_xpl"; do
  [ -f "$module" ] || { echo "make_package.sh: $module does not exist" >&2; exit 1; }
done

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir -p "$staging/Volantra/64"
cp "$lin_xpl" "$staging/Volantra/64/lin.xpl"
cp "$win_xpl" "$staging/Volantra/64/win.xpl"
mkdir -p "$staging/Volantra/tools"
install -m 755 "$lin_vld" "$staging/Volantra/tools/vld"
cp "$win_vld" "$staging/Volantra/tools/vld.exe"
for text in Volantra.ini VolantraGuide.txt; do
  sed 's/$/\r/' "$here/$text" > "$staging/Volantra/$text"
done
mkdir -p "$staging/VolantraRecorder/64"
cp "$recorder_lin_xpl" "$staging/VolantraRecorder/64/lin.xpl"
cp "$recorder_win_xpl" "$staging/VolantraRecorder/64/win.xpl"
for text in VolantraRecorder.ini aircraft_map.txt; do
  sed 's/$/\r/' "$here/$text" > "$staging/VolantraRecorder/$text"
done

mkdir -p "$(dirname "$output")"
output=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")
rm -f "$output"
(cd "$staging" && zip -q -X -r "$output" Volantra VolantraRecorder)
echo "$output"
