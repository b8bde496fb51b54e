# Sourced after package_check.sh: check_macos_module and check_macos_tool read a Mac file's
# tables with the LLVM tools, as a Mac would judge it before loading it, and count a failure
# for each thing the simulator or macOS would refuse or that leaks the build:
#   check_macos_module MODULE LABEL SOURCE_DIR VERSION
#   check_macos_tool PROGRAM LABEL SOURCE_DIR
# Both: both architectures in one file; built for macOS 11.0 or older; an ad hoc signature
# whose page hashes match the file; no path of the build in its bytes. A module: a bundle
# exporting exactly the five entry points, loading only libSystem and OpenGL, every undefined
# symbol either libSystem's, an OpenGL function of src/platform/gl_macos.h, or an SDK function
# of sdk/ looked up in the simulator's libraries; the project's version in its Info.plist. A
# tool: an executable that needs nothing but libSystem and zlib.

# The oldest macOS the guide names for the Mac modules.
macos_oldest=11.0

# The functions the SDK headers declare, the ones the simulator's XPLM and XPWidgets export.
sdk_functions() {
  grep -ohE '^(XPLM|WIDGET)_API [^(]*\b(XP[A-Za-z0-9_]+)\(' "$1"/sdk/*.h | sed -E 's/.*\b(XP[A-Za-z0-9_]+)\($/_\1/' | sort -u
}
gl_functions() {
  grep -ohE '^[A-Za-z ]+ gl[A-Za-z0-9]+\(' "$1/src/platform/gl_macos.h" | sed -E 's/.* (gl[A-Za-z0-9]+)\($/_\1/' | sort -u
}

# Big-endian 32-bit number at a byte offset; hash size and page size are single bytes.
be32() { printf '%d' "0x$(od -An -t x1 -j "$2" -N 4 "$1" | tr -d ' \n')"; }
byte() { printf '%d' "0x$(od -An -t x1 -j "$2" -N 1 "$1" | tr -d ' \n')"; }

# The slice's code directory: its SHA-256 hash of each page up to the code limit must be the
# hash of the page as it stands (a strip or edit after the link voids it, and Apple silicon
# refuses such code).
check_signature() {
  local file=$1 label=$2 slice=$3 header
  header=$(llvm-objdump-14 --macho --arch="$4" --private-headers "$file")
  local dataoff
  dataoff=$(awk '/cmd LC_CODE_SIGNATURE/ { found = 1 } found && $1 == "dataoff" && !done { print $2; done = 1 }' <<<"$header")
  [ -n "$dataoff" ] || { fail "$label: the $4 slice is not signed"; return; }
  local blob=$((slice + dataoff)) count i directory=
  [ "$(be32 "$file" "$blob")" -eq $((0xfade0cc0)) ] || { fail "$label: the $4 signature is no signature blob"; return; }
  count=$(be32 "$file" $((blob + 8)))
  for ((i = 0; i < count; ++i)); do
    if [ "$(be32 "$file" $((blob + 12 + 8 * i)))" -eq 0 ]; then
      directory=$((blob + $(be32 "$file" $((blob + 16 + 8 * i)))))
    fi
  done
  [ -n "$directory" ] || { fail "$label: the $4 signature has no code directory"; return; }
  local hash_offset slots limit hash_size hash_type page_size
  hash_offset=$(be32 "$file" $((directory + 16)))
  slots=$(be32 "$file" $((directory + 28)))
  limit=$(be32 "$file" $((directory + 32)))
  hash_size=$(byte "$file" $((directory + 36)))
  hash_type=$(byte "$file" $((directory + 37)))
  page_size=$((1 << $(byte "$file" $((directory + 39)))))
  [ "$hash_type" -eq 2 ] && [ "$hash_size" -eq 32 ] || { fail "$label: the $4 signature does not hash with SHA-256"; return; }
  local page length stored actual
  for ((page = 0; page < slots; ++page)); do
    length=$((limit - page * page_size))
    [ "$length" -gt "$page_size" ] && length=$page_size
    stored=$(od -An -t x1 -j $((directory + hash_offset + page * hash_size)) -N "$hash_size" "$file" | tr -d ' \n')
    actual=$(dd if="$file" iflag=skip_bytes,count_bytes skip=$((slice + page * page_size)) count="$length" \
      bs="$page_size" status=none | sha256sum | cut -d' ' -f1)
    if [ "$stored" != "$actual" ]; then
      fail "$label: the $4 signature does not match page $page of the file"
      return
    fi
  done
}

# NAME and where it comes from, "(from LIBRARY)" or "(dynamically looked up)", of each
# undefined symbol of the slice that is not libSystem's, an OpenGL function of GL, an SDK
# function of SDK looked up at load, or (ZLIB 1) zlib's.
#   stray_symbols ARCH FILE SDK GL ZLIB
stray_symbols() {
  llvm-nm-14 -m -u --arch="$1" "$2" | awk -v sdk="$3" -v gl="$4" -v zlib="$5" '
    BEGIN { n = split(sdk, s, "\n"); for (i = 1; i <= n; ++i) in_sdk[s[i]] = 1
            n = split(gl, g, "\n"); for (i = 1; i <= n; ++i) in_gl[g[i]] = 1 }
    { name = $3; from = $0; sub(/^[^(]*\([^)]*\) [a-z]+ [^ ]+ /, "", from) }
    from == "(from libSystem)" { next }
    from == "(from OpenGL)" && (name in in_gl) { next }
    from == "(from libz)" && zlib { next }
    from == "(dynamically looked up)" && (name in in_sdk) { next }
    { print name " " from }'
}

# What every Mac file of the package must be; the rest is the caller's. KIND is BUNDLE or
# EXECUTE, LIBRARIES the pattern of the libraries it may load, ALLOWED what its undefined
# symbols may be (in words), SDK, GL and ZLIB as for stray_symbols.
check_macos_file() {
  local file=$1 label=$2 source=$3 kind=$4 libraries=$5 allowed=$6 sdk=$7 gl=$8 zlib=$9
  local archs
  archs=$(llvm-lipo-14 -archs "$file" 2>&1 | tr ' ' '\n' | grep . | sort | paste -sd' ')
  if [ "$archs" != "arm64 x86_64" ]; then
    fail "$label holds \"$archs\" (want arm64 and x86_64 in one file)"
    return 1
  fi
  local arch
  for arch in x86_64 arm64; do
    local headers filetype minos dylibs unwanted strays slice
    headers=$(llvm-objdump-14 --macho --arch="$arch" --private-headers "$file")
    filetype=$(awk '$1 ~ /^MH_MAGIC/ { print $5 }' <<<"$headers")
    [ "$filetype" = "$kind" ] || fail "$label ($arch) is a $filetype (want a $kind)"

    minos=$(awk '$1 == "minos" && !done { print $2; done = 1 }' <<<"$headers")
    if [ -z "$minos" ] || [ "$(printf '%s\n%s\n' "$minos" "$macos_oldest" | sort -V | tail -1)" != "$macos_oldest" ]; then
      fail "$label ($arch) needs macOS ${minos:-?} (want $macos_oldest at most)"
    fi

    dylibs=$(awk '$1 == "cmd" { loads = $2 ~ /^LC_(LOAD|LOAD_WEAK|REEXPORT|LAZY_LOAD|LOAD_UPWARD)_DYLIB$/ }
                  loads && $1 == "name" { print $2 }' <<<"$headers")
    unwanted=$(grep -vxE "$libraries" <<<"$dylibs" || true)
    [ -z "$unwanted" ] || fail "$label ($arch) loads $(echo $unwanted)"

    strays=$(stray_symbols "$arch" "$file" "$sdk" "$gl" "$zlib")
    [ -z "$strays" ] || fail "$label ($arch) needs symbols outside $allowed: $(echo $strays)"

    slice=$(llvm-objdump-14 --macho --universal-headers "$file" |
      awk -v want="$arch" '$1 == "architecture" { current = $2 } $1 == "offset" && current == want { print $2 }')
    check_signature "$file" "$label" "${slice:-0}" "$arch"
  done

  # A debug map or a file name compiled in would carry the checkout's or the toolchain's folder.
  local leaked
  leaked=$(strings -a "$file" | grep -m 3 -F -e "$source" -e node_modules -e /.cache/ || true)
  [ -z "$leaked" ] || fail "$label holds build paths: $(echo $leaked)"
}

check_macos_module() {
  local module=$1 label=$2 source=$3 version=$4
  check_macos_file "$module" "$label" "$source" BUNDLE \
    '/usr/lib/libSystem\.B\.dylib|/System/Library/Frameworks/OpenGL\.framework/Versions/A/OpenGL' \
    "the SDK, OpenGL and libSystem" "$(sdk_functions "$source")" "$(gl_functions "$source")" 0 || return 0
  local arch exports expected
  for arch in x86_64 arm64; do
    exports=$(llvm-objdump-14 --macho --arch="$arch" --exports-trie "$module" | awk '$1 ~ /^0x/ { print $2 }' | sort)
    expected=$'_XPluginDisable\n_XPluginEnable\n_XPluginReceiveMessage\n_XPluginStart\n_XPluginStop'
    [ "$exports" = "$expected" ] || fail "$label ($arch) exports: $(echo $exports) (want the five entry points only)"
  done
  local plist shown
  plist=$(llvm-objdump-14 --macho --arch=arm64 --info-plist "$module")
  shown=$(awk '/CFBundleShortVersionString/ { getline; gsub(/.*<string>|<\/string>.*/, ""); print }' <<<"$plist")
  [ "$shown" = "$version" ] || fail "$label carries version \"$shown\" in its Info.plist (want $version)"
}

check_macos_tool() {
  check_macos_file "$1" "$2" "$3" EXECUTE '/usr/lib/libSystem\.B\.dylib|/usr/lib/libz\.1\.dylib' \
    "libSystem and zlib" "" "" 1 || true
}
