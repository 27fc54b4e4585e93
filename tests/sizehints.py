#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The window's size hints and its size agree at every scale factor, as does the error box's.

    tests/sizehints.py PROGRAM

On X11 under mutter (GNOME's window manager, which honours a window's size increment), at
QT_SCALE_FACTOR 1 to 2 in steps of 0.25: the main window, and the error box that "-1" typed into
the height brings, each of fixed size, have the size their size hints fix (xprop's
WM_NORMAL_HINTS), at their first show and after. Qt 6.4 gives windows at a scale factor that is
not whole a size increment of 2 pixels from a base of -2: mutter made the window 434x276 at 1.5,
one pixel more than the 434x275 its hints fix, and the error box 422x130 for 422x129.
"""
import os
import re
import sys

from desktop import Session, fail, main, wait_for

FACTORS = ("1", "1.25", "1.5", "1.75", "2")
SECONDS = 10  # for a window manager's answer to come


def hinted(x, window):
    """The (width, height) a window's hints fix: its minimum and maximum size, which agree."""
    hints = x.run("xprop", "-id", window, "WM_NORMAL_HINTS")
    sizes = {kind: tuple(map(int, re.search(kind + r" size: (\d+) by (\d+)", hints).groups()))
             for kind in ("minimum", "maximum")}
    if sizes["minimum"] != sizes["maximum"]:
        fail(f"window {window}'s hints fix no size: {hints}")
    return sizes["minimum"]


def agree(x, window, what):
    """Fails unless the window is the size its hints fix, within SECONDS of asking."""
    fixed = hinted(x, window)
    seen = []

    def same():
        seen[:] = [x.client(window)[:2]]
        return seen[0] == fixed
    try:
        wait_for(f"{what} to be the size its hints fix, {fixed[0]}x{fixed[1]}", same, SECONDS)
    except Exception:
        print(f"{what}: hints {fixed[0]}x{fixed[1]}, window {seen[0][0]}x{seen[0][1]}")
        raise
    print(f"{what}: hints and window {fixed[0]}x{fixed[1]}")


def test(program):
    program_class = os.path.basename(program)
    with Session() as s:
        x = s.xvfb("1024x768")
        s.dbus()
        s.window_manager(["mutter", "--x11", "--replace", "--sm-disable"])
        for factor in FACTORS:
            morvenal = s.start([program], name=f"morvenal-{factor}",
                               env={"QT_QPA_PLATFORM": "xcb", "QT_SCALE_FACTOR": factor})
            # By class: mutter 48 titles the frames it draws for X windows as their windows.
            window = x.window(program_class, by="classname")
            agree(x, window, f"the window at {factor}")
            # The focus starts in the count; on to the height, "-1", on to the button, Space.
            wait_for("the window to have the focus",
                     lambda: x.run("xdotool", "getwindowfocus").strip() == window)
            x.key("Tab", "Tab", "ctrl+a")
            x.type("-1")
            x.key("Tab", "space")
            box = wait_for("the error box", lambda: next(
                (w for w in x.windows(program_class, by="classname") if w != window), None))
            agree(x, box, f"the error box at {factor}")
            morvenal.stop()
            x.gone("Morvenal")


if __name__ == "__main__":
    main(test, *sys.argv[1:])
