#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""A screen smaller than the window: the window opens with its frame's top-left corner on the
screen, its title bar in reach.

    tests/smallscreen.py PROGRAM SCREENSHOT_DIR

On a virtual X display of 320x240 with openbox, the program at scale 2 (its window 578x366
pixels); leaves smallscreen.png.
"""
import os
import sys

from desktop import Session, fail, main, wait_for


def test(program, shots):
    with Session() as s:
        x = s.xvfb("320x240")
        s.window_manager(["openbox"])
        s.start([program], name="morvenal", env={"QT_SCALE_FACTOR": "2"})
        window = x.window("Morvenal")
        extents = wait_for("the frame openbox puts round the window", lambda: x.run(
            "xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False).partition("=")[2])
        left, right, top, bottom = (int(v) for v in extents.split(","))
        size = x.geometry(window)[2:]
        if size != (578, 366):
            fail(f"the window is {size}, not 578x366")
        client = x.client(window)[2:]
        frame = (client[0] - left, client[1] - top)
        os.makedirs(shots, exist_ok=True)
        shot = x.screenshot(os.path.join(shots, "smallscreen.png"))
        print(f"client area at {client}, frame extents {left},{right},{top},{bottom}: the "
              f"frame's top-left at {frame}; screenshot in {shot}")
        if not (0 <= frame[0] < 320 and 0 <= frame[1] < 240):
            fail(f"the window's frame starts at {frame}, off the 320x240 screen")


if __name__ == "__main__":
    main(test, *sys.argv[1:])
