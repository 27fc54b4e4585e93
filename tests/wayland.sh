#!/usr/bin/env bash
# The real program on Wayland: weston, on its X11 backend inside a virtual X display, with
# software rendering, its own socket and its own runtime folder; the program on Qt's Wayland
# platform, driven with X input that weston passes on as Wayland input. At 1x and at 2x (weston's
# output scale): the title bar's maximise button, a double click and a right click on the title,
# a calculation whose report is read back through the Wayland clipboard and a screenshot, a
# selection drawn in the size of the same text unselected; then the error box, its maximise
# button, a double click on its title, and its close button. The program stays up throughout, at
# its own size, and still serves the report at the end.
# Last, a Wayland desktop session with an X display at hand too (as GNOME's, with XWayland): the
# window opens on X.
#   tests/wayland.sh PROGRAM CENTRES INK SCREENSHOT_DIR
set -euo pipefail
program=$1
centres=$2
ink=$3
shots=$4
source "$(dirname "$0")/xwindow.sh"

if [ -z "${MORVENAL_WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1200x24" env MORVENAL_WAYLAND_DISPLAY=1 "$0" "$@"
fi

eval "$("$centres")" # client=w,h diameter=x,y and so on
expected='计算后的结果为:

单个喷头的流量为: 471954 立方米/小时
所有喷头的流量为: 4.71482E+08 立方米/小时
水泵扬程为: 1427.143 米'
mkdir -p "$shots"
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=""
pid=""
log=$runtime/morvenal.log
finish() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap finish EXIT
fail() {
    echo "$*"
    [ ! -s "$log" ] || { echo "the program said:"; cat "$log"; }
    exit 1
}

# A plain background, no panel and no on-screen keyboard: what is not background is a window.
cat >"$runtime/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
background-color=0xff00ff00
panel-position=none
[input-method]
path=
EOF
window_colour='#efefef' # the window's background, and that of Qt's title bar on Wayland

# poll COMMAND...: runs the command every tenth of a second until it succeeds, for 30 s at most.
poll() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# The bounding box of the windows on screen, as WIDTHxHEIGHT+LEFT+TOP, into $box.
shoot() { import -window root "$runtime/screen.png"; }
windows() {
    shoot
    box=$(convert "$runtime/screen.png" -fill black +opaque "$window_colour" -trim \
        -format '%wx%h%O' info: 2>/dev/null)
}
read_box() { # BOX -> w h left top
    IFS='x+' read -r w h left top <<<"$1"
}
there() { windows && [ "$box" != "1x1-1-1" ] && [ "$box" != "$1" ]; }
sized() { windows && [ "${box%%+*}" = "$1" ]; }
is() { windows && [ "$box" = "$1" ]; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended ($1)"; }

# Qt's title bar on Wayland: 30 pixels high, 3 wide at the sides; buttons 18 wide, centred 15
# below the top: close 17, maximise 40 and minimise 63 from the right edge.
click_at() { # x y [button [repeat]]
    xdotool mousemove --sync "$1" "$2" click --repeat "${4:-1}" "${3:-1}"
}
title_click() { # BOX from-right-or-centre [button [repeat]]
    read_box "$1"
    local x
    if [ "$2" = centre ]; then x=$((left + w / 2)); else x=$((left + w - $2 * scale)); fi
    click_at "$x" $((top + 15 * scale)) "${3:-1}" "${4:-1}"
}
client_click() { # x,y in the client area
    click_at $((left + (3 + ${1%,*}) * scale)) $((top + (30 + ${1#*,}) * scale))
}
replace() { # centre text
    client_click "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 -- "$2"
}
digits() { # NAME_box: the ink rows and the background where a box's three digits stand
    local l t
    IFS=, read -r l t _ _ <<<"$1"
    "$ink" "$runtime/screen.png" $((left + (3 + l + 8) * scale)) $((top + (30 + t + 6) * scale)) \
        $((10 * scale)) $((11 * scale))
}
selection_drawn() {
    shoot
    selected=$(digits "$diameter_box")
    plain=$(digits "$height_box")
    [ "${selected##* }" != "${plain##* }" ]
}
report() { WAYLAND_DISPLAY=$socket timeout 10 wl-paste --no-newline 2>/dev/null; }
report_is() { alive "the report was never read"; [ "$(report)" = "$expected" ]; }

export XDG_RUNTIME_DIR=$runtime
for scale in 1 2; do
    socket=morvenal-$scale
    weston --config="$runtime/weston.ini" --backend=x11-backend.so --use-pixman \
        --socket=$socket --width=640 --height=480 --scale=$scale >"$runtime/weston.log" 2>&1 &
    weston_pid=$!
    poll test -S "$runtime/$socket" || { cat "$runtime/weston.log"; fail "weston did not start"; }
    # Weston follows the X pointer by its moves from where it entered weston's window: enter it
    # from outside.
    xdotool mousemove --sync 1599 1199
    # At 1x the user's own QT_QPA_PLATFORM wins over the X display; at 2x there is no X display
    # and Qt goes to Wayland by itself.
    if [ $scale = 1 ]; then
        started=(env QT_QPA_PLATFORM=wayland)
    else
        started=(env -u DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland)
    fi
    WAYLAND_DISPLAY=$socket "${started[@]}" "$program" >"$log" 2>&1 &
    pid=$!
    # The window with its title bar, once drawn whole.
    poll sized $(((${client%,*} + 6) * scale))x$(((${client#*,} + 33) * scale)) ||
        fail "at ${scale}x no window of its own size appeared on weston; on screen: $box"
    main=$box

    title_click "$main" 40 # maximise: the window comes back to its own size
    title_click "$main" centre 1 2
    title_click "$main" 100 3
    xdotool key --clearmodifiers Escape
    replace "$diameter" 9999 # the fourth 9 is refused
    replace "$height" 999
    replace "$count" 999
    client_click "$calculate"
    xdotool key --clearmodifiers Tab ctrl+c
    poll report_is || fail "at ${scale}x the clipboard holds: $(report)"
    alive "after the title bar's buttons"
    is "$main" || fail "at ${scale}x the window is $box after its title bar's buttons"
    read_box "$main"
    import -window root -crop "${w}x${h}+$left+$top" +repage "$shots/wayland-${scale}x.png"

    # From the result box through the count to the diameter, whose text the Tab selects: its
    # digits ink the rows the height's same digits do unselected (as tests/looks.sh measures).
    client_click "$result"
    xdotool key --clearmodifiers Tab Tab
    poll selection_drawn || fail "at ${scale}x the diameter's text was not drawn selected"
    [ "${selected% *}" = "${plain% *}" ] ||
        fail "at ${scale}x the selected digits ink rows ${selected% *}, unselected ${plain% *}"

    # The error box, alone on screen once the window is minimised.
    replace "$height" -1
    client_click "$calculate"
    poll there "$main" || fail "at ${scale}x no error box appeared"
    title_click "$main" 63
    poll there "$box" || fail "at ${scale}x the window did not minimise"
    message=$box
    title_click "$message" 40
    title_click "$message" centre 1 2
    poll is "$message" || fail "at ${scale}x the error box is $box after its maximise button"
    title_click "$message" 17
    poll is "1x1-1-1" || fail "at ${scale}x the error box did not close"
    report_is || fail "at ${scale}x the program no longer serves its report"
    alive "after the error box"
    ! grep -i "protocol error\|fatal error" "$log" || fail "at ${scale}x the program said so"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    kill "$weston_pid"
    wait "$weston_pid" 2>/dev/null || true
    pid=""
    weston_pid=""
    echo "at ${scale}x on Wayland the window stayed whole (selected digits at rows ${selected% *}," \
        "unselected ${plain% *}); screenshot in $shots/wayland-${scale}x.png"
done

# A Wayland session with X at hand and no QT_QPA_PLATFORM of the user's own: on X.
weston --config="$runtime/weston.ini" --backend=x11-backend.so --use-pixman --socket=session \
    --width=640 --height=480 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
poll test -S "$runtime/session" || fail "weston did not start"
env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=session "$program" >"$log" 2>&1 &
pid=$!
xwindow Morvenal >/dev/null ||
    fail "in a Wayland session with an X display the window did not open on X"
echo "in a Wayland session with an X display the window opened on X"
