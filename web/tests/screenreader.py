#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""What Orca, the screen reader, says of the page in chromium, as a blind user hears it.

    web/tests/screenreader.py PAGE_DIR

The desktop of tests/orca.py (a virtual X display, a session bus with the accessibility bus,
openbox, Orca with speech-dispatcher's dummy voice), chromium on it with its renderer's
accessibility on, showing the page served from 127.0.0.1 by this script. The page is driven
through chromium's DevTools protocol over its pipe (keys and text as the browser's input, the
page's state), Orca's own keys through X; what Orca speaks is read from its debug log, each step
waiting, with a deadline, until Orca has said what the step expects. Then, in Orca's browse
mode, Orca reads the page line by line: the labels, the boxes, the button, the report and the
status bar's panels.
"""
import fcntl
import functools
import http.server
import json
import os
import select
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
from desktop import DEADLINE, REPORT, Session, fail, main, wait_for  # noqa: E402
import orca  # noqa: E402


class DevTools:
    """Chromium's DevTools protocol over its pipe (--remote-debugging-pipe): JSON messages, each
    ended by a NUL, the commands into chromium's fd 3, its answers and events out of its fd 4."""

    def __init__(self, commands, answers):
        self.commands, self.answers = commands, answers
        self.last = 0
        self.buffer = b""
        self.session = None

    def send(self, method, **params):
        self.last += 1
        message = {"id": self.last, "method": method, "params": params}
        if self.session:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + DEADLINE
        while True:
            while b"\0" in self.buffer:
                raw, _, self.buffer = self.buffer.partition(b"\0")
                answer = json.loads(raw)
                if answer.get("id") == self.last:
                    if "error" in answer:
                        fail(f"chromium answered {method} with {answer['error']}")
                    return answer["result"]
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.answers], [], [], left)[0]:
                fail(f"waited {DEADLINE} s for chromium's answer to {method}")
            chunk = os.read(self.answers, 1 << 16)
            if not chunk:
                fail(f"chromium ended before it answered {method}")
            self.buffer += chunk

    def evaluate(self, expression):
        answer = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in answer:
            fail(f"the page threw on {expression}: {answer['exceptionDetails']}")
        return answer["result"].get("value")

    def key(self, key, shift=False):
        """Tab, Space or Enter pressed and let go, as the browser's input, with Shift held."""
        code, text = {"Tab": (9, ""), "Space": (32, " "), "Enter": (13, "\r")}[key]
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", type=kind, key=" " if key == "Space" else key,
                      code=key, windowsVirtualKeyCode=code, modifiers=8 if shift else 0,
                      text=text if kind == "keyDown" else "")


ERROR = orca.ERROR
ENTRY, BUTTON = "entry", orca.SAYS["button"]
REPORT_SAID = f"计算结果 {REPORT}"  # the result box's name and its text
REPEAT_SECONDS = 1.5  # seconds: more than Orca's second for a repeated live region message
# The steps: keys and text through the browser's input, and what Orca says then, in order
# (other speech may come between). Orca follows Qt's focus through the window, reads each box by
# its label, value, unit and tooltip, hears each report as it comes, and reads the error box as
# it opens.
STEPS = [
    ("start", [], [f"喷头数量 {ENTRY} 20.", "只 请在此输入同水型中的喷头数目."]),
    ("Tab to the diameter", [("key", "Tab")],
     [f"喷头出口直径 {ENTRY} 12.", "毫米 请在此输入喷头出口直径(单位/毫米)"]),
    ("Tab to the height", [("key", "Tab")], [f"设计喷高 {ENTRY} 5.", "米 请在此输入要喷的高度."]),
    ("Tab to the button", [("key", "Tab")], [f"计算 {BUTTON}."]),
    ("计算 by Space", [("key", "Space")], [REPORT_SAID]),
    ("Shift+Tab to the height", [("shift", "Tab")],
     [f"设计喷高 {ENTRY} 5.", "米 请在此输入要喷的高度."]),
    ("-1 typed, Tab to the button", [("text", "-1"), ("key", "Tab")], [f"计算 {BUTTON}."]),
    ("计算 by Space: the error", [("key", "Space")],
     ["alert Morvenal.", ERROR, f"确定 {BUTTON}."]),
    ("the error dismissed", [("key", "Enter")], [f"设计喷高 {ENTRY} -1."]),
    # (Orca drops a text's change that comes in a burst of others: the keys of a step are those
    # a user gives it time for.)
    ("5 typed, Tab to the button", [("text", "5"), ("key", "Tab")], [f"计算 {BUTTON}."]),
    ("计算 again by Space", [("key", "Space")], [REPORT_SAID]),
]
# Read line by line in Orca's browse mode from the top of the page: the window's texts as they
# stand, each in what Orca says of a line (a label, a box, the button, a line of the report, the
# status bar's panels).
LINES = ["喷头出口直径", "12", "毫米", "计算", "设计喷高", "5", "米", "喷头数量", "20", "只",
         *REPORT.split("\n")[2:], "程序设计:", "Kestrune(tovik)"]


