#!/usr/bin/env bash
# The real program on a virtual X display, driven with real X input: type the three inputs
# (one key too many in a box), click "计算", copy the report from the result box with Ctrl+C,
# read it back from the X clipboard, and keep a screenshot; at 1x and at 1.5x.
#   tests/e2e.sh PROGRAM CENTRES SCREENSHOT_DIR [NAME [RUNNER...]]
# CENTRES prints where the controls are, from the window's description. The screenshots are
# NAME-1x.png and NAME-1.5x.png (NAME is e2e unless given); RUNNER, where given, runs both
# programs (Wine, for the Windows build).
set -euo pipefail
program=$1
centres=$2
shots=$3
name=${4:-e2e}
runner=("${@:5}")
source "$(dirname "$0")/xwindow.sh"

if [ -z "${MORVENAL_E2E_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" env MORVENAL_E2E_DISPLAY=1 "$0" "$@"
fi

eval "$("${runner[@]}" "$centres" | tr -d '\r')" # diameter=x,y and so on, from the client area
expected='计算后的结果为:

单个喷头的流量为: 471954 立方米/小时
所有喷头的流量为: 4.71482E+08 立方米/小时
水泵扬程为: 1427.143 米'
mkdir -p "$shots"
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT

# At each scale factor: the whole road of a calculation, and a screenshot of the window with the
# focus in the result box.
for scale in 1 1.5; do
    QT_SCALE_FACTOR=$scale "${runner[@]}" "$program" &
    pid=$!
    window=$(xwindow Morvenal) ||
        { echo "at ${scale}x no window appeared in 30 s"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
    if [ ${#runner[@]} -eq 0 ]; then # the class the desktop entry's StartupWMClass names
        xprop -id "$window" WM_CLASS | grep -q '"morvenal", "morvenal"' ||
            { xprop -id "$window" WM_CLASS; exit 1; }
    fi
    scaled() { awk -v c="$1" -v s="$scale" 'BEGIN { printf "%d", c * s + 0.5 }'; }
    # Where a window manager frames the window, X's window is the client area; where the window
    # draws its own frame (Wine's unmanaged windows), the client area sits inside its borders,
    # below the title bar.
    border=$(((WIDTH - $(scaled "${client%,*}")) / 2))
    top=$((HEIGHT - $(scaled "${client#*,}") - border))
    click() {
        xdotool mousemove --sync $((X + border + $(scaled "${1%,*}"))) \
            $((Y + top + $(scaled "${1#*,}"))) click 1
    }
    replace() { # centre text: click into a box, select all and type
        click "$1"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "$2"
    }
    echo -n | xclip -selection clipboard
    replace "$diameter" 9999 # the fourth 9 is refused
    replace "$height" 999
    replace "$count" 999
    click "$calculate"
    xdotool key --clearmodifiers Tab # from the button to the result box, which shows the focus
    xdotool key --clearmodifiers ctrl+c

    report=""
    for _ in $(seq 50); do
        report=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ "$report" = "$expected" ] && break
        sleep 0.1
    done
    shot=$shots/$name-${scale}x.png
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$shot"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    xwindow_gone Morvenal || { echo "at ${scale}x the window outlived its program"; exit 1; }
    if [ "$report" != "$expected" ]; then
        echo "At ${scale}x the clipboard holds:"
        printf '%s\n' "$report"
        echo "expected:"
        printf '%s\n' "$expected"
        exit 1
    fi
    echo "at ${scale}x the report read back through the clipboard; screenshot in $shot"
done
