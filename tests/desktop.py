#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The driver of the desktop tests: the parts of a desktop a test needs, started for it alone,
waited for with deadlines that say what was waited for, and ended whatever happens.

    from desktop import Session, wait_for, fail, main

    def test():
        with Session() as s:
            x = s.xvfb("640x480")
            s.start([program], name="morvenal")
            window = x.window("Morvenal")
            ...
    main(test)

Every part runs in a process group of its own, with its output in a log in the session's scratch
folder; leaving the session ends each group (SIGTERM, then SIGKILL after a deadline) and removes
the folder. Waits poll every tenth of a second: a busy machine is slow, never wrong.
"""
import glob
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DEADLINE = 60  # seconds: what a wait allows unless it says otherwise

# The report of the initial texts, and of "999" in all three boxes.
REPORT = ("计算后的结果为:\n\n单个喷头的流量为: 4.81763 立方米/小时\n"
          "所有喷头的流量为: 96.3526 立方米/小时\n水泵扬程为: 7.142857 米")
REPORT_999 = ("计算后的结果为:\n\n单个喷头的流量为: 471954 立方米/小时\n"
              "所有喷头的流量为: 4.71482E+08 立方米/小时\n水泵扬程为: 1427.143 米")

CURSOR = 64  # pixels: no cursor picture is larger
SELECTION = "#308cc6"  # the Fusion style's highlight, behind a box's selected text


def calculate_999(x, click, places, screen=None):
    """Asks for REPORT_999 as a user does: into each box, clicked and its text selected, types
    999 (9999 into the diameter: the fourth 9 is refused), clicks 计算, goes on to the result box
    with Tab and copies the report. click(place) clicks a place of the window's client area.
    screen(box), where given, is where a rectangle of the client area (left, top, width, height,
    at 1x) stands on the screen (width, height, left, top): after its click and Ctrl+A each box
    must show its text selected before the keys are typed, so that a click that fell beside its
    box, or keys that went to another window, fail there and say so."""
    for box, text in (("diameter", "9999"), ("height", "999"), ("count", "999")):
        click(places[box])
        x.key("ctrl+a")
        if screen:
            rect = screen(places[f"{box}_box"])
            wait_for(f"the {box} box at {rect} to show its text selected after its click and "
                     "Ctrl+A (the click fell beside it, or the keys went elsewhere)",
                     lambda: x.area(SELECTION, within=rect))
        x.type(text)
    click(places["calculate"])
    x.key("Tab", "ctrl+c")  # the result box shows the focus


def other_frames(log, own):
    """The sizes of the buffers a program made on Wayland, as its WAYLAND_DEBUG=client log has
    them, that are neither one of its windows' own sizes `own` nor a cursor's."""
    made = {(int(w), int(h)) for w, h in re.findall(
        r"create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+),", log)}
    return sorted(size for size in made if size not in own and max(size) > CURSOR)


class Failure(Exception):
    """A check that failed, or a wait whose deadline passed: the message says which."""


def fail(message):
    raise Failure(message)


def wait_for(what, check, seconds=DEADLINE):
    """Polls check() until it returns something true, which it returns; fails after `seconds`,
    naming `what`."""
    deadline = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"waited {seconds} s for {what}")
        time.sleep(0.1)


def main(test, *args):
    """Runs test(*args); a Failure is printed and ends the run with status 1."""
    try:
        test(*args)
    except Failure as failure:
        print(f"FAILED: {failure}", flush=True)
        sys.exit(1)


def assignments(text):
    """NAME=VALUE lines as a dict, VALUE "a,b,c" as a tuple of ints: window/centres prints
    where the window's controls are that way (client=width,height, NAME=x,y and
    NAME_box=left,top,width,height, in the client area's pixels at 1x), xdotool a geometry."""
    found = {}
    for line in text.replace("\r", "").splitlines():
        name, _, value = line.partition("=")
        found[name] = tuple(int(v) for v in value.split(","))
    return found


