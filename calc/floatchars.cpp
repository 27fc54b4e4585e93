// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "calc/floatchars.h"

#if !defined(MORVENAL_STD_FLOAT_FROM_CHARS) || !defined(MORVENAL_STD_FLOAT_TO_CHARS)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h> // newlocale, uselocale: POSIX, not in <clocale>
#include <string>
#include <system_error>
#endif

namespace calc {

// Where the standard library lacks one, the C library's conversion stands in, exact in
// emscripten's musl as in glibc.
#if !defined(MORVENAL_STD_FLOAT_FROM_CHARS) || !defined(MORVENAL_STD_FLOAT_TO_CHARS)
namespace {

// strtod and snprintf follow the thread's LC_NUMERIC, which a window toolkit may set from the
// environment (a decimal comma in de_DE): while one of these lives, the thread's locale is "C".
// musl writes and reads "." in every locale, glibc does not.
class CLocaleScope {
  public:
    CLocaleScope() : m_previous(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    static locale_t cLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
        return c;
    }
    locale_t m_previous;
};

} // namespace
#endif

#ifdef MORVENAL_STD_FLOAT_FROM_CHARS

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    // What std::from_chars reads: strtod would read more (blanks, "+", hexadecimal, "inf"), and
    // past `last`, up to a NUL.
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    bool digit = false;
    bool nonzero = false;
    for (bool point = false; p != last; ++p) {
        if (isDigit(*p)) {
            digit = true;
            nonzero = nonzero || *p != '0';
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digit)
        return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-'))
            ++e;
        if (e != last && isDigit(*e))
            for (p = e; p != last && isDigit(*p);)
                ++p;
    }
    const std::string text(first, p);
    const CLocaleScope c;
    const double read = std::strtod(text.c_str(), nullptr);
    // Beyond the range: rounded to an infinity, or to zero from digits that are not all zeros.
    if (std::isinf(read) || (nonzero && std::fpclassify(read) == FP_ZERO))
        return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc{}};
}

#endif

#ifdef MORVENAL_STD_FLOAT_TO_CHARS

std::to_chars_result toCharsScientific(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}

#else

std::to_chars_result toCharsScientific(char* first, char* last, double value, int precision) {
    const CLocaleScope c;
    const int size = std::snprintf(nullptr, 0, "%.*e", precision, value);
    if (size < 0 || last - first < size)
        return {last, std::errc::value_too_large};
    std::string text(static_cast<std::size_t>(size) + 1, '\0'); // and the NUL snprintf ends with
    const int written = std::snprintf(text.data(), text.size(), "%.*e", precision, value);
    return {std::copy_n(text.data(), written, first), std::errc{}};
}

#endif

} // namespace calc
