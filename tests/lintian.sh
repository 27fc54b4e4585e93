#!/usr/bin/env bash
# Builds the Debian package of a build tree and holds it to Debian's own checks: lintian
# --pedantic, with its informational and experimental tags, must find nothing. A tag that cannot
# be mended is overridden in the package, with its reason; the overrides are shown, not failed.
#   tests/lintian.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/*.deb)
report=$(lintian --pedantic --display-info --display-experimental --show-overrides "$deb" 2>&1 |
         grep -v '^running with root privileges' || true)
[ -z "$report" ] || echo "$report"
if [ -n "$report" ] && grep -qv '^[ON]: ' <<<"$report"; then
    echo "lintian --pedantic finds fault with $(basename "$deb")"
    exit 1
fi
echo "lintian --pedantic finds nothing in $(basename "$deb")"
