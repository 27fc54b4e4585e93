#!/usr/bin/env bash
# Builds the Debian package as a release does (packaging/debian-build: Debian's flags) and holds
# it to Debian's own checks: lintian --pedantic, with its informational and experimental tags,
# must find nothing. A tag that cannot be mended is overridden in the package, with its reason;
# the overrides are shown, not failed.
#   tests/lintian.sh SOURCE_DIR [CMAKE_ARGUMENT...]
set -euo pipefail
source=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
{ "$source/packaging/debian-build" "$scratch/build" "$@" &&
  cmake --build "$scratch/build" -j 4 &&
  (cd "$scratch/build" && cpack -G DEB -B "$scratch"); } >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log"; exit 1; }
deb=$(ls "$scratch"/*.deb)
report=$(lintian --pedantic --display-info --display-experimental --show-overrides "$deb" 2>&1 |
         grep -v '^running with root privileges' || true)
[ -z "$report" ] || echo "$report"
if [ -n "$report" ] && grep -qv '^[ON]: ' <<<"$report"; then
    echo "lintian --pedantic finds fault with $(basename "$deb")"
    exit 1
fi
echo "lintian --pedantic finds nothing in $(basename "$deb")"
