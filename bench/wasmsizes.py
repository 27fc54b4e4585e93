#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""Where a WebAssembly file's bytes go: each section's size, and the code's by what its
functions are of (a C++ class or namespace, a C library's prefix), largest first, from the
function names of its name section (a page linked with --profiling-funcs, as bench/web's
analysis build is).

    bench/wasmsizes.py FILE.wasm [COUNT]
"""
import re
import subprocess
import sys
from collections import Counter

SECTIONS = {0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory",
            6: "global", 7: "export", 8: "start", 9: "element", 10: "code", 11: "data",
            12: "data count"}


def leb(data, at):
    """An unsigned LEB128 number at `at`: its value and where the next field starts."""
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def name(data, at):
    length, at = leb(data, at)
    return data[at:at + length].decode("utf-8", "replace"), at + length


def group(function):
    """What a function is of: the class or namespace of a C++ name (Qt's, std's, ours), or the
    prefix of a C name (hb_, FT_, ...)."""
    function = re.sub(r"\(.*", "", function)  # the parameters
    function = re.sub(r"<[^<>]*(<[^<>]*>[^<>]*)*>", "<>", function)  # template arguments
    parts = function.split("::")
    if len(parts) > 1:
        return "::".join(parts[:2] if parts[0] in ("std", "(anonymous namespace)", "QtPrivate")
                         else parts[:1])
    prefix = re.match(r"[A-Za-z]+_|_+[a-z]+|[a-z]+", function)
    return (prefix.group(0) if prefix else function) + "*"


def main():
    path, count = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 40
    data = open(path, "rb").read()
    at = 8
    sections = Counter()
    bodies = []
    imported = 0
    names = {}
    while at < len(data):
        kind, at = leb(data, at)
        size, at = leb(data, at)
        end = at + size
        label = SECTIONS.get(kind, str(kind))
        if kind == 0:
            custom, body = name(data, at)
            label = f"custom {custom}"
            if custom == "name":
                while body < end:
                    sub, body = data[body], body + 1
                    length, body = leb(data, body)
                    if sub == 1:
                        entries, inner = leb(data, body)
                        for _ in range(entries):
                            index, inner = leb(data, inner)
                            names[index], inner = name(data, inner)
                    body += length
        elif kind == 2:
            entries, inner = leb(data, at)
            for _ in range(entries):
                _, inner = name(data, inner)
                _, inner = name(data, inner)
                external, inner = data[inner], inner + 1
                if external == 0:
                    imported += 1
                    _, inner = leb(data, inner)
                elif external == 1:
                    inner += 1
                    flags, inner = leb(data, inner + 0)
                    _, inner = leb(data, inner)
                    if flags & 1:
                        _, inner = leb(data, inner)
                elif external == 2:
                    flags, inner = leb(data, inner)
                    _, inner = leb(data, inner)
                    if flags & 1:
                        _, inner = leb(data, inner)
                else:
                    inner += 2
        elif kind == 10:
            entries, inner = leb(data, at)
            for _ in range(entries):
                length, inner = leb(data, inner)
                bodies.append(length)
                inner += length
        sections[label] += size
        at = end
    print(f"{path}: {len(data):,} bytes")
    for label, size in sections.most_common():
        print(f"  {label:<24} {size:>12,}")
    if not names:
        print("(no function names: link with --profiling-funcs)")
        return
    mangled = [names.get(imported + i, f"function {imported + i}") for i in range(len(bodies))]
    demangled = subprocess.run(["c++filt"], input="\n".join(mangled), capture_output=True,
                               text=True, check=True).stdout.splitlines()
    groups = Counter()
    for function, size in zip(demangled, bodies):
        groups[group(function)] += size
    print(f"code by what it is of (the {count} largest of {len(groups)}):")
    for label, size in groups.most_common(count):
        print(f"  {size:>10,}  {label}")


if __name__ == "__main__":
    main()
