#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# A window system that cannot be opened ends the program with status 1 and a plain message, not
# with Qt's abort and its advice to reinstall; so does an X screen of fewer than 15 bits a pixel,
# which Qt's widgets cannot draw on (an 8-bit one crashed the program).
# On a Wayland desktop without X where Qt's Wayland plugin is missing (qt6-wayland, which the
# package only recommends), the message names that package.
#   tests/startfailure.sh PROGRAM PLATFORM_PLUGINS_FOLDER
set -uo pipefail
program=$1
platforms=$2
failed=0
wrap=() # what the program runs under
expect() { # environment... -- expected message
    local env=() message status output
    while [ "$1" != "--" ]; do env+=("$1"); shift; done
    message=$2
    output=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "${env[@]}" "${wrap[@]}" timeout 20 "$program" 2>&1)
    status=$?
    if [ $status -ne 1 ] || ! grep -qF "$message" <<<"$output" || grep -q "Reinstalling" <<<"$output"
    then
        echo "with ${env[*]}: status $status, said:"
        printf '%s\n' "$output"
        failed=1
    fi
}
# (As root no user namespace is needed, and none can be made inside a chroot.)
mapped=(--map-root-user)
[ "$(id -u)" -ne 0 ] || mapped=()
# No X server can answer at :97, whatever display another program's Xvfb has taken: in a network
# namespace of the test's own (no abstract socket, no TCP) over an empty /tmp/.X11-unix.
sockets=$(mktemp -d)
alone=$(mktemp -d)
trap 'rm -rf "$sockets" "$alone"' EXIT
wrap=(unshare --net --mount "${mapped[@]}" sh -c 'mount --bind "$1" /tmp/.X11-unix && shift &&
      exec "$@"' sh "$sockets")
expect DISPLAY=:97 -- 'the display ":97" named in DISPLAY cannot be opened'
wrap=()
expect -u DISPLAY -- 'there is no display to show the window on (DISPLAY is not set)'
expect QT_QPA_PLATFORM=nowhere -- 'the window system "nowhere" named in QT_QPA_PLATFORM'
wrap=("$(dirname "$0")/desktop.py" --depth 8)
expect -- 'shows 8-bit colour; Morvenal needs at least 15-bit colour'
# Qt's platform plugins' folder, in a mount namespace of the test's own, holding the X11 plugin
# alone, as on a machine without qt6-wayland.
cp "$platforms/libqxcb.so" "$alone/"
wrap=(unshare --mount "${mapped[@]}" sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh
      "$alone" "$platforms")
expect -u DISPLAY WAYLAND_DISPLAY=wayland-nowhere -- 'Install the package qt6-wayland'
# With the plugin, where the Wayland display cannot be opened either.
wrap=()
expect -u DISPLAY WAYLAND_DISPLAY=wayland-nowhere -- \
    'the Wayland display "wayland-nowhere" named in WAYLAND_DISPLAY cannot be opened'
[ $failed -eq 0 ] && echo "each failure to open the window system said so and ended with 1"
exit $failed