class Process:
    """A process started by a session, in a process group of its own. It is killed when the test
    that started it ends without stopping it (killed at ctest's time limit, say), so that no X
    server or compositor outlives a test."""

    def __init__(self, command, env, log, **popen):
        self.name = os.path.basename(log)
        self.log_path = log
        with open(log, "wb") as out:
            self.popen = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", "--", *command],
                                          env=env,
                                          stdin=popen.pop("stdin", subprocess.DEVNULL),
                                          stdout=popen.pop("stdout", out),
                                          stderr=popen.pop("stderr", subprocess.STDOUT),
                                          start_new_session=True, **popen)
        self.pid = self.popen.pid

    def alive(self):
        return self.popen.poll() is None

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait(self, seconds=DEADLINE):
        """Its exit status, once it has ended by itself."""
        try:
            return self.popen.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            fail(f"waited {seconds} s for {self.name} to end")

    def stop(self, seconds=10):
        """Ends its whole process group: SIGTERM, then SIGKILL after `seconds`."""
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.pid, sig)
            except ProcessLookupError:
                pass
            try:
                self.popen.wait(timeout=seconds)
                break
            except subprocess.TimeoutExpired:
                continue
        self.popen.wait()


class Session:
    """The parts a test starts, and the environment its programs get (`env`)."""

    def __init__(self):
        self.scratch = tempfile.mkdtemp(prefix="morvenal-test-")
        self.env = dict(os.environ)
        self.processes = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            process.stop()
        shutil.rmtree(self.scratch, ignore_errors=True)
        return False

    def environment(self, env=None):
        """The session's environment with `env` on top of it; a variable set to None there is
        taken out."""
        merged = dict(self.env, **(env or {}))
        return {name: value for name, value in merged.items() if value is not None}

    def start(self, command, name=None, env=None, **popen):
        """Starts a command in the session's environment (with `env`); its output goes to
        NAME.log in the scratch folder."""
        name = name or os.path.basename(command[0])
        log = os.path.join(self.scratch, f"{name}.log")
        suffix = 1
        while os.path.exists(log):
            suffix += 1
            log = os.path.join(self.scratch, f"{name}-{suffix}.log")
        process = Process(command, self.environment(env), log, **popen)
        self.processes.append(process)
        return process

    def named(self, name):
        """The last process started under `name` (weston's is its socket's name)."""
        return next(p for p in reversed(self.processes) if p.name == f"{name}.log")

    def run(self, command, env=None, check=True, seconds=DEADLINE, **kwargs):
        """Runs a short command to its end; its output as text."""
        try:
            done = subprocess.run(command, env=self.environment(env),
                                  stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                  timeout=seconds, **kwargs)
        except subprocess.TimeoutExpired:
            fail(f"waited {seconds} s for {' '.join(command)} to end")
        if check and done.returncode != 0:
            fail(f"{' '.join(command)} ended with status {done.returncode}: "
                 f"{done.stdout}{done.stderr}")
        return done.stdout

    def folder(self, name, mode=0o700):
        path = os.path.join(self.scratch, name)
        os.makedirs(path, mode=mode, exist_ok=True)
        return path

    def read_line(self, process, pipe, what, seconds=DEADLINE):
        """The first line a process writes to `pipe`."""
        deadline = time.monotonic() + seconds
        line = b""
        while not line.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([pipe], [], [], left)[0]:
                fail(f"waited {seconds} s for {what}; it said: {process.log()}")
            byte = os.read(pipe, 1)
            if not byte:
                fail(f"{what} never came; it said: {process.log()}")
            line += byte
        return line.decode().strip()

    def xvfb(self, size="640x480", depth=24):
        """A virtual X display of its own, its number chosen by the server (no race with another
        test's), kept through its clients' comings and goings (-noreset: a client connecting
        while a reset runs would be refused)."""
        read, write = os.pipe()
        process = self.start(["Xvfb", "-displayfd", str(write), "-screen", "0",
                              f"{size}x{depth}", "-noreset", "-nolisten", "tcp"],
                             name="Xvfb", pass_fds=(write,))
        os.close(write)
        try:
            number = self.read_line(process, read, "Xvfb's display number")
        finally:
            os.close(read)
        self.env["DISPLAY"] = f":{number}"
        self.env.pop("WAYLAND_DISPLAY", None)
        return X(self, f":{number}")

    def dbus(self):
        """A session bus of its own."""
        read, write = os.pipe()
        process = self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              f"--print-address={write}"], name="dbus", pass_fds=(write,))
        os.close(write)
        try:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self.read_line(
                process, read, "the session bus's address")
        finally:
            os.close(read)

    def atspi(self):
        """The accessibility bus (AT-SPI) on the session bus, with Qt's bridge turned on."""
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], name="at-spi")
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        wait_for("the accessibility bus", lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0)

    def window_manager(self, command):
        """An X window manager, waited for until it has taken the screen."""
        self.start(command, name=os.path.basename(command[0]))
        wait_for(f"{command[0]} to take the screen", lambda: "window id" in self.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False))

    def runtime(self):
        """XDG_RUNTIME_DIR, a folder of the session's own."""
        if "XDG_RUNTIME_DIR" not in self.env or not self.env["XDG_RUNTIME_DIR"].startswith(
                self.scratch):
            self.env["XDG_RUNTIME_DIR"] = self.folder("runtime")
        return self.env["XDG_RUNTIME_DIR"]

    def weston(self, scale=1, size=(640, 480), ini=""):
        """Weston on its X11 backend inside the session's X display, with software rendering and
        a socket of its own; returns the socket's name. `ini` goes into weston.ini."""
        runtime = self.runtime()
        socket = f"weston-{len(self.processes)}"
        config = os.path.join(self.scratch, f"{socket}.ini")
        with open(config, "w", encoding="utf-8") as f:
            f.write(ini)
        process = self.start(["weston", f"--config={config}", "--backend=x11-backend.so",
                              "--use-pixman", f"--socket={socket}", f"--width={size[0]}",
                              f"--height={size[1]}", f"--scale={scale}"], name=socket)
        wait_for(f"weston's socket {socket}", lambda: not process.alive() or os.path.exists(
            os.path.join(runtime, socket)))
        if not process.alive():
            fail(f"weston ended at its start: {process.log()}")
        return socket

    def mutter(self, size="1024x768"):
        """Mutter nested in the session's X display as a Wayland compositor (GNOME's, without the
        shell) with an output of `size`, on a session bus of its own, and its XWayland; returns
        the Wayland socket's name and an X for the XWayland display (with mutter's cookie)."""
        runtime = self.runtime()
        if "DBUS_SESSION_BUS_ADDRESS" not in self.env or not any(
                p.name.startswith("dbus") for p in self.processes):
            self.dbus()
        socket = f"mutter-{len(self.processes)}"
        process = self.start(["mutter", "--nested", "--wayland", f"--wayland-display={socket}"],
                             name=socket, env={"MUTTER_DEBUG_DUMMY_MODE_SPECS": size})
        found = wait_for("mutter's XWayland display", lambda: not process.alive() or re.search(
            r"Using public X11 display (:\d+)", process.log()))
        if not process.alive():
            fail(f"mutter ended at its start: {process.log()}")
        wait_for(f"mutter's socket {socket}",
                 lambda: os.path.exists(os.path.join(runtime, socket)))
        cookie = wait_for("mutter's XWayland cookie", lambda: glob.glob(
            os.path.join(runtime, ".mutter-Xwaylandauth.*")))[0]
        xwayland = X(self, found.group(1))
        xwayland.env["XAUTHORITY"] = cookie
        return socket, xwayland

    def sway(self, config="", name="sway"):
        """Sway on its X11 backend inside the session's X display, with software rendering and a
        runtime folder of its own, `name`; `config` goes into its configuration. Sway refuses to
        run as root: as root it runs as nobody, and lets root's clients onto its XWayland. Returns
        a Sway."""
        user = [] if os.getuid() != 0 else ["setpriv", "--reuid=nobody", "--regid=nogroup",
                                            "--clear-groups"]
        os.chmod(self.scratch, 0o711)  # its runtime folder within, nobody's own
        runtime = self.folder(name)
        if user:
            os.chown(runtime, *(int(self.run(["id", flag, "nobody"])) for flag in ("-u", "-g")))
        display = os.path.join(runtime, "xwayland-display")
        with open(os.path.join(runtime, "config"), "w", encoding="utf-8") as f:
            f.write(f"output * bg #00ff00 solid_color\n{config}\n"
                    f"exec sh -c 'xhost +si:localuser:{self.run(['id', '-un']).strip()} && "
                    f"echo \"$DISPLAY\" >{display}.part && mv {display}.part {display}'\n")
        process = self.start(user + ["sway", "--config", os.path.join(runtime, "config")],
                             name=name, env={"XDG_RUNTIME_DIR": runtime, "HOME": runtime,
                                             "WLR_BACKENDS": "x11", "WLR_RENDERER": "pixman",
                                             "WAYLAND_DISPLAY": None, "SWAYSOCK": None})
        wait_for("sway's XWayland to let us in", lambda: not process.alive() or os.path.exists(
            display))
        if not process.alive():
            fail(f"sway ended at its start: {process.log()}")
        with open(display, encoding="utf-8") as f:
            xwayland = X(self, f.read().strip())
        ipc = glob.glob(os.path.join(runtime, "sway-ipc.*"))[0]
        socket = next(os.path.join(runtime, n) for n in os.listdir(runtime)
                      if n.startswith("wayland-") and not n.endswith(".lock"))
        return Sway(self, socket, xwayland, ipc, process)


