#include "calc/floatchars.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace calc {
namespace {

// A non-negative integer of any size, in 32-bit limbs, the lowest first, without high zero limbs.
class BigInt {
  public:
    explicit BigInt(std::uint64_t v = 0) {
        for (; v != 0; v >>= 32)
            m_limbs.push_back(static_cast<std::uint32_t>(v));
    }

    // *this = *this * factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (auto& limb : m_limbs) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
    }

    // *this /= divisor; returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (auto limb = m_limbs.rbegin(); limb != m_limbs.rend(); ++limb) {
            const std::uint64_t current = remainder << 32 | *limb;
            *limb = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    BigInt shiftedLeft(long bits) const {
        BigInt shifted;
        const auto limbs = static_cast<std::size_t>(bits / 32);
        const auto rest = static_cast<unsigned>(bits % 32);
        shifted.m_limbs.assign(limbs, 0);
        std::uint32_t carry = 0;
        for (const auto limb : m_limbs) {
            shifted.m_limbs.push_back(limb << rest | carry);
            carry = rest == 0 ? 0 : limb >> (32 - rest);
        }
        shifted.m_limbs.push_back(carry);
        shifted.trim();
        return shifted;
    }

    // *this -= other, where other <= *this.
    void subtract(const BigInt& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            std::int64_t d = std::int64_t{m_limbs[i]} - borrow -
                             (i < other.m_limbs.size() ? std::int64_t{other.m_limbs[i]} : 0);
            borrow = d < 0;
            m_limbs[i] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
        trim();
    }

    long bitLength() const {
        if (m_limbs.empty())
            return 0;
        long bits = static_cast<long>(m_limbs.size() - 1) * 32;
        for (std::uint32_t top = m_limbs.back(); top != 0; top >>= 1)
            ++bits;
        return bits;
    }

    bool isZero() const { return m_limbs.empty(); }

    friend int compare(const BigInt& a, const BigInt& b) {
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        for (std::size_t i = a.m_limbs.size(); i-- > 0;)
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        return 0;
    }

  private:
    void trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs;
};

BigInt power(std::uint32_t base, long exponent) {
    BigInt p(1);
    for (long i = 0; i < exponent; ++i)
        p.multiplyAdd(base, 0);
    return p;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// More significant digits than any decision between two doubles needs: the exact midpoint of two
// adjacent doubles has at most 767. Digits beyond are kept as one nonzero digit if any is nonzero.
constexpr std::size_t keptDigits = 800;

} // namespace

