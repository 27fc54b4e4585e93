#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""Writes an SPDX 2.3 JSON document of a release's packages: every file each carries, with its
checksums, its licence and its copyright; the components they are made of (the program, and
what they carry of Debian's packages, at their versions as dpkg has them, with the licences of
the code bundled into Qt's DLLs as Debian's copyright file gives them); the .deb's dependencies.

    sbom.py OUT.json RELEASE.json SOURCE_DATE_EPOCH PACKAGE_FILE...

RELEASE.json is the release's identity as the build writes it; what the packages carry is
components.json beside this script. The installer's (.exe) files are those 7-Zip unpacks of it:
the zip's files, which are made of the same tree, NSIS's uninstaller and its licence, and what
the installer unpacks while it runs (NSIS's plugins, the welcome page's picture); its code is
NSIS's stub. The page's zip (-web.zip) holds the page and its licences.
"""
import fnmatch
import hashlib
import io
import json
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "components.json"), encoding="utf-8") as components_file:
    LISTED = json.load(components_file)
COMPONENTS = LISTED["components"]
OTHER_NAMES = {"qt6-base-private-abi": "qt6-base-abi", "qt6-base-abi": "qt6-base-private-abi"}
READ_BY_HAND = LISTED["licences of copyright files that are not machine-readable"]
# Debian's licence names (DEP-5) as SPDX has them, beside the GNU licences (GPL-2, LGPL-2.1+,
# ...), which follow a rule. A name SPDX lacks, or a variant of one (Debian's NAME~WHO, the text
# with other names in it), is a LicenseRef-, with its text from the copyright file.
SPDX_OF_DEBIAN = {
    "Expat": "MIT", "BSD-2-clause": "BSD-2-Clause", "BSD-2-Clause": "BSD-2-Clause",
    "BSD-3-clause": "BSD-3-Clause", "Zlib": "Zlib", "libpng": "libpng-2.0",
    "libpng-2.0": "libpng-2.0", "Harfbuzz": "MIT-Modern-Variant", "ISC": "ISC",
    "CC0-1.0": "CC0-1.0", "Unicode": "Unicode-DFS-2016", "Apache-2.0": "Apache-2.0",
    "X11": "X11", "FTL": "FTL", "libjpeg": "IJG", "Bitstream": "Bitstream-Vera",
    "MIT-Open-Group": "MIT-open-group", "HPND": "HPND", "MPL-2.0": "MPL-2.0",
    "Boost-1.0": "BSL-1.0", "W3C": "W3C", "GFDL-NIV-1.3": "GFDL-1.3-no-invariants-only",
}
# The exceptions ("LICENCE with NAME exception").
SPDX_EXCEPTIONS = {"Qt-1.0": "Qt-GPL-exception-1.0", "LLVM": "LLVM-exception"}
GNU = re.compile(r"(A?GPL|LGPL)-(\d)(\.\d)?(\+)?")


def spdx_name(debian):
    """One licence's SPDX identifier, or None where SPDX has none for it."""
    gnu = GNU.fullmatch(debian)
    if gnu:
        return f"{gnu[1]}-{gnu[2]}{gnu[3] or '.0'}-{'or-later' if gnu[4] else 'only'}"
    return SPDX_OF_DEBIAN.get(debian)


def licence_ref(debian):
    return "LicenseRef-" + re.sub(r"[^A-Za-z0-9.]+", "-", debian).strip("-")


def spdx_id(*parts):
    return "SPDXRef-" + "-".join("".join(c if c.isalnum() or c == "." else "-" for c in part)
                                 for part in parts)


def dpkg(package, fields):
    """Fields of an installed package; of its first architecture where it is installed for
    several (other architectures' copies are of the same version)."""
    return subprocess.run(["dpkg-query", "-W", f"-f={fields}\n", package], check=True,
                          capture_output=True, text=True).stdout.split("\n")[0]


def paragraphs(path):
    with open(path, encoding="utf-8") as file:
        return [p for p in re.split(r"\n\s*\n", file.read()) if p.strip()]


def field(paragraph, name):
    """The first line of a DEP-5 field and its continuation lines, one space between words."""
    found = re.search(rf"^{name}:(.*(?:\n[ \t].*)*)", paragraph, re.M)
    return " ".join(found.group(1).split()) if found else None


