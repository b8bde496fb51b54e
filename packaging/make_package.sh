#!/usr/bin/env bash
# Writes the installable zip OUTPUT_DIR/Volantra-<version>.zip from the lines of contents.txt:
# folders to unpack into the simulator's Resources/plugins/, with the built files stripped and
# the texts given Windows line ends, as the users' editors expect. The unstripped files, for
# reading crash reports, go to OUTPUT_DIR/Volantra-<version>-unstripped/ in the same layout.
# The zip holds no user file (Volantra.ini, tracks, sets, log): unpacking it over an install
# leaves them as they are. Prints the zip's path and the size of each built file. The Mac files
# are the two architectures' builds joined into one; their linker signed them, and stripping
# would break that signature, so they go in as linked (without debug info, which stays in the
# objects on the Mac) and have no unstripped copy.
#   make_package.sh RELEASE_BUILD_DIR WINDOWS_BUILD_DIR OUTPUT_DIR MACOS_X86_64_BUILD_DIR MACOS_ARM64_BUILD_DIR
set -euo pipefail
usage="usage: make_package.sh RELEASE_BUILD_DIR WINDOWS_BUILD_DIR OUTPUT_DIR MACOS_X86_64_BUILD_DIR MACOS_ARM64_BUILD_DIR"
[ $# -eq 5 ] || { echo "$usage" >&2; exit 2; }
release=$1 windows=$2 output=$3 macos_x86_64=$4 macos_arm64=$5
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "make_package.sh: $*" >&2; exit 1; }

version=$(sed -n 's/^project(Volantra VERSION \([0-9][0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
name=Volantra-$version
mkdir -p "$output"
output=$(cd "$output" && pwd)
zip_file=$output/$name.zip
unstripped=$output/$name-unstripped

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
rm -rf "$unstripped"

strip_copy() {
  if [ "$(head -c 2 "$1")" = MZ ]; then
    x86_64-w64-mingw32-strip --strip-unneeded -o "$2" "$1"
  else
    strip --strip-unneeded -o "$2" "$1"
  fi
}
megabytes() { awk -v bytes="$(stat -c %s "$1")" 'BEGIN { printf "%.1f MB", bytes / 1048576 }'; }

sizes=()
while read -r path from _ file; do
  mkdir -p "$staging/$(dirname "$path")"
  case $from in
    release | windows)
      if [ "$from" = release ]; then built=$release/$file; else built=$windows/$file; fi
      [ -f "$built" ] || fail "$built does not exist"
      mkdir -p "$unstripped/$(dirname "$path")"
      cp "$built" "$unstripped/$path"
      strip_copy "$built" "$staging/$path"
      sizes+=("$(printf '  %-32s %s (unstripped %s)' "$path" "$(megabytes "$staging/$path")" "$(megabytes "$built")")")
      ;;
    macos)
      for built in "$macos_x86_64/$file" "$macos_arm64/$file"; do
        [ -f "$built" ] || fail "$built does not exist"
      done
      llvm-lipo-14 -create "$macos_x86_64/$file" "$macos_arm64/$file" -output "$staging/$path"
      chmod --reference="$macos_x86_64/$file" "$staging/$path"
      sizes+=("$(printf '  %-32s %s (x86_64 and arm64)' "$path" "$(megabytes "$staging/$path")")")
      ;;
    source)
      [ -f "$source_dir/$file" ] || fail "$file does not exist"
      sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$source_dir/$file" >"$staging/$path"
      ;;
    file)
      [ -f "$source_dir/$file" ] || fail "$file does not exist"
      cp "$source_dir/$file" "$staging/$path"
      ;;
    *) fail "contents.txt: unknown source \"$from\" for $path" ;;
  esac
done < <(grep -Ev '^[[:space:]]*(#|$)' "$source_dir/packaging/contents.txt")

rm -f "$zip_file"
(cd "$staging" && zip -q -X -r "$zip_file" .)
echo "$zip_file"
printf '%s\n' "${sizes[@]}"
echo "  unstripped copies in $unstripped/"
