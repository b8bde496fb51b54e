#!/usr/bin/env bash
# The packaged lin.xpl loaded on Debian 11 (glibc 2.31), the oldest system it is for: in the
# release build's root, by a loader built there. Skipped (77) where that root is not made or
# chroot needs a root user.
#   load_on_debian11.sh PACKAGE_ZIP SOURCE_DIR
set -euo pipefail
package=$1 source=$2
root=$(bash "$source/packaging/release_build.sh" --root)
if [ "$(id -u)" -ne 0 ] || [ ! -x "$root/usr/bin/gcc" ]; then
  echo "SKIPPED: no Debian 11 build root at $root, or not run as root"
  exit 77
fi
. "$(dirname "$0")/package_check.sh"
extract_module "$package" Volantra/64/lin.xpl
inside=$(mktemp -d "$root/tmp/load-XXXXXX")
trap 'rm -rf "$work" "$inside"' EXIT
cp "$(dirname "$0")/load_module.c" "$module" "$inside/"
folder=/tmp/$(basename "$inside")
if chroot "$root" /bin/sh -c "cd $folder && gcc -o load_module load_module.c -ldl && ./load_module ./lin.xpl"; then
  echo "lin.xpl loads on $(chroot "$root" ldd --version | head -1)"
else
  echo "FAIL lin.xpl does not load on Debian 11"
  exit 1
fi
