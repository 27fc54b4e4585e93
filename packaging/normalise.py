#!/usr/bin/python3
"""Rewrites a package that cpack made so that nothing of the build machine's clock, time zone or
umask is left in it.

    normalise.py SOURCE_DATE_EPOCH PACKAGE...

A zip: its entries in name order, each dated SOURCE_DATE_EPOCH in UTC (a zip stores a date
without a zone, which cpack fills in local time), folders 0755 and files 0644, or 0755 where any
execute bit is set. A .deb: its ar members (debian-binary, control.tar.*, data.tar.*) 0644, as
dpkg-deb writes them; cpack gives them the modes the umask gave the files it packed.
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
                mode = 0o755 if (entry.external_attr >> 16) & 0o111 else 0o644
                copy.external_attr = (0o100000 | mode) << 16
                copy.compress_type = zipfile.ZIP_DEFLATED
            new.writestr(copy, old.read(entry), compresslevel=9)
    os.replace(path + ".new", path)


def normalise_deb(path):
    """The mode field of each ar member's header (60 bytes after the 8-byte magic: name 16,
    date 12, owner 6, group 6, mode 8, size 10, "`\\n"), in place."""
    with open(path, "r+b") as deb:
        if deb.read(8) != b"!<arch>\n":
            sys.exit(f"{path}: not an ar archive")
        while header := deb.read(60):
            if len(header) != 60 or header[58:] != b"`\n":
                sys.exit(f"{path}: a broken ar header at {deb.tell() - len(header)}")
            deb.seek(-20, os.SEEK_CUR)
            deb.write(b"100644  ")
            size = int(header[48:58])
            deb.seek(10 + 2 + size + size % 2, os.SEEK_CUR)  # members are padded to even sizes


epoch, *packages = sys.argv[1:]
for package in packages:
    if package.endswith(".zip"):
        normalise_zip(package, time.gmtime(int(epoch))[:6])
    elif package.endswith(".deb"):
        normalise_deb(package)
