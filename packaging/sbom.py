#!/usr/bin/python3
"""Writes an SPDX 2.3 JSON document of what each package of a release carries: the program, and
what it ships of Debian's packages, with their versions as dpkg has them and their licences.

    sbom.py OUT.json VERSION SOURCE_DATE_EPOCH PACKAGE_FILE...     (in the source folder)

A .deb carries the program and its face; a Windows package (.exe, .zip) also Qt, Qt's
translations and the MinGW runtime; the web folder (-web.zip) Qt, Qt's Chinese translation and
emscripten's runtime.
"""
import hashlib
import json
import os
import subprocess
import sys
import time

# What goes into the packages: name, the Debian package it comes from (None: this project),
# its licence (SPDX), what it is; and which packages carry it.
COMPONENTS = [
    ("Morvenal", None, "MIT", "the program"),
    ("Morvenal Song", "fonts-noto-cjk", "OFL-1.1",
     "the window's Song face: a subset, renamed, of Noto Serif CJK SC"),
    ("Qt", "qt6-base-dev", "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only",
     "Qt Core, Gui and Widgets with the windows platform and style plugins, built for Windows, "
     "and with the wasm platform plugin, built for WebAssembly, from Debian's source package "
     "qt6-base"),
    ("Qt translations", "qt6-translations-l10n", "GPL-3.0-only WITH Qt-GPL-exception-1.0",
     "Qt's own translations, qtbase_*.qm"),
    ("GCC runtime", "gcc-mingw-w64-x86-64-posix-runtime",
     "GPL-3.0-or-later WITH GCC-exception-3.1", "libstdc++-6.dll and libgcc_s_seh-1.dll"),
    ("winpthreads", "mingw-w64-x86-64-dev", "MIT AND BSD-3-Clause", "libwinpthread-1.dll"),
    ("emscripten runtime", "emscripten", "NOASSERTION",
     "emscripten's C and C++ libraries and JavaScript runtime in morvenal.wasm and morvenal.js "
     "(the licences of their parts in Debian's copyright file)"),
]
WINDOWS = {"Morvenal", "Morvenal Song", "Qt", "Qt translations", "GCC runtime", "winpthreads"}
# What each kind of package carries, by the end of its name.
CARRIED = {".deb": {"Morvenal", "Morvenal Song"}, "-web.zip": {"Morvenal", "Morvenal Song", "Qt",
           "Qt translations", "emscripten runtime"}, ".exe": WINDOWS, ".zip": WINDOWS}


def spdx_id(name):
    return "SPDXRef-" + "".join(c if c.isalnum() else "-" for c in name)


def dpkg(package, fields):
    """Fields of an installed package; of its first architecture where it is installed for
    several (other architectures' copies are of the same version)."""
    return subprocess.run(["dpkg-query", "-W", f"-f={fields}\n", package], check=True,
                          capture_output=True, text=True).stdout.split("\n")[0]


def main():
    out, version, epoch, *files = sys.argv[1:]
    packages, relationships = [], []
    for name, debian, licence, what in COMPONENTS:
        entry = {"SPDXID": spdx_id(name), "name": name, "downloadLocation": "NOASSERTION",
                 "filesAnalyzed": False, "licenseConcluded": licence, "licenseDeclared": licence,
                 "copyrightText": "NOASSERTION", "description": what}
        if debian:
            source, source_version = dpkg(debian, "${source:Package} ${source:Version}").split()
            entry["versionInfo"] = dpkg(debian, "${Version}")
            entry["supplier"] = "Organization: Debian"
            entry["sourceInfo"] = f"Debian's package {debian}, from the source package " \
                                  f"{source} {source_version}"
        else:
            entry["versionInfo"] = version
            entry["supplier"] = "Organization: Morvenal developers"
            with open("LICENSE", encoding="utf-8") as licence_file:
                entry["copyrightText"] = next(line.strip() for line in licence_file
                                              if line.startswith("Copyright"))
        packages.append(entry)
    digests = []
    for path in files:
        carried = next(c for end, c in CARRIED.items() if path.endswith(end))
        name = os.path.basename(path)
        with open(path, "rb") as file:
            digest = hashlib.sha256(file.read()).hexdigest()
        packages.append({"SPDXID": spdx_id(name), "name": name, "versionInfo": version,
                         "packageFileName": name, "downloadLocation": "NOASSERTION",
                         "filesAnalyzed": False, "licenseConcluded": "NOASSERTION",
                         "licenseDeclared": "NOASSERTION", "copyrightText": "NOASSERTION",
                         "supplier": "Organization: Morvenal developers",
                         "checksums": [{"algorithm": "SHA256", "checksumValue": digest}]})
        digests.append(digest)
        relationships.append({"spdxElementId": "SPDXRef-DOCUMENT", "relationshipType": "DESCRIBES",
                              "relatedSpdxElement": spdx_id(name)})
        for component, *_ in COMPONENTS:
            if component in carried:
                relationships.append({"spdxElementId": spdx_id(name),
                                      "relationshipType": "CONTAINS",
                                      "relatedSpdxElement": spdx_id(component)})
    release = f"morvenal-{version}"
    # One name for each set of packages: from their checksums.
    unique = hashlib.sha256(" ".join(digests).encode()).hexdigest()[:16]
    document = {
        "spdxVersion": "SPDX-2.3",
        "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT",
        "name": release,
        "documentNamespace": f"https://morvenal.org/spdx/{release}-{unique}",
        "creationInfo": {
            "created": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(int(epoch))),
            "creators": ["Organization: Morvenal developers", "Tool: packaging/sbom.py"],
        },
        "packages": packages,
        "relationships": relationships,
    }
    with open(out, "w", encoding="utf-8") as file:
        json.dump(document, file, indent=2, ensure_ascii=False)
        file.write("\n")


main()
