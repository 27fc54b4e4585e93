#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The arm64 package installed as a user installs it: in a minimal arm64 Debian of this machine's
# release (debootstrap --foreign, its second stage under QEMU), `apt-get install ./PACKAGE` must
# bring all the package needs, and the installed program must calculate right through X input
# (tests/e2e.py, the program and CENTRES run inside the root). Needs root and Debian's archive.
#   tests/armroot.sh PACKAGE CENTRES SCREENSHOT_DIR
set -euo pipefail
deb=$1 centres=$2 shots=$3
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/morvenal-arm64-root.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
inside=("$here/desktop.py" --arm64-root "$root")
step() { # LOG COMMAND...: the command's output goes to LOG, and is shown when it fails
    local log=$scratch/$1
    shift
    "$@" >"$log" 2>&1 || { tail -n 30 "$log"; echo "failed: $*"; exit 1; }
}

start=$SECONDS
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
step debootstrap.log debootstrap --foreign --arch=arm64 --variant=minbase "$release" "$root"
# The second stage's check that the root can hold devices is skipped as in a container: a user
# namespace can make none, and the root needs none.
step second-stage.log env container=lxc "${inside[@]}" /debootstrap/debootstrap --second-stage
echo "a minimal arm64 Debian $release in $((SECONDS - start)) s"

start=$SECONDS
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
cp "$centres" "$root/usr/local/bin/centres"
step apt.log "${inside[@]}" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive sh -c "apt-get -q update &&
        apt-get -q install -y --no-install-recommends /tmp/$(basename "$deb")"
echo "$(basename "$deb") installed, $(grep -o '[0-9]* newly installed' "$scratch/apt.log")" \
     "($(grep -o 'Need to get [0-9.]* [kMG]B' "$scratch/apt.log" | cut -d' ' -f4-)), in $((SECONDS - start)) s"
"$here/e2e.py" /usr/bin/morvenal /usr/local/bin/centres "$shots" e2e-arm64-root "${inside[@]}"
