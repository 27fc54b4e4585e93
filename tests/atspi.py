#!/usr/bin/python3
"""What a screen reader sees of the real program over AT-SPI.

    tests/atspi.py PROGRAM

On a virtual X display with a session bus and the accessibility bus of its own: starts the
program, finds its window and result box on the accessibility bus, presses "计算" through the
button's action, and reads the report back through the text interface.
"""
import os
import sys

from desktop import REPORT, Session, fail, main, wait_for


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


def test(program):
    with Session() as s:
        s.xvfb("640x480")
        s.dbus()
        s.atspi()
        os.environ.update(s.env)  # pyatspi finds the buses in this process's environment
        import pyatspi
        s.start([program], name="morvenal", env={"QT_QPA_PLATFORM": "xcb"})
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the application over AT-SPI", lambda: find(
            desktop, lambda a: a.getRole() == pyatspi.ROLE_APPLICATION and a.name == "morvenal"))
        frame = wait_for("the window over AT-SPI", lambda: find(
            app, lambda a: a.getRole() == pyatspi.ROLE_FRAME and a.name == "Morvenal"))
        box = find(frame, lambda a: a.name == "计算结果")
        if box is None:
            fail("no result box named 计算结果")
        role = box.getRoleName()
        states = box.getState()
        button = find(frame, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "计算")
        if button is None:
            fail("no button named 计算")
        button.queryAction().doAction(0)
        text = box.queryText()
        wait_for("the report over AT-SPI", lambda: text.getText(0, -1) == REPORT)
        line = text.getTextAtOffset(REPORT.index("单个") + 2, pyatspi.TEXT_BOUNDARY_LINE_START)
        print(f"result box: role {role!r}, read-only {states.contains(pyatspi.STATE_READ_ONLY)}")
        print(f"third line: {line[0].strip()!r}")
        if role != "text":
            fail(f"the result box is a {role!r}, not text")
        if not states.contains(pyatspi.STATE_READ_ONLY) or states.contains(pyatspi.STATE_EDITABLE):
            fail("the result box is not read-only text")
        if line[0].strip() != "单个喷头的流量为: 4.81763 立方米/小时":
            fail("the third line reads wrong")
        print("the report is read over AT-SPI")


if __name__ == "__main__":
    main(test, *sys.argv[1:])
