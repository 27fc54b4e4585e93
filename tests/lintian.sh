#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Holds the Debian packages as a release builds them (packaging/debian-build: dpkg-buildpackage
# from debian/) to Debian's own checks: lintian --pedantic, with its informational and
# experimental tags, must find nothing in the source package (where it was built) nor in the
# binary packages. A tag that cannot be mended is overridden in the package, with its reason;
# the overrides are shown, not failed.
#   tests/lintian.sh FOLDER     (what packaging/debian-build left there: the source package's
#                                .changes, where it was built, and the binary packages')
set -euo pipefail
folder=$1
changes=("$folder"/*.changes)
# One source is built for Debian 12 and 13, each of whose lintian knows its own newest policy:
# the Standards-Version is Debian 12's, which Debian 13's calls out of date.
suppressed=out-of-date-standards-version
report=$(lintian --pedantic --display-info --display-experimental --show-overrides \
             --suppress-tags "$suppressed" "${changes[@]}" 2>&1 |
         grep -v '^running with root privileges' || true)
[ -z "$report" ] || echo "$report"
checked=$(grep -ho '[^ ]*\.\(dsc\|deb\)$' "${changes[@]}" | sort -u | paste -sd ' ')
if [ -n "$report" ] && grep -qv '^[ON]: ' <<<"$report"; then
    echo "lintian --pedantic finds fault with $checked"
    exit 1
fi
echo "lintian --pedantic finds nothing in $checked"
