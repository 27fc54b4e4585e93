#pragma once

#include <charconv>

namespace calc {

// Decimal text to double and back, as the standard's floating std::from_chars and std::to_chars
// give them. Where the standard library has them these call it; where it lacks them (emscripten's
// libc++ 13) they are the exact ones below. Either way the result is the correctly rounded one,
// ties to even, in no locale.

// Reads "[-]digits[.digits][(e|E)[+|-]digits]" (one digit at least, before or after the point),
// as std::from_chars with std::chars_format::general does: on a value beyond the double range
// either way (rounded to an infinity or to zero) it returns std::errc::result_out_of_range and
// leaves `value` as it was.
std::from_chars_result fromChars(const char* first, const char* last, double& value);

// Writes a finite `value` as "[-]d.ddde+XX" with `precision` digits after the point and at least
// two of the exponent, as std::to_chars with std::chars_format::scientific does.
std::to_chars_result toCharsScientific(char* first, char* last, double value, int precision);

// The project's own exact conversions, which the two above are where the standard library lacks
// them; they read no infinities or NaNs, and write none.
std::from_chars_result exactFromChars(const char* first, const char* last, double& value);
std::to_chars_result exactToCharsScientific(char* first, char* last, double value, int precision);

} // namespace calc
