#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# An Arm package installed as a user installs it: in a minimal Debian of its release and
# architecture (debootstrap --foreign, its second stage under QEMU), `apt-get install ./PACKAGE`
# must bring all the package needs, and the installed program must calculate right through X
# input (tests/e2e.py, the program and CENTRES, built for ARCH, run inside the root). Needs root
# and Debian's archive.
#   tests/armroot.sh RELEASE ARCH PACKAGE CENTRES SCREENSHOT_DIR   (RELEASE: bookworm, trixie;
#                                                                   ARCH: arm64, armhf)
set -euo pipefail
release=$1 arch=$2 deb=$3 centres=$4 shots=$5
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvenal-$arch-root.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
inside=("$here/desktop.py" --arm-root "$arch" "$root")
step() { # LOG COMMAND...: the command's output goes to LOG, and is shown when it fails
    local log=$scratch/$1
    shift
    "$@" >"$log" 2>&1 || { tail -n 30 "$log"; echo "failed: $*"; exit 1; }
}

start=$SECONDS
step debootstrap.log debootstrap --foreign "--arch=$arch" --variant=minbase "$release" "$root"
# The second stage's check that the root can hold devices is skipped as in a container: a user
# namespace can make none, and the root needs none.
step second-stage.log env container=lxc "${inside[@]}" /debootstrap/debootstrap --second-stage
echo "a minimal $arch Debian $release in $((SECONDS - start)) s"

start=$SECONDS
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
cp "$centres" "$root/usr/local/bin/centres"
step apt.log "${inside[@]}" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive sh -c "apt-get -q update &&
        apt-get -q install -y --no-install-recommends /tmp/$(basename "$deb")"
echo "$(basename "$deb") installed, $(grep -o '[0-9]* newly installed' "$scratch/apt.log")" \
     "($(grep -o 'Need to get [0-9.]* [kMG]B' "$scratch/apt.log" | cut -d' ' -f4-)), in $((SECONDS - start)) s"
"$here/e2e.py" /usr/bin/morvenal /usr/local/bin/centres "$shots" "e2e-$release-$arch-root" "${inside[@]}"
