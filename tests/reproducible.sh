#!/usr/bin/env bash
# The same source built twice, in two folders at different paths and one after the other, must
# give the same package, byte for byte (tests/samebytes.sh says where two differ).
#   tests/reproducible.sh SOURCE_DIR PRESET GENERATOR [CMAKE_ARGUMENT...]
# builds the program alone (no tests) with the configure preset PRESET in each copy of
# SOURCE_DIR and packs it with the cpack generator GENERATOR (DEB, ZIP).
set -euo pipefail
source=$1 preset=$2 generator=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The second copy lies deeper, under a longer name.
copies=("$scratch/a" "$scratch/another/folder/of/the/source")
for copy in "${copies[@]}"; do
    mkdir -p "$copy"
    # The sources as they are (with their dates, which a source archive's build takes), without
    # builds and without git.
    tar -C "$source" --exclude='./build*' --exclude=./.git --exclude=./.cache -cf - . |
        tar -C "$copy" -xf -
    { cmake --preset "$preset" -S "$copy" -B "$copy/build" -DBUILD_TESTING=OFF "$@" &&
      cmake --build "$copy/build" -j "$(nproc)" &&
      (cd "$copy/build" && cpack -G "${generator//,/;}" -B "$copy/package"); } >"$copy.log" 2>&1 ||
        { cat "$copy.log"; exit 1; }
done
"$(dirname "$0")/samebytes.sh" "${copies[0]}/package" "${copies[1]}/package"
