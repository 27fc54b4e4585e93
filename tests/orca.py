#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""What Orca, the screen reader, says of the real program, as a blind user hears it.

    tests/orca.py PROGRAM

A desktop of its own: a virtual X display, a session bus with the accessibility bus, openbox for
the window manager, Orca with speech-dispatcher's dummy voice and a home of its own, keys typed
through X by xdotool. What Orca speaks is read from its debug
log, which it writes line by line only to a terminal: `script` gives it one. Each step waits, with
a generous timeout, until Orca has said what the step expects, and prints all it said.

Orca starts only where it sees no other Orca of its user, and a user's Orca may well be running
(a blind developer's own, or another test's): this one runs in a process namespace of its own,
where it sees only itself, and it ends with the namespace.
"""
import json
import os
import re
import subprocess
import sys
import time

from desktop import REPORT, Failure, Session, fail, main, wait_for

ERROR = "设计喷高不能为负数,请输入零或正数。"

# What Orca says otherwise from one version to the next, by the first version that says it so:
# Orca 43 (Debian 12), Orca 48 (Debian 13). A button's role; what ends a line of the report read
# by the arrows (Orca 48 keeps the line feed the line's text ends in).
WORDING = {
    43: {"button": "push button", "line end": ""},
    48: {"button": "button", "line end": "\n"},
}


def wording():
    """The wording of the Orca this machine has."""
    version = int(re.search(r"(\d+)\.", subprocess.run(
        ["orca", "--version"], capture_output=True, text=True, check=True).stdout)[1])
    known = [v for v in WORDING if v <= version]
    if not known:
        sys.exit(f"Orca {version} is older than any whose wording the test knows")
    return WORDING[max(known)]


SAYS = wording()
BUTTON = f"计算 {SAYS['button']}."
OK_BUTTON = f"OK {SAYS['button']}."
# The report's lines, each but the last ended by a line feed.
REPORT_LINES = [line + SAYS["line end"] for line in REPORT.split("\n")[:-1]] + [
    REPORT.split("\n")[-1]]

# Control is held until Orca has spoken, as a hand holds it: Orca takes the modifiers of the last
# key event it has seen, and one let go before it reads the caret's move would make Ctrl+End an
# End.
HOLD_CONTROL, LET_GO = "keydown Control_L", "keyup Control_L"

# The keys of each step (an xdotool key, or xdotool's own words where they hold a blank), what
# Orca says then, in order (other speech may come between), and what it must not say meanwhile.
# Orca echoes by character, as a user who wants to hear what went in has it: it reads typed text
# as the box takes it, and names other keys.
STEPS = [
    ("start", [], ["喷头数量 text.", "20.", "只 请在此输入同水型中的喷头数目."]),
    ("Tab to the diameter", ["Tab"],
     ["喷头出口直径 text.", "12 selected.", "毫米 请在此输入喷头出口直径(单位/毫米)"]),
    ("Tab to the height", ["Tab"], ["设计喷高 text.", "5 selected.", "米 请在此输入要喷的高度."]),
    ("Tab to the button", ["Tab"], [BUTTON]),
    ("计算 by Space", ["space"], ["计算结果 read only text.", REPORT]),
    ("Down to the second line", ["Down"], ["blank"]),
    ("Down to the third line", ["Down"], [REPORT_LINES[2]]),
    ("Down to the fourth line", ["Down"], [REPORT_LINES[3]]),
    ("Down to the fifth line", ["Down"], [REPORT_LINES[4]]),
    ("End of the fifth line", ["End"], ["blank"]),
    ("Ctrl+Left onto the unit", [HOLD_CONTROL, "Left"], ["米"]),
    ("Ctrl+Left over the decimals", ["Left"], ["142857"]),
    ("Ctrl+Right back over them", ["Right"], ["142857"]),
    ("Ctrl+Shift+Left selects them", ["shift+Left"], ["142857 ", "selected"]),
    ("Control let go", [LET_GO], []),
    ("Ctrl+End to the end of the report", [HOLD_CONTROL, "End"], [REPORT_LINES[4]]),
    ("Control let go", [LET_GO], []),
    ("Ctrl+Home to its start", [HOLD_CONTROL, "Home"], [REPORT_LINES[0]]),
    ("Control let go", [LET_GO], []),
    ("Right", ["Right"], ["算"]),
    ("Left onto the first character", ["Left"], ["计"]),
    ("End of the first line", ["End"], ["blank"]),
    ("Home on the first line", ["Home"], ["计"]),
    ("Shift+Tab to the button", ["shift+Tab"], [BUTTON]),
    ("计算 again by Space", ["space"], ["计算结果 read only text.", REPORT]),
    ("Shift+Tab to the button", ["shift+Tab"], [BUTTON]),
    ("Shift+Tab to the height", ["shift+Tab"],
     ["设计喷高 text.", "5 selected.", "米 请在此输入要喷的高度."]),
    ("-5 typed", ["minus", "5"], ["-", "5"]),
    ("Tab to the button", ["Tab"], [BUTTON]),
    ("计算 by Space: the error", ["space"], ["alert Morvenal.", ERROR, OK_BUTTON]),
    ("the error dismissed", ["Return"], ["设计喷高 text.", "-5 selected."]),
    ("Home in the height", ["Home"], ["-"]),
    ("End in the height", ["End"], ["blank"]),
    ("Ctrl+A in the height", [HOLD_CONTROL, "a"], ["entire document selected"]),
    ("Control let go", [LET_GO], []),
    ("8 typed", ["8"], ["8"]),
    ("1 typed", ["1"], ["1"]),
    ("2 typed", ["2"], ["2"]),
    # Orca names the key, as key echo does, but hears of nothing typed.
    ("a fourth character refused, then Home", ["3", "Home"], ["8"], ["3"]),
    ("End and BackSpace", ["End", "BackSpace"], ["2"]),
    # The clipboard holds PASTED: what fits of it goes in, and Orca reads what the box then holds.
    ("Ctrl+V: one character fits", [HOLD_CONTROL, "v"], ["817"]),
    ("Control let go", [LET_GO], []),
    ("Tab to the button, the program still answering", ["Tab"], [BUTTON]),
]
# On the clipboard for the paste: two zero-width spaces, which do not go in, and two characters,
# of which one fits.
PASTED = "\u200b\u200b7x"
SECONDS = 60  # for each step: a busy machine may be slow to start Orca or to answer


def utterances(log):
    """Everything Orca has said so far, in order, from its debug log."""
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            text = f.read().replace("\r", "")
    except FileNotFoundError:
        return []
    said = []
    lines = text.split("\n")
    for i, line in enumerate(lines):
        # SPEECH OUTPUT: 'what is said' and the voice, in braces or brackets; what is said runs
        # on in lines indented by 18 blanks.
        first = re.fullmatch(r"\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)", line)
        if not first:
            continue
        entry = [first[1]]
        for more in lines[i + 1:]:
            if not more.startswith(" " * 18):
                break
            entry.append(more[18:])
        spoken = re.fullmatch(r"(.*)'\s*[{\[].*", "\n".join(entry), re.DOTALL)
        if spoken:
            said.append(spoken[1])
    return said


def hear(log, start, expected, what, unsaid=()):
    """Waits until Orca has said `expected`, in order, after utterance `start`, and none of
    `unsaid` up to there; returns where the last of them stands."""
    deadline = time.monotonic() + SECONDS
    while True:
        said = utterances(log)
        position, found = start, 0
        for i in range(start, len(said)):
            if found < len(expected) and said[i] == expected[found]:
                found += 1
                position = i + 1
        if found == len(expected):
            print(f"{what}: Orca said " + " | ".join(repr(s) for s in said[start:position]))
            for text in unsaid:
                if text in said[start:position]:
                    fail(f"{what}: Orca said {text!r}")
            return position
        if time.monotonic() > deadline:
            print(f"{what}: Orca said " + " | ".join(repr(s) for s in said[start:]))
            fail(f"{what}: Orca did not say {expected[found]!r} within {SECONDS} s")
        time.sleep(0.1)


def start(s, screen="640x480"):
    """Orca in the session `s`, on a virtual X display of `screen` with openbox, echoing by
    character, with speech-dispatcher's dummy voice and a home of its own; returns the path of
    its debug log and where in it Orca has said it is on, once it has."""
    home = s.folder("home")
    s.env.update(HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                 XDG_CACHE_HOME=f"{home}/cache", LC_ALL="C.UTF-8", LANGUAGE="")
    runtime = s.runtime()
    speechd = f"{home}/config/speech-dispatcher"
    os.makedirs(speechd)
    with open(f"{speechd}/speechd.conf", "w", encoding="utf-8") as f:
        # Its sound goes to ALSA's null device: a test machine has no sound card.
        f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
    log = f"{home}/orca.log"
    os.makedirs(f"{home}/data/orca")
    with open(f"{home}/data/orca/user-settings.conf", "w", encoding="utf-8") as f:
        # (In a browser, a page is not read out whole as it loads: steps hear what they do.)
        json.dump({"general": {"enableEchoByCharacter": True, "sayAllOnLoad": False},
                   "pronunciations": {},
                   "keybindings": {},
                   "profiles": {"default": {"profile": ["Default", "default"]}}}, f)
    s.xvfb(screen)
    s.dbus()
    s.atspi()
    s.window_manager(["openbox"])
    # The speech server is the session's, outside Orca's namespace (one that Orca spawns there
    # stalls it).
    speech = s.start(["speech-dispatcher", "--run-single", "--timeout", "0"],
                     name="speech-dispatcher")

    def listening():
        if not speech.alive():
            fail(f"the speech server ended before it made its socket: {speech.log()}")
        return os.path.exists(f"{runtime}/speech-dispatcher/speechd.sock")
    try:
        wait_for("the speech server's socket", listening, SECONDS)
    except Failure:
        print(f"the speech server said: {speech.log()}")
        raise
    # In the namespace `script` is the first process: when it ends, the kernel ends Orca, and
    # `unshare` ends once it has.
    namespace = ["unshare", "--pid", "--fork", "--kill-child", "--mount-proc"]
    if os.getuid() != 0:
        namespace += ["--user", "--map-root-user"]
    s.start([*namespace, "script", "-qfec", "orca --debug-file=/dev/stdout", log], name="orca")
    try:
        return log, hear(log, 0, ["Screen reader on."], "Orca")
    except Exception:
        print_end(log)
        raise


def print_end(log):
    """What Orca was doing last, as a step failed."""
    with open(log, encoding="utf-8", errors="replace") as f:
        print("".join(f.readlines()[-40:]))


def test(program):
    with Session() as s:
        log, position = start(s)
        try:
            s.start(["sh", "-c", 'printf %s "$0" | exec xclip -quiet -selection clipboard -i',
                     PASTED], name="clipboard")
            s.start([program], name="morvenal", env={"QT_QPA_PLATFORM": "xcb"})
            for what, keys, expected, *unsaid in STEPS:
                for key in keys:
                    s.run(["xdotool", *(key.split() if " " in key else ["key", key])])
                position = hear(log, position, expected, what, *unsaid)
            print("Orca reads the window")
        except Exception:
            print_end(log)
            raise


if __name__ == "__main__":
    main(test, *sys.argv[1:])
