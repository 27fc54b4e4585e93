#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Installs a build tree into a scratch prefix, validates the desktop entry and the AppStream
# metainfo, and starts the installed program from its desktop entry; then checks the contents
# and dependencies of the Debian package (in DEBIAN_DIR, as packaging/debian-build builds it),
# unpacks it and starts the program from there; last, as root, installs it as a user does, with
# apt-get in a fresh minimal root of this machine's release (scripts/in-debian), and starts it
# there.
#   tests/install.sh BUILD_DIR DEBIAN_DIR APP_ID VERSION_TEXT RELEASE_DATE PACKAGE_NAME "ICON_SIZES"
set -euo pipefail
build=$1 debs=$2 id=$3 version=$4 date=$5 package=$6 sizes=$7
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Started on the offscreen platform, the program must still be running after three seconds.
starts() {
    local status=0
    QT_QPA_PLATFORM=offscreen timeout 3 "$@" || status=$?
    if [ $status -ne 124 ]; then
        echo "did not stay up (exit status $status): $*"
        return 1
    fi
}

check_tree() { # ROOT PREFIX: the installed files under ROOT/PREFIX
    local share=$1$2/share
    desktop-file-validate "$share/applications/$id.desktop"
    # Clean down to the pedantic hints, which appstreamcli reports without failing. The one
    # exception: AppStream 0.16 (Debian 12) does not know the developer tag of AppStream 1.0
    # (Debian 13), which asks for it.
    local verdict
    verdict=$(appstreamcli validate --pedantic --no-net "$share/metainfo/$id.metainfo.xml") ||
        { echo "$verdict"; return 1; }
    if grep -v ': unknown-tag developer$' <<<"$verdict" | grep -q '^[EWIP]: '; then
        echo "$verdict"
        return 1
    fi
    local icons=$share/icons/hicolor art size
    for size in $sizes; do
        file "$icons/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
            { echo "no ${size}x$size icon"; return 1; }
        # The pixel art as it is, enlarged without smoothing: one of the two drawings with each
        # pixel a square.
        local enlarged=no
        for art in 16 32; do
            convert "$icons/${art}x$art/apps/$id.png" -sample "${size}x$size" "$scratch/sampled.png"
            [ "$(compare -metric AE "$icons/${size}x$size/apps/$id.png" "$scratch/sampled.png" \
                 null: 2>&1)" = 0 ] && enlarged=yes
        done
        [ $enlarged = yes ] || { echo "the ${size}x$size icon is not the art enlarged"; return 1; }
    done
    grep -q '^Icon='"$id"'$' "$share/applications/$id.desktop"
    grep -q '^StartupWMClass=morvenal$' "$share/applications/$id.desktop" # the window's class
    grep -q "release version=\"$version\" date=\"$date\"" "$share/metainfo/$id.metainfo.xml"
    # The metainfo's releases are the changelog's, every one, newest first, each on its day.
    local changelog metainfo
    changelog=$(zcat "$share/doc/$package/changelog.gz" |
                dpkg-parsechangelog -l - --format rfc822 --all |
                sed -n 's/^Version: //p; s/^Date: //p' | while read -r line; do
                    case $line in [0-9]*) printf '%s ' "$line" ;; *) date -u -d "$line" +%F ;; esac
                done)
    metainfo=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' \
               "$share/metainfo/$id.metainfo.xml")
    [ "$changelog" = "$metainfo" ] ||
        { printf 'the metainfo has the releases\n%s\nthe changelog\n%s\n' "$metainfo" "$changelog"
          return 1; }
    # (compressed in the Debian package, as its documentation is)
    zgrep -q "SIL OPEN FONT LICENSE Version 1.1" "$share/doc/$package"/MorvenalSong-OFL.txt*
}

echo "== cmake --install"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
check_tree "" "$prefix"
# As a menu would: the Exec line of the entry, with the prefix's programs on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
PATH="$prefix/bin:$PATH" starts $exec_line

echo "== Debian package"
# Built for this Debian release, the package's version is the source's with that release's
# suffix (packaging/debian-build), and it names the source's.
. /etc/os-release
built=$version
if [ "${ID:-}" = debian ] && [ -n "${VERSION_ID:-}" ]; then built=$version~deb$VERSION_ID; fi
deb=$debs/${package}_${built}_$(dpkg --print-architecture).deb
dpkg-deb -c "$deb" >"$scratch/contents"
icons=()
for size in $sizes; do icons+=("./usr/share/icons/hicolor/${size}x$size/apps/$id.png"); done
for path in ./usr/bin/morvenal ./usr/share/applications/$id.desktop \
            ./usr/share/metainfo/$id.metainfo.xml ./usr/share/doc/morvenal/copyright \
            ./usr/share/doc/morvenal/changelog.gz ./usr/share/man/man1/morvenal.1.gz \
            "${icons[@]}"; do
    grep -q " $path\$" "$scratch/contents" || { echo "the package lacks $path"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = "$package" ]
[ "$(dpkg-deb -f "$deb" Version)" = "$built" ]
source= # (dpkg-deb names no source of the package's own name and version)
[ "$built" = "$version" ] || source="$package ($version)"
[ "$(dpkg-deb -f "$deb" Source)" = "$source" ] ||
    { echo "the package names the source '$(dpkg-deb -f "$deb" Source)', not '$source'"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
    grep -q "\b$needed\b" <<<"$depends" || { echo "the package does not depend on $needed"; exit 1; }
done
# Qt's private ABI, as exactly as Debian's own users of that API have it: the program calls Qt's
# platform native interface, which a Qt of another version may lay out otherwise.
qt=$(dpkg-query -W -f='${Version}' "libqt6gui6:$(dpkg --print-architecture)" | sed 's/[+~-].*//')
grep -qE "(^|, )qt6-base(-private)?-abi \(= $qt\)(,|$)" <<<"$depends" ||
    { echo "the package does not depend on the private ABI of Qt $qt"; exit 1; }
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] ||
    { echo "the package does not recommend qt6-wayland"; exit 1; }
if grep -q "fonts-" <<<"$depends"; then
    echo "the package depends on a font package; it carries its own face"
    exit 1
fi
# Every dependency is a package Debian really has, or one an installed package provides (Qt's
# private ABI): installed here, since the tests need them.
provided=$(dpkg-query -W -f='${Provides}\n')
for dependency in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g'); do
    dpkg-query -W "$dependency" >/dev/null 2>&1 ||
        grep -qE "(^|, )$dependency( |,|$)" <<<"$provided" ||
        { echo "no such package: $dependency"; exit 1; }
done
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root" /usr
starts "$scratch/root/usr/bin/morvenal"
echo "installed and packaged trees are complete"

# apt-get must find every dependency among this release's packages and bring all the program
# needs to start, on a machine that has nothing else: a root of this release's essential
# packages. (Inside such a root already, as the Debian 13 step's tests are, it is not nested.)
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ] || ischroot ||
   ! grep -q "^${VERSION_CODENAME:-?} " "$top/scripts/debian-releases"; then
    echo "(apt-get in a minimal root: not as root, in a root, or not a release of scripts/debian-releases)"
    exit 0
fi
# shellcheck disable=SC2016 # (expanded in the root)
"$top/scripts/in-debian" "$VERSION_CODENAME" sh -ec '
    scripts/root-apt install "$1"
    grep "newly installed" /tmp/apt.log
    status=0
    QT_QPA_PLATFORM=offscreen timeout 3 morvenal || status=$?
    [ $status -eq 124 ] || { echo "in a minimal root it did not stay up (exit status $status)"; exit 1; }
    echo "installed with apt-get in a minimal root, it starts"' sh "$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
