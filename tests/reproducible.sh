#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The same source built twice, in two folders at different paths, one after the other and under
# different build environments, must give the same package, byte for byte (tests/samebytes.sh
# says where two differ).
#   tests/reproducible.sh [--user USER] SOURCE_DIR PRESET GENERATOR [CMAKE_ARGUMENT...]
# builds the program alone (no tests) with the configure preset PRESET in each copy of
# SOURCE_DIR, into build folders of different names, and packs it with the cpack generator
# GENERATOR (ZIP, NSIS64); or, with PRESET "debian" (GENERATOR DEB, and instead of CMake's
# arguments an architecture to cross-build for, or none), builds the .debs as a release builds
# them (packaging/debian-build: dpkg-buildpackage). With --user, run as root, the
# second build runs as USER (nobody, say), a user with another name, id, group and home.
# The two builds differ as reprotest varies them: the path, the time zone (Asia/Shanghai is
# eight hours ahead of UTC, so a local date is another day for part of it), the umask (002
# makes folders 0775 and files 0664 unless the packaging sets them), the locale (Chinese, made
# here with localedef), the number of build jobs and, with --user, the user.
set -euo pipefail
users=("$(id -un)" "$(id -un)")
if [ "${1:-}" = --user ]; then
    if [ "$(id -u)" -eq 0 ]; then
        users[1]=$2
    else
        echo "(not run as root: both builds as $(id -un))"
    fi
    shift 2
fi
source=$(cd "$1" && pwd) preset=$2 generator=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch" # for another user's build
export LOCPATH=$scratch/locales
mkdir -p "$LOCPATH"
localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"
# The second copy lies deeper, under a longer name.
copies=("$scratch/a" "$scratch/another/folder/of/the/source")
tz=(UTC Asia/Shanghai) locale=(C.UTF-8 zh_CN.UTF-8) mask=(022 002) jobs=(1 4)
for i in 0 1; do
    copy=${copies[$i]}
    user=${users[$i]}
    echo "build $((i + 1)): TZ=${tz[$i]} LC_ALL=${locale[$i]} umask ${mask[$i]} -j ${jobs[$i]}" \
         "as $user in $copy"
    as=()
    if [ "$user" != "$(id -un)" ]; then
        mkdir -p "$scratch/home-$user"
        chown "$user" "$scratch/home-$user"
        as=(setpriv "--reuid=$user" "--regid=$(id -g "$user")" --clear-groups
            env "USER=$user" "LOGNAME=$user" "HOME=$scratch/home-$user")
    fi
    (
        umask "${mask[$i]}"
        export TZ=${tz[$i]} LC_ALL=${locale[$i]} 2>/dev/null # (bash's own, not its children's)
        mkdir -p "$copy"
        # The sources as they are (with their dates, which a source archive's build takes),
        # without builds and without git.
        tar -C "$source" --exclude='./build*' --exclude=./.git --exclude=./.cache -cf - . |
            tar -C "$copy" -xf -
        chown -R "$user" "$copy"
        if [ "$preset" = debian ]; then # the binary packages (the build's records name the build)
            { "${as[@]}" env "CMAKE_BUILD_PARALLEL_LEVEL=${jobs[$i]}" \
                  "$copy/packaging/debian-build" "$copy" "$copy/package" "$@" &&
              find "$copy/package" -maxdepth 1 -type f ! -name '*.deb' -delete; } \
                >"$copy.log" 2>&1 || { cat "$copy.log"; exit 1; }
            exit 0
        fi
        # The build folders are named differently too.
        build=$copy/build
        [ "$i" = 0 ] || build=$copy/build/release/$preset
        { "${as[@]}" cmake --preset "$preset" -S "$copy" -B "$build" -DBUILD_TESTING=OFF \
              "$@" &&
          "${as[@]}" cmake --build "$build" -j "${jobs[$i]}" &&
          (cd "$build" && "${as[@]}" cpack -G "${generator//,/;}" -B "$copy/package"); } \
            >"$copy.log" 2>&1 || { cat "$copy.log"; exit 1; }
    )
done
"$(dirname "$0")/samebytes.sh" "${copies[0]}/package" "${copies[1]}/package"
