#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""Reads the resources of a Windows program back (llvm-readobj) and checks them: of the built
morvenal.exe the icon at 16 to 256 pixels, the version record (the numeric version and its text,
block 080404B0, the internal and file names, Chinese (PRC)) and the per-monitor DPI manifest; with
--record, of the installer and the uninstaller, the version record without the names.
Of morvenal.exe its imports too: the stack protector's guard and check from GCC's libssp-0.dll,
as the Linux program has glibc's; and since morvenal.exe makes no call that MinGW-w64's headers
fortify with a check at run time, FORTIFIED, a program built with the same flags that does
(tests/fortified.cpp), imports that check, __strcpy_chk, from there.

    tests/exeresources.py MORVENAL_EXE VERSION VERSION_TEXT NAME FORTIFIED  (VERSION as 1.0.0.0)
    tests/exeresources.py --record EXE VERSION VERSION_TEXT
"""
import re
import struct
import subprocess
import sys


def resources(exe):
    """{(type, name): (language, bytes)} from llvm-readobj's dump."""
    out = subprocess.run(["llvm-readobj", "--coff-resources", exe], capture_output=True,
                         text=True, check=True).stdout
    found, kind, name, language, data = {}, None, None, None, None
    for line in out.splitlines():
        if m := re.match(r"\s*Type: (?:\w+ )?\(ID (\d+)\)", line):
            kind = int(m.group(1))
        elif m := re.match(r"\s*Name: \(ID (\d+)\)", line):
            name = int(m.group(1))
        elif m := re.match(r"\s*Language: \(ID (\d+)\)", line):
            language = int(m.group(1))
        elif re.match(r"\s*Data \($", line):
            data = bytearray()
        elif data is not None and (
                m := re.match(r"\s*[0-9A-F]{4}: ((?:[0-9A-F]{2,8} ?)+)\s*\|", line)):
            data += bytes.fromhex(m.group(1).replace(" ", ""))
        elif data is not None and re.match(r"\s*\)$", line):
            found[(kind, name)] = (language, bytes(data))
            data = None
    return found


def imports(exe):
    """{(dll, function)} that a program imports, from llvm-readobj's dump."""
    out = subprocess.run(["llvm-readobj", "--coff-imports", exe], capture_output=True, text=True,
                         check=True).stdout
    found, dll = set(), None
    for line in out.splitlines():
        if m := re.match(r"\s*Name: (\S+)$", line):
            dll = m.group(1).lower()
        elif m := re.match(r"\s*Symbol: (\S+) \(\d+\)$", line):
            found.add((dll, m.group(1)))
    return found


def main():
    program = sys.argv[1] != "--record"
    if program:
        exe, version_number, version_text, name, fortified = sys.argv[1:]
    else:
        exe, version_number, version_text = sys.argv[2:]
    found = resources(exe)
    major, minor, patch, tweak = (int(part) for part in version_number.split("."))
    numeric = ((major << 16) | minor, (patch << 16) | tweak)
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)

    version = next((v for (kind, _), v in found.items() if kind == 16), None)
    expect(version is not None, "a version record")
    if version:
        language, data = version
        expect(language == 2052, f"the version record in Chinese (PRC) (found {language})")
        fixed = data.find(struct.pack("<I", 0xFEEF04BD))
        ms, ls, pms, pls = struct.unpack("<IIII", data[fixed + 8:fixed + 24])
        expect((ms, ls) == numeric, f"file version {version_number} ({ms:#x}, {ls:#x})")
        expect((pms, pls) == numeric, f"product version {version_number} ({pms:#x}, {pls:#x})")
        text = data.decode("utf-16-le", errors="replace")
        values = [("FileVersion", version_text), ("ProductVersion", version_text)]
        if program:
            values += [("InternalName", name), ("OriginalFilename", name)]
        for key, value in values:
            expect(re.search(key + r"\x00+" + re.escape(value) + r"\x00", text),
                   f'{key} "{value}"')
        expect("080404B0" in text.upper(), "the string block 080404B0")
        expect(struct.pack("<HH", 0x0804, 0x04B0) in data, "the translation 0804, 04B0")

    if program:
        icons = [data for (kind, _), (_, data) in found.items() if kind == 3]
        sizes = sorted(struct.unpack(">II", icon[16:24])
                       for icon in icons if icon[:4] == b"\x89PNG")
        expect(sizes == [(n, n) for n in (16, 32, 48, 64, 128, 256)],
               f"icon images of 16, 32, 48, 64, 128 and 256 pixels (found {sizes})")
        expect(any(kind == 14 for kind, _ in found), "an icon group")

        manifest = next((d for (kind, _), (_, d) in found.items() if kind == 24), b"")
        expect(b"PerMonitorV2</dpiAwareness>" in manifest, "the PerMonitorV2 manifest")

        hardening = [(exe, "__stack_chk_guard"), (exe, "__stack_chk_fail"),
                     (fortified, "__strcpy_chk")]
        for program_file, function in hardening:
            expect(("libssp-0.dll", function) in imports(program_file),
                   f"{function} imported from libssp-0.dll by {program_file}")

    for failure in failures:
        print(f"missing from {exe}: {failure}")
    if failures:
        return 1
    if program:
        print(f"{exe} carries its icon, version record {version_text} (080404B0) and DPI manifest, "
              f"and imports the stack protector; {fortified} the fortified strcpy")
    else:
        print(f"{exe} carries the version record {version_text} (080404B0)")
    return 0


sys.exit(main())