class Sway:
    """A running sway: its Wayland socket's path, its XWayland (an X), its commands and tree, and
    its process."""

    def __init__(self, session, socket, xwayland, ipc, process):
        self.session, self.socket, self.xwayland, self.ipc = session, socket, xwayland, ipc
        self.process = process

    def command(self, command):
        answer = json.loads(self.session.run(["swaymsg", "--socket", self.ipc, "--raw",
                                              command]))
        if not all(a["success"] for a in answer):
            fail(f"swaymsg {command}: {answer}")

    def windows(self, title):
        """The windows titled `title`, as get_tree has them, with "floating" set on each."""
        found = []

        def walk(node, floating):
            if node.get("pid") and node.get("name") == title:
                found.append(dict(node, floating=floating))
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)
        walk(json.loads(self.session.run(["swaymsg", "--socket", self.ipc, "--raw", "--type",
                                          "get_tree"])), False)
        return found


class X:
    """An X display: windows found by title, real input through XTest (xdotool), screenshots
    and the clipboard."""

    def __init__(self, session, display):
        self.session = session
        self.display = display
        self.env = {"DISPLAY": display}

    def run(self, *command, check=True):
        return self.session.run(list(command), env=self.env, check=check)

    def windows(self, title, visible=True, by="name"):
        """The windows titled exactly `title`, or with by="classname" those whose WM_CLASS
        names the program `title` (a window manager may title windows of its own, such as
        frames, as it titles the program's)."""
        # xdotool search ends on an X error when a window it looks at goes away meanwhile (as
        # windows do while a program starts and ends): such an answer is no answer.
        found = self.run("xdotool", "search", *(["--onlyvisible"] if visible else []),
                         f"--{by}", f"^{title}$", check=False)
        return found.split()

    def window(self, title, seconds=DEADLINE, by="name"):
        """The id of the first visible window titled exactly `title` (or as windows() finds it
        `by`), once there is one."""
        what = "a window titled" if by == "name" else f"a window of {by}"
        return wait_for(f"{what} {title!r}",
                        lambda: (self.windows(title, by=by) or [None])[0], seconds)

    def gone(self, title, seconds=DEADLINE):
        """Waits until no window titled `title` is left."""
        wait_for(f"the window {title!r} to go", lambda: not self.windows(title, False), seconds)

    def geometry(self, window):
        """left, top, width, height of a window."""
        shell = assignments(self.run("xdotool", "getwindowgeometry", "--shell", window))
        return shell["X"][0], shell["Y"][0], shell["WIDTH"][0], shell["HEIGHT"][0]

    def client(self, window):
        """width, height, left, top of a window's client area on the screen (xdotool's
        geometry counts a reparenting window manager's frame in twice)."""
        info = self.run("xwininfo", "-id", window)

        def number(label):
            return int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return (number("Width"), number("Height"), number("Absolute upper-left X"),
                number("Absolute upper-left Y"))

    def click(self, x, y, button=1, repeat=1):
        """A click at x, y. The pointer goes there from a point beside it: xdotool's --sync
        waits for a motion, which never comes where the pointer already is."""
        self.run("xdotool", "mousemove", str(x + 1 if x < 1 else x - 1), str(y),
                 "mousemove", str(x), str(y), "click", "--repeat", str(repeat), str(button))

    def move(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y))

    def key(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text, delay=30):
        self.run("xdotool", "type", "--delay", str(delay), "--", text)

    def screenshot(self, path, crop=None):
        """The screen, or the part `crop` = (width, height, left, top) of it, as PNG."""
        geometry = ["-crop", "{}x{}+{}+{}".format(*crop), "+repage"] if crop else []
        self.run("import", "-window", "root", *geometry, path)
        return path

    def area(self, colour=None, within=None, hide=None, besides=()):
        """The bounding box (width, height, left, top) of the pixels of `colour`, or with
        `besides` of the pixels of any colour but those, on screen or within the rectangle
        `within` (width, height, left, top), leaving out the rectangle `hide`; None where there
        is none."""
        shot = os.path.join(self.session.scratch, "area.png")
        self.screenshot(shot, crop=within)
        left, top = within[2:] if within else (0, 0)
        keep = ["+opaque", colour] if colour else [
            option for c in besides for option in ("-opaque", c)]
        hidden = ["-draw", "rectangle {},{},{},{}".format(
            hide[2] - left, hide[3] - top, hide[2] + hide[0] - 1 - left,
            hide[3] + hide[1] - 1 - top)] if hide else []
        box = tuple(int(v) for v in self.session.run(
            ["convert", shot, "-fill", "black", *keep, *hidden, "-bordercolor", "black",
             "-border", "1", "-trim", "-format", "%w %h %X %Y", "info:"]).split())
        if box == (1, 1, -1, -1):
            return None
        return box[0], box[1], box[2] - 1 + left, box[3] - 1 + top

    def clipboard(self, selection="clipboard"):
        """What the selection holds as text, or None while nobody holds it."""
        done = subprocess.run(["xclip", "-o", "-selection", selection],
                              env=self.session.environment(self.env), capture_output=True,
                              timeout=DEADLINE)
        return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else None

    def clear_clipboard(self, selection="clipboard"):
        # xclip holds what it sets until another client takes the selection: it is one of the
        # session's processes.
        process = self.session.start(["xclip", "-selection", selection], name="xclip",
                                     env=self.env, stdin=subprocess.PIPE)
        process.popen.stdin.close()


