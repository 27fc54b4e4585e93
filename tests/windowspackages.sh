#!/usr/bin/env bash
# The Windows packages, as a user meets them, under Wine, on a Chinese and on an English Windows
# (a Wine prefix of each, made from nothing):
# - the installer run silently; the installation, its entry in the list of programs, its
#   Start-menu entry and the version records of the installer and the uninstaller; on the
#   Chinese Windows the installed program started from its folder and used;
# - the installer run again over it: its question, in the system's language, answered yes, then
#   the installation cancelled, which must change nothing; run silently over it once more;
# - uninstalled, which must leave the prefix's files and registry as they were before.
# Then the portable zip unpacked into a folder whose path has a space and Chinese characters, and
# the program used from there. Neither finds a DLL but its own. The packages are left in
# BUILD_DIR/packages, the screenshots of the installer's question in BUILD_DIR/screenshots.
#   tests/windowspackages.sh BUILD_DIR CENTRES WINE_RUN NAME VERSION VERSION_TEXT
# NAME is the program's folder, entry and shortcut, VERSION the numeric version (1.0.0.0) and
# VERSION_TEXT the version users see.
set -euo pipefail
build=$1 centres=$2 wine=$3 name=$4 version=$5 version_text=$6
# All of it on one virtual display: Wine keeps the display its first program found.
if [ -z "${MORVENAL_E2E_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 800x600x24" env MORVENAL_E2E_DISPLAY=1 "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap '"$wine" --kill; rm -rf "$scratch"' EXIT # no program of the test outlives it
# The programs bring their own DLLs, and the Start-menu entries stay inside Wine (no menu entry
# of the desktop this runs on).
export MORVENAL_OWN_DLLS=1 WINEDLLOVERRIDES=winemenubuilder.exe=d
shots=$build/screenshots
mkdir -p "$shots"

echo "== packages"
made=$(cd "$build" && cpack -B "$build/packages") # and there they stay
installer=$(sed -n 's/^CPack: - package: \(.*\.exe\) generated\.$/\1/p' <<<"$made")
zip=$(sed -n 's/^CPack: - package: \(.*\.zip\) generated\.$/\1/p' <<<"$made")
ls -l "$installer" "$zip"
python3 "$here/exeresources.py" --record "$installer" "$version" "$version_text"

# The locales Wine takes the system's language from, made here rather than on the machine.
export LOCPATH=$scratch/locales
mkdir -p "$LOCPATH"
for locale in zh_CN en_US; do
    localedef -i $locale -f UTF-8 "$LOCPATH/$locale.UTF-8"
done

key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
# What a prefix holds: its files, with their sizes, and the software part of its registry
# (HKLM\Software and the users' keys; not HKLM\System, which Wine's drivers rewrite as they
# start, nor the list of network cards, which Wine writes at set-up and takes away once its
# network part has started), without the times Wine keeps with each key. An uninstaller runs
# from a copy of itself in the user's Temp folder, which goes when Windows restarts but leaves
# its empty folder (~nsu*.tmp): that folder is NSIS's way, not the installer's, and not counted.
snapshot() {
    "$wine" --wait # Wine writes its registry out when the last program has ended
    (cd "$prefix/drive_c" && find . -printf '%p %s\n' | LC_ALL=C sort) |
        grep -Ev '^\./users/[^/]+/Temp/~nsu[^/]*\.tmp [0-9]+$'
    awk '/^\[/ { keep = (FILENAME !~ /system\.reg$/ || /^\[Software\\\\/) && !/\\NetworkCards\]/ }
         keep' "$prefix"/*.reg |
        sed -e 's/^\(\[.*\]\) [0-9]*$/\1/' -e '/^#time=/d'
}
# The installer's windows, found by their caption, driven with the keyboard. Wine may miss a key
# that comes while a window is still being set up: a key is pressed again every two seconds
# until what it does has happened.
windows() { xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null || true; }
new_window() { # KNOWN...: the id of a window that is not among KNOWN, if one is there
    local id
    for id in $(windows); do
        [[ " $* " == *" $id "* ]] || { echo "$id"; return 0; }
    done
    return 1
}
gone() { ! windows | grep -qx "$1"; }
press() { # WINDOW KEY CONDITION...: presses KEY in WINDOW until CONDITION holds
    local window=$1 key=$2
    shift 2
    for _ in $(seq 30); do
        xdotool windowfocus --sync "$window" 2>/dev/null && xdotool key "$key"
        for _ in $(seq 20); do
            "$@" >/dev/null && return 0
            sleep 0.1
        done
    done
    import -window root "$shots/installer-timeout.png"
    echo "nothing came of $key in \"$caption\" in 60 s (screenshot $shots/installer-timeout.png)"
    return 1
}
wait_for() { # CONDITION...: polls CONDITION for up to a minute
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    echo "timed out waiting for: $*"
    return 1
}
# The installer run from the keyboard, cancelled at its first page after the
# question (if there is one) is answered yes. Ends as the cancelled installer does: status 1.
install_cancelled() {
    local question="" wizard sure status=0
    "$wine" "$installer" &
    local installing=$!
    wait_for new_window >/dev/null
    if [ "$1" = asked ]; then
        question=$(new_window)
        import -window root "$shots/installer-question-$language.png"
        press "$question" Return gone "$question" # yes, uninstall it first
        wait_for new_window "$question" >/dev/null
    fi
    wizard=$(new_window "$question")
    press "$wizard" Escape new_window "$question" "$wizard" # cancel
    sure=$(new_window "$question" "$wizard")
    press "$sure" Return gone "$sure" # yes, quit
    wait $installing || status=$?
    [ $status -eq 1 ] ||
        { echo "the cancelled installer ended with status $status, not 1"; return 1; }
}

for system in zh_CN:"$name 安装" en_US:"$name Setup"; do
    language=${system%%:*} caption=${system#*:}
    echo "== installer on a Windows in $language"
    export LANG=$language.UTF-8 MORVENAL_WINEPREFIX=$scratch/wine-$language
    prefix=$MORVENAL_WINEPREFIX
    folder="$prefix/drive_c/Program Files/$name"
    snapshot >"$scratch/before"
    install_cancelled first
    snapshot >"$scratch/first-cancelled"
    diff "$scratch/before" "$scratch/first-cancelled" ||
        { echo "cancelling the first installation left the above"; exit 1; }

    "$wine" "$installer" /S || { echo "the installer ended with status $?"; exit 1; }
    for file in morvenal.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
                styles/qwindowsvistastyle.dll libstdc++-6.dll translations/qtbase_zh_CN.qm \
                licenses/MorvenalSong-OFL.txt licenses/Qt-LGPL-3.txt licenses/Qt-source.txt \
                Uninstall.exe; do
        [ -f "$folder/$file" ] || { echo "the installation lacks $file"; exit 1; }
    done
    python3 "$here/exeresources.py" --record "$folder/Uninstall.exe" "$version" "$version_text"
    listed=$("$wine" reg query "$key" | tr -d '\r')
    for value in "DisplayName +REG_SZ +$name" "DisplayVersion +REG_SZ +${version_text//./\\.}" \
                 'DisplayIcon +REG_SZ +C:\\Program Files\\'"$name"'\\morvenal\.exe' \
                 'UninstallString +REG_SZ +"C:\\Program Files\\'"$name"'\\Uninstall\.exe"'; do
        grep -Eq "^ +$value\$" <<<"$listed" ||
            { echo "not in the list of programs: $value"; echo "$listed"; exit 1; }
    done
    [ -f "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk" ] ||
        { echo "no Start-menu entry $name"; exit 1; }
    if [ "$language" = zh_CN ]; then
        "$here/e2e.sh" "$folder/morvenal.exe" "$centres" "$shots" installed "$wine"
    fi
    snapshot >"$scratch/installed"

    echo "-- run again over it: yes, then cancel"
    install_cancelled asked
    echo "the question came in \"$caption\"; screenshot in $shots/installer-question-$language.png"
    snapshot >"$scratch/cancelled"
    diff "$scratch/installed" "$scratch/cancelled" ||
        { echo "cancelling the installer changed the above"; exit 1; }

    echo "-- run again over it, silently (yes)"
    "$wine" "$installer" /S || { echo "the installer ended with status $?"; exit 1; }
    snapshot >"$scratch/reinstalled"
    diff "$scratch/installed" "$scratch/reinstalled" ||
        { echo "installing over the installed copy left the above"; exit 1; }

    echo "-- uninstall"
    "$wine" "C:\\Program Files\\$name\\Uninstall.exe" /S
    "$wine" --wait # the uninstaller goes on in a copy of itself, which the restart removes
    "$wine" wineboot -r
    snapshot >"$scratch/after"
    diff "$scratch/before" "$scratch/after" || { echo "the uninstaller left the above"; exit 1; }
    echo "installed, asked in its language, cancelled, reinstalled and uninstalled without a trace"
done

echo "== portable folder"
portable="$scratch/便携 Morvenal"
mkdir -p "$portable"
(cd "$portable" && unzip -q "$zip")
"$here/e2e.sh" "$portable/$(basename "$zip" .zip)/morvenal.exe" "$centres" "$shots" portable "$wine"
echo "the portable folder runs from $portable"
