#!/usr/bin/env bash
# The real program on a virtual X display, driven with real X input: type the three inputs
# (one key too many in a box), click "计算", copy the report from the result box with Ctrl+C,
# read it back from the X clipboard, and keep a screenshot.
#   tests/e2e.sh PROGRAM CENTRES SCREENSHOT_DIR
# CENTRES prints where the controls are, from the window's description.
set -euo pipefail
program=$1
centres=$2
shots=$3

if [ -z "${MORVENAL_E2E_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" env MORVENAL_E2E_DISPLAY=1 "$0" "$@"
fi

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Morvenal$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y of the client area

eval "$("$centres")" # diameter=x,y and so on, from the client area
click() { xdotool mousemove --sync $((X + ${1%,*})) $((Y + ${1#*,})) click 1; }
replace() { # centre text: click into a box, select all and type
    click "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$2"
}
replace "$diameter" 9999 # the fourth 9 is refused
replace "$height" 999
replace "$count" 999
click "$calculate"
click "$result" # the result box takes the focus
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