def run_on_display():
    """tests/desktop.py [--a11y] [--screen WxH] [--depth BITS] COMMAND...: runs COMMAND on a
    virtual X display of its own, of 24 bits a pixel unless --depth says otherwise (with --a11y,
    on a session bus of its own with the accessibility bus, as a desktop with a screen reader has
    them) and ends with its status."""
    args = sys.argv[1:]
    a11y = screen = None
    depth = 24
    while args and args[0].startswith("--"):
        option = args.pop(0)
        if option == "--a11y":
            a11y = True
        elif option == "--screen":
            screen = args.pop(0)
        elif option == "--depth":
            depth = int(args.pop(0))
        else:
            sys.exit(run_on_display.__doc__)
    with Session() as s:
        s.xvfb(screen or "640x480", depth)
        if a11y:
            s.dbus()
            s.atspi()
            s.env["QT_QPA_PLATFORM"] = "xcb"
        status = subprocess.run(args, env=s.environment(), check=False).returncode
    sys.exit(status)


# QEMU for each Arm architecture's programs (by Debian's name), as Debian registers it with
# binfmt_misc ("F": the emulator is opened once, so that it serves inside a chroot too): the static
# one, qemu-ARCH-static on Debian 12, qemu-ARCH from Debian 13 on (cmake/debian-cross.cmake).
BINFMT = {
    "arm64": ("aarch64", r":qemu-aarch64:M::\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00"
              r"\x00\x02\x00\xb7\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff"
              r"\xff\xff\xff\xff\xfe\xff\xff\xff:{}:F"),
    "armhf": ("arm", r":qemu-arm:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00"
              r"\x00\x02\x00\x28\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff"
              r"\xff\xff\xff\xff\xfe\xff\xff\xff:{}:F"),
}


