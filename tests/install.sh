#!/usr/bin/env bash
# Installs a build tree into a scratch prefix, validates the desktop entry and the AppStream
# metainfo, and starts the installed program from its desktop entry; then builds the Debian
# package, checks its contents and dependencies, unpacks it and starts the program from there.
#   tests/install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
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
    appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
    for size in 16 32; do
        file "$share/icons/hicolor/${size}x$size/apps/$id.png" |
            grep -q "PNG image data, $size x $size" ||
            { echo "no ${size}x$size icon"; return 1; }
    done
    grep -q '^Icon='"$id"'$' "$share/applications/$id.desktop"
    grep -q '^StartupWMClass=morvenal$' "$share/applications/$id.desktop" # the window's class
    grep -q 'release version="1.00"' "$share/metainfo/$id.metainfo.xml"
    grep -q "SIL OPEN FONT LICENSE Version 1.1" "$share/doc/morvenal/MorvenalSong-OFL.txt"
}

echo "== cmake --install"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
check_tree "" "$prefix"
# As a menu would: the Exec line of the entry, with the prefix's programs on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
PATH="$prefix/bin:$PATH" starts $exec_line

echo "== Debian package"
(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/*.deb)
dpkg-deb -c "$deb" >"$scratch/contents"
for path in ./usr/bin/morvenal ./usr/share/applications/$id.desktop \
            ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/16x16/apps/$id.png \
            ./usr/share/icons/hicolor/32x32/apps/$id.png; do
    grep -q " $path\$" "$scratch/contents" || { echo "the package lacks $path"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Version)" = "1.00" ]
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
    grep -q "\b$needed\b" <<<"$depends" || { echo "the package does not depend on $needed"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] ||
    { echo "the package does not recommend qt6-wayland"; exit 1; }
if grep -q "fonts-" <<<"$depends"; then
    echo "the package depends on a font package; it carries its own face"
    exit 1
fi
# Every dependency is a package Debian really has (installed here, since the tests need them).
for package in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g'); do
    dpkg-query -W "$package" >/dev/null || { echo "no such package: $package"; exit 1; }
done
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root" /usr
starts "$scratch/root/usr/bin/morvenal"
echo "installed and packaged trees are complete"