def under(files, beginnings):
    """Whether a paragraph's Files name code under one of the beginnings ("*": the Files: *
    paragraph), its build scripts left out."""
    return any((f == b if b == "*" else f.startswith(b)) and not f.endswith(".sh")
               for f in files for b in beginnings)


def copyright_of(path, beginnings=()):
    """The copyright of the work as Debian's copyright file gives it: the Files: * paragraph's
    (with beginnings, those of the paragraphs whose Files name code under one of them), or in a
    file that is not machine-readable, its Copyright lines."""
    every = paragraphs(path)
    if beginnings:
        return "\n".join(dict.fromkeys(
            field(p, "Copyright") for p in every
            if field(p, "Copyright") and under((field(p, "Files") or "").split(), beginnings)))
    for paragraph in every:
        if field(paragraph, "Files") == "*":
            return field(paragraph, "Copyright")
    with open(path, encoding="utf-8") as file:
        lines = [line.strip() for line in file if re.match(r"\s*Copyright (\(C\)|\(c\)|©)", line)]
    return "\n".join(dict.fromkeys(lines))


def licence_text(every, debian):
    """The text of a licence a copyright file names: its stand-alone License paragraph, or else
    the lines under its name in a Files paragraph."""
    text = next((p for p in every if p.startswith(f"License: {debian}\n") and "Files:" not in p),
                None)
    if text is None:
        text = next((p for p in every if re.search(rf"^License: {re.escape(debian)}\n ", p, re.M)),
                    None)
        if text is None:
            sys.exit(f"no text of the licence {debian} in a copyright file")
        text = text[text.index(f"License: {debian}\n"):]
    return "\n".join(line[1:] if line != " ." else "" for line in text.split("\n")[1:]).strip()


def spdx_of(debian, every, texts):
    """A Debian licence expression ("A or B", "A and B", "A with X exception", parentheses) as
    SPDX's; the texts of the LicenseRef- it uses go into `texts`."""
    def one(name):
        found = re.fullmatch(r"(\S+?)(?: with (\S+) exception)?", name)
        licence = spdx_name(found[1]) if found else None
        exception = SPDX_EXCEPTIONS.get(found[2]) if found and found[2] else None
        if licence and (not found[2] or exception):
            return f"{licence} WITH {exception}" if exception else licence
        ref = licence_ref(name)
        texts[ref] = licence_text(every, name) or name
        return ref
    parts = re.split(r"(\s+(?:or|and)\s+|[()])", debian.strip(), flags=re.I)
    out = []
    for part in parts:
        if not part.strip():
            continue
        if part in "()":
            out.append(part)
        elif part.strip().lower() in ("or", "and"):
            out.append(f" {part.strip().upper()} ")
        else:
            out.append(one(part.strip()))
    return "".join(out).replace("( ", "(").replace(" )", ")")


def declared(path, beginnings, texts):
    """The licence of a component as Debian's copyright file declares it: the Files: *
    paragraph's, or (with beginnings) that of all the paragraphs whose Files name code under one
    of the beginnings, its build scripts left out."""
    every = paragraphs(path)
    licences = []
    for paragraph in every:
        files = (field(paragraph, "Files") or "").split()
        if (files == ["*"] and not beginnings) or under(files, beginnings):
            licences.append(spdx_of(re.search(r"^License: (.*)$", paragraph, re.M)[1], every,
                                    texts))
    return list(dict.fromkeys(licences))


def conjunction(licences):
    """Licences that all apply, as one expression."""
    return " AND ".join(f"({one})" if " " in one and len(licences) > 1 else one
                        for one in licences)


def debian_url(source, version):
    """Where Debian's archive keeps a source package's .dsc."""
    folder = source[:4] if source.startswith("lib") else source[0]
    return (f"https://deb.debian.org/debian/pool/main/{folder}/{source}/"
            f"{source}_{version.split(':')[-1]}.dsc")


