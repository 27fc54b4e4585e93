#!/usr/bin/env bash
# The real program on a virtual X display, driven with real X input: type the three inputs
# (one key too many in a box), click "计算", copy the report from the result box with Ctrl+C,
# read it back from the X clipboard, and keep a screenshot.
#   tests/e2e.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail
program=$1
shots=$2

if [ -z "${MORVENAL_E2E_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" env MORVENAL_E2E_DISPLAY=1 "$0" "$@"
fi

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Morvenal$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y of the client area

# Centres of the controls, in pixels from the client area: the window description / 15.
click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; }
replace() { # x y text: click into a box, select all and type
    click "$1" "$2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$3"
}
replace 124 22 9999 # Text1, the diameter: the fourth 9 is refused
replace 92 56 999   # Text3, the height
replace 236 56 999  # Text2, the count
click 236 20        # Command1
click 144 116       # Picture1 takes the focus
xdotool key --clearmodifiers ctrl+c

expected='计算后的结果为:

单个喷头的流量为: 471954 立方米/小时
所有喷头的流量为: 4.71482E+08 立方米/小时
水泵扬程为: 1427.143 米'
report=""
for _ in $(seq 50); do
    report=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$report" = "$expected" ] && break
    sleep 0.1
done

mkdir -p "$shots"
import -window root "$shots/e2e.png"

if [ "$report" != "$expected" ]; then
    echo "The clipboard holds:"
    printf '%s\n' "$report"
    echo "expected:"
    printf '%s\n' "$expected"
    exit 1
fi
echo "report read back through the clipboard; screenshot in $shots/e2e.png"
