#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The project's shell and Python held to their linters, as its C++ is to clang-format: shellcheck
# (its warnings and errors) on every shell script, flake8 (.flake8) on every Python file.
#   tests/lint.sh SOURCE_DIR
set -euo pipefail
cd "$1"
shell=() python=()
while IFS= read -r -d '' file; do
    case $file in
        *.py) python+=("$file") ;;
        *.in) ;; # templates, linted as what they make
        *) if head -n 1 "$file" | grep -qE '^(#!.*[/ ](ba)?sh$|# shellcheck shell=)'; then
               shell+=("$file")
           fi ;;
    esac
done < <(find . \( -path './build*' -o -path ./.git -o -name node_modules \) -prune -o \
              -type f -print0 | LC_ALL=C sort -z)
status=0
shellcheck --external-sources --source-path=SCRIPTDIR --severity=warning "${shell[@]}" ||
    status=1
flake8 "${python[@]}" || status=1
[ $status -ne 0 ] || echo "${#shell[@]} shell scripts and ${#python[@]} Python files linted clean"
exit $status