def contents(path):
    """Each regular file of a package: its path and its bytes."""
    if path.endswith(".exe"):  # an NSIS installer, as 7-Zip unpacks it
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run(["7z", "x", "-bso0", "-bsp0", f"-o{folder}", path], check=True)
            found = []
            for top, _, names in os.walk(folder):
                for name in names:
                    with open(os.path.join(top, name), "rb") as file:
                        found.append((os.path.relpath(os.path.join(top, name), folder),
                                      file.read()))
            return found
    if path.endswith(".deb"):
        data = subprocess.run(["dpkg-deb", "--fsys-tarfile", path], check=True,
                              capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(data)) as tar:
            return [(m.name.removeprefix("./"), tar.extractfile(m).read())
                    for m in tar.getmembers() if m.isfile()]
    with zipfile.ZipFile(path) as package:
        top = os.path.commonpath([e.filename for e in package.infolist()])
        return [(os.path.relpath(e.filename, top), package.read(e))
                for e in package.infolist() if not e.is_dir()]


def patterns(component, kind):
    """The patterns of a component's files in a kind of package (deb, windows, installer, web):
    the installer's are the zip's and its own."""
    if kind == "installer":
        return [*component.get("windows", {}), *component.get("installer", []),
                *component.get("installer unpacks", [])]
    return component.get(kind, [])


def owners(path, kind):
    """The components a file of a package (kind deb, windows, installer or web) is of: the first
    whose patterns match, in the .deb the program's own where none does, and those compiled into
    it."""
    first = next((c for c in COMPONENTS
                  if any(fnmatch.fnmatchcase(path, p) for p in patterns(c, kind))), None)
    if first is None:
        if kind != "deb":
            sys.exit(f"{path}: in no component of components.json")
        first = COMPONENTS[0]
    # A page's file compressed (FILE.br, FILE.gz, in the web zip) carries what FILE carries.
    carrier = path.removesuffix(".br").removesuffix(".gz") if kind == "web" else path
    return [first] + [c for c in COMPONENTS if carrier in c.get("compiled into", [])]


def kind_of(name):
    """Which of components.json's lists names the files of the package called `name`."""
    return ("deb" if name.endswith(".deb") else "installer" if name.endswith(".exe")
            else "web" if name.endswith("-web.zip") else "windows")


def dependency_licence(package, texts):
    """The licence and copyright of a Debian package that the .deb depends on, as its copyright
    file (of this machine, where the build's tests install it) declares them: its Files: *
    paragraph's, or where the file is not machine-readable, as components.json reads it. A
    virtual package (Qt's private ABI) has the licence of the installed package that provides it.
    Another release's package that this machine has under another name is read as that one: a
    library renamed for 64-bit time (Debian 13's libqt6core6t64, this machine's libqt6core6), and
    Debian 13's name of Qt's private ABI (qt6-base-private-abi), Debian 12's qt6-base-abi."""
    names = dict.fromkeys([package, package.removesuffix("t64"), OTHER_NAMES.get(package, package)])
    paths = [f"/usr/share/doc/{name}/copyright" for name in names]
    if not any(os.path.exists(path) for path in paths):
        installed = subprocess.run(["dpkg-query", "-W", "-f=${Package}\t${Provides}\n"],
                                   check=True, capture_output=True, text=True).stdout
        lines = (line.partition("\t") for line in installed.splitlines())
        paths += [f"/usr/share/doc/{name}/copyright" for name, _, provides in lines
                  if names.keys() & {p.split()[0] for p in provides.split(",") if p.strip()}]
    path = next((path for path in paths if os.path.exists(path)), None)
    if path is None:
        return "NOASSERTION", "NOASSERTION"
    licence = conjunction(declared(path, [], texts)) or READ_BY_HAND.get(package, "NOASSERTION")
    return licence, copyright_of(path) or "NOASSERTION"


def kind_of_path(path):
    """Which kind of package (deb, web, windows) holds a file that components.json names."""
    if path.startswith("usr/"):
        return "deb"
    return next((kind for c in COMPONENTS for kind in ("web", "windows")
                 if any(fnmatch.fnmatchcase(path, p) for p in c.get(kind, []))), None)


def version_of(path, kind, version):
    """A package's version: the release's `version`; a .deb's its own (with its Debian release's
    suffix)."""
    if kind != "deb":
        return version
    return subprocess.run(["dpkg-deb", "-f", path, "Version"], check=True, capture_output=True,
                          text=True).stdout.strip()


def built_for(version, codename):
    """The Debian release a .deb of `version` was built for: that of its ~debNN suffix
    (packaging/debian-build), by scripts/debian-releases; this machine's, `codename`, without."""
    number = re.search(r"~deb([0-9]+)$", version)
    with open(os.path.join(HERE, "..", "scripts", "debian-releases"), encoding="utf-8") as file:
        releases = dict(reversed(line.split()) for line in file
                        if line.strip() and not line.startswith("#"))
    return releases[number[1]] if number else codename


