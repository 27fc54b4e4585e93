#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The project's shell, Python and CMake held to their linters, as its C++ is to clang-format: on
# every shell script shellcheck (its warnings and errors), on every Python file flake8 (.flake8),
# on every CMakeLists.txt and .cmake file cmake-lint (.cmake-format.py).
#   tests/lint.sh SOURCE_DIR
set -euo pipefail
cd "$1"
shell=() python=() cmake=()
while IFS= read -r -d '' file; do
    case $file in
        *.py) python+=("$file") ;;
        *.cmake | */CMakeLists.txt) cmake+=("$file") ;;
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
# (Its summary only where it finds something; not the parser's warnings of forms newer than it,
# install(IMPORTED_RUNTIME_ARTIFACTS), which it reads all the same.)
cmake-lint --suppress-decorations --log-level error -c .cmake-format.py -- "${cmake[@]}" || status=1
[ $status -ne 0 ] ||
    echo "${#shell[@]} shell scripts, ${#python[@]} Python files and ${#cmake[@]} CMake files linted clean"
exit $status
