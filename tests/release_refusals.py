#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""scripts/release refuses, each with its own plain message and before it builds anything:
- a work tree with changes;
- a version that a tag of another commit has released already (tagged vVERSION, or VERSION);
- a changelog whose newest entry is not the version of CMakeLists.txt (an entry of another
  version on top of the version's, or the version raised without an entry).
Each runs on a clone of the source's repository (the commit checked out) in a scratch folder,
with the change made and, but for the first, committed there. A refusal must come before any
step but the two that read the version: the packages the build needs (on a machine that has
them, a look at dpkg) and the configure that writes the release's identity; dist/ stays empty.
Without a git repository (a source archive) there is nothing to clone: skipped (77).

    tests/release_refusals.py SOURCE_DIR VERSION_TEXT
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

BEFORE = {"packages", "identity"}  # the steps that come before the refusals
RELEASE_SECONDS = 300  # what reading the version may take on a busy machine


def git(clone, *args):
    subprocess.run(["git", "-C", clone, "-c", "user.name=Morvenal tests",
                    "-c", "user.email=tests@morvenal.invalid", *args],
                   check=True, capture_output=True)


def edit(path, change):
    with open(path, encoding="utf-8") as file:
        text = file.read()
    with open(path, "w", encoding="utf-8") as file:
        file.write(change(text))


def uncommitted(clone, version):
    edit(os.path.join(clone, "README.md"), lambda text: text + "\nNot committed.\n")
    return "the work tree has changes; a release is made of a commit"


def tagged(form):
    def change(clone, version):
        tag = form.format(version)
        git(clone, "tag", tag)  # this commit released it,
        git(clone, "commit", "-q", "--allow-empty", "-m", "After the release")  # and another
        return (f"{re.escape(version)} is released already \\(tag {re.escape(tag)}, "
                "commit [0-9a-f]{12}\\)")
    return change


def entry_on_top(clone, version):
    other = f"{version}+next"
    # The newest entry again, as another version's, on top of it.
    edit(os.path.join(clone, "debian", "changelog"), lambda text: re.sub(
        r"\A(\S+) \([^)]+\)(.*?\n -- [^\n]*\n)",
        lambda m: f"{m[1]} ({other}){m[2]}\n{m[0]}", text, flags=re.S))
    git(clone, "commit", "-q", "-a", "-m", "An entry of another version")
    return (f"the newest entry of debian/changelog is {re.escape(other)}, "
            f"not {re.escape(version)}")


def raised_without_entry(clone, version):
    # The minor version one up, at the top of CMakeLists.txt.
    edit(os.path.join(clone, "CMakeLists.txt"), lambda text: re.sub(
        r"(project\(\w+\s+VERSION \d+)\.(\d+)", lambda m: f"{m[1]}.{int(m[2]) + 1}", text,
        count=1))
    git(clone, "commit", "-q", "-a", "-m", "The version raised")
    # CMake's message, which it wraps, and the step's summary quotes behind "  | ".
    return r"[\s|]+".join("debian/changelog has no entry for \\S+, the version of".split()
                          + [r"CMakeLists\.txt"])


CASES = [
    ("a work tree with changes", uncommitted),
    ("released, tagged vVERSION", tagged("v{}")),
    ("released, tagged VERSION", tagged("{}")),
    ("a newer entry on top of the changelog", entry_on_top),
    ("the version raised, no entry for it", raised_without_entry),
]


def release(clone):
    """scripts/release of the clone: its status and what it printed. It and all it started are
    ended if it takes longer than reading the version may."""
    process = subprocess.Popen([os.path.join(clone, "scripts", "release")], cwd=clone,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               start_new_session=True)
    try:
        out, _ = process.communicate(timeout=RELEASE_SECONDS)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, _ = process.communicate()
        return None, out
    return process.returncode, out


def main(source, version):
    if not shutil.which("git"):
        print("no git here to clone the source with")
        return 77
    top = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"],
                         capture_output=True, text=True).stdout.strip()
    if top != os.path.realpath(source):  # (not another repository's that holds it)
        print(f"{source} is no git repository's work tree: nothing to clone")
        return 77
    scratch = tempfile.mkdtemp(prefix="release-refusals-")
    failures = []
    try:
        for number, (name, change) in enumerate(CASES):
            clone = os.path.join(scratch, str(number))
            subprocess.run(["git", "clone", "-q", source, clone], check=True)
            wanted = change(clone, version)
            status, out = release(clone)
            steps = re.findall(r"^== (.*)$", out, re.M)
            dist = os.path.join(clone, "dist")
            made = os.listdir(dist) if os.path.isdir(dist) else []
            if status is None:
                problem = f"scripts/release still ran after {RELEASE_SECONDS} s"
            elif status != 1:
                problem = f"scripts/release ended with status {status}, not 1"
            elif not re.search(wanted, out):
                problem = f"no message /{wanted}/"
            elif set(steps) - BEFORE:
                problem = f"the refusal came after the steps {sorted(set(steps) - BEFORE)}"
            elif made:
                problem = f"dist/ holds {made}"
            else:
                print(f"refused: {name}: {re.search(wanted, out)[0]}")
                continue
            failures.append(name)
            print(f"FAIL: {name}: {problem}; scripts/release printed:\n{out}")
    finally:
        shutil.rmtree(scratch)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
