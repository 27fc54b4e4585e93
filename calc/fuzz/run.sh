#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Runs the fuzzer for a while with a seed it prints first, so that a failing run can be repeated:
#   run.sh FUZZER SECONDS ARTIFACT_DIR CORPUS SEEDS
# MORVENAL_FUZZ_SEED=N repeats the run that printed seed N (from the same corpus).
set -euo pipefail
fuzzer=$1 seconds=$2 artifacts=$3 corpus=$4 seeds=$5
seed=${MORVENAL_FUZZ_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
echo "fuzzer seed $seed (MORVENAL_FUZZ_SEED=$seed repeats this run)"
mkdir -p "$corpus"
exec "$fuzzer" -seed="$seed" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "$seeds"
