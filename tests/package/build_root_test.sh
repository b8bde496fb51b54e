#!/usr/bin/env bash
# The release build's Debian 11 root: made when missing, made again when only half made (no
# stamp, a stamp for other packages, a partial root left beside it), reused when complete,
# and the built files copied out. debootstrap and chroot are stand-ins first on PATH that
# record their calls, so no root is really made here.
#   build_root_test.sh SOURCE_DIR
set -euo pipefail
source=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: the release build runs as root"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

mkdir "$work/bin"
cat >"$work/bin/debootstrap" <<'EOF'
#!/usr/bin/env bash
# debootstrap OPTIONS... SUITE TARGET MIRROR: a root with just the tools the build looks for.
target=${@: -2:1}
echo "$target" >>"$CALLS"
mkdir -p "$target/usr/bin"
for tool in g++ cmake; do printf '#!/bin/sh\n' >"$target/usr/bin/$tool" && chmod +x "$target/usr/bin/$tool"; done
EOF
cat >"$work/bin/chroot" <<'EOF'
#!/usr/bin/env bash
# chroot ROOT COMMAND...: "builds" each file of the release lines.
work=$(sed -n 's|.*-B \(/home/volantra/[^ ]*\)/build .*|\1|p' <<<"$*")
for file in $BUILT_FILES; do
  mkdir -p "$(dirname "$1$work/build/$file")"
  echo "built in $1" >"$1$work/build/$file"
done
EOF
chmod +x "$work/bin/"*
export PATH=$work/bin:$PATH CALLS=$work/calls
BUILT_FILES=$(awk '!/^[[:space:]]*(#|$)/ && $2 == "release" { print $4 }' "$source/packaging/contents.txt")
export BUILT_FILES
export VOLANTRA_BUILD_ROOT=$work/cache/debian11-root
root=$VOLANTRA_BUILD_ROOT

# Runs the release build; checks whether it made the root and that every file came out.
run() {
  local what=$1 made=$2
  : >"$CALLS"
  rm -rf "$work/out"
  if ! bash "$source/packaging/release_build.sh" "$work/out" >"$work/log" 2>&1; then
    fail "$what: the release build failed: $(cat "$work/log")"
    return
  fi
  local calls
  calls=$(grep -c . "$CALLS" || true)
  if [ "$made" = yes ] && [ "$calls" -ne 1 ]; then fail "$what: the root was not made"; fi
  if [ "$made" = no ] && [ "$calls" -ne 0 ]; then fail "$what: a complete root was made again"; fi
  for file in $BUILT_FILES; do
    [ -f "$work/out/$file" ] || fail "$what: $file was not copied out of the root"
  done
  [ ! -e "$root.partial" ] || fail "$what: the partial root is still there"
  [ ! -e "$root/left-over" ] || fail "$what: the old root was kept"
}

run "no root yet" yes
run "a complete root" no
touch "$root/left-over" && rm "$root/.volantra-build-root"
run "a root without its stamp" yes
touch "$root/left-over" && echo "bullseye g++" >"$root/.volantra-build-root"
run "a root made for other packages" yes
mkdir -p "$root.partial" && touch "$root.partial/half" && rm -rf "$root"
run "a partial root left by an interrupted run" yes
touch "$root/left-over" && rm "$root/usr/bin/cmake"
run "a root that lost its tools" yes

[ "$failures" -eq 0 ] && echo "the build root is made when missing or half made and reused when complete"
exit $((failures > 0))
