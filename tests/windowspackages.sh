#!/usr/bin/env bash
# The Windows packages, as a user meets them, under Wine: the installer run silently, then the
# installed program started from its folder and used, then uninstalled; the portable zip unpacked
# into a folder whose path has a space and Chinese characters, and the program used from there.
# Neither finds a DLL but its own. The packages are left in BUILD_DIR/packages.
#   tests/windowspackages.sh BUILD_DIR CENTRES WINE_RUN
set -euo pipefail
build=$1 centres=$2 wine=$3
# All of it on one virtual display: Wine keeps the display its first program found.
if [ -z "${MORVENAL_E2E_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" env MORVENAL_E2E_DISPLAY=1 "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap '"$wine" --wait; rm -rf "$scratch"' EXIT
# A Windows of its own, on which nothing was installed before.
export MORVENAL_WINEPREFIX=$scratch/wine MORVENAL_OWN_DLLS=1
prefix=$MORVENAL_WINEPREFIX

echo "== packages"
(cd "$build" && cpack -B "$build/packages" >/dev/null) # and there they stay
installer=$build/packages/morvenal-1.00-win64.exe
zip=$build/packages/morvenal-1.00-win64.zip
ls -l "$installer" "$zip"

echo "== installer"
"$wine" "$installer" /S || { echo "the installer ended with status $?"; exit 1; }
folder="$prefix/drive_c/Program Files/Morvenal"
[ -f "$folder/morvenal.exe" ] || { echo "not installed under Program Files"; exit 1; }
for file in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll libstdc++-6.dll translations/qtbase_zh_CN.qm \
            licenses/MorvenalSong-OFL.txt licenses/Qt-LGPL-3.txt licenses/Qt-source.txt \
            Uninstall.exe; do
    [ -f "$folder/$file" ] || { echo "the installation lacks $file"; exit 1; }
done
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvenal'
listed=$("$wine" reg query "$key" | tr -d '\r')
grep -Eq 'DisplayVersion +REG_SZ +1\.00$' <<<"$listed" || { echo "$listed"; exit 1; }
grep -Eq 'DisplayIcon +REG_SZ +.*morvenal\.exe' <<<"$listed" || { echo "$listed"; exit 1; }
find "$prefix/drive_c" -path '*Start Menu*' -name 'Morvenal.lnk' | grep -q . ||
    { echo "no Start-menu entry Morvenal"; exit 1; }
"$here/e2e.sh" "$folder/morvenal.exe" "$centres" "$build/screenshots" installed "$wine"
"$wine" 'C:\Program Files\Morvenal\Uninstall.exe' /S
"$wine" --wait # the uninstaller goes on in a copy of itself
[ ! -f "$folder/morvenal.exe" ] || { echo "the uninstaller left the program"; exit 1; }
if "$wine" reg query "$key" >/dev/null 2>&1; then
    echo "the uninstaller left the program in the list of programs"
    exit 1
fi

echo "== portable folder"
portable="$scratch/便携 Morvenal"
mkdir -p "$portable"
(cd "$portable" && unzip -q "$zip")
program="$portable/morvenal-1.00-win64/morvenal.exe"
"$here/e2e.sh" "$program" "$centres" "$build/screenshots" portable "$wine"
echo "installed, used and uninstalled; the portable folder runs from $portable"
