#!/usr/bin/env bash
# The README's commands on a fresh Debian 13 (trixie): in a minimal trixie root that debootstrap
# makes, with a copy of the source, scripts/run's packages and build, then the test packages and
# the whole project with warnings as errors (the ci preset) and its tests. Needs root and Debian's
# archive. Four tests are left out there, for what Debian 13's parts do differently: Orca 48 reads
# only the first line of the report that Orca 43 reads whole; weston 14 places the error box over
# the window's title bar; mutter 48 does not give a window that starts through XWayland the focus;
# and on sway Qt 6.8's own title bar does not come at the size of Qt 6.4's, which the test clicks.
#   tests/trixie.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvenal-trixie.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} # as the Qt caches and CMake read it
start=$SECONDS
debootstrap --variant=minbase trixie "$root" >"$scratch/debootstrap.log" 2>&1 ||
    { tail -n 30 "$scratch/debootstrap.log"; exit 1; }
echo "a minimal Debian 13 in $((SECONDS - start)) s"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir "$root/src"
tar -C "$source" --exclude='./build*' --exclude=./.git --exclude=./.cache -cf - . |
    tar -C "$root/src" -xf -
# In a mount namespace of its own, so that the root's /proc, /dev and /sys go with it. The root is
# a mount of its own, as a machine's is: the Orca test's `unshare --mount-proc` changes the
# propagation of /, which fails where / is no mount point.
unshare --mount --fork sh -c '
    mount --make-rprivate / && mount --bind "$1" "$1" && mount -t proc proc "$1/proc" &&
    mount --rbind /dev "$1/dev" &&
    mount -t sysfs sys "$1/sys" && mount -t tmpfs tmpfs "$1/tmp" &&
    exec chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 CMAKE_BUILD_PARALLEL_LEVEL="$2" sh -ec "
        cd /src
        scripts/deps run >/dev/null
        cmake --preset run >/dev/null
        cmake --build --preset run -j \$CMAKE_BUILD_PARALLEL_LEVEL >/dev/null
        echo \"scripts/run builds on Debian 13\"
        scripts/deps test >/dev/null
        cmake --preset ci >/dev/null
        cmake --build --preset ci -j \$CMAKE_BUILD_PARALLEL_LEVEL
        ctest --preset ci -j \$CMAKE_BUILD_PARALLEL_LEVEL -E \"^(orca|wayland|mutter|sway)\\$\""' sh "$root" "$jobs"
