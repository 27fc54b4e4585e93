#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# A cross-built calculation gives the report of this machine's build, byte for byte: every row of
# calc_report_cases' table, each stored single to the bit and every line of the report.
#   tests/samereport.sh NATIVE_PROGRAM RUNNER... PROGRAM
set -euo pipefail
native=$1
shift
[ -x "$native" ] || { echo "no $native: build this machine's ci preset first"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$native" >"$scratch/native"
"$@" >"$scratch/cross"
if ! cmp -s "$scratch/native" "$scratch/cross"; then
    echo "$(diff "$scratch/native" "$scratch/cross" | grep -c '^>') rows differ; the first:"
    diff "$scratch/native" "$scratch/cross" | head -n 20
    exit 1
fi
echo "$(wc -l <"$scratch/native") rows give the same bytes: $(sha256sum <"$scratch/native" | cut -c1-16)"
