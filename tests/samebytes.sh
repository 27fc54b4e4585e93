#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Every file in the first folder must be the same bytes as the file of its name in the second.
#   tests/samebytes.sh FIRST SECOND
# prints each file's checksum when the two agree; for each that differs, how many bytes differ
# and diffoscope's account of where (the members of an archive that differ and how), and fails.
set -uo pipefail
first=$1 second=$2
status=0
for one in "$first"/*; do
    [ -f "$one" ] || continue
    name=$(basename "$one") other=$second/$(basename "$one")
    if [ ! -f "$other" ]; then
        echo "$name: only in $first"
        status=1
    elif cmp -s "$one" "$other"; then
        echo "$name is the same in both: $(sha256sum <"$one" | cut -c1-16)"
    else
        echo "$name differs: $(cmp -l "$one" "$other" | wc -l) bytes"
        # The first lines name the members that differ; the rest is cut short.
        diffoscope --no-progress --text - --max-text-report-size 40000 "$one" "$other" |
            head -n 150
        status=1
    fi
done
exit $status
