#!/usr/bin/env bash
# The release build of the Linux files of the zip (the "release" lines of contents.txt): made
# in a Debian 11 (bullseye) build root with that distribution's compiler, C++ runtime and C
# library, so that they load on glibc 2.31 and later. The root is made once with debootstrap
# (about a minute and 700 MB) outside the checkout, and reused by every later run and clone.
# The built files are copied to OUTPUT_DIR under their paths in the build folder.
#   release_build.sh OUTPUT_DIR
#   release_build.sh --root     prints the folder of the root and stops
# VOLANTRA_BUILD_ROOT picks another folder for the root; VOLANTRA_DEBIAN_MIRROR another mirror.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: release_build.sh OUTPUT_DIR | --root" >&2; exit 2; }
output=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)

suite=bullseye
mirror=${VOLANTRA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
root=${VOLANTRA_BUILD_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/volantra/debian11-root}
if [ "$output" = --root ]; then
  echo "$root"
  exit 0
fi
root_packages=(g++ make cmake libgl-dev libopengl-dev libgeographic-dev libpng-dev zlib1g-dev)
# Written last when the root is made: without it, or for other packages, the root is made again.
stamp=.volantra-build-root
stamp_text="$suite ${root_packages[*]}"
# Inside the root, one folder for each checkout (several may share the root): the copy of the
# checkout and its build folder.
work=/home/volantra/$(printf '%s' "$source_dir" | md5sum | cut -c1-16)

fail() { echo "release_build.sh: $*" >&2; exit 1; }


root_is_ready() {
  [ -f "$root/$stamp" ] && [ "$(cat "$root/$stamp")" = "$stamp_text" ] &&
    [ -x "$root/usr/bin/g++" ] && [ -x "$root/usr/bin/cmake" ]
}

# Unmounts what an interrupted debootstrap may have left mounted inside, then deletes.
remove_tree() {
  local dir=$1
  [ -e "$dir" ] || return 0
  awk -v dir="$dir/" 'index($2, dir) == 1 { print $2 }' /proc/mounts | sort -r | while read -r mount; do
    umount -l "$mount"
  done
  rm -rf --one-file-system "$dir"
}

make_root() {
  command -v debootstrap >/dev/null || fail "debootstrap is missing: apt-get install debootstrap"
  echo "Making the Debian 11 build root in $root (once: about a minute and 700 MB)"
  # Made beside its place and moved there only when complete.
  local partial=$root.partial log=$root.debootstrap.log
  remove_tree "$partial"
  remove_tree "$root"
  if ! debootstrap --variant=minbase --include="$(IFS=,; echo "${root_packages[*]}")" \
      "$suite" "$partial" "$mirror" >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    fail "debootstrap failed (whole log in $log)"
  fi
  echo "$stamp_text" >"$partial/$stamp"
  mv "$partial" "$root"
}

if [ "$(id -u)" -ne 0 ]; then
  fail "the release build needs root: debootstrap makes its Debian 11 build root once, chroot builds in it.
Run it as root, for example:  sudo ./volantra package"
fi

# The targets and files of the release lines.
mapfile -t lines < <(awk '!/^[[:space:]]*(#|$)/ && $2 == "release" { print $3, $4 }' "$source_dir/packaging/contents.txt")
[ ${#lines[@]} -gt 0 ] || fail "contents.txt has no release line"
targets=$(printf '%s\n' "${lines[@]}" | cut -d' ' -f1 | sort -u | tr '\n' ' ')

mkdir -p "$(dirname "$root")"
# One checkout makes the root while the others wait for it.
exec 9>"$root.lock"
flock 9
root_is_ready || make_root
flock -u 9

# Work folders of checkouts unused for a week (fresh clones elsewhere) are dropped.
find "$root/home/volantra" -mindepth 1 -maxdepth 1 -type d -mtime +7 -exec rm -rf {} + 2>/dev/null || true
# The checkout without its build outputs; file times kept, so that the build stays incremental.
rm -rf "${root:?}$work/src"
mkdir -p "$root$work"
touch "$root$work"
mkdir -p "$root$work/src"
tar -C "$source_dir" --exclude=./build --exclude=./out --exclude=./.git -cf - . | tar -C "$root$work/src" -xf -
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LC_ALL=C.UTF-8 /bin/sh -c \
  "cmake -C $work/src/cmake/release.cmake -S $work/src -B $work/build >/dev/null &&
   cmake --build $work/build -j ${VOLANTRA_JOBS:-$(nproc)} --target $targets"

for line in "${lines[@]}"; do
  file=${line#* }
  mkdir -p "$output/$(dirname "$file")"
  cp "$root$work/build/$file" "$output/$file"
done
