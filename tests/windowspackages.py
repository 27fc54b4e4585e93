#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The Windows packages, as a user meets them, under Wine, on a Chinese and on an English Windows
(a Wine prefix of each, made from nothing):
- the installer run silently; the installation, its entry in the list of programs, its Start-menu
  entry and the version records of the installer and the uninstaller; on the Chinese Windows the
  installed program started from its folder and used;
- the installer run again over it: its question, in the system's language, answered yes, then the
  installation cancelled, which must change nothing; run silently over it once more;
- uninstalled, which must leave the prefix's files and registry as they were before.
Then the portable zip unpacked into a folder whose path has a space and Chinese characters, and
the program used from there. Neither finds a DLL but its own. The packages are left in
BUILD_DIR/packages, the screenshots of the installer's question in BUILD_DIR/screenshots.

    tests/windowspackages.py BUILD_DIR CENTRES WINE_RUN NAME VERSION VERSION_TEXT

NAME is the program's folder, entry and shortcut, VERSION the numeric version (1.0.0.0) and
VERSION_TEXT the version users see.
"""
import difflib
import glob
import json
import os
import re
import stat
import subprocess
import sys

from desktop import Failure, Session, assignments, fail, main, wait_for
from e2e import calculate

HERE = os.path.dirname(os.path.abspath(__file__))
# What an installation must hold: every file the packages carry (packaging/components.json;
# one match of each pattern), and the uninstaller.
with open(os.path.join(HERE, "..", "packaging", "components.json"), encoding="utf-8") as file:
    COMPONENTS = json.load(file)["components"]
INSTALLED = [path for c in COMPONENTS
             for path in list(c.get("windows", {})) + c.get("installer", [])]
INSTALLER = 600  # seconds an installer or uninstaller may take on a busy machine


def test(build, centres, wine, name, version, version_text):
    shots = os.path.join(build, "screenshots")
    with open(os.path.join(build, "release.json"), encoding="utf-8") as file:
        release = json.load(file)  # the release's identity, as the build has it
    os.makedirs(shots, exist_ok=True)
    with Session() as s:
        # All of it on one virtual display: Wine keeps the display its first program found.
        x = s.xvfb("800x600")
        # The programs bring their own DLLs, and the Start-menu entries stay inside Wine (no
        # menu entry of the desktop this runs on).
        s.env.update(MORVENAL_OWN_DLLS="1", WINEDLLOVERRIDES="winemenubuilder.exe=d")
        places = assignments(s.run([wine, centres]))

        print("== packages", flush=True)
        made = s.run(["cpack", "-B", os.path.join(build, "packages")], cwd=build,
                     seconds=INSTALLER)  # and there they stay
        installer, = re.findall(r"^CPack: - package: (.*\.exe) generated\.$", made, re.M)
        zip_file, = re.findall(r"^CPack: - package: (.*\.zip) generated\.$", made, re.M)
        print(s.run(["ls", "-l", installer, zip_file]), end="")
        s.run([sys.executable, f"{HERE}/exeresources.py", "--record", installer, version,
               version_text])

        # The locales Wine takes the system's language from, made here rather than on the
        # machine.
        s.env["LOCPATH"] = s.folder("locales")
        for locale in ("zh_CN", "en_US"):
            s.run(["localedef", "-i", locale, "-f", "UTF-8",
                   f"{s.env['LOCPATH']}/{locale}.UTF-8"], seconds=INSTALLER)

        for language, caption in (("zh_CN", f"{name} 安装"), ("en_US", f"{name} Setup")):
            print(f"== installer on a Windows in {language}", flush=True)
            prefix = os.path.join(s.scratch, f"wine-{language}")
            s.env.update(LANG=f"{language}.UTF-8", MORVENAL_WINEPREFIX=prefix)
            try:
                windows_of(s, x, wine, installer, prefix, name, caption, language, shots,
                           places, release, version, version_text)
            finally:
                s.run([wine, "--kill"], check=False)  # no program of the test outlives it

        print("== portable folder", flush=True)
        portable = os.path.join(s.scratch, "便携 Morvenal")
        os.makedirs(portable)
        s.run(["unzip", "-q", zip_file], cwd=portable)
        program = os.path.join(portable, os.path.basename(zip_file)[:-4], "morvenal.exe")
        try:
            calculate(s, x, program, places, shots, "portable", [wine])
        finally:
            s.run([wine, "--kill"], check=False)
        print(f"the portable folder runs from {portable}")


def windows_of(s, x, wine, installer, prefix, name, caption, language, shots, places, release,
               version, version_text):
    """The installer's whole road on one Windows."""
    folder = os.path.join(prefix, "drive_c", "Program Files", name)
    key = f"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{name}"

    def snapshot():
        """What a prefix holds: its folders and its files, with the files' sizes (a folder's
        own size is the file system's, which on some follows the names in it), and the
        software part of its registry (HKLM\\Software and the users' keys; not HKLM\\System,
        which Wine's drivers rewrite as they start, nor the list of network cards, which Wine
        writes at set-up and takes away once its network part has started), without the times
        Wine keeps with each key. An uninstaller runs from a copy of itself in the user's Temp
        folder (AppData\\Local\\Temp), which goes when Windows restarts but leaves its empty
        folder (~nsu*.tmp): that folder is NSIS's way, not the installer's, and not counted."""
        s.run([wine, "--wait"], seconds=INSTALLER)  # Wine writes its registry out at the end
        drive = os.path.join(prefix, "drive_c")
        lines = []
        for top, folders, files in os.walk(drive):
            for entry in [top] + [os.path.join(top, e) for e in folders + files]:
                relative = "." + entry[len(drive):]
                if entry != top or top == drive:
                    status = os.lstat(entry)
                    lines.append(relative + ("/" if stat.S_ISDIR(status.st_mode)
                                             else f" {status.st_size}"))
        lines = sorted((line for line in lines if not re.fullmatch(
            r"\./users/[^/]+/AppData/Local/Temp/~nsu[^/]*\.tmp/", line)), key=os.fsencode)
        for reg in sorted(glob.glob(os.path.join(prefix, "*.reg"))):
            keep = False
            with open(reg, encoding="utf-8", errors="surrogateescape") as f:
                for line in f.read().splitlines():
                    if line.startswith("["):
                        keep = ((not reg.endswith("system.reg") or line.startswith("[Software\\\\"))
                                and "\\NetworkCards]" not in line)
                    if keep and not line.startswith("#time="):
                        lines.append(re.sub(r"^(\[.*\]) \d*$", r"\1", line))
        return lines

    def same(before, after, what):
        if before != after:
            print("\n".join(difflib.unified_diff(before, after, lineterm="", n=0)))
            fail(what)

    # The installer's windows, found by their caption, driven with the keyboard.
    def new_window(*known):
        """The id of a window that is not among `known`, if one is there."""
        return next((w for w in x.windows(caption) if w not in known), None)

    def press(window, key, condition):
        """Presses `key` in `window` until `condition` holds. Wine may miss a key that comes
        while a window is still being set up: the key is pressed again every two seconds."""
        for _ in range(30):
            try:
                subprocess.run(["xdotool", "windowfocus", "--sync", window], env=s.environment(),
                               capture_output=True, timeout=5)
            except subprocess.TimeoutExpired:
                continue
            x.key(key)
            try:
                wait_for(f"{key} to take effect", condition, seconds=2)
                return
            except Failure:  # pressed again
                continue
        x.screenshot(f"{shots}/installer-timeout.png")
        fail(f'nothing came of {key} in "{caption}" in 60 s '
             f"(screenshot {shots}/installer-timeout.png)")

    def install_cancelled(asked):
        """The installer run from the keyboard, cancelled at its first page after the question
        (if there is one) is answered yes. Ends as the cancelled installer does: status 1."""
        installing = s.start([wine, installer], name="installer")
        wait_for("the installer's first window", new_window)
        question = None
        if asked:
            question = new_window()
            x.screenshot(f"{shots}/installer-question-{language}.png")
            press(question, "Return", lambda: question not in x.windows(caption))  # yes
            wait_for("the installer's wizard", lambda: new_window(question))
        wizard = new_window(question)
        press(wizard, "Escape", lambda: new_window(question, wizard))  # cancel
        sure = new_window(question, wizard)
        press(sure, "Return", lambda: sure not in x.windows(caption))  # yes, quit
        status = installing.wait(INSTALLER)
        if status != 1:
            fail(f"the cancelled installer ended with status {status}, not 1")

    before = snapshot()
    install_cancelled(asked=False)
    same(before, snapshot(), "cancelling the first installation left the above")

    s.run([wine, installer, "/S"], seconds=INSTALLER)
    for file in INSTALLED:
        if not glob.glob(os.path.join(glob.escape(folder), file)):
            fail(f"the installation lacks {file}")
    s.run([sys.executable, f"{HERE}/exeresources.py", "--record", f"{folder}/Uninstall.exe",
           version, version_text])
    # Exported as a .reg file (UTF-16), since reg query prints in the console's code page.
    exported = os.path.join(s.scratch, f"entry-{language}.reg")
    s.run([wine, "reg", "export", key, "Z:" + exported.replace("/", "\\"), "/y"])
    with open(exported, encoding="utf-16") as file:
        listed = {entry: re.sub(r"\\(.)", r"\1", value) for entry, value in
                  re.findall(r'^"([^"]+)"="((?:[^"\\]|\\.)*)"$', file.read(), re.M)}
    for value, wanted in (("DisplayName", release["display_name"]),
                          ("URLInfoAbout", release["url"]), ("HelpLink", release["url"]),
                          ("Contact", release["contact"]),
                          ("DisplayVersion", version_text),
                          ("DisplayIcon", f"C:\\Program Files\\{name}\\morvenal.exe"),
                          ("UninstallString", f'"C:\\Program Files\\{name}\\Uninstall.exe"')):
        if listed.get(value) != wanted:
            fail(f"not in the list of programs: {value} {wanted!r}\n{listed}")
    menu = f"{prefix}/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/{name}.lnk"
    if not os.path.isfile(menu):
        fail(f"no Start-menu entry {name}")
    if language == "zh_CN":
        calculate(s, x, f"{folder}/morvenal.exe", places, shots, "installed", [wine])
    installed = snapshot()

    print("-- run again over it: yes, then cancel", flush=True)
    install_cancelled(asked=True)
    print(f'the question came in "{caption}"; screenshot in '
          f"{shots}/installer-question-{language}.png")
    same(installed, snapshot(), "cancelling the installer changed the above")

    print("-- run again over it, silently (yes)", flush=True)
    s.run([wine, installer, "/S"], seconds=INSTALLER)
    same(installed, snapshot(), "installing over the installed copy left the above")

    print("-- uninstall", flush=True)
    s.run([wine, f"C:\\Program Files\\{name}\\Uninstall.exe", "/S"], seconds=INSTALLER)
    s.run([wine, "--wait"], seconds=INSTALLER)  # the uninstaller goes on in a copy of itself,
    s.run([wine, "wineboot", "-r"], seconds=INSTALLER)  # which the restart removes
    same(before, snapshot(), "the uninstaller left the above")
    print("installed, asked in its language, cancelled, reinstalled and uninstalled without a "
          "trace")


if __name__ == "__main__":
    main(test, *sys.argv[1:])
