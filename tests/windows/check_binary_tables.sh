#!/usr/bin/env bash
# The export and import tables of both packaged win.xpl modules, the plug-in's and the
# recorder's: exactly the five entry points out; in, only the SDK DLLs, OpenGL and Windows
# system DLLs (no MinGW runtime DLL may be needed beside it). Every SDK function a module
# imports must be exported by the stand-in DLL of that name, and every function our SDK
# declarations hold must be in a definition file. The version resources of both modules and of
# vld.exe name the product, the project's version and the file.
#   check_binary_tables.sh WINDOWS_BUILD_DIR SOURCE_DIR PACKAGE_ZIP VERSION
set -euo pipefail
build=$1 source=$2 package=$3 version=$4
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump)
. "$(dirname "$0")/../package/package_check.sh"
extract_from_package "$package" Volantra/64/win.xpl VolantraRecorder/64/win.xpl Volantra/tools/vld.exe

# NAME lines of the export table.
exports_of() { "$objdump" -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[ *[0-9]*\] //p'; }
# DLL NAME lines of the import table, one per imported function.
imports_of() {
  "$objdump" -p "$1" | awk '
    /^\tDLL Name: / { dll = $3; next }
    /^\t[0-9a-f]+\t +[0-9]+  [^ ]+$/ && dll != "" { print dll, $3 }
    /^$/ { dll = "" }'
}

check_module() {
  local module=$1 label=$2
  if [ ! -f "$module" ]; then
    fail "$label is not in the package"
    return
  fi
  [[ "$("$objdump" -p "$module")" == *"file format pei-x86-64"* ]] || fail "$label is not a 64-bit Windows DLL"

  local expected_exports=$'XPluginDisable\nXPluginEnable\nXPluginReceiveMessage\nXPluginStart\nXPluginStop'
  local actual_exports
  actual_exports=$(exports_of "$module" | sort)
  if [ "$actual_exports" != "$expected_exports" ]; then
    fail "$label exports: $(echo $actual_exports) (want the five entry points only)"
  fi

  local imports
  imports=$(imports_of "$module")
  # Windows system DLLs, named as MinGW's import libraries name them.
  local allowed='^(XPLM_64|XPWidgets_64|OPENGL32|KERNEL32|msvcrt|USER32|GDI32|ADVAPI32|SHELL32|ole32|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
  for dll in $("$objdump" -p "$module" | sed -n 's/^\tDLL Name: //p'); do
    [[ "$dll" =~ $allowed ]] || fail "$label imports $dll"
  done
  [ -n "$(grep '^XPLM_64.dll ' <<<"$imports")" ] || fail "$label imports nothing from XPLM_64.dll"

  for dll in XPLM_64 XPWidgets_64; do
    local provided
    provided=$(exports_of "$build/stand-in/$dll.dll" | sort)
    [ -n "$provided" ] || fail "the stand-in $dll.dll is missing or exports nothing"
    for function in $(sed -n "s/^$dll\.dll //p" <<<"$imports"); do
      grep -qx "$function" <<<"$provided" || fail "$label imports $function, which the stand-in $dll.dll does not export"
    done
  done
  [ "$failures" -eq 0 ] &&
    echo "$label exports the five entry points, imports $(grep -c . <<<"$imports") functions from allowed DLLs only"
  return 0
}

check_module "$work/Volantra/64/win.xpl" "win.xpl"
check_module "$work/VolantraRecorder/64/win.xpl" "the recorder's win.xpl"

listed=$(sed -n 's/^    \(XP[A-Za-z0-9_]*\)$/\1/p' "$source/windows/XPLM_64.def" "$source/windows/XPWidgets_64.def")
declared=$(grep -hzoE '(XPLM_API|WIDGET_API)[^;{#]*\(' "$source"/sdk/*.h | tr '\0' '\n' |
  sed -nE 's/.*[ *](XP[A-Za-z0-9_]+)\($/\1/p')
for function in $declared; do
  grep -qx "$function" <<<"$listed" || fail "$function is declared in sdk/ but in no definition file of windows/"
done

check_version_resource() {
  local file=$1 label=$2 resource value
  resource=$(x86_64-w64-mingw32-windres --input "$work/$file" --output-format rc 2>&1 || true)
  for value in '"ProductName", "Volantra"' "\"ProductVersion\", \"$version\"" "\"FileVersion\", \"$version\"" \
      "\"OriginalFilename\", \"$(basename "$file")\""; do
    grep -qF "VALUE $value" <<<"$resource" || fail "the version resource of $label lacks $value"
  done
  grep -qE "^ *FILEVERSION ${version%%.*}, ?${version#*.}, ?0, ?0$" <<<"$resource" ||
    fail "the version resource of $label lacks FILEVERSION $version"
  [ "$failures" -eq 0 ] && echo "$label carries version $version"
  return 0
}
check_version_resource Volantra/64/win.xpl "win.xpl"
check_version_resource VolantraRecorder/64/win.xpl "the recorder's win.xpl"
check_version_resource Volantra/tools/vld.exe "vld.exe"

exit $((failures > 0))
