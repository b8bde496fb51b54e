#!/usr/bin/env bash
# The README's two commands on a fresh machine: a clean Debian 12 root (debootstrap's minimal
# base with git and ca-certificates, nothing else), a fresh clone of this checkout's commit in
# it with ../shared beside it, entered with chroot; there `./volantra demo` and then
# `./volantra test` must pass with no manual step. Prints the time of each. Needs root and about
# 6 GB; slow (the package installs, every build, the release's own Debian 11 root made inside).
#   .ci/fresh_machine.sh [FOLDER]     FOLDER defaults to /var/tmp/volantra-fresh
# The base system is made once in FOLDER/base and copied afresh for every run; only the
# committed state is tried. OMP_NUM_THREADS (default 4) caps the jobs inside, as on a shared
# machine. VOLANTRA_DEBIAN_MIRROR picks another mirror.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "fresh_machine.sh: needs root (debootstrap, chroot)" >&2; exit 1; }
folder=${1:-/var/tmp/volantra-fresh}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mirror=${VOLANTRA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
base=$folder/base
root=$folder/root
commit=$(git -C "$source_dir" rev-parse HEAD)

unmount_all() {
  awk -v dir="$root/" 'index($2, dir) == 1 { print $2 }' /proc/mounts | sort -r | while read -r mount; do
    umount -l "$mount"
  done
}
trap unmount_all EXIT

elapsed() { echo $(($(date +%s) - $1)); }

mkdir -p "$folder"
if [ ! -f "$base/.volantra-base" ]; then
  echo "Making the clean Debian 12 base in $base (once)"
  rm -rf --one-file-system "$base"
  debootstrap --variant=minbase --include=git,ca-certificates bookworm "$base" "$mirror" >"$folder/debootstrap.log" 2>&1 ||
    { tail -n 20 "$folder/debootstrap.log" >&2; exit 1; }
  touch "$base/.volantra-base"
fi

unmount_all
rm -rf --one-file-system "$root"
cp -a "$base" "$root"
git clone -q --no-checkout "$source_dir" "$root/home/pilot/volantra"
git -C "$root/home/pilot/volantra" checkout -q --detach "$commit"
if [ -d "$source_dir/../shared" ]; then
  cp -r "$source_dir/../shared" "$root/home/pilot/shared"
else
  echo "fresh_machine.sh: no ../shared beside the checkout; the clone has none either" >&2
fi

# The host's network as the root sees it: its resolver and its local trust anchors.
cp /etc/resolv.conf "$root/etc/resolv.conf"
extra_ca=()
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  chroot "$root" update-ca-certificates >/dev/null
  extra_ca=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)
fi
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mkdir -p "$root/run/shm"
mount -t tmpfs tmpfs "$root/run/shm"

run_inside() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root TERM=dumb LANG=C.UTF-8 OMP_NUM_THREADS="${OMP_NUM_THREADS:-4}" "${extra_ca[@]}" \
    /bin/bash -c "cd /home/pilot/volantra && $1"
}

echo "Fresh machine: commit $commit in $root"
start=$(date +%s)
run_inside './volantra demo' 2>&1 | tee "$folder/demo.log"
demo_seconds=$(elapsed "$start")
start=$(date +%s)
run_inside './volantra test' 2>&1 | tee "$folder/test.log"
test_seconds=$(elapsed "$start")
echo
echo "Fresh machine passed: ./volantra demo $demo_seconds s, then ./volantra test $test_seconds s" \
  "(OMP_NUM_THREADS=${OMP_NUM_THREADS:-4}; logs in $folder)"
