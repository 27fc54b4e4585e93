#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""Writes the notices the packages carry, taken from Debian's own copies of the licence texts.

    notices.py windows FOLDER QT_OPTIONS
        Into FOLDER, what the Windows packages carry beyond whole files (components.json names
        them and the copyright files they come from): the GCC Runtime Library Exception (from
        the MinGW GCC runtime's copyright file), winpthreads' licence (from mingw-w64's), which
        source Qt for Windows was built from with which configure options (QT_OPTIONS, the
        file scripts/windows-qt reads them from) and the notices of the code
        compiled into Qt that Debian's copyright file of Qt does not name.
    notices.py web FOLDER
        Into FOLDER, the notices of the code compiled into Qt for WebAssembly that Debian's
        copyright file of Qt does not name.
"""
import json
import os
import re
import subprocess
import sys

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "components.json"),
          encoding="utf-8") as components_file:
    COMPONENTS = {c["name"]: c for c in json.load(components_file)["components"]}


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def write(path, text):
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def source_of(package):
    """Debian's source package and version of an installed binary package (of any of the
    architectures it is installed for: they are of one version)."""
    return subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${source:Version}\n",
                           package], check=True, capture_output=True,
                          text=True).stdout.splitlines()[0]


def paragraphs(copyright_text):
    return [p for p in re.split(r"\n\s*\n", copyright_text) if p.strip()]


def field(paragraph, name):
    """The value of a field of a DEP-5 paragraph, its continuation lines joined."""
    found = re.search(rf"^{name}:(.*(?:\n[ \t].*)*)", paragraph, re.M)
    return " ".join(found.group(1).split()) if found else None


def stand_alone_licence(copyright_text, name, path):
    for paragraph in paragraphs(copyright_text):
        if field(paragraph, "Files") is None and paragraph.startswith(f"License: {name}\n"):
            return paragraph
    sys.exit(f"no text of the licence {name} in {path}")


def gcc_exception(gcc_copyright):
    text = read(gcc_copyright)
    found = re.search(r"^GCC RUNTIME LIBRARY EXCEPTION\n.*?requirements of the license of GCC\.\n",
                      text, re.M | re.S)
    if not found:
        sys.exit(f"no GCC Runtime Library Exception in {gcc_copyright}")
    return found.group(0)


def winpthreads(mingw_copyright):
    """The paragraphs of mingw-w64's copyright file for what libwinpthread-1.dll is built from
    (its tests are not), and the texts of the licences they name."""
    text = read(mingw_copyright)
    chosen = [p for p in paragraphs(text)
              if "winpthreads/" in (field(p, "Files") or "") and "tests_pthread" not in p]
    # Those that name a licence without giving its text.
    names = sorted({field(p, "License") for p in chosen if "\n " not in p.split("License:")[1]})
    return "\n\n".join(chosen + [stand_alone_licence(text, n, mingw_copyright)
                                 for n in names]) + "\n"


def qt_source(options_file):
    """What scripts/windows-qt builds Qt for Windows from, and its configure options."""
    options = " ".join(word for line in read(options_file).splitlines()
                       for word in line.split("#")[0].split())
    package, version = source_of("qt6-base-dev").split()
    translations = "=".join(source_of("qt6-translations-l10n").split())
    translations_copyright, = (os.path.basename(path) for path, origin
                               in COMPONENTS["Qt translations"]["windows"].items()
                               if origin.endswith("/copyright"))
    files = COMPONENTS["Qt"]["windows"]
    dlls = ", ".join(path for path, origin in files.items() if "::" in origin)
    named = {os.path.basename(origin): os.path.basename(path) for path, origin in files.items()}
    return f"""Qt for Windows

The Qt libraries and plugins in this folder's parent,

    {dlls},

are Qt {version.split("+")[0]}, built without changes from Debian's source package {package},
version {version}:

    apt-get source {package}={version}

(a release carries it beside its packages), cross-compiled with MinGW-w64 (Debian's
gcc-mingw-w64 {source_of("gcc-mingw-w64-x86-64-posix").split()[1]}) and configured with

    configure {options}

Qt is licensed under the GNU Lesser General Public License version 3 ({named["LGPL-3"]}, which
refers to {named["GPL-3"]}); Debian's copyright file of Qt, with the notices of the third-party
code built into it, is {named["copyright"]}. You may replace these libraries with others built
from the same or a modified source.

Qt's own translations, in translations/, are from Debian's source package

    apt-get source {translations}

(a release carries it too), under the GPL-3 with Qt's exception ({translations_copyright}).
"""


def unnamed(folder, kind):
    """For each part bundled in Qt's source that Debian's copyright file of Qt does not name
    (components.json gives its copyright), NAME.txt: what and where it is, its copyright, and
    the texts of its licences, Debian's copies in /usr/share/common-licenses. `kind` (windows,
    web) is the package's list in components.json."""
    packed = {path for c in COMPONENTS.values() for path in c.get(kind, [])}
    for component in COMPONENTS.values():
        if "copyright text" not in component:
            continue
        upstream = component["upstream"]
        version = source_of(component["debian"]).split()[1]
        qt = version.split("+")[0].split("-")[0].split(":")[-1]
        if qt not in upstream["version"]:
            sys.exit(f"components.json gives {component['name']}'s version in Qt "
                     f"{', '.join(upstream['version'])}: this is Qt {qt}")
        into = " and ".join(path for path in component["compiled into"] if path in packed)
        names = re.findall(r"[A-Za-z0-9.+-]+", component["licence"])
        texts = "\n\n".join(
            f"{'=' * 20} {name} {'=' * 20}\n\n" + read(f"/usr/share/common-licenses/{name}")
            for name in names if name not in ("OR", "AND", "WITH"))
        write(os.path.join(folder, f"{component['name']}.txt"),
              f"{component['name']}, version {upstream['version'][qt]}, bundled in\n"
              f"{upstream['path']} of Qt {qt}'s source and compiled into {into}\n\n"
              f"{component['copyright text']}\n\n"
              f"Licensed under {component['licence'].replace(' OR ', ' or ')}, at your choice:\n\n"
              + texts)


def windows(folder, qt_options):
    gcc_copyright = COMPONENTS["GCC runtime"]["copyright"]
    mingw_copyright = COMPONENTS["winpthreads"]["copyright"]
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "GCC-runtime-library-exception.txt"), gcc_exception(gcc_copyright))
    write(os.path.join(folder, "winpthreads.txt"),
          "libwinpthread-1.dll: winpthreads, part of mingw-w64 "
          f"({source_of('mingw-w64-x86-64-dev')}); from Debian's copyright file:\n\n"
          + winpthreads(mingw_copyright))
    write(os.path.join(folder, "Qt-source.txt"), qt_source(qt_options))
    unnamed(folder, "windows")


def web(folder):
    os.makedirs(folder, exist_ok=True)
    unnamed(folder, "web")


commands = {"windows": windows, "web": web}
if len(sys.argv) < 2 or sys.argv[1] not in commands:
    sys.exit(__doc__)
commands[sys.argv[1]](*sys.argv[2:])
