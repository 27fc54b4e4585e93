#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""Rewrites a zip that cpack (or CMake's tar) made so that nothing of the build machine's clock,
time zone or umask is left in it.

    normalise.py SOURCE_DATE_EPOCH ZIP...

Its entries in name order, each dated SOURCE_DATE_EPOCH in UTC (a zip stores a date without a
zone, which cpack fills in local time), folders 0755 and files 0644, or 0755 for what runs: a
Windows program (.exe). A DLL is loaded, not run, and a page's script and WebAssembly are read
by the browser, whatever execute bits the build gave them. Other packages (the installer) are
left as they are.
"""
import os
import sys
import time
import zipfile


def normalise_zip(path, date):
    with zipfile.ZipFile(path) as old, zipfile.ZipFile(path + ".new", "w") as new:
        for entry in sorted(old.infolist(), key=lambda e: e.filename):
            copy = zipfile.ZipInfo(entry.filename, date)
            copy.create_system = 3  # Unix, whose modes the entries keep
            if entry.is_dir():
                copy.external_attr = 0o40755 << 16 | 0x10  # and MS-DOS's folder bit
                copy.compress_type = zipfile.ZIP_STORED
            else:
                mode = 0o755 if entry.filename.lower().endswith(".exe") else 0o644
                copy.external_attr = (0o100000 | mode) << 16
                copy.compress_type = zipfile.ZIP_DEFLATED
            new.writestr(copy, old.read(entry), compresslevel=9)
    os.replace(path + ".new", path)


epoch, *packages = sys.argv[1:]
for package in packages:
    if package.endswith(".zip"):
        normalise_zip(package, time.gmtime(int(epoch))[:6])
