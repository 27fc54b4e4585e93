#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The release's SBOM (packaging/sbom.py) of the packages of a build tree, made as
scripts/release makes it and held to SPDX 2.3 and to the packages themselves:
- it is valid against the SPDX 2.3 JSON schema (spdx-2.3.schema.json beside this script), and
  every identifier it refers to is there;
- every licence expression parses as SPDX (python3-license-expression), with known licence and
  exception names, and every LicenseRef- it uses has its text; NOASSERTION and NONE stand
  only alone, never inside an expression (SPDX's validator, spdx-tools, rejects "MIT AND
  NOASSERTION"), and NOASSERTION only where the fact is not known (what a dependency the
  .deb does not carry was concluded to be under; its declared licence is its copyright
  file's);
- it lists no component that none of the packages carries;
- each package's files are the package's own as its own tools unpack them (dpkg-deb, unzip,
  7-Zip for the installer), every one with its SHA256, and the installer's hold the zip's; the
  .deb's dependencies are all there.

    tests/sbomcheck.py BUILD_DIR DEBIAN_DIR       (the .debs packaging/debian-build left there)
    tests/sbomcheck.py BUILD_DIR GENERATOR...     (ZIP NSIS64: cpack makes them)
    tests/sbomcheck.py --document SBOM.json       (the checks of the document alone)
"""
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

import jsonschema
from license_expression import get_spdx_licensing

HERE = os.path.dirname(os.path.abspath(__file__))
failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}")


def unpacked(package, folder):
    """Each regular file of a package, unpacked by its own tools: its path and SHA256."""
    os.makedirs(folder)
    if package.endswith(".deb"):
        subprocess.run(["dpkg-deb", "-x", package, folder], check=True)
    elif package.endswith(".exe"):  # the installer: what it installs and what it unpacks to run
        subprocess.run(["7z", "x", "-bso0", "-bsp0", f"-o{folder}", package], check=True)
    else:
        subprocess.run(["unzip", "-q", package, "-d", folder], check=True)
        folder = os.path.join(folder, os.listdir(folder)[0])  # the zip's one top folder
    found = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            with open(path, "rb") as file:
                found["./" + os.path.relpath(path, folder)] = hashlib.sha256(
                    file.read()).hexdigest()
    return found


def expressions(document):
    """Every licence expression of the document, with where it stands."""
    for element in document["packages"] + document["files"]:
        for key in ("licenseConcluded", "licenseDeclared"):
            if key in element:
                yield element["SPDXID"], key, element[key]


def check_document(document):
    """What SPDX 2.3 asks of the document itself: its schema, its references, its licence
    expressions. Returns the LicenseRef- it uses."""
    with open(os.path.join(HERE, "spdx-2.3.schema.json"), encoding="utf-8") as file:
        schema = json.load(file)
    for error in jsonschema.Draft202012Validator(schema).iter_errors(document):
        fail(f"not SPDX 2.3 at {'/'.join(map(str, error.absolute_path))}: {error.message}")
    ids = {e["SPDXID"] for e in document["packages"] + document["files"]} | {"SPDXRef-DOCUMENT"}
    for relationship in document["relationships"]:
        for end in ("spdxElementId", "relatedSpdxElement"):
            if relationship[end] not in ids:
                fail(f"a relationship names {relationship[end]}, which is not there")

    licensing = get_spdx_licensing()
    texts = {e["licenseId"] for e in document.get("hasExtractedLicensingInfos", [])}
    carried = {r["relatedSpdxElement"] for r in document["relationships"]
               if r["relationshipType"] == "CONTAINS"} | {e["SPDXID"] for e in document["files"]}
    # A component is there because a package carries it, and only then.
    needed = {r[end] for r in document["relationships"]
              for end in ("spdxElementId", "relatedSpdxElement")
              if r["relationshipType"] in ("DEPENDS_ON", "OPTIONAL_DEPENDENCY_OF")}
    for package in document["packages"]:
        if package["SPDXID"] not in carried | needed | set(document["documentDescribes"]):
            fail(f"{package['SPDXID']}: a component that no package carries")
    used = set()
    for where, key, expression in expressions(document):
        if expression in ("NOASSERTION", "NONE"):
            if expression == "NOASSERTION" and (where in carried or key == "licenseDeclared"
                                                or where.startswith("SPDXRef-morvenal")):
                fail(f"{where}: {key} NOASSERTION where its licence is known")
            continue
        # SPDX's licence list knows neither as a licence: an expression holds them only alone.
        inside = {"NOASSERTION", "NONE"} & set(re.findall(r"[A-Za-z0-9.+-]+", expression))
        if inside:
            fail(f"{where} {key}: {expression!r}: {' and '.join(sorted(inside))} inside an "
                 "expression")
            continue
        info = licensing.validate(expression)
        # LicenseRef- names are the document's own: unknown to the licence list, given by it.
        refs = {s for s in info.invalid_symbols if s.startswith("LicenseRef-")}
        used |= refs
        errors = [e for e in info.errors if not re.fullmatch(
            r"Unknown license key\(s\): LicenseRef-[A-Za-z0-9.-]+"
            r"(, LicenseRef-[A-Za-z0-9.-]+)*", e)]
        if errors or refs - texts:
            fail(f"{where} {key}: {expression!r}: "
                 f"{errors or 'no text of ' + str(sorted(refs - texts))}")
    if texts - used:
        fail(f"licence texts that nothing uses: {sorted(texts - used)}")
    return used


def main(build, *packages_from):
    scratch = tempfile.mkdtemp()
    if os.path.isdir(packages_from[0]):  # the .debs packaging/debian-build made (a release
        # carries the program's, not its debugging symbols')
        files = sorted(os.path.join(packages_from[0], f) for f in os.listdir(packages_from[0])
                       if f.endswith(".deb") and "-dbgsym_" not in f)
    else:
        packages = os.path.join(scratch, "packages")
        subprocess.run(["cpack", "-G", ";".join(packages_from), "-B", packages], cwd=build,
                       check=True, stdout=subprocess.DEVNULL)
        files = sorted(os.path.join(packages, f) for f in os.listdir(packages)
                       if os.path.isfile(os.path.join(packages, f)))
    out = os.path.join(scratch, "sbom.json")
    subprocess.run([sys.executable, os.path.join(HERE, "..", "packaging", "sbom.py"), out,
                    os.path.join(build, "release.json"), "1766016000", *files], check=True)
    with open(out, encoding="utf-8") as file:
        document = json.load(file)
    used = check_document(document)

    files_by_id = {f["SPDXID"]: f for f in document["files"]}
    listed = {}
    for package in document["packages"]:
        if "hasFiles" in package:
            listed[package["name"]] = {
                files_by_id[i]["fileName"]: next(c["checksumValue"] for c in
                                                 files_by_id[i]["checksums"]
                                                 if c["algorithm"] == "SHA256")
                for i in package["hasFiles"]}
    own = {}
    for path in files:
        name = os.path.basename(path)
        if name not in listed:
            fail(f"{name} is not in the SBOM")
            continue
        own[name] = unpacked(path, os.path.join(scratch, name + ".d"))
        for file in sorted(own[name].keys() - listed[name].keys()):
            fail(f"{name}: {file} is not in the SBOM")
        for file in sorted(listed[name].keys() - own[name].keys()):
            fail(f"{name}: the SBOM lists {file}, which the package does not have")
        for file in sorted(own[name].keys() & listed[name].keys()):
            if own[name][file] != listed[name][file]:
                fail(f"{name}: {file}: the SBOM has another SHA256")
        print(f"{name}: {len(own[name])} files")
        if name.endswith(".deb"):
            depends = subprocess.run(["dpkg-deb", "-f", path, "Depends"], check=True,
                                     capture_output=True, text=True).stdout
            needed = {re.split(r"[ (|]", d.strip())[0] for d in depends.split(",") if d.strip()}
            named = {p["name"] for p in document["packages"]
                     if any(r["relationshipType"] == "DEPENDS_ON" and
                            r["relatedSpdxElement"] == p["SPDXID"]
                            for r in document["relationships"])}
            if needed - named:
                fail(f"{name}: dependencies not in the SBOM: {sorted(needed - named)}")
            print(f"{name}: its {len(needed)} dependencies in the SBOM")
    for exe in (n for n in own if n.endswith(".exe")):  # it installs what the zip holds
        for zip_name in (n for n in own if n.endswith(".zip") and not n.endswith("-web.zip")):
            for file in sorted(own[zip_name].keys() - own[exe].keys()):
                fail(f"{exe} lacks {file}, which {zip_name} has")
            for file in sorted(f for f in own[zip_name].keys() & own[exe].keys()
                               if own[zip_name][f] != own[exe][f]):
                fail(f"{exe}: {file} is not {zip_name}'s")
    subprocess.run(["rm", "-rf", scratch], check=True)
    if failures:
        sys.exit(f"{len(failures)} faults in the SBOM")
    print(f"the SBOM is valid SPDX 2.3: {len(document['packages'])} packages, "
          f"{len(document['files'])} files, {len(used)} licence texts of its own")


if sys.argv[1:2] == ["--document"]:
    with open(sys.argv[2], encoding="utf-8") as sbom:
        check_document(json.load(sbom))
    if failures:
        sys.exit(f"{len(failures)} faults in {sys.argv[2]}")
    print(f"{sys.argv[2]} is valid SPDX 2.3")
    sys.exit()
main(*sys.argv[1:])
