#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""Makes the window's Song face: a subset of Noto Serif CJK SC holding the characters the program
can show, under a family name of its own, and the licence text that goes with it.

    fontsubset.py FAMILY COLLECTION OUT_FONT OUT_LICENCE DEBIAN_COPYRIGHT QT_QM_FOLDER SOURCE...

The characters: every non-ASCII character in a string literal of the SOURCEs (the window's
description, the calculation's messages, the menus: whatever the program writes), the Chinese
texts of Qt's own that the window shows (its message box's button and its text boxes' context
menu, from Qt's qtbase_zh_*.qm), what the status bar's time and date show in the Chinese
locales, printable ASCII with the other letters of English as fontconfig knows it, the
full-width forms U+FF01..U+FF5E and the ideographic space U+3000.
"""
import glob
import io
import os
import re
import struct
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

SOURCE_FAMILY = "Noto Serif CJK SC"
# What Qt's short time and date formats show beyond ASCII in the Chinese locales: the day
# periods of "ap" formats (zh_HK, zh_MO, zh_SG); the others are digits and separators.
TIME_AND_DATE = "上午下午"
# The letters of fontconfig's English orthography beyond ASCII. With them fontconfig gives the face
# the language "en", so Qt counts it as a Latin face and draws digits and Chinese of one size with
# one font engine, not one for each script.
ENGLISH = "ÀÇÈÉÊËÏÑÔÖàçèéêëïñôö"
# Qt's texts that the window shows: its text boxes' context menu, and its message box's button.
QT_TEXTS = {("QLineEdit", None), ("QPlatformTheme", "OK")}
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def literal_characters(path):
    with open(path, encoding="utf-8") as source:
        text = source.read()
    return {c for literal in LITERAL.findall(text) for c in literal if ord(c) > 0x7E}


def qt_translations(path):
    """The (context, source text, translation) of each message of a .qm file."""
    data = open(path, "rb").read()
    if data[:16] != bytes.fromhex("3CB86418CAEF9C95CD211CBF60A1BDDD"):
        sys.exit(f"{path} is not a Qt translation file")
    at, messages = 16, b""
    while at < len(data):
        tag, length = data[at], struct.unpack(">I", data[at + 1:at + 5])[0]
        if tag == 0x69:  # the messages
            messages = data[at + 5:at + 5 + length]
        at += 5 + length
    at, message = 0, {}
    while at < len(messages):
        tag = messages[at]
        at += 1
        if tag == 1:  # end of a message
            yield message.get(7), message.get(6), message.get(3)
            message = {}
        elif tag in (3, 6, 7, 8):  # translation, source text, context, comment
            length = struct.unpack(">I", messages[at:at + 4])[0]
            at += 4
            if length != 0xFFFFFFFF:
                raw = messages[at:at + length]
                at += length
                message[tag] = raw.decode("utf-16-be" if tag == 3 else "utf-8")
        else:
            sys.exit(f"{path}: unknown tag {tag}")


def licence(family, copyright_notice, debian_copyright):
    """The font's copyright notice and the SIL Open Font License, as Debian's copyright file
    gives it."""
    text = open(debian_copyright, encoding="utf-8").read()
    block = re.search(r"^License: SIL-1\.1\n((?: .*\n)+)", text, re.M)
    if not block:
        sys.exit(f"no SIL Open Font License text in {debian_copyright}")
    body = "".join("\n" if line == " ." else line[1:] + "\n"
                   for line in block.group(1).splitlines())
    return (f"{family} is a modified version (a subset, renamed) of {SOURCE_FAMILY}.\n\n"
            f"{copyright_notice}\n\n{body}")


def write_if_changed(path, data):
    """Leaves a file that holds these bytes already as it is, so that nothing made from it is
    made again."""
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, "wb") as out:
        out.write(data)


def main():
    family, collection, out_font, out_licence, debian_copyright, qm_folder, *sources = sys.argv[1:]
    postscript = family.replace(" ", "") + "-Regular"
    characters = {chr(c) for c in range(0x20, 0x7F)}
    characters |= {chr(c) for c in range(0xFF01, 0xFF5F)} | {"\u3000"}
    characters |= set(TIME_AND_DATE) | set(ENGLISH)
    for path in sources:
        characters |= literal_characters(path)
    for qm in sorted(glob.glob(os.path.join(qm_folder, "qtbase_zh_*.qm"))):
        for context, source, translation in qt_translations(qm):
            if translation and ((context, None) in QT_TEXTS or (context, source) in QT_TEXTS):
                characters |= set(translation)

    fonts = TTCollection(collection, lazy=True).fonts
    font = next((f for f in fonts if f["name"].getDebugName(1) == SOURCE_FAMILY), None)
    if font is None:
        sys.exit(f"{collection} holds no {SOURCE_FAMILY}")
    copyright_notice = font["name"].getDebugName(0)
    options = subset.Options()
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14]
    options.name_languages = [0x409]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters))
    subsetter.subset(font)

    # A modified version keeps no name of the original.
    names = font["name"]
    for name_id, value in {1: family, 3: f"{postscript};subset", 4: family,
                           6: postscript}.items():
        names.setName(value, name_id, 3, 1, 0x409)
        names.setName(value, name_id, 1, 0, 0)
    names.removeNames(nameID=16)
    names.removeNames(nameID=17)
    cff = font["CFF "].cff
    cff.fontNames = [postscript]
    top = cff.topDictIndex[0]
    for key in ("FullName", "FamilyName"):
        if hasattr(top, key):
            setattr(top, key, family)

    buffer = io.BytesIO()
    font.recalcTimestamp = False  # the source's date, not the build's: the same bytes every time
    font.save(buffer)
    write_if_changed(out_font, buffer.getvalue())
    write_if_changed(out_licence, licence(family, copyright_notice, debian_copyright).encode())
    print(f"{family}: {len(characters)} characters, {len(buffer.getvalue())} bytes")


main()
