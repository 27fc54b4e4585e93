#!/usr/bin/env bash
# The real window under every Qt style this machine has, at 1x and at 1.5x, on a virtual X
# display, measured in screenshots. After typing into the three boxes and a calculation:
# - the report's fifth line is drawn whole, at the same rows of the result box as under Fusion:
#   the box's text area follows its own placement, not the width of the style's frame;
# - the text a Tab selects (the diameter's) inks the same rows as it does once the next Tab has
#   taken the selection away: a selection is drawn in the same face and size as the rest.
#   tests/looks.sh PROGRAM CENTRES STYLEKEYS INK SCREENSHOT_DIR
# The screenshots are looks-STYLE-1x.png and looks-STYLE-1.5x.png.
set -euo pipefail
program=$1
centres=$2
stylekeys=$3
ink=$4
shots=$5
source "$(dirname "$0")/xwindow.sh"

if [ -z "${MORVENAL_LOOKS_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 640x480x24" env MORVENAL_LOOKS_DISPLAY=1 "$0" "$@"
fi

eval "$("$centres")" # diameter=x,y diameter_box=left,top,width,height and so on
# Where three digits stand in the diameter's box under every style, inside its frame: mostly
# highlight where they are selected.
digits="8 6 10 11"
mapfile -t styles < <("$stylekeys" | grep -vx Fusion)
styles=(Fusion "${styles[@]}") # Fusion first: the others are measured against it
mkdir -p "$shots"
shot=$(mktemp --suffix=.png)
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -f "$shot"' EXIT
failed=0

for scale in 1 1.5; do
    scaled() { awk -v c="$1" -v s="$scale" 'BEGIN { printf "%d", c * s + 0.5 }'; }
    # measure BOX DX DY WIDTH HEIGHT: the ink rows, counted from the box's top, of the part of
    # the box (as centres gives it) at DX,DY from its corner, and the background colour; in the
    # window's pixels at 1x.
    measure() {
        local l t
        IFS=, read -r l t _ _ <<<"$1"
        "$ink" "$shot" "$(scaled $((l + $2)))" "$(scaled $((t + $3)))" "$(scaled "$4")" \
            "$(scaled "$5")" |
            awk -v o="$(scaled "$3")" '$1 == "none" { print; next } { print $1 + o, $2 + o, $3 }'
    }
    shoot() { import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$shot"; }
    reference=""
    for style in "${styles[@]}"; do
        QT_STYLE_OVERRIDE=$style QT_SCALE_FACTOR=$scale "$program" &
        pid=$!
        window=$(xwindow Morvenal) ||
            { echo "under $style at ${scale}x no window appeared in 30 s"; exit 1; }
        eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
        xdotool mousemove --sync $((X + $(scaled "${count%,*}"))) \
            $((Y + $(scaled "${count#*,}"))) click 1
        # Each box takes three digits; Tab goes on to the diameter, the height and the button,
        # and after the calculation through the result box and the count back to the diameter,
        # selecting its text.
        for _ in count diameter height; do
            xdotool key --clearmodifiers ctrl+a
            xdotool type --delay 30 888
            xdotool key --clearmodifiers Tab
        done
        xdotool key --clearmodifiers space Tab Tab Tab
        # Until the report is there and the diameter's text is drawn selected (its background is
        # not the height's); then, a Tab on, until the selection has moved to the height: the
        # diameter's digits are then measured unselected, in the same place.
        for _ in $(seq 100); do
            shoot
            line5=$(measure "$result_box" 6 57 60 16)
            selected=$(measure "$diameter_box" $digits)
            other=$(measure "$height_box" $digits)
            [ "${line5%% *}" = none ] || [ "${selected##* }" = "${other##* }" ] || break
            sleep 0.1
        done
        cp "$shot" "$shots/looks-$style-${scale}x.png"
        xdotool key --clearmodifiers Tab
        for _ in $(seq 100); do
            shoot
            plain=$(measure "$diameter_box" $digits)
            [ "${plain##* }" != "${other##* }" ] || break
            sleep 0.1
        done
        cp "$shot" "$shots/looks-$style-${scale}x.png"
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        pid=""
        xwindow_gone Morvenal || { echo "under $style the window outlived its program"; exit 1; }
        line5=${line5% *}
        [ -n "$reference" ] || reference=$line5
        echo "$style at ${scale}x: the fifth line inks rows $line5 of the result box" \
            "(under Fusion $reference); the selected digits rows ${selected% *}, unselected" \
            "${plain% *}"
        # The text area ends a pixel above the box's bottom: ink on its last row is cut off.
        if [ "$line5" = none ] || [ "$line5" != "$reference" ] ||
            [ "${line5#* }" -ge "$(($(scaled 72) - 1))" ]; then
            echo "  the fifth line is not drawn whole, or not where Fusion draws it"
            failed=1
        fi
        if [ "${selected##* }" = "${plain##* }" ] || [ "${selected% *}" != "${plain% *}" ]; then
            echo "  the selected digits are not drawn selected, or at other rows than unselected"
            failed=1
        fi
    done
done
exit $failed
