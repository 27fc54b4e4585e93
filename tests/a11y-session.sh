#!/usr/bin/env bash
# Runs a command on a virtual X display, in a session bus of its own with the accessibility bus
# (AT-SPI) running, as a desktop with a screen reader has them; Qt's bridge is turned on.
#   tests/a11y-session.sh COMMAND...
set -euo pipefail
if [ -z "${MORVENAL_A11Y_SESSION:-}" ]; then
    exec env MORVENAL_A11Y_SESSION=1 dbus-run-session -- \
        xvfb-run -a -s "-screen 0 640x480x24" "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