def run_in_arm_root():
    """tests/desktop.py --arm-root ARCH ROOT COMMAND...: runs COMMAND inside ROOT, a Debian root
    of the Arm architecture ARCH (arm64, armhf; debootstrap --foreign), under QEMU, with the X
    displays' sockets of this machine. It runs as root of a user and mount namespace of its own,
    where QEMU is registered with binfmt_misc: the machine's own binfmt_misc and mounts are left
    as they are. Needs root."""
    import ctypes
    arch, root, command = sys.argv[2], sys.argv[3], sys.argv[4:]
    libc = ctypes.CDLL(None, use_errno=True)
    clone_newuser, clone_newns = 0x10000000, 0x00020000
    ready, go = os.pipe(), os.pipe()
    pid = os.fork()
    if pid == 0:
        if libc.unshare(clone_newuser | clone_newns) != 0:
            sys.exit(f"unshare: {os.strerror(ctypes.get_errno())}")
        os.write(ready[1], b"1")
        os.read(go[0], 1)  # the ids are mapped
        binfmt = "/proc/sys/fs/binfmt_misc"
        os.makedirs(f"{root}/tmp/.X11-unix", exist_ok=True)
        for mount in (["-t", "binfmt_misc", "binfmt_misc", binfmt],
                      ["--bind", "/tmp/.X11-unix", f"{root}/tmp/.X11-unix"]):
            subprocess.run(["mount", *mount], check=True)
        with open(f"{binfmt}/register", "w", encoding="ascii") as register:
            cpu, entry = BINFMT[arch]
            qemu = shutil.which(f"qemu-{cpu}-static") or shutil.which(f"qemu-{cpu}")
            register.write(entry.format(qemu))  # the kernel reads the \x escapes itself
        os.execvp("chroot", ["chroot", root, *command])
    os.read(ready[0], 1)
    # The ids of an ordinary system (0 to 65535) map to themselves, so that dpkg can give files
    # to the packages' own users.
    for name in ("uid_map", "gid_map"):
        with open(f"/proc/{pid}/{name}", "w", encoding="ascii") as f:
            f.write("0 0 65536\n")
    os.write(go[1], b"1")
    sys.exit(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))


if __name__ == "__main__":
    if sys.argv[1:2] == ["--arm-root"]:
        run_in_arm_root()
    try:
        run_on_display()
    except Failure as failure:
        sys.exit(f"FAILED: {failure}")
