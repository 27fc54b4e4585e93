#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Every file of the source tree says its copyright and licence, as REUSE asks: `reuse lint` over
# a copy of the tree without its builds (build*), .git, .cache, node_modules and the __pycache__
# that Python leaves beside a module a test imports. reuse skips what git ignores only where it
# finds git, and a copy of the tree (Debian 13's test) has none.
#   tests/reuse.sh SOURCE_DIR
set -euo pipefail
copy=$(mktemp -d "${TMPDIR:-/tmp}/morvenal-reuse.XXXXXX")
trap 'rm -rf "$copy"' EXIT
tar -C "$1" --exclude='./build*' --exclude=./.git --exclude=./.cache --exclude=node_modules \
    --exclude=__pycache__ -cf - . | tar -C "$copy" -xf -
cd "$copy"
reuse --version | head -n 1
reuse lint
