#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The README's commands on a fresh Debian 13 (trixie): in a minimal trixie root, with a copy of
# the source, scripts/run's packages and build, then the test packages and the whole project with
# warnings as errors (the ci preset) and all its tests. Needs root and Debian's archive.
#   tests/trixie.sh SOURCE_DIR
# The minimal root that debootstrap makes is kept between runs, as the Qt caches are
# (~/.cache/morvenal, or MORVENAL_CACHE), made once under a lock; each run starts from it afresh,
# in an overlay of its own that goes with the run, so that nothing a run installs reaches the next.
# The packages downloaded are kept beside it (those the archive no longer has are dropped), and
# fetched again only when it has newer ones.
set -euo pipefail
source=$(cd "$1" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvenal-trixie.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} # as the Qt caches and CMake read it
cache=${MORVENAL_CACHE:-$HOME/.cache/morvenal}
base=$cache/debian-trixie
start=$SECONDS

# The kept root: one debootstrap at a time; another process making it is waited for.
mkdir -p "$cache"
exec {lock}>"$base.lock"
if ! flock --nonblock "$lock"; then
    echo "Waiting for another process's minimal Debian 13 in $base (lock $base.lock)"
    flock "$lock"
fi
if [ ! -f "$base/.complete" ]; then
    rm -rf "$base" "$base.work"
    debootstrap --variant=minbase trixie "$base.work" >"$scratch/debootstrap.log" 2>&1 ||
        { tail -n 30 "$scratch/debootstrap.log"; exit 1; }
    mv "$base.work" "$base"
    touch "$base/.complete"
    echo "a minimal Debian 13 in $((SECONDS - start)) s, kept in $base"
fi
flock --unlock "$lock"
mkdir -p "$base.archives/partial"

mkdir "$scratch/changes" "$scratch/work" "$scratch/root" "$scratch/src"
tar -C "$source" --exclude='./build*' --exclude=./.git --exclude=./.cache -cf - . |
    tar -C "$scratch/src" -xf -
# In a mount namespace of its own, so that the root's mounts go with it: the overlay (which makes
# the root a mount of its own, as a machine's is, where the Orca test's `unshare --mount-proc` can
# change the propagation of /), the source, /proc, /dev, /sys, and the kept packages. Runs side by
# side share those: their installs take turns, under a lock in the folder.
unshare --mount --fork sh -c '
    mount --make-rprivate / &&
    mount -t overlay overlay -o "lowerdir=$1,upperdir=$2/changes,workdir=$2/work" "$2/root" &&
    root=$2/root && cp /etc/resolv.conf "$root/etc/resolv.conf" && mkdir "$root/src" &&
    mount --bind "$2/src" "$root/src" && mount -t proc proc "$root/proc" &&
    mount --rbind /dev "$root/dev" &&
    mount -t sysfs sys "$root/sys" && mount -t tmpfs tmpfs "$root/tmp" &&
    mount --bind "$1.archives" "$root/var/cache/apt/archives" &&
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 CMAKE_BUILD_PARALLEL_LEVEL="$3" sh -ec "
        cd /src
        flock /var/cache/apt/archives/lock scripts/deps run >/dev/null
        cmake --preset run >/dev/null
        cmake --build --preset run -j \$CMAKE_BUILD_PARALLEL_LEVEL >/dev/null
        echo \"scripts/run builds on Debian 13\"
        flock /var/cache/apt/archives/lock sh -c \"scripts/deps test >/dev/null &&
            apt-get -q autoclean >/dev/null\"
        cmake --preset ci >/dev/null
        cmake --build --preset ci -j \$CMAKE_BUILD_PARALLEL_LEVEL
        ctest --preset ci -j \$CMAKE_BUILD_PARALLEL_LEVEL"' sh "$base" "$scratch" "$jobs"
echo "Debian 13: built and tested in $((SECONDS - start)) s"
