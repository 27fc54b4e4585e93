#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""What a screen reader sees of the real program over AT-SPI.

    tests/atspi.py PROGRAM

On a virtual X display with a session bus and the accessibility bus of its own: starts the
program, finds its window and result box on the accessibility bus, presses "计算" through the
button's action, and reads the report back through the text interface. Then asks the result box
and a text box, each holding Chinese, ASCII, mixed and empty texts, for the text before, at and
after every offset by every boundary, as screen readers do, each question with a deadline.
"""
import os
import sys

from desktop import REPORT, Session, fail, main, wait_for

CALL_SECONDS = 10  # for each question over AT-SPI: an answer that does not come is a hang

# The texts put into the count box, each read whole and piece by piece.
BOX_TEXTS = ["abc", "喷头数", "a计1", "20", ""]

# A few answers a screen reader relies on: (text, function, offset, boundary, answer).
ANSWERS = [
    ("喷头数", "getTextAtOffset", 0, "WORD_START", ("喷", 0, 1)),
    ("20", "getTextAtOffset", 2, "WORD_START", ("20", 0, 2)),
    ("abc", "getTextAtOffset", 3, "SENTENCE_START", ("abc", 0, 3)),
    ("abc", "getTextAtOffset", 3, "CHAR", ("", 3, 3)),
    ("abc", "getTextBeforeOffset", 3, "CHAR", ("c", 2, 3)),
    (REPORT, "getTextAtOffset", 0, "WORD_START", ("计", 0, 1)),
    (REPORT, "getTextAtOffset", len(REPORT), "LINE_START",
     ("水泵扬程为: 7.142857 米", REPORT.rindex("\n") + 1, len(REPORT))),
    (REPORT, "getTextAfterOffset", 0, "LINE_START", ("\n", 9, 10)),
]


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


def ask(text, function, *args):
    """One question to a text interface, failed by name when no answer comes in time."""
    from gi.repository import GLib
    try:
        return getattr(text, function)(*args)
    except GLib.GError as error:
        fail(f"{function}{args} got no answer: {error}")


def read_piece_by_piece(text, expected, what):
    """Every function, boundary and offset, checked against the text as it stands: each answer
    is the text between its bounds; the piece at an offset holds it, the one before ends where
    it starts and the one after starts where it ends, so that reading on always advances."""
    import pyatspi
    whole = ask(text, "getText", 0, -1)
    if whole != expected:
        fail(f"{what} holds {whole!r}, not {expected!r}")
    length = len(whole)
    boundaries = [f"TEXT_BOUNDARY_{b}" for b in ("CHAR", "WORD_START", "WORD_END",
                                                 "SENTENCE_START", "SENTENCE_END",
                                                 "LINE_START", "LINE_END")]
    asked = 0
    for boundary in boundaries:
        for offset in range(length + 1):
            answers = {}
            for function in ("getTextBeforeOffset", "getTextAtOffset", "getTextAfterOffset"):
                piece, start, end = ask(text, function, offset, getattr(pyatspi, boundary))
                asked += 1
                answers[function] = (start, end)
                if not 0 <= start <= end <= length or piece != whole[start:end]:
                    fail(f"{what}: {function}({offset}, {boundary}) gave {piece!r} "
                         f"from {start} to {end}")
            (_, before), (start, end), (after, _) = answers.values()
            if not (start <= offset <= end and (start < end or offset == length)
                    and before == start and after == end):
                fail(f"{what} at {offset} by {boundary}: before ends at {before}, at runs "
                     f"{start}-{end}, after starts at {after}")
    for source, function, offset, boundary, answer in ANSWERS:
        if source == whole:
            got = tuple(ask(text, function, offset,
                            getattr(pyatspi, "TEXT_BOUNDARY_" + boundary)))
            if got != answer:
                fail(f"{what}: {function}({offset}, {boundary}) gave {got}, not {answer}")
    return asked


def test(program):
    with Session() as s:
        s.xvfb("640x480")
        s.dbus()
        s.atspi()
        os.environ.update(s.env)  # pyatspi finds the buses in this process's environment
        import pyatspi
        pyatspi.setTimeout(CALL_SECONDS * 1000, CALL_SECONDS * 1000)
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
        text = box.queryText()
        asked = read_piece_by_piece(text, "", "the empty result box")
        button.queryAction().doAction(0)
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

        asked += read_piece_by_piece(text, REPORT, "the report")
        count = find(frame, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "喷头数量")
        if count is None:
            fail("no text box named 喷头数量")
        box_text = count.queryText()
        for typed in BOX_TEXTS:
            ask(count.queryEditableText(), "setTextContents", typed)
            wait_for(f"{typed!r} in the count box", lambda: box_text.getText(0, -1) == typed)
            asked += read_piece_by_piece(box_text, typed, f"the count box holding {typed!r}")
        print(f"{asked} questions answered at once, each piece between its bounds")


if __name__ == "__main__":
    main(test, *sys.argv[1:])
