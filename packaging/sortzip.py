#!/usr/bin/python3
"""Rewrites a zip file with its entries in name order, each as it was (data, date, modes).

    sortzip.py ZIP
"""
import os
import sys
import zipfile

path = sys.argv[1]
with zipfile.ZipFile(path) as old, zipfile.ZipFile(path + ".sorted", "w") as new:
    for entry in sorted(old.infolist(), key=lambda e: e.filename):
        copy = zipfile.ZipInfo(entry.filename, entry.date_time)
        copy.external_attr = entry.external_attr
        copy.create_system = entry.create_system
        copy.compress_type = zipfile.ZIP_STORED if entry.is_dir() else zipfile.ZIP_DEFLATED
        new.writestr(copy, old.read(entry), compresslevel=9)
os.replace(path + ".sorted", path)
