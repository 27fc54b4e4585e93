#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The real program on mutter, GNOME's compositor, nested in a virtual X display as a Wayland
compositor with its XWayland, on a session bus of its own: natively on Qt's Wayland platform
(Qt draws the title bar) and by its default route through XWayland (mutter draws it). Natively:
the title bar's maximise button, a double click on the title, Super+Up, and the error box's
maximise button; through XWayland: a double click on the title and Super+Up, on the window and on
the error box. After each the window is its form, whole, where it was, and a calculation reads
back right; natively the program never draws a frame at another size than its windows' own.

    tests/mutter.py PROGRAM CENTRES SCREENSHOT_DIR
"""
import os
import sys

from desktop import (REPORT_999, Session, assignments, calculate_999, fail, main, other_frames,
                     wait_for)

WINDOW_COLOUR = "#efefef"  # the window's background, and that of Qt's title bar on Wayland
# Qt's title bar on Wayland: 30 pixels high, 3 wide at the sides; buttons centred 15 below the
# top: close 17 and maximise 40 from the right edge.
TITLE, SIDE = 30, 3
CLOSE, MAXIMISE = 17, 40
OUTSIDE = (1279, 1023)  # a point of the X display outside mutter's output


def test(program, centres, shots):
    os.makedirs(shots, exist_ok=True)
    places = assignments(Session().run([centres]))
    client_size = places["client"]
    # The program's X windows by their class, its name (the instance name of their WM_CLASS):
    # mutter 48 draws X frames with a client of its own, whose frame windows bear the program's
    # title too.
    program_class = os.path.basename(program)
    with Session() as s:
        x = s.xvfb("1280x1024")
        socket, xwayland = s.mutter()
        for route in ("wayland", "xwayland"):
            env = {"WAYLAND_DISPLAY": socket, "XDG_SESSION_TYPE": "wayland"}
            if route == "wayland":
                env.update(QT_QPA_PLATFORM="wayland", DISPLAY=None, WAYLAND_DEBUG="client")
            else:
                env.update(QT_QPA_PLATFORM=None, **xwayland.env)
            p = s.start([program], name=f"morvenal-{route}", env=env)

            if route == "wayland":
                size = (client_size[0] + 2 * SIDE, client_size[1] + TITLE + SIDE)
                frame = wait_for(f"the window with Qt's title bar, {size}", lambda: (
                    (box := x.area(WINDOW_COLOUR)) and box[:2] == size and box))
                client = (*client_size, frame[2] + SIDE, frame[3] + TITLE)
            else:
                window = xwayland.window(program_class, by="classname")
                client = xwayland.client(window)
                frame = None

            def click(place, repeat=1):
                x.click(client[2] + place[0], client[3] + place[1], repeat=repeat)

            def drawn():  # the bounding box of what is drawn on the window's background
                x.move(*OUTSIDE)
                return x.area(within=client, besides=(WINDOW_COLOUR,))
            form = []  # what the first calculation leaves drawn: what every later one must

            def whole(what):
                """The form, whole at its own place, and a calculation read back right."""
                if not p.alive():
                    fail(f"{route}: the program ended {what}: {p.log()}")
                if not frame:
                    # Mutter gives an X window the focus on X and the keys on Wayland: keys
                    # typed before X has the focus there are lost.
                    click(places["count"])
                    wait_for(f"{route}: the window to have the focus {what}", lambda: xwayland.run(
                        "xdotool", "getwindowfocus", check=False).strip() == window)
                xwayland.clear_clipboard()
                calculate_999(x, click, places, lambda rect: (
                    rect[2], rect[3], client[2] + rect[0], client[3] + rect[1]))
                wait_for(f"{route}: the report {what} (the clipboard holds "
                         f"{xwayland.clipboard()!r})", lambda: xwayland.clipboard() == REPORT_999)
                click(places["result"])  # the report no longer selected
                if not form:
                    form.append(drawn())
                wait_for(f"{route}: the form whole at {form[0]} {what} (it is at {drawn()})",
                         lambda: drawn() == form[0])

            def requests():
                return p.log().count("set_maximized(")

            def maximise(box):
                asked = requests()
                x.click(box[2] + box[0] - MAXIMISE, box[3] + 15)
                wait_for(f"{route}: the maximise request", lambda: requests() > asked)

            title = (client[0] // 2, (-TITLE if frame else -12) // 2)
            whole("at its start")
            if frame:
                maximise(frame)
                whole("after the title bar's maximise button")
            click(title, repeat=2)
            whole("after a double click on the title")
            x.key("super+Up")
            whole("after Super+Up")

            # The error box, below the window or over it.
            click(places["height"])
            x.key("ctrl+a")
            x.type("-1")
            click(places["calculate"])
            if frame:  # Qt draws it with its title bar, all in one frame
                def error_box():
                    return x.area(WINDOW_COLOUR, hide=frame)
                message = wait_for(f"{route}: the error box", error_box)
                maximise(message)
            else:  # mutter draws the title bar, the program the rest: drawn whole once it is
                box_window = wait_for(f"{route}: the error box", lambda: next(
                    (w for w in xwayland.windows(program_class, by="classname")
                     if w != window), None))

                def error_box():
                    rect = xwayland.client(box_window)
                    return x.area(WINDOW_COLOUR, within=rect) == rect and rect
                message = wait_for(f"{route}: the error box drawn", error_box)
                x.click(message[2] + message[0] // 2, message[3] - 6, repeat=2)
                wait_for(f"{route}: the error box to have the focus", lambda: xwayland.run(
                    "xdotool", "getwindowfocus", check=False).strip() == box_window)
                x.key("super+Up")
            wait_for(f"{route}: the error box at its own place {message} after its maximise "
                     f"(it is at {error_box()})", lambda: error_box() == message)
            x.screenshot(os.path.join(shots, f"mutter-{route}-error-box.png"),
                         crop=(1024, 768, 0, 0))
            if frame:
                x.click(message[2] + message[0] - CLOSE, message[3] + 15)
            else:
                x.key("Escape")
            wait_for(f"{route}: the error box to close", lambda: not error_box() if frame else
                     box_window not in xwayland.windows(program_class, by="classname"))
            whole("after the error box")

            if frame and (other := other_frames(p.log(), {frame[:2], message[:2]})):
                fail(f"the program drew frames of {other}; its windows are "
                     f"{frame[:2]} and {message[:2]}")
            p.stop()
            print(f"on mutter by {route} the window and the error box stayed whole; "
                  f"screenshot in {shots}/mutter-{route}-error-box.png")


if __name__ == "__main__":
    main(test, *sys.argv[1:])
