#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""Nothing the program starts outlives it, and it ends when its window is gone.

    tests/leftovers.py PROGRAM

Started as from a bare `env -i DISPLAY=... PATH=... HOME=...`, where no session bus is named (no
DBUS_SESSION_BUS_ADDRESS, no XDG_RUNTIME_DIR), with dbus-launch installed (Qt asks for the
session bus, and libdbus then runs `dbus-launch --autolaunch`, which starts a dbus-daemon of its
own and stays after the program, dbus-launch even after the X server): the program is closed
from the window manager (Alt+F4), started again and its window destroyed by another X client
(`xdotool windowclose`). Each time it ends, and no process it started is left. Its processes are
known by a variable set in its environment alone, which its children inherit.
"""
import os
import shutil
import signal
import subprocess
import sys

from desktop import Session, fail, main, wait_for

MARK = "MORVENAL_LEFTOVERS_TEST"
SECONDS = 30  # for the program to end, and what it started to go


def started_by(mark):
    """The pids and command lines of the processes whose environment holds MARK=mark."""
    found = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if f"{MARK}={mark}".encode() not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                found[int(pid)] = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:  # gone meanwhile, or not ours to read
            continue
    return found


def ended(process, seconds):
    """Whether the process ends within `seconds`."""
    try:
        process.popen.wait(timeout=seconds)
        return True
    except subprocess.TimeoutExpired:
        return False


def test(program):
    if not shutil.which("dbus-launch"):
        fail("dbus-launch is missing (Debian's dbus-x11, which `scripts/deps test` installs): "
             "without it nothing would be started to be left")
    with Session() as s:
        x = s.xvfb("640x480")
        s.window_manager(["openbox"])
        home = s.folder("home")
        bare = {name: None for name in s.env if name not in ("DISPLAY", "PATH")}
        # Alt+F4 is pressed again every 2 s until the program ends, as a user would: on a busy
        # machine the first press is at times lost (about 1 run in 20 at a load of 40, with
        # the window openbox's active one, focused and managed), the second never.
        for how, end, again in (("closed with Alt+F4", lambda window: x.key("alt+F4"), 2),
                                ("its window destroyed by another client",
                                 lambda window: x.run("xdotool", "windowclose", window), None)):
            mark = f"{s.scratch} {how}"
            morvenal = s.start([program], name="morvenal",
                               env={**bare, "HOME": home, MARK: mark})
            try:
                window = x.window("Morvenal")
                wait_for("the window to have the focus",
                         lambda: x.run("xdotool", "getwindowfocus").strip() == window)
                end(window)
                if again:
                    wait_for(f"the program to end ({how})",
                             lambda: ended(morvenal, again) or end(window), SECONDS)
                status = morvenal.wait(SECONDS)
                if status != 0:
                    fail(f"{how}: the program ended with status {status}: {morvenal.log()}")
                wait_for(f"the processes the program started to end ({how})",
                         lambda: not started_by(mark), SECONDS)
                print(f"{how}: the program ended, and nothing it started is left")
            except Exception:
                print(f"{how}: left running: {started_by(mark)}")
                raise
            finally:
                for pid in started_by(mark):  # so that a failure leaves nothing behind either
                    try:
                        os.kill(pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass


if __name__ == "__main__":
    main(test, *sys.argv[1:])
