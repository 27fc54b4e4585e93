#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Compiles the Windows resources with the MinGW resource compiler, reads the compiled file back
# as text, and checks the version record, the icon and the manifest in it.
#   tests/versionrecord.sh MORVENAL_RC VERSION VERSION_TEXT NAME DESCRIPTION PRODUCT_NAME
# (VERSION as 1.0.0.0; DESCRIPTION and PRODUCT_NAME as the record's Chinese texts)
set -euo pipefail
rc=$1 version=$2 text=$3 name=$4 description=$5 product=$6
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

windres=x86_64-w64-mingw32-windres
"$windres" --preprocessor=cpp --preprocessor-arg=-P --preprocessor-arg=-DMORVENAL_EMBED_MANIFEST \
    -c 65001 -i "$rc" -O res -o "$scratch/morvenal.res"
"$windres" -i "$scratch/morvenal.res" -O rc -o "$scratch/compiled.rc"

failed=0
expect() { # a line the compiled record must hold, as an extended regular expression
    if ! grep -Eq -- "$1" "$scratch/compiled.rc"; then
        echo "missing from the compiled resources: $1"
        failed=1
    fi
}
value() { # KEY TEXT: a string of the record, as windres writes it (in UTF-16 where not ASCII)
    local text
    text=$(python3 - "$2" <<'EOF'
import sys
s = sys.argv[1]
print(f'"{s}"' if s.isascii() else
      'L"' + "".join(c if c.isascii() else f"\\x{ord(c):04x}" for c in s) + '"')
EOF
)
    grep -Fqx -- "      VALUE \"$1\", $text" "$scratch/compiled.rc" ||
        { echo "missing from the compiled resources: $1 $text"; failed=1; }
}
numeric=${version//./, }
expect '^LANGUAGE 4, 2$'                                  # Chinese (PRC)
expect "^ FILEVERSION $numeric\$"
expect "^ PRODUCTVERSION $numeric\$"
expect '^ FILETYPE 0x1$'                                  # an application
expect 'BLOCK "080404B0"'
value FileVersion "$text"
value ProductVersion "$text"
value InternalName "$name"
value OriginalFilename "$name"
value FileDescription "$description"
value ProductName "$product"
expect 'VALUE "Translation", 0x804, 1200'                 # 0x0804, 0x04B0
expect '^1 14 /\* RT_GROUP_ICON \*/'
expect 'Has 6 elements'                                   # 16, 32, 48, 64, 128, 256 pixels
expect '"\\020\\020\\000\\000", 1, 32'
expect '"\\040\\040\\000\\000", 1, 32'
expect '"\\060\\060\\000\\000", 1, 32'
expect '"\\100\\100\\000\\000", 1, 32'
expect '"\\200\\200\\000\\000", 1, 32'
expect '"\\000\\000\\000\\000", 1, 32'                  # 256, written 0
expect '^1 24 /\* RT_MANIFEST \*/'
expect 'PerMonitorV2</dpiAwareness>'
expect 'true/pm</dpiAware>'
[ $failed -eq 0 ] || { cat "$scratch/compiled.rc" | grep -v '0x' ; exit 1; }
echo "the compiled version record shows $text, $name and 080404B0"
