// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "calc/leadingnumber.h"

#include "calc/floatchars.h"

#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

namespace calc {
namespace {

// The character at `i` as the reader sees it, and `i` moved past it: narrowForm of the character,
// where that is ASCII; any other non-ASCII character yields '\0', which ends a number.
char nextChar(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return static_cast<char>(c);
    }
    // Only three-byte sequences (U+0800..U+FFFF) hold characters with an ASCII form.
    if ((c & 0xF0) == 0xE0 && text.size() - i >= 3 && (byte(i + 1) & 0xC0) == 0x80 &&
        (byte(i + 2) & 0xC0) == 0x80) {
        const char32_t decoded =
            char32_t(c & 0x0F) << 12 | char32_t(byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
        const char32_t narrow = narrowForm(decoded);
        if (decoded >= 0x800 && narrow < 0x80) { // an overlong sequence is no character
            i += 3;
            return static_cast<char>(narrow);
        }
    }
    ++i;
    return '\0';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Larger than any exponent a double can need together with any mantissa a text can hold, and
// small enough that exponent arithmetic never overflows.
constexpr long long exponentCap = 1'000'000'000;

} // namespace

double leadingNumber(std::string_view text) {
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    bool digitSeen = false;
    std::string mantissa = "0"; // digits and the point, as read; the "0" makes ".5" well formed
    bool inExponent = false;
    bool exponentNegative = false;
    bool exponentSignSeen = false;
    bool exponentDigitSeen = false;
    long long exponent = 0;

    for (std::size_t i = 0; i < text.size();) {
        const char c = nextChar(text, i);
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        if (!inExponent) {
            if (isDigit(c)) {
                mantissa += c;
                digitSeen = true;
            } else if (c == '.' && !pointSeen) {
                mantissa += c;
                pointSeen = true;
            } else if ((c == '+' || c == '-') && !signSeen && !digitSeen && !pointSeen) {
                signSeen = true;
                negative = c == '-';
            } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digitSeen) {
                inExponent = true;
            } else {
                break;
            }
        } else {
            if (isDigit(c)) {
                exponentDigitSeen = true;
                if (exponent < exponentCap)
                    exponent = exponent * 10 + (c - '0');
            } else if ((c == '+' || c == '-') && !exponentSignSeen && !exponentDigitSeen) {
                exponentSignSeen = true;
                exponentNegative = c == '-';
            } else {
                break;
            }
        }
    }
    if (!digitSeen)
        return 0.0;
    if (exponentNegative)
        exponent = -exponent;

    std::string number = mantissa;
    if (exponentDigitSeen) // "1e" and "1e+" read as 1
        number += 'e' + std::to_string(exponent);

    double value = 0.0;
    const auto read = fromChars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        // Beyond the double range either way: the decimal exponent of the first significant
        // digit says which way.
        long long position = 0; // of the first significant digit: 1 for units, 0 for tenths

        bool found = false;
        const std::size_t point = mantissa.find('.');
        const std::size_t intDigits = point == std::string::npos ? mantissa.size() : point;
        for (std::size_t k = 0; k < mantissa.size() && !found; ++k) {
            if (mantissa[k] == '.')
                continue;
            position = k < intDigits ? static_cast<long long>(intDigits - k)
                                     : -static_cast<long long>(k - intDigits - 1);
            found = mantissa[k] != '0';
        }
        value = position + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

} // namespace calc
