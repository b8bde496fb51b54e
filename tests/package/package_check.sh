# Sourced by the checks of the packaged modules: failures counted, and files taken out of the
# zip into a fresh folder $work (removed at exit), under their paths in the zip.
#   extract_from_package PACKAGE_ZIP PATH_IN_ZIP...
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

extract_from_package() {
  if [ ! -f "$1" ]; then
    echo "FAIL $1 does not exist: make it with  ./volantra package"
    exit 1
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  unzip -q "$@" -d "$work"
}