def dependencies(deb):
    """The .deb's Depends and Recommends: (kind, package, version constraint)."""
    found = []
    for kind, relationship in (("Depends", "DEPENDS_ON"), ("Recommends", "OPTIONAL_DEPENDENCY_OF")):
        text = subprocess.run(["dpkg-deb", "-f", deb, kind], check=True, capture_output=True,
                              text=True).stdout.strip()
        for alternatives in filter(None, (d.strip() for d in text.split(","))):
            first = alternatives.split("|")[0].strip()  # the one apt takes
            name, _, constraint = first.partition(" ")
            found.append((relationship, name, constraint.strip("()")))
    return found


def main():
    out, release_path, epoch, *files = sys.argv[1:]
    with open(release_path, encoding="utf-8") as file:
        release = json.load(file)
    codename = subprocess.run(["sh", "-c", ". /etc/os-release && echo $VERSION_CODENAME"],
                              check=True, capture_output=True, text=True).stdout.strip()
    supplier = f"Organization: {release['supplier']}"
    packages, described, relationships, extracted = [], [], [], {}
    licences, copyrights = {}, {}
    # The components that these files carry, from the kinds of file given: the .deb alone (as its
    # test gives it) asks for no Windows or web toolchain's package.
    kinds = {kind_of(os.path.basename(path)) for path in files}
    if "installer" in kinds:  # which carries the zip's files
        kinds |= {"windows", "installer unpacks"}
    for component in COMPONENTS:
        if component is not COMPONENTS[0] and not kinds & (
                component.keys() | {kind_of_path(p) for p in component.get("compiled into", [])}):
            continue
        name = component["name"]
        entry = {"SPDXID": spdx_id(name), "name": name, "filesAnalyzed": False,
                 "description": component["what"]}
        if "debian" in component:
            debian = component["debian"]
            source, source_version = dpkg(debian, "${source:Package} ${source:Version}").split()
            copyright_file = component.get("copyright", f"/usr/share/doc/{debian}/copyright")
            beginnings = component.get("bundled", [])
            # Its own licence where the component gives it (where the copyright file says
            # nothing of it, or is not machine-readable), and that of the code bundled into it.
            parts = [component["licence"]] if "licence" in component else []
            if beginnings or not parts:
                parts += declared(copyright_file, beginnings, extracted)
            licence = conjunction(parts)
            copyright_text = component.get("copyright text") or copyright_of(
                copyright_file, beginnings if "licence" not in component else [])
            entry.update(versionInfo=dpkg(debian, "${Version}"),
                         supplier="Organization: Debian",
                         downloadLocation=debian_url(source, source_version),
                         sourceInfo=f"Debian's package {debian}, built from the source package "
                                    f"{source} {source_version}")
            if "upstream" in component:  # bundled in that source: its version there
                upstream = component["upstream"]
                qt = source_version.split("+")[0].split("-")[0].split(":")[-1]
                if qt not in upstream["version"]:
                    sys.exit(f"components.json gives {name}'s version in Qt "
                             f"{', '.join(upstream['version'])}: this is Qt {qt}; see its "
                             "qt_attribution.json")
                entry.update(versionInfo=upstream["version"][qt],
                             sourceInfo=f"bundled in {upstream['path']} of Debian's source "
                                        f"package {source} {source_version}")
        else:
            licence = component["licence"]
            copyright_text = f"Copyright (c) {release['copyright']}"
            entry.update(versionInfo=release["version"], supplier=supplier,
                         downloadLocation=release["url"], homepage=release["url"])
        entry.update(licenseConcluded=licence, licenseDeclared=licence,
                     copyrightText=copyright_text)
        licences[name], copyrights[name] = licence, copyright_text
        packages.append(entry)

    files_out, digests = [], []
    for path in files:
        name = os.path.basename(path)
        kind = kind_of(name)
        file_ids, sha1s, carried = [], [], set()
        for inner, data in sorted(contents(path)):
            of = owners(inner, kind)
            sha1 = hashlib.sha1(data).hexdigest()
            file_id = spdx_id(name, inner)  # the packages share paths
            files_out.append({
                "SPDXID": file_id, "fileName": f"./{inner}",
                "checksums": [{"algorithm": "SHA1", "checksumValue": sha1},
                              {"algorithm": "SHA256",
                               "checksumValue": hashlib.sha256(data).hexdigest()}],
                "licenseConcluded": " AND ".join(f"({licences[c['name']]})"
                                                 if len(of) > 1 else licences[c["name"]]
                                                 for c in of),
                "copyrightText": "\n".join(copyrights[c["name"]] for c in of),
                "comment": "of " + " and ".join(c["name"] for c in of)})
            file_ids.append(file_id)
            sha1s.append(sha1)
            carried.update(c["name"] for c in of)
        with open(path, "rb") as file:
            digest = hashlib.sha256(file.read()).hexdigest()
        digests.append(digest)
        code = hashlib.sha1("".join(sorted(sha1s)).encode()).hexdigest()
        package_licence = " AND ".join(f"({licences[c['name']]})" for c in COMPONENTS
                                       if c["name"] in carried)
        packages.append({
            "SPDXID": spdx_id(name), "name": name,
            "versionInfo": version_of(path, kind, release["version"]),
            "packageFileName": name, "downloadLocation": release["url"],
            "homepage": release["url"], "supplier": supplier, "filesAnalyzed": True,
            "packageVerificationCode": {"packageVerificationCodeValue": code},
            "licenseConcluded": package_licence, "licenseDeclared": package_licence,
            "copyrightText": "\n".join(dict.fromkeys(copyrights[c["name"]] for c in COMPONENTS
                                                     if c["name"] in carried)),
            "checksums": [{"algorithm": "SHA256", "checksumValue": digest}],
            "hasFiles": file_ids})
        described.append(spdx_id(name))
        relationships += [{"spdxElementId": spdx_id(name), "relationshipType": "CONTAINS",
                           "relatedSpdxElement": spdx_id(c["name"])}
                          for c in COMPONENTS if c["name"] in carried]
        if kind == "deb":  # each release's dependencies are that release's packages
            debian = built_for(version_of(path, kind, release["version"]), codename)
            for relationship, dependency, constraint in dependencies(path):
                dependency_id = spdx_id("Debian", debian, dependency)
                if dependency_id not in (p["SPDXID"] for p in packages):
                    licence, copyright_text = dependency_licence(dependency, extracted)
                    packages.append({
                        "SPDXID": dependency_id, "name": dependency,
                        "versionInfo": constraint or "any", "supplier": "Organization: Debian",
                        "downloadLocation": f"https://packages.debian.org/{debian}/{dependency}",
                        "filesAnalyzed": False, "licenseConcluded": "NOASSERTION",
                        "licenseDeclared": licence, "copyrightText": copyright_text,
                        "comment": "a Debian package the .deb needs installed beside it, "
                                   "not carried by it: its licence as its copyright file "
                                   "declares it"})
                if relationship == "DEPENDS_ON":
                    relationships.append({"spdxElementId": spdx_id(name),
                                          "relationshipType": "DEPENDS_ON",
                                          "relatedSpdxElement": dependency_id})
                else:
                    relationships.append({"spdxElementId": dependency_id,
                                          "relationshipType": "OPTIONAL_DEPENDENCY_OF",
                                          "relatedSpdxElement": spdx_id(name)})
    release_name = f"{release['package']}-{release['version']}"
    # One name for each set of packages: from their checksums.
    unique = hashlib.sha256(" ".join(digests).encode()).hexdigest()[:16]
    document = {
        "spdxVersion": "SPDX-2.3",
        "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT",
        "name": release_name,
        "documentNamespace": f"{release['url']}/spdx/{release_name}-{unique}",
        "creationInfo": {
            "created": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(int(epoch))),
            "creators": [supplier, "Tool: packaging/sbom.py"],
        },
        "documentDescribes": described,
        "packages": packages,
        "files": files_out,
        "relationships": relationships,
    }
    if extracted:
        document["hasExtractedLicensingInfos"] = [
            {"licenseId": ref, "extractedText": text, "name": ref.removeprefix("LicenseRef-")}
            for ref, text in sorted(extracted.items())]
    with open(out, "w", encoding="utf-8") as file:
        json.dump(document, file, indent=2, ensure_ascii=False)
        file.write("\n")


main()
