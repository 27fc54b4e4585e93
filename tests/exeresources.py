#!/usr/bin/env python3
"""Reads the resources of the built morvenal.exe back (llvm-readobj) and checks them: the icon at
16 to 256 pixels, the version record (1.0.0.0 and "1.00", block 080404B0, the internal and file
names, Chinese (PRC)) and the per-monitor DPI manifest.

    tests/exeresources.py MORVENAL_EXE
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
        elif data is not None and (m := re.match(r"\s*[0-9A-F]{4}: ((?:[0-9A-F]{2,8} ?)+)\s*\|", line)):
            data += bytes.fromhex(m.group(1).replace(" ", ""))
        elif data is not None and re.match(r"\s*\)$", line):
            found[(kind, name)] = (language, bytes(data))
            data = None
    return found


def main():
    found = resources(sys.argv[1])
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)

    icons = [data for (kind, _), (_, data) in found.items() if kind == 3]
    sizes = sorted(struct.unpack(">II", icon[16:24]) for icon in icons if icon[:4] == b"\x89PNG")
    expect(sizes == [(n, n) for n in (16, 32, 48, 64, 128, 256)],
           f"icon images of 16, 32, 48, 64, 128 and 256 pixels (found {sizes})")
    expect(any(kind == 14 for kind, _ in found), "an icon group")

    version = next((v for (kind, _), v in found.items() if kind == 16), None)
    expect(version is not None, "a version record")
    if version:
        language, data = version
        expect(language == 2052, f"the version record in Chinese (PRC) (found {language})")
        fixed = data.find(struct.pack("<I", 0xFEEF04BD))
        ms, ls, pms, pls = struct.unpack("<IIII", data[fixed + 8:fixed + 24])
        expect((ms, ls) == (0x10000, 0), f"file version 1.0.0.0 ({ms:#x}, {ls:#x})")
        expect((pms, pls) == (0x10000, 0), f"product version 1.0.0.0 ({pms:#x}, {pls:#x})")
        text = data.decode("utf-16-le", errors="replace")
        for key, value in [("FileVersion", "1.00"), ("ProductVersion", "1.00"),
                           ("InternalName", "Morvenal"), ("OriginalFilename", "Morvenal")]:
            expect(re.search(key + r"\x00+" + re.escape(value) + r"\x00", text),
                   f'{key} "{value}"')
        expect("080404B0" in text, "the string block 080404B0")
        expect(struct.pack("<HH", 0x0804, 0x04B0) in data, "the translation 0804, 04B0")

    manifest = next((d for (kind, _), (_, d) in found.items() if kind == 24), b"")
    expect(b"PerMonitorV2</dpiAwareness>" in manifest, "the PerMonitorV2 manifest")

    for failure in failures:
        print(f"missing from the program's resources: {failure}")
    if failures:
        return 1
    print("morvenal.exe carries its icon, version record 1.00 (080404B0) and DPI manifest")
    return 0


sys.exit(main())
