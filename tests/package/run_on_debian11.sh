#!/usr/bin/env bash
# The Linux files of the package on Debian 11 (glibc 2.31), the oldest system they are for, in
# the release build's root: each module (.xpl) loaded by a loader built there, each program run
# with --help. Skipped (77) where that root is not made or chroot needs a root user.
#   run_on_debian11.sh PACKAGE_ZIP SOURCE_DIR
set -euo pipefail
package=$1 source=$2
root=$(bash "$source/packaging/release_build.sh" --root)
if [ "$(id -u)" -ne 0 ] || [ ! -x "$root/usr/bin/gcc" ]; then
  echo "SKIPPED: no Debian 11 build root at $root, or not run as root"
  exit 77
fi
if [ ! -f "$package" ]; then
  echo "FAIL $package does not exist: make it with  ./volantra package"
  exit 1
fi
inside=$(mktemp -d "$root/tmp/package-XXXXXX")
trap 'rm -rf "$inside"' EXIT
folder=/tmp/$(basename "$inside")
unzip -q "$package" -d "$inside"
cp "$(dirname "$0")/load_module.c" "$inside/"
chroot "$root" /bin/sh -c "cd $folder && gcc -o load_module load_module.c -ldl"

failures=0
for file in $(awk '!/^[[:space:]]*(#|$)/ && $2 == "release" { print $1 }' "$source/packaging/contents.txt"); do
  case $file in
    *.xpl) command="./load_module ./$file" ;;
    *) command="./$file --help" ;;
  esac
  if output=$(chroot "$root" /bin/sh -c "cd $folder && $command" 2>&1); then
    echo "ok   $file: $command"
  else
    echo "FAIL $file: $command"
    echo "$output" | tail -5
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "every Linux file of the package runs on $(chroot "$root" ldd --version | head -1)"
exit $((failures > 0))
