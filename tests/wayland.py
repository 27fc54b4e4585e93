#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The real program on Wayland: weston, on its X11 backend inside a virtual X display, with
software rendering, its own socket and runtime folder; the program on Qt's Wayland platform,
driven with X input that weston passes on as Wayland input. At 1x and at 2x (weston's output
scale): the title bar's maximise button, a double click and a right click on the title, a
calculation whose report is read back through the Wayland clipboard and a screenshot, a selection
drawn in the size of the same text unselected; then the error box, its maximise button, a double
click on its title, and its close button. The program stays up throughout, at its own size, still
serves the report at the end, and never made a buffer at another size than its windows' own (its
WAYLAND_DEBUG log). Last, a Wayland desktop session with an X display at hand too (as GNOME's,
with XWayland): the window opens on X.

    tests/wayland.py PROGRAM CENTRES INK SCREENSHOT_DIR
"""
import os
import subprocess
import sys

from desktop import (REPORT_999, Failure, Session, assignments, calculate_999, fail, main,
                     other_frames, wait_for)

# A plain background, no panel and no on-screen keyboard: what is not background is a window;
# no fade or zoom, so that no screenshot catches a window, or the screen, halfway.
WESTON_INI = """[core]
idle-time=0
[shell]
background-color=0xff00ff00
panel-position=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[input-method]
path=
"""
WINDOW_COLOUR = "#efefef"  # the window's background, and that of Qt's title bar on Wayland
NOTHING = (1, 1, -1, -1)  # what ImageMagick's trim leaves of a screen without a window
# Qt's title bar on Wayland: 30 pixels high, 3 wide at the sides; buttons 18 wide, centred 15
# below the top: close 17, maximise 40 and minimise 63 from the right edge.
TITLE, SIDE = 30, 3
CLOSE, MAXIMISE, MINIMISE = 17, 40, 63


def test(program, centres, ink, shots):
    os.makedirs(shots, exist_ok=True)
    with Session() as s:
        places = assignments(s.run([centres]))
        client_width, client_height = places["client"]
        x = s.xvfb("1600x1200")
        screen = os.path.join(s.scratch, "screen.png")

        def windows():
            """The bounding box of the windows on screen: width, height, left, top."""
            x.screenshot(screen)
            box = s.run(["convert", screen, "-fill", "black", "+opaque", WINDOW_COLOUR, "-trim",
                         "-format", "%w %h %X %Y", "info:"])
            return tuple(int(v) for v in box.split())

        def there(other):  # a window on screen, and not `other`
            box = windows()
            return box not in (NOTHING, other) and box

        for scale in (1, 2):
            socket = s.weston(scale=scale, ini=WESTON_INI)
            # Weston follows the X pointer by its moves from where it entered weston's window:
            # enter it from outside.
            x.move(1599, 1199)
            # At 1x the user's own QT_QPA_PLATFORM wins over the X display; at 2x there is no X
            # display and Qt goes to Wayland by itself.
            if scale == 1:
                env = {"QT_QPA_PLATFORM": "wayland"}
            else:
                env = {"DISPLAY": None, "QT_QPA_PLATFORM": None, "XDG_SESSION_TYPE": "wayland"}
            p = s.start([program], name="morvenal",
                        env=dict(env, WAYLAND_DISPLAY=socket, WAYLAND_DEBUG="client"))

            def alive(when):
                if not p.alive():
                    fail(f"at {scale}x the program ended ({when}); it said: {p.log()}")

            def title_click(box, from_right, button=1, repeat=1):  # from_right None: centre
                width, _, left, top = box
                at = left + width // 2 if from_right is None else left + width - from_right * scale
                x.click(at, top + 15 * scale, button, repeat)

            def client_click(place):
                x.click(main_box[2] + (SIDE + place[0]) * scale,
                        main_box[3] + (TITLE + place[1]) * scale)

            def replace(place, text):
                client_click(place)
                x.key("ctrl+a")
                x.type(text)

            def report():
                done = subprocess.run(["wl-paste", "--no-newline"], capture_output=True,
                                      env=s.environment({"WAYLAND_DISPLAY": socket}), timeout=10)
                return done.stdout.decode("utf-8", "replace")

            def digits(box):  # the ink rows and background where a box's three digits stand
                found = s.run([ink, screen, str(main_box[2] + (SIDE + box[0] + 8) * scale),
                               str(main_box[3] + (TITLE + box[1] + 6) * scale), str(10 * scale),
                               str(11 * scale)]).split()
                return " ".join(found[:-1]), found[-1]

            # The window with its title bar, once drawn whole.
            size = ((client_width + 2 * SIDE) * scale, (client_height + TITLE + SIDE) * scale)
            main_box = wait_for(f"a window of its own size {size} on weston at {scale}x",
                                lambda: (box := windows())[:2] == size and box)
            title_click(main_box, MAXIMISE)  # the window comes back to its own size
            title_click(main_box, None, repeat=2)
            title_click(main_box, 100, button=3)
            x.key("Escape")
            calculate_999(x, client_click, places, lambda rect: (
                rect[2] * scale, rect[3] * scale, main_box[2] + (SIDE + rect[0]) * scale,
                main_box[3] + (TITLE + rect[1]) * scale))
            wait_for(f"the report in the Wayland clipboard at {scale}x (it holds {report()!r})",
                     lambda: (alive("before the report was read"), report() == REPORT_999)[1])
            alive("after the title bar's buttons")
            wait_for(f"the window at its own size {main_box} after its title bar's buttons",
                     lambda: windows() == main_box)
            width, height, left, top = main_box
            x.screenshot(os.path.join(shots, f"wayland-{scale}x.png"),
                         crop=(width, height, left, top))

            # From the result box through the count to the diameter, whose text the Tab selects:
            # its digits ink the rows the height's same digits do unselected.
            client_click(places["result"])
            x.key("Tab", "Tab")

            def selection_drawn():
                x.screenshot(screen)
                selected, plain = digits(places["diameter_box"]), digits(places["height_box"])
                return selected[1] != plain[1] and (selected, plain)
            selected, plain = wait_for(f"the diameter's text drawn selected at {scale}x",
                                       selection_drawn)
            if selected[0] != plain[0]:
                fail(f"at {scale}x the selected digits ink rows {selected[0]}, "
                     f"unselected {plain[0]}")

            # The error box, alone on screen once the window is minimised.
            replace(places["height"], "-1")
            client_click(places["calculate"])
            both = wait_for(f"the error box at {scale}x", lambda: there(main_box))
            title_click(main_box, MINIMISE)
            message = wait_for(f"the window minimised at {scale}x", lambda: there(both))
            title_click(message, MAXIMISE)
            title_click(message, None, repeat=2)
            try:
                wait_for(f"the error box at its own size {message} after its maximise button",
                         lambda: windows() == message)
            except Failure as failure:  # what stands on the screen instead
                fail(f"{failure}: the screen shows {windows()}")
            title_click(message, CLOSE)
            wait_for(f"the error box to close at {scale}x", lambda: windows() == NOTHING)
            if report() != REPORT_999:
                fail(f"at {scale}x the program no longer serves its report")
            alive("after the error box")
            if other := other_frames(p.log(), {main_box[:2], message[:2]}):
                fail(f"at {scale}x the program drew frames of {other}; its windows are "
                     f"{main_box[:2]} and {message[:2]}")
            said = p.log().lower()
            if "protocol error" in said or "fatal error" in said:
                fail(f"at {scale}x the program said: {p.log()}")
            p.stop()
            s.named(socket).stop()
            print(f"at {scale}x on Wayland the window stayed whole (selected digits at rows "
                  f"{selected[0]}, unselected {plain[0]}); screenshot in "
                  f"{shots}/wayland-{scale}x.png")

        # A Wayland session with X at hand and no QT_QPA_PLATFORM of the user's own: on X.
        socket = s.weston(ini=WESTON_INI)
        s.start([program], name="morvenal", env={
            "QT_QPA_PLATFORM": None, "XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": socket})
        x.window("Morvenal")
        print("in a Wayland session with an X display the window opened on X")


if __name__ == "__main__":
    main(test, *sys.argv[1:])
