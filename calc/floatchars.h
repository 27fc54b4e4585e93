// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>

namespace calc {

// Decimal text to double and back, as the standard's floating std::from_chars and std::to_chars
// give them: the correctly rounded result, ties to even, in no locale. Where the standard library
// has one these call it; where it lacks it (emscripten's libc++ 13 both, libc++ 18 from_chars)
// the C library's exact strtod or snprintf stands in, in the "C" locale whatever locale the
// program has set.

// Reads "[-]digits[.digits][(e|E)[+|-]digits]" (one digit at least, before or after the point),
// as std::from_chars with std::chars_format::general does: on a value beyond the double range
// either way (rounded to an infinity or to zero) it returns std::errc::result_out_of_range and
// leaves `value` as it was. (The standard's also reads "inf" and "nan", the stand-in does not.)
std::from_chars_result fromChars(const char* first, const char* last, double& value);

// Writes a finite `value` as "[-]d.ddde+XX" with `precision` digits after the point and at least
// two of the exponent, as std::to_chars with std::chars_format::scientific does.
std::to_chars_result toCharsScientific(char* first, char* last, double value, int precision);

} // namespace calc
