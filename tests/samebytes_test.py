#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""tests/samebytes.sh on two package folders that differ in one member of one archive: it fails,
names that member, and says the file that agrees is the same."""
import pathlib
import subprocess
import sys
import tempfile
import zipfile

script = pathlib.Path(__file__).with_name("samebytes.sh")
with tempfile.TemporaryDirectory() as scratch:
    for build, hours in (("a", "00:00"), ("b", "08:00")):
        folder = pathlib.Path(scratch, build)
        folder.mkdir()
        with zipfile.ZipFile(folder / "package.zip", "w") as archive:
            archive.writestr(zipfile.ZipInfo("morvenal/same.txt", (2026, 1, 1, 0, 0, 0)), "1.00\n")
            archive.writestr(zipfile.ZipInfo("morvenal/stamp.txt", (2026, 1, 1, 0, 0, 0)), hours)
        (folder / "SHA256SUMS").write_text("agreed\n")
    run = subprocess.run([script, pathlib.Path(scratch, "a"), pathlib.Path(scratch, "b")],
                         capture_output=True, text=True, timeout=120)
    print(run.stdout, run.stderr, sep="")
    failures = [what for what, held in (
        ("the two folders differ, yet it passed", run.returncode == 1),
        ("the archive is not said to differ", "package.zip differs" in run.stdout),
        ("the member that differs is not named", "morvenal/stamp.txt" in run.stdout),
        ("the file that agrees is not said to", "SHA256SUMS is the same in both" in run.stdout),
    ) if not held]
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)
