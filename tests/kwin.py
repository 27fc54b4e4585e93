#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The real program on KWin, KDE's compositor, nested in a virtual X display as a Wayland
compositor with its XWayland and Breeze's title bars, on a session bus of its own: natively on
Qt's Wayland platform and by its default route through XWayland at scale 1, and natively at
scale 2. KWin itself is asked, through
KWin scripts loaded over D-Bus, to maximise the window, to tile it to the left half and to make it
fullscreen, and the same of the error box that "-1" in the height brings; after each, each window
is at its own size where it was, as KWin's own geometry of it says. (Natively KWin offers the
window fullscreen and moved it to the output's corner, 0,37 or at scale 2 0,74, where it stayed
after fullscreen ended.) KWin 6 holds a window to a least height of its own, 150 pixels, which the
error box on Qt 6.8's Wayland (102 high, and asking for that at least and at most) falls short
of: as fullscreen ends it gives the box that height, where KWin 5 gives it back its own, and the
box may be back there at that height. (A program that gives its own size back fights a tiling
compositor's, sway's.)

    tests/kwin.py PROGRAM SCREENSHOT_DIR

KWin's program carries a file capability that a container may refuse to honour: a copy of it in
the scratch folder runs without one.
"""
import json
import os
import re
import shutil
import sys

from desktop import Failure, Session, X, fail, main, wait_for

OUTPUT = (1024, 768)
SECONDS = 30  # for KWin and the program to answer

# What every script has: KWin 6 names KWin 5's clients windows (workspace.windowList() for
# clientList(), workspace.activeWindow for activeClient), and each is found as the KWin at hand
# has it.
PRELUDE = """
    const windows = () => (workspace.windowList || workspace.clientList).call(workspace);
    const activate = w => {
        if ("activeWindow" in workspace) workspace.activeWindow = w;
        else workspace.activeClient = w;
    };
