#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The real window under every Qt style this machine has, at 1x and at 1.5x, on a virtual X
display, measured in screenshots. After typing into the three boxes and a calculation:
- the report's fifth line is drawn whole, at the same rows of the result box as under Fusion: the
  box's text area follows its own placement, not the width of the style's frame;
- the text a Tab selects (the diameter's) inks the same rows as it does once the next Tab has
  taken the selection away: a selection is drawn in the same face and size as the rest.

    tests/looks.py PROGRAM CENTRES STYLEKEYS INK SCREENSHOT_DIR

The screenshots, taken with the selection in the diameter's box, are looks-STYLE-1x.png and
looks-STYLE-1.5x.png.
"""
import os
import shutil
import sys

from desktop import Session, assignments, fail, main, wait_for

# Where three digits stand in a box under every style, inside its frame (left, top, width,
# height from the box's corner): mostly highlight where they are selected.
DIGITS = (8, 6, 10, 11)
LINE5 = (6, 57, 60, 16)  # where the report's fifth line stands in the result box


def test(program, centres, stylekeys, ink, shots):
    os.makedirs(shots, exist_ok=True)
    failed = []
    with Session() as s:
        places = assignments(s.run([centres]))
        x = s.xvfb("640x480")
        styles = s.run([stylekeys]).split()
        styles = ["Fusion"] + [style for style in styles if style != "Fusion"]
        shot = os.path.join(s.scratch, "shot.png")
        for scale in (1, 1.5):
            def scaled(c):
                return int(c * scale + 0.5)

            def measure(box, dx, dy, width, height):
                """The ink rows, counted from the box's top, of the part of the box at dx, dy
                from its corner, or None; and the background colour. In pixels at 1x."""
                left, top = box[0], box[1]
                found = s.run([ink, shot, str(scaled(left + dx)), str(scaled(top + dy)),
                               str(scaled(width)), str(scaled(height))]).split()
                if found[0] == "none":
                    return None, found[1]
                return (int(found[0]) + scaled(dy), int(found[1]) + scaled(dy)), found[2]

            reference = None
            for style in styles:
                p = s.start([program], name="morvenal",
                            env={"QT_STYLE_OVERRIDE": style, "QT_SCALE_FACTOR": str(scale)})
                left, top, width, height = x.geometry(x.window("Morvenal"))

                def shoot():
                    x.screenshot(shot, crop=(width, height, left, top))

                count = places["count"]
                x.click(left + scaled(count[0]), top + scaled(count[1]))
                # Each box takes three digits; Tab goes on to the diameter, the height and the
                # button, and after the calculation through the result box and the count back
                # to the diameter, selecting its text.
                for _ in range(3):
                    x.key("ctrl+a")
                    x.type("888")
                    x.key("Tab")
                x.key("space", "Tab", "Tab", "Tab")

                def drawn():  # the report there and the diameter's text drawn selected
                    shoot()
                    line5 = measure(places["result_box"], *LINE5)
                    selected = measure(places["diameter_box"], *DIGITS)
                    other = measure(places["height_box"], *DIGITS)
                    return line5[0] and selected[1] != other[1] and (line5, selected, other)
                line5, selected, other = wait_for(
                    f"the report and the diameter's selection under {style} at {scale}x", drawn)
                shutil.copy(shot, os.path.join(shots, f"looks-{style}-{scale}x.png"))
                # A Tab on, the selection moves to the height: the diameter's digits are then
                # measured unselected, in the same place.
                x.key("Tab")

                def unselected():
                    shoot()
                    plain = measure(places["diameter_box"], *DIGITS)
                    return plain[1] == other[1] and plain
                plain = wait_for(f"the diameter's text unselected under {style} at {scale}x",
                                 unselected)
                p.stop()
                x.gone("Morvenal")
                rows = line5[0]
                reference = reference or rows
                print(f"{style} at {scale}x: the fifth line inks rows {rows} of the result box "
                      f"(under Fusion {reference}); the selected digits rows {selected[0]}, "
                      f"unselected {plain[0]}")
                # The text area ends a pixel above the box's bottom: ink on its last row is cut.
                if rows != reference or rows[1] >= scaled(72) - 1:
                    failed.append(f"under {style} at {scale}x the fifth line is not drawn "
                                  "whole, or not where Fusion draws it")
                if selected[0] != plain[0]:
                    failed.append(f"under {style} at {scale}x the selected digits ink other "
                                  "rows than unselected")
    if failed:
        fail("; ".join(failed))


if __name__ == "__main__":
    main(test, *sys.argv[1:])
