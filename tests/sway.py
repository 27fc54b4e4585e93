#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The real program on sway, a tiling compositor, on its X11 backend inside a virtual X display
with software rendering, run as an unprivileged user (sway refuses root): by the program's
default route through XWayland, and natively on Qt's Wayland platform. By itself the window
floats at its own size. Made to tile beside a second copy of the program, then fullscreen, then
`resize set 600 400` (natively the window takes the fullscreen back at once): after each the form
is drawn whole at its own size, centred in the window's rectangle, and a calculation reads back
right. Natively with Qt's own title bar, its maximise button and a resize leave the form drawn
whole at its own size (the window too, before Qt 6.8, QT_VERSION). Last the error box, floating
by itself, made to tile: drawn whole and centred too. Screenshots of each route's tiles and tiled
error box are kept.

    tests/sway.py PROGRAM CENTRES SCREENSHOT_DIR QT_VERSION
"""
import os
import pwd
import sys

from desktop import REPORT_999, Session, assignments, calculate_999, fail, main, wait_for

WINDOW_COLOUR = "#efefef"  # the window's background
BACKGROUND = "#00ff00"  # sway's, where a native window leaves its tile uncovered
OUTSIDE = (1279, 1023)
# Qt's title bar on Wayland: 30 pixels high, 3 wide at the sides; its maximise button centred 15
# below the top and 40 from the right edge.
TITLE, SIDE, MAXIMISE = 30, 3, 40  # a point of the X display outside sway's output
SKIP = 77


def test(program, centres, shots, qt_version):
    qt = tuple(int(part) for part in qt_version.split(".")[:2])
    if os.getuid() == 0:
        try:
            pwd.getpwnam("nobody")
        except KeyError:
            print("SKIPPED: sway refuses root, and there is no user nobody to run it as")
            sys.exit(SKIP)
    os.makedirs(shots, exist_ok=True)
    places = assignments(Session().run([centres]))
    own = places["client"]
    with Session() as s:
        x = s.xvfb("1280x1024")
        for route in ("xwayland", "wayland"):
            # A sway of its own for each route. Sway 1.7, busy, could take a window mapped while
            # the windows of the route before were going for one it drew but could not click:
            # for half a minute its clicks went to the frame, none to the program.
            sway = s.sway(name=f"sway-{route}")
            env = {"WAYLAND_DISPLAY": sway.socket, "XDG_SESSION_TYPE": "wayland"}
            if route == "wayland":
                env.update(QT_QPA_PLATFORM="wayland", DISPLAY=None)
            else:
                env.update(QT_QPA_PLATFORM=None, DISPLAY=sway.xwayland.display)
            p = s.start([program], name=f"morvenal-{route}", env=env)

            def node(process):
                return wait_for(f"{route}: sway's window of process {process.pid}", lambda: next(
                    (n for n in sway.windows("Morvenal") if n["pid"] == process.pid), None))

            def client():
                """The window's rectangle on screen, and where the form stands in it."""
                found = node(p)
                r, w = found["rect"], found["window_rect"]
                rect = (w["width"], w["height"], r["x"] + w["x"], r["y"] + w["y"])
                return rect, (rect[2] + max(0, (rect[0] - own[0]) // 2),
                              rect[3] + max(0, (rect[1] - own[1]) // 2))

            def drawn():  # the bounding box of the form's content, relative to its corner
                x.move(*OUTSIDE)
                rect, corner = client()
                box = x.area(within=rect, besides=(WINDOW_COLOUR, BACKGROUND))
                return box and (*box[:2], box[2] - corner[0], box[3] - corner[1])

            def report():
                if route == "xwayland":
                    return sway.xwayland.clipboard()
                # Sway's own clipboard, through its data-control protocol.
                return s.run(["wl-paste", "--no-newline"], env={"WAYLAND_DISPLAY": sway.socket},
                             check=False)

            form = []  # what the first calculation leaves drawn: what every later one must

            def whole(what):
                if not p.alive():
                    fail(f"{route}: the program ended {what}: {p.log()}")
                if route == "xwayland":
                    sway.xwayland.clear_clipboard()
                # Clicks before the window's first frame is on the screen fall on what is behind
                # it, and the keys after them go nowhere. Where the form stands is asked once it is
                # drawn: sway may still move a new window until then. Once a calculation has
                # shown the form, it is waited for as it was then, centred in the window's new
                # rectangle: sway's tree has the new layout before the screen does, and the form
                # still drawn where the window floated lay within the tile too.
                wait_for(f"{route}: the form drawn {what}" + (f" as {form[0]}" if form else ""),
                         lambda: drawn() == form[0] if form else drawn())
                _, corner = client()

                def click(place):
                    x.click(corner[0] + place[0], corner[1] + place[1])
                calculate_999(x, click, places, lambda rect: (
                    rect[2], rect[3], corner[0] + rect[0], corner[1] + rect[1]))
                wait_for(f"{route}: the report {what} (the clipboard holds {report()!r})",
                         lambda: report() == REPORT_999)
                click(places["result"])  # the report no longer selected
                if not form:
                    form.append(drawn())
                wait_for(f"{route}: the form whole, centred, {what} (its content at {drawn()}, "
                         f"not {form[0]}, in {client()[0]})", lambda: drawn() == form[0])
                # Every pixel of the form drawn: none is sway's background showing through.
                holes = x.area(BACKGROUND, within=(*own, *client()[1]))
                if holes:
                    fail(f"{route}: sway's background shows through the form {what} at {holes}")

            first = node(p)
            if not first["floating"] or client()[0][:2] != tuple(own):
                fail(f"{route}: the window opened as {first}, not floating at its own size")
            whole("floating")
            if route == "wayland":
                # Qt's own title bar: its maximise button, which sway never answers, then a
                # resize leave the window its own size.
                sway.command(f"[pid={p.pid}] border csd")
                titled = (own[0] + 2 * SIDE, own[1] + TITLE + SIDE)
                wait_for(f"Qt's title bar, the window {titled}", lambda: client()[0][:2] == titled)
                width, _, left, top = client()[0]
                x.click(left + width - MAXIMISE, top + 15)
                sway.command(f"[pid={p.pid}] resize set 600 400")

                def form_box():
                    """The window's size; what is drawn where the form stands once centred below
                    Qt's title bar in the window's rectangle, relative to that corner; and where
                    sway's background shows through there."""
                    x.move(*OUTSIDE)
                    (width, height, left, top), _ = client()
                    place = (*own, left + SIDE + (width - 2 * SIDE - own[0]) // 2,
                             top + TITLE + (height - TITLE - SIDE - own[1]) // 2)
                    box = x.area(within=place, besides=(WINDOW_COLOUR, BACKGROUND))
                    return ((width, height), box and (*box[:2], box[2] - place[2],
                                                      box[3] - place[3]),
                            x.area(BACKGROUND, within=place))
                # Sway sizes the floating container whatever the window's limits. Qt 6.4 keeps
                # the window drawn in it its own size; Qt 6.8 takes the container's size, draws
                # its title bar across it and centres the form below (a check of the window's
                # own size passed there only while the screen still showed the frame before).
                if qt >= (6, 8):
                    wait_for(f"the form drawn whole as {form[0]}, centred below Qt's title bar "
                             f"in the window resized to 600x400 after its maximise button",
                             lambda: form_box() == ((600, 400), form[0], None))
                else:
                    wait_for(f"the window drawn at its own size {titled} after its maximise "
                             f"button and a resize", lambda: client()[0][:2] == (600, 400) and
                             x.area(WINDOW_COLOUR, within=client()[0])[:2] == titled)
                sway.command(f"[pid={p.pid}] border normal")

            sway.command(f"[pid={p.pid}] floating disable")
            other = s.start([program], name=f"morvenal-{route}-beside", env=env)
            node(other)
            sway.command(f"[pid={other.pid}] floating disable")
            sway.command(f"[pid={p.pid}] focus")
            wait_for(f"{route}: the two windows tiled side by side", lambda: all(
                not n["floating"] for n in (node(p), node(other))) and client()[0][0] < 600)
            whole("tiled beside another window")
            x.screenshot(os.path.join(shots, f"sway-{route}-tiled.png"), crop=(1024, 768, 0, 0))

            sway.command(f"[pid={p.pid}] fullscreen enable")
            if route == "wayland":  # a fixed window takes the state back
                wait_for("the native window to leave fullscreen again",
                         lambda: node(p)["fullscreen_mode"] == 0)
            whole("after fullscreen")
            sway.command(f"[pid={p.pid}] fullscreen disable")
            sway.command(f"[pid={p.pid}] resize set 600 400")
            whole("after resize set 600 400")

            # The error box floats by itself; made to tile, it too is drawn whole, centred.
            main_id = node(p)["id"]
            _, corner = client()
            for box, text in (("height", "-1"), ("calculate", None)):
                x.click(corner[0] + places[box][0], corner[1] + places[box][1])
                if text:
                    x.key("ctrl+a")
                    x.type(text)

            def error_box():
                found = next((n for n in sway.windows("Morvenal")
                              if n["pid"] == p.pid and n["id"] != main_id), None)
                if not found:
                    return None
                r, w = found["rect"], found["window_rect"]
                return found, (w["width"], w["height"], r["x"] + w["x"], r["y"] + w["y"])

            def box_drawn(own_size):
                x.move(*OUTSIDE)
                found, rect = error_box()
                left = rect[2] + max(0, (rect[0] - own_size[0]) // 2)
                top = rect[3] + max(0, (rect[1] - own_size[1]) // 2)
                box = x.area(within=rect, besides=(WINDOW_COLOUR, BACKGROUND))
                return box and (found["floating"], *box[:2], box[2] - left, box[3] - top)
            found, rect = wait_for(f"{route}: the error box", error_box)
            if not found["floating"]:
                fail(f"{route}: the error box opened tiled: {found}")
            floating = wait_for(f"{route}: the error box drawn", lambda: box_drawn(rect[:2]))
            sway.command(f"[con_id={found['id']}] floating disable")
            tiled = (False, *floating[1:])
            wait_for(f"{route}: the error box tiled, drawn whole and centred as {tiled} (it is "
                     f"{box_drawn(rect[:2])} in {error_box()[1]})",
                     lambda: box_drawn(rect[:2]) == tiled)
            x.screenshot(os.path.join(shots, f"sway-{route}-error-box-tiled.png"),
                         crop=(1024, 768, 0, 0))
            sway.command(f"[con_id={found['id']}] kill")  # as its close button does
            wait_for(f"{route}: the error box to close", lambda: not error_box())
            whole("after the error box")
            other.stop()
            p.stop()
            sway.process.stop()
            print(f"on sway by {route} the form stayed whole and centred; screenshot in "
                  f"{shots}/sway-{route}-tiled.png")


if __name__ == "__main__":
    main(test, *sys.argv[1:])