"""

# What each step asks of KWin for the window `w`, in a KWin script.
STEPS = [
    ("maximise", "w.setMaximize(true, true);"),
    ("tile to the left half", "activate(w); workspace.slotWindowQuickTileLeft();"),
    ("fullscreen", "w.fullScreen = true;"),
    ("fullscreen ended", "w.fullScreen = false;"),
]


class KWin:
    """KWin nested in the session's X display, with its XWayland; runs KWin scripts."""

    def __init__(self, s, x, scale):
        self.session = s
        self.x = x
        s.runtime()  # XDG_RUNTIME_DIR, of the session's own
        if "DBUS_SESSION_BUS_ADDRESS" not in s.env:
            s.dbus()
        program = os.path.join(s.scratch, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), program)  # without the file capability
        # KWin starts the command it is given once XWayland is up, in XWayland's environment.
        found = os.path.join(s.scratch, "xwayland")
        announce = os.path.join(s.scratch, "announce")
        with open(announce, "w", encoding="utf-8") as f:
            f.write(f'#!/bin/sh\necho "$DISPLAY" "$XAUTHORITY" >{found}.part && '
                    f'mv {found}.part {found}\n')
        os.chmod(announce, 0o755)
        self.socket = f"kwin-{len(s.processes)}"
        self.process = s.start(
            [program, "--x11-display", x.display, "--socket", self.socket, "--xwayland",
             "--no-lockscreen", "--no-kactivities", "--width", str(OUTPUT[0]), "--height",
             str(OUTPUT[1]), "--scale", str(scale), announce],
            name="kwin", env={"KWIN_COMPOSE": "Q", "WAYLAND_DISPLAY": None})
        wait_for("KWin's XWayland", lambda: not self.process.alive() or os.path.exists(found))
        if not self.process.alive():
            fail(f"KWin ended at its start: {self.process.log()}")
        with open(found, encoding="utf-8") as f:
            display, *cookie = f.read().split()
        wait_for("KWin on the session bus", lambda: "true" in s.run(
            ["dbus-send", "--session", "--dest=org.freedesktop.DBus", "--print-reply",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.kde.KWin"]))
        self.xwayland = X(s, display)
        if cookie:
            self.xwayland.env["XAUTHORITY"] = cookie[0]
        self.scripts = 0

    def focus(self):
        """Gives KWin's output, an X window of the session's display, the X focus."""
        # A child of the root window with only _NET_WM_NAME, which xdotool's search passes by.
        output = str(int(wait_for("KWin's output window", lambda: re.search(
            r'(0x[0-9a-f]+) "KDE Wayland Compositor', self.x.run(
                "xwininfo", "-root", "-children"))).group(1), 16))
        self.x.run("xdotool", "windowfocus", output)
        wait_for("KWin's output to have the X focus", lambda: self.x.run(
            "xdotool", "getwindowfocus", check=False).strip() == output)

    def script(self, body):
        """Runs `body` in a KWin script, and returns what it print()s, a line of JSON."""
        self.scripts += 1
        name = f"morvenal-{self.scripts}"
        path = os.path.join(self.session.scratch, f"{name}.js")
        tag = f"{name}:"
        with open(path, "w", encoding="utf-8") as f:
            f.write(f"{PRELUDE}print({json.dumps(tag)} + "
                    f"JSON.stringify((() => {{ {body} }})()));\n")
        for call in (["loadScript", f"string:{path}", f"string:{name}"], ["start"]):
            self.session.run(["dbus-send", "--session", "--dest=org.kde.KWin", "--print-reply",
                              "/Scripting", f"org.kde.kwin.Scripting.{call[0]}", *call[1:]])
        said = wait_for(f"KWin's script {name} to answer", lambda: next(
            (line.split(tag, 1)[1] for line in self.process.log().splitlines() if tag in line),
            None), SECONDS)
        self.session.run(["dbus-send", "--session", "--dest=org.kde.KWin", "--print-reply",
                          "/Scripting", "org.kde.kwin.Scripting.unloadScript", f"string:{name}"])
        return json.loads(said)

    def windows(self):
        """KWin's windows titled "Morvenal", in the order it lists them: id, frame geometry
        (left, top, width, height), the frame grown to the least height KWin holds the window to
        (`floor`) and whether it is fullscreen."""
        return self.script(r"""
            return windows().filter(w => /^Morvenal( <\d+>\u200e?)?$/.test(w.caption)).map(w => ({
                id: String(w.internalId), fullScreen: w.fullScreen,
                frame: [w.frameGeometry.x, w.frameGeometry.y, w.frameGeometry.width,
                        w.frameGeometry.height],
                floor: [w.frameGeometry.x, w.frameGeometry.y, w.frameGeometry.width,
                        w.frameGeometry.height + Math.max(0, w.minSize.height
                            - (w.clientGeometry || w.frameGeometry).height)]}));""")

    def ask(self, window, body):
        self.script(f"""
            const w = windows().find(w => String(w.internalId) == "{window}");
            {body} return true;""")


def test(program, shots):
    os.makedirs(shots, exist_ok=True)
    with Session() as s:
        x = s.xvfb("2560x1600")
        for scale, route in ((1, "wayland"), (1, "xwayland"), (2, "wayland")):
            kwin = KWin(s, x, scale)
            env = {"WAYLAND_DISPLAY": kwin.socket, "XDG_SESSION_TYPE": "wayland"}
            if route == "wayland":
                env.update(QT_QPA_PLATFORM="wayland", DISPLAY=None)
            else:
                env.update(QT_QPA_PLATFORM=None, **kwin.xwayland.env)
            p = s.start([program], name=f"morvenal-{route}", env=env)
            try:
                first = wait_for(f"{route}: the window", lambda: kwin.windows())[0]
            except Failure as failure:  # seen once on a busy machine, unexplained
                fail(f"{failure} (the program {'runs' if p.alive() else 'ended'}; it said: "
                     f"{p.log()})")

            def kept(window, what):
                """Each step asked of `window` leaves it at its own size where it was."""
                for step, body in STEPS:
                    kwin.ask(window["id"], body)
                    here = []

                    def back():
                        here[:] = [w for w in kwin.windows() if w["id"] == window["id"]]
                        return here and here[0]["frame"] in (
                            window["frame"], window["floor"]) and not here[0]["fullScreen"]
                    try:
                        wait_for(f"{route}: {what} at {window['frame']} after \"{step}\"", back,
                                 SECONDS)
                    except Failure as failure:
                        fail(f"{failure}; KWin has it at {here}")
                    if not p.alive():
                        fail(f"{route}: the program ended after {what}'s \"{step}\": {p.log()}")
                print(f"{route}: {what} stayed at {window['frame']} through "
                      + ", ".join(step for step, _ in STEPS))

            kept(first, "the window")
            # KWin's output, an X window, takes the keys with the X focus, and hands them to the
            # window: its focus starts in the count; on to the height, "-1", on to the button,
            # Space.
            kwin.focus()
            x.key("Tab", "Tab", "ctrl+a", "minus", "1", "Tab", "space")
            box = wait_for(f"{route}: the error box", lambda: next(
                (w for w in kwin.windows() if w["id"] != first["id"]), None), SECONDS)
            kept(box, "the error box")
            x.screenshot(os.path.join(shots, f"kwin-{route}-{scale}x-error-box.png"),
                         crop=(OUTPUT[0] * scale, OUTPUT[1] * scale, 0, 0))
            x.key("Return")
            wait_for(f"{route}: the error box to close", lambda: len(kwin.windows()) == 1)
            if kwin.windows()[0]["frame"] != first["frame"]:
                fail(f"{route}: the window moved with the error box: {kwin.windows()}")
            p.stop()
            kwin.process.stop()
            print(f"on KWin at scale {scale} by {route} the window and the error box stayed where "
                  f"they were; screenshot in {shots}/kwin-{route}-{scale}x-error-box.png")


if __name__ == "__main__":
    main(test, *sys.argv[1:])
