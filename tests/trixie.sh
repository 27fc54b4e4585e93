#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The README's commands on a fresh Debian 13 (trixie): in a copy of the source in the kept minimal
# trixie root (scripts/in-trixie --copy), scripts/run's packages and build, then the test packages
# and the whole project with warnings as errors (the ci preset) and all its tests. On Debian 13
# itself the test command's ci step has just been that, so only scripts/run's part is left: that
# its packages alone, on a fresh system, build the program. Needs root and Debian's archive.
#   tests/trixie.sh
set -euo pipefail
start=$SECONDS
if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = trixie ]; then
    echo "Debian 13 is this machine's release, whose ci step built and tested the whole project:"
    echo "here only scripts/run's packages and build in a fresh minimal Debian 13"
    ci=
else
    ci=1
fi
"$(dirname "$0")/../scripts/in-trixie" --copy sh -ec '
    scripts/deps run >/dev/null
    cmake --preset run >/dev/null
    cmake --build --preset run >/dev/null
    echo "scripts/run builds on Debian 13"
    [ -n "$1" ] || exit 0
    scripts/deps test >/dev/null
    cmake --preset ci >/dev/null
    cmake --build --preset ci
    ctest --preset ci -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"' sh "$ci"
echo "Debian 13: scripts/run built${ci:+, the ci preset built and tested} in $((SECONDS - start)) s"