std::from_chars_result exactFromChars(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;
    std::string digits;     // significant: no leading zeros
    long long exponent = 0; // the value is digits * 10^exponent
    bool anyDigit = false;
    bool dropped = false; // a nonzero digit beyond keptDigits
    for (bool point = false; p != last; ++p) {
        if (isDigit(*p)) {
            anyDigit = true;
            if (point)
                --exponent;
            if (digits.empty() && *p == '0')
                continue;
            if (digits.size() < keptDigits)
                digits += *p;
            else {
                ++exponent;
                dropped = dropped || *p != '0';
            }
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        const bool exponentNegative = e != last && *e == '-';
        if (e != last && (*e == '-' || *e == '+'))
            ++e;
        if (e != last && isDigit(*e)) {
            long long written = 0;
            for (; e != last && isDigit(*e); ++e)
                written = std::min(written * 10 + (*e - '0'), 1'000'000'000LL);
            exponent += exponentNegative ? -written : written;
            p = e;
        }
    }
    const std::from_chars_result done{p, std::errc{}};
    if (digits.empty()) {
        value = negative ? -0.0 : 0.0;
        return done;
    }
    if (dropped) {
        digits += '1';
        --exponent;
    }
    // digits * 10^exponent lies in [10^(magnitude-1), 10^magnitude).
    const long long magnitude = static_cast<long long>(digits.size()) + exponent;
    if (magnitude > 310 || magnitude < -330)
        return {p, std::errc::result_out_of_range};

    // The value as a fraction numerator / denominator.
    BigInt numerator;
    for (const char c : digits)
        numerator.multiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    BigInt denominator(1);
    if (exponent > 0)
        for (long long i = 0; i < exponent; ++i)
            numerator.multiplyAdd(10, 0);
    else
        denominator = power(10, static_cast<long>(-exponent));

    // The quotient numerator / (denominator * 2^binary) truncated, with 53 bits where the result
    // is normal (fewer for a subnormal, whose unit is 2^-1074), and what remains of it.
    long binary = std::max(numerator.bitLength() - denominator.bitLength() - 53, -1074L);
    std::uint64_t quotient = 0;
    BigInt remainder;
    BigInt divisor;
    for (;;) {
        remainder = binary < 0 ? numerator.shiftedLeft(-binary) : numerator;
        divisor = binary > 0 ? denominator.shiftedLeft(binary) : denominator;
        quotient = 0;
        for (long bit = 54; bit >= 0; --bit) {
            const BigInt shifted = divisor.shiftedLeft(bit);
            if (compare(remainder, shifted) >= 0) {
                remainder.subtract(shifted);
                quotient |= std::uint64_t{1} << bit;
            }
        }
        if (quotient < std::uint64_t{1} << 53)
            break;
        ++binary;
    }
    const int half = compare(remainder.shiftedLeft(1), divisor);
    if (half > 0 || (half == 0 && (quotient & 1) != 0))
        ++quotient;
    if (quotient == std::uint64_t{1} << 53) {
        quotient >>= 1;
        ++binary;
    }
    if (quotient == 0 || binary > 1024 - 53)
        return {p, std::errc::result_out_of_range};
    const double magnitudeValue =
        std::ldexp(static_cast<double>(quotient), static_cast<int>(binary));
    value = negative ? -magnitudeValue : magnitudeValue;
    return done;
}

std::to_chars_result exactToCharsScientific(char* first, char* last, double value, int precision) {
    std::string text = std::signbit(value) ? "-" : "";
    value = std::fabs(value);
    std::string digits; // the exact decimal digits of value, which is digits * 10^exponent
    long exponent = 0;
    if (std::fpclassify(value) == FP_ZERO) {
        digits = "0";
    } else {
        int binary = 0;
        const auto mantissa =
            static_cast<std::uint64_t>(std::ldexp(std::frexp(value, &binary), 53));
        binary -= 53;
        BigInt exact(mantissa); // value = mantissa * 2^binary
        if (binary >= 0)
            exact = exact.shiftedLeft(binary);
        else // mantissa * 2^binary = mantissa * 5^-binary * 10^binary
            for (int i = 0; i < -binary; ++i)
                exact.multiplyAdd(5, 0);
        exponent = std::min(binary, 0);
        while (!exact.isZero())
            digits += static_cast<char>('0' + exact.divide(10));
        std::reverse(digits.begin(), digits.end());
    }
    long decimalExponent = static_cast<long>(digits.size()) - 1 + exponent;

    const auto kept = static_cast<std::size_t>(precision) + 1;
    if (digits.size() <= kept) {
        digits.append(kept - digits.size(), '0');
    } else {
        const char next = digits[kept];
        const bool beyondHalf = digits.find_first_not_of('0', kept + 1) != std::string::npos;
        const bool up =
            next > '5' || (next == '5' && (beyondHalf || (digits[kept - 1] - '0') % 2 != 0));
        digits.resize(kept);
        if (up) {
            std::size_t i = kept;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) { // 9.99... rounds to 10.0...
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++decimalExponent;
            } else {
                ++digits[i - 1];
            }
        }
    }
    text += digits[0];
    if (precision > 0)
        text += '.' + digits.substr(1);
    text += decimalExponent < 0 ? "e-" : "e+";
    const std::string power = std::to_string(std::labs(decimalExponent));
    text += (power.size() < 2 ? "0" : "") + power;

    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    return {std::copy(text.begin(), text.end(), first), std::errc{}};
}

#ifdef MORVENAL_STD_FLOAT_CHARCONV
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result toCharsScientific(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
#else
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return exactFromChars(first, last, value);
}

std::to_chars_result toCharsScientific(char* first, char* last, double value, int precision) {
    return exactToCharsScientific(first, last, value, precision);
}
#endif

} // namespace calc