def read_lines(s, log, position):
    """Down, line by line through the page in Orca's browse mode from its top (Ctrl+Home), until
    Orca has said each of LINES in order, each within what it says of a line."""
    s.run(["xdotool", "key", "ctrl+Home"])
    found = 0
    for _ in range(4 * len(LINES)):
        said = orca.utterances(log)
        for text in said[position:]:
            if found < len(LINES) and LINES[found] in text:
                found += 1
        position = len(said)
        if found == len(LINES):
            print("browse mode: Orca read every line")
            return
        s.run(["xdotool", "key", "Down"])
        wait_for("Orca to read the next line", lambda: len(orca.utterances(log)) > position,
                 orca.SECONDS)
    fail(f"read line by line, Orca did not say {LINES[found]!r}")


def above(fd):
    """`fd` moved to a number above chromium's own fds 3 and 4 and below 10, which is as far as
    sh's redirections go."""
    moved = fcntl.fcntl(fd, fcntl.F_DUPFD, 5)
    os.close(fd)
    if moved > 9:
        fail(f"no fd from 5 to 9 free for chromium's pipe (got {moved})")
    return moved


def serve(folder):
    """The page's folder on 127.0.0.1, on a port of its own, in a thread."""
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    handler.log_message = lambda *args: None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def test(page_dir):
    server = serve(page_dir)
    try:
        with Session() as s:
            log, position = orca.start(s, "1024x768")
            # The protocol's pipe: chromium reads fd 3 and writes fd 4, moved there by sh from
            # fds above them.
            commands_read, commands = os.pipe()
            answers, answers_write = os.pipe()
            commands_read, answers_write = (above(fd) for fd in (commands_read, answers_write))
            moved = f"3<&{commands_read} 4>&{answers_write} {commands_read}<&- {answers_write}>&-"
            profile = s.folder("chromium")
            # Chromium offers no translation of the Chinese page (a dialog Orca would read).
            os.makedirs(f"{profile}/Default")
            with open(f"{profile}/Default/Preferences", "w", encoding="utf-8") as f:
                json.dump({"translate": {"enabled": False}}, f)
            url = f"http://127.0.0.1:{server.server_address[1]}/"
            s.start(["sh", "-c", f'exec "$@" {moved}', "sh", "chromium",
                     "--no-sandbox", f"--user-data-dir={profile}", "--no-first-run",
                     "--no-default-browser-check", "--force-renderer-accessibility",
                     "--remote-debugging-pipe", "--lang=zh-CN", "--accept-lang=zh-CN",
                     "--window-position=0,0",
                     "--window-size=800,600", f"--app={url}"],
                    name="chromium",
                    env={"LANG": "zh_CN.UTF-8", "LANGUAGE": "zh_CN", "LC_ALL": None},
                    pass_fds=(commands_read, answers_write))
            os.close(commands_read)
            os.close(answers_write)
            devtools = DevTools(commands, answers)
            target = wait_for("the page in chromium", lambda: next(
                (t for t in devtools.send("Target.getTargets")["targetInfos"]
                 if t["type"] == "page" and t["url"].startswith(url)), None))
            devtools.session = devtools.send("Target.attachToTarget", targetId=target["targetId"],
                                             flatten=True)["sessionId"]
            wait_for("the program to run in the page",
                     lambda: devtools.evaluate("window.morvenalState") == "Running")
            try:
                heard_report = None  # when Orca last said the report
                for what, actions, expected in STEPS:
                    # Orca drops a live region's message that repeats the last one within a
                    # second of it (as a double press would): a report asked for again waits
                    # until the second is over.
                    reported = REPORT_SAID in expected
                    if reported and heard_report is not None:
                        time.sleep(max(0, heard_report + REPEAT_SECONDS - time.monotonic()))
                    for kind, value in actions:
                        if kind == "text":
                            devtools.send("Input.insertText", text=value)
                        else:
                            devtools.key(value, shift=kind == "shift")
                    position = orca.hear(log, position, expected, what)
                    if reported:
                        heard_report = time.monotonic()
                read_lines(s, log, position)
                print("Orca reads the page")
            except Exception:
                orca.print_end(log)
                raise
    finally:
        server.shutdown()


if __name__ == "__main__":
    main(test, *sys.argv[1:])
