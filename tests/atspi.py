#!/usr/bin/python3
"""What a screen reader sees of the real program over AT-SPI.

    tests/atspi.py PROGRAM     (inside tests/a11y-session.sh)

Starts the program, finds its window and result box on the accessibility bus, presses "计算"
through the button's action, and reads the report back through the text interface.
"""
import subprocess
import sys
import time

import pyatspi

REPORT = ("计算后的结果为:\n\n单个喷头的流量为: 4.81763 立方米/小时\n"
          "所有喷头的流量为: 96.3526 立方米/小时\n水泵扬程为: 7.142857 米")


def find(root, predicate):
    if predicate(root):
        return root
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            found = find(child, predicate)
            if found is not None:
                return found
    return None


def wait_for(what, get, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = get()
        if value:
            return value
        time.sleep(0.1)
    sys.exit(f"not found over AT-SPI: {what}")


def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the application", lambda: find(
            desktop, lambda a: a.getRole() == pyatspi.ROLE_APPLICATION and a.name == "morvenal"))
        frame = wait_for("the window", lambda: find(
            app, lambda a: a.getRole() == pyatspi.ROLE_FRAME and a.name == "Morvenal"))
        box = find(frame, lambda a: a.name == "计算结果")
        if box is None:
            sys.exit("no result box named 计算结果")
        role = box.getRoleName()
        states = box.getState()
        button = find(frame, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "计算")
        if button is None:
            sys.exit("no button named 计算")
        button.queryAction().doAction(0)
        text = box.queryText()
        report = wait_for("the report", lambda: text.getText(0, -1) == REPORT and REPORT)
        line = text.getTextAtOffset(report.index("单个") + 2, pyatspi.TEXT_BOUNDARY_LINE_START)
        print(f"result box: role {role!r}, read-only {states.contains(pyatspi.STATE_READ_ONLY)}")
        print(f"third line: {line[0].strip()!r}")
        if role != "text":
            sys.exit(f"the result box is a {role!r}, not text")
        if not states.contains(pyatspi.STATE_READ_ONLY) or states.contains(pyatspi.STATE_EDITABLE):
            sys.exit("the result box is not read-only text")
        if line[0].strip() != "单个喷头的流量为: 4.81763 立方米/小时":
            sys.exit("the third line reads wrong")
        print("the report is read over AT-SPI")
    finally:
        program.terminate()
        program.wait()


main()
