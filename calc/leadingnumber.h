// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace calc {

// Reads the longest leading decimal number of a UTF-8 text and never fails.
//
// Blanks, tabs and line feeds are skipped wherever they stand, also between digits ("1 2" is 12).
// Then an optional sign, digits with at most one ".", and an optional exponent: E or D in either
// case, an optional sign and digits ("1e2" is 100). Reading stops at the first character that
// cannot continue the number ("3m" is 3, "1,5" is 1); a text without a number ("", "abc", "-")
// is 0. The decimal point is "." in every locale.
//
// Full-width forms as Chinese input methods type them (U+FF01..U+FF5E, e.g. "１２", "．５",
// "－１") read as their ASCII counterparts, and the ideographic space U+3000 as a blank.
//
// The result is the correctly rounded double of the decimal read; a number beyond the double
// range is an infinity of its sign, one below it a zero.
double leadingNumber(std::string_view text);

// The ASCII form of a full-width form (U+FF01..U+FF5E) or of the ideographic space (U+3000), as
// the conversion reads them; any other character as it is.
constexpr char32_t narrowForm(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E)
        return c - 0xFEE0;
    return c == 0x3000 ? U' ' : c;
}

} // namespace calc
