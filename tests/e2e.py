#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The real program on a virtual X display, driven with real X input: type the three inputs
(one key too many in a box), click "计算", copy the report from the result box with Ctrl+C, read
it back from the X clipboard, and keep a screenshot; at 1x and at 1.5x.

    tests/e2e.py PROGRAM CENTRES SCREENSHOT_DIR [NAME [RUNNER...]]

CENTRES prints where the controls are, from the window's description. The screenshots are
NAME-1x.png and NAME-1.5x.png (NAME is e2e unless given); RUNNER, where given, runs both
programs: Wine for the Windows build (its wine-run.sh), QEMU for a Linux build of another
processor.
"""
import os
import sys

from desktop import REPORT_999, Failure, Session, assignments, calculate_999, fail, main, wait_for


def is_wine(runner):
    return bool(runner) and "wine" in os.path.basename(runner[0])


def calculate(s, x, program, places, shots, name, runner=(), scales=(1, 1.5)):
    """At each scale factor, the whole road of a calculation on display `x`, and a screenshot
    of the window with the focus in the result box."""
    os.makedirs(shots, exist_ok=True)
    for scale in scales:
        p = s.start([*runner, program], name="morvenal", env={"QT_SCALE_FACTOR": str(scale)})
        window = x.window("Morvenal")
        left, top, width, height = x.geometry(window)
        if not is_wine(runner):  # the class the desktop entry's StartupWMClass names
            wm_class = x.run("xprop", "-id", window, "WM_CLASS")
            if '"morvenal", "morvenal"' not in wm_class:
                fail(f"at {scale}x the window's class is {wm_class}")

        def scaled(c):
            return int(c * scale + 0.5)
        # Where a window manager frames the window, X's window is the client area; where the
        # window draws its own frame (Wine's unmanaged windows), the client area sits inside its
        # borders, below the title bar.
        client_width, client_height = places["client"]
        border = (width - scaled(client_width)) // 2
        inner = height - scaled(client_height) - border

        def click(place):
            x.click(left + border + scaled(place[0]), top + inner + scaled(place[1]))

        def screen(rect):
            return (scaled(rect[2]), scaled(rect[3]), left + border + scaled(rect[0]),
                    top + inner + scaled(rect[1]))

        x.clear_clipboard()
        # (Under Wine the selection has the Windows style's colour.)
        calculate_999(x, click, places, None if is_wine(runner) else screen)
        try:
            wait_for(f"the report in the clipboard at {scale}x",
                     lambda: x.clipboard() == REPORT_999)
        except Failure:
            print(f"At {scale}x the clipboard holds:\n{x.clipboard()}\nexpected:\n{REPORT_999}")
            raise
        shot = x.screenshot(os.path.join(shots, f"{name}-{scale}x.png"),
                            crop=(width, height, left, top))
        p.stop()
        x.gone("Morvenal")
        print(f"at {scale}x the report read back through the clipboard; screenshot in {shot}")


def test(program, centres, shots, name="e2e", *runner):
    with Session() as s:
        x = s.xvfb("640x480")
        places = assignments(s.run([*runner, centres]))
        try:
            calculate(s, x, program, places, shots, name, runner)
        finally:
            if is_wine(runner):  # Wine's server and whatever it still runs
                s.run([*runner, "--kill"], check=False)


if __name__ == "__main__":
    main(test, *sys.argv[1:])
