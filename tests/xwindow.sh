# Sourced by the tests that drive a real window on an X display.
#
# xwindow TITLE: prints the id of the first visible window titled exactly TITLE, once there is
# one (30 s at most; fails after that). xdotool search ends on an X error when a window it
# looks at goes away meanwhile, as windows do while a program starts and ends (Wine makes and
# drops several), so it is asked again until it answers.
xwindow() {
    local found
    for _ in $(seq 300); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

# xwindow_gone TITLE: waits until no window titled TITLE is left (30 s at most), so that the
# next program's window is not taken for the last one's.
xwindow_gone() {
    for _ in $(seq 300); do
        [ -z "$(xdotool search --name "^$1\$" 2>/dev/null || true)" ] && return 0
        sleep 0.1
    done
    return 1
}
