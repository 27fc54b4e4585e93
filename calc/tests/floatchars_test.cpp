// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The conversions against hand-worked values wherever they run, the standard library's or, where
// it lacks the floating ones, the C library's; and where they are the standard library's, against
// the C library's over a seeded set (in the "C" locale, which these tests leave in force).
#include "calc/floatchars.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace {

// The bits of a floating-point value and back (std::bit_cast, which emscripten's libc++ lacks).
template <class To, class From> To bitCast(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

struct Reading {
    const char* name;
    std::string text;
    std::uint64_t bits; // of the double read; unused when out of range
    std::errc ec;
    std::size_t used; // characters read
};

const Reading readings[] = {
    {"Tenth", "0.1", 0x3FB999999999999A, {}, 3},
    {"NegativeZero", "-0.000", 0x8000000000000000, {}, 6},
    {"PointFirst", ".5", 0x3FE0000000000000, {}, 2},
    {"PointLast", "5.", 0x4014000000000000, {}, 2},
    {"ExponentWithoutDigitsIsNotRead", "1e+", 0x3FF0000000000000, {}, 1},
    {"UpperExponent", "25E-1", 0x4004000000000000, {}, 5},
    {"StopsAtALetter", "3m", 0x4008000000000000, {}, 1},
    {"TwoTo53PlusOneTiesDownToEven", "9007199254740993", 0x4340000000000000, {}, 16},
    {"TwoTo53PlusThreeTiesUpToEven", "9007199254740995", 0x4340000000000002, {}, 16},
    // A tie broken only by a digit past the 800 the reading keeps.
    {"TieBrokenFarAway",
     "9007199254740993." + std::string(900, '0') + "1",
     0x4340000000000001,
     {},
     918},
    {"TieNotBrokenByZeros",
     "9007199254740993" + std::string(900, '0') + "e-900",
     0x4340000000000000,
     {},
     921},
    {"LargestDouble", "1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF, {}, 22},
    {"JustBelowOverflow", "1.7976931348623158e308", 0x7FEFFFFFFFFFFFFF, {}, 22},
    {"Overflow", "1.7976931348623159e308", 0, std::errc::result_out_of_range, 22},
    {"SmallestNormal", "2.2250738585072014e-308", 0x0010000000000000, {}, 23},
    {"SmallestSubnormal", "4.9406564584124654e-324", 1, {}, 23},
    {"AboveHalfTheSmallestSubnormal", "2.4703282292062328e-324", 1, {}, 23},
    {"BelowHalfTheSmallestSubnormal", "2.4703282292062327e-324", 0, std::errc::result_out_of_range,
     23},
    {"ZeroWithAHugeExponent", "0e999999999999", 0, {}, 14},
    {"HugeExponent", "1e999999999999", 0, std::errc::result_out_of_range, 14},
    {"NoDigits", "-.e5", 0, std::errc::invalid_argument, 0},
    // What the C library's strtod reads and std::from_chars does not.
    {"LeadingBlank", " 1", 0, std::errc::invalid_argument, 0},
    {"PlusSign", "+1", 0, std::errc::invalid_argument, 0},
    {"HexadecimalReadsItsZero", "0x1p4", 0, {}, 1},
};

class FromChars : public testing::TestWithParam<Reading> {};

TEST_P(FromChars, ReadsTheNearestDouble) {
    const Reading& r = GetParam();
    double value = 42;
    const auto result = calc::fromChars(r.text.data(), r.text.data() + r.text.size(), value);
    EXPECT_EQ(result.ec, r.ec);
    EXPECT_EQ(static_cast<std::size_t>(result.ptr - r.text.data()), r.used);
    EXPECT_EQ(bitCast<std::uint64_t>(value),
              r.ec == std::errc{} ? r.bits : bitCast<std::uint64_t>(42.0));
}

INSTANTIATE_TEST_SUITE_P(Texts, FromChars, testing::ValuesIn(readings), CaseName());

TEST(FromChars, ReadsNothingPastTheEnd) {
    const std::string text = "1.25e1";
    double value = 0;
    EXPECT_EQ(calc::fromChars(text.data(), text.data() + 4, value).ptr, text.data() + 4);
    EXPECT_EQ(bitCast<std::uint64_t>(value), bitCast<std::uint64_t>(1.25));
    EXPECT_EQ(calc::fromChars(text.data(), text.data() + 5, value).ptr, text.data() + 4); // "1.25e"
    EXPECT_EQ(calc::fromChars(text.data(), text.data() + 2, value).ptr, text.data() + 2); // "1."
    EXPECT_EQ(bitCast<std::uint64_t>(value), bitCast<std::uint64_t>(1.0));
}

struct Writing {
    const char* name;
    std::uint64_t bits;
    int precision;
    const char* text;
};

const Writing writings[] = {
    {"Zero", 0, 6, "0.000000e+00"},
    {"NegativeZero", 0x8000000000000000, 2, "-0.00e+00"},
    {"NoPoint", 0x3FF8000000000000, 0, "2e+00"},                   // 1.5 ties to even
    {"TieDownToEven", 0x3FF4000000000000, 1, "1.2e+00"},           // 1.25
    {"AboveTie", 0x3FF599999999999A, 1, "1.4e+00"},                // 1.35000000000000008882
    {"CarryIntoANewDigit", 0x4023FFFFFFFFFFFF, 6, "1.000000e+01"}, // 9.99999999999999822
    {"ExactTenth", 0x3FB999999999999A, 20, "1.00000000000000005551e-01"},
    {"ThreeDigitExponent", 0x7FEFFFFFFFFFFFFF, 6, "1.797693e+308"},
    {"SmallestSubnormal", 1, 6, "4.940656e-324"},
    {"SingleMaximumWidened", 0x47EFFFFFE0000000, 6, "3.402823e+38"},
};

class ToCharsScientific : public testing::TestWithParam<Writing> {};

TEST_P(ToCharsScientific, WritesTheRoundedDigits) {
    const Writing& w = GetParam();
    char buffer[64];
    const auto result = calc::toCharsScientific(buffer, buffer + sizeof buffer,
                                                bitCast<double>(w.bits), w.precision);
    ASSERT_EQ(result.ec, std::errc{});
    EXPECT_EQ(std::string(buffer, result.ptr), w.text);
}

INSTANTIATE_TEST_SUITE_P(Values, ToCharsScientific, testing::ValuesIn(writings), CaseName());

TEST(ToCharsScientific, SaysWhenTheBufferIsTooSmall) {
    char buffer[8];
    EXPECT_EQ(calc::toCharsScientific(buffer, buffer + sizeof buffer, 1.0, 6).ec,
              std::errc::value_too_large);
}

// To its last byte, with no room for the NUL that snprintf writes, and not beyond.
TEST(ToCharsScientific, FillsABufferOfExactlyItsLength) {
    char buffer[13];
    buffer[12] = '#';
    const auto result = calc::toCharsScientific(buffer, buffer + 12, 1.0, 6);
    ASSERT_EQ(result.ec, std::errc{});
    EXPECT_EQ(std::string(buffer, result.ptr), "1.000000e+00");
    EXPECT_EQ(buffer[12], '#');
}

// Where a conversion is the standard library's, the C library's is an independent reference
// (where it is the C library's, none is left: the tables above are its test).
#ifdef MORVENAL_STD_FLOAT_TO_CHARS
// Seeded, so that a failure repeats; the seed is printed with the failing value.
constexpr std::uint64_t seed = 20261219;

// Doubles of every exponent, from random bit patterns, and singles widened, as the report writes.
double randomFinite(std::mt19937_64& random) {
    for (;;) {
        const std::uint64_t bits = random();
        const double value =
            bits % 2 == 0
                ? bitCast<double>(bits)
                : static_cast<double>(bitCast<float>(static_cast<std::uint32_t>(bits >> 32)));
        if (std::isfinite(value))
            return value;
    }
}

TEST(AgainstTheCLibrary, WritesAsItDoes) {
    std::mt19937_64 random(seed);
    for (int i = 0; i < 20000; ++i) {
        const double value = randomFinite(random);
        const int precision = i % 3 == 0 ? 6 : static_cast<int>(random() % 25);
        char ours[400], theirs[400];
        const auto a = calc::toCharsScientific(ours, ours + sizeof ours, value, precision);
        std::snprintf(theirs, sizeof theirs, "%.*e", precision, value);
        ASSERT_EQ(std::string(ours, a.ptr), theirs)
            << "seed " << seed << ", value " << std::hexfloat << value << ", precision "
            << precision;
    }
}

TEST(RoundTrip, ReadsTheShortestTextBack) {
    std::mt19937_64 random(seed);
    for (int i = 0; i < 20000; ++i) {
        const double value = randomFinite(random);
        char text[64];
        const auto written = std::to_chars(text, text + sizeof text, value); // shortest
        double read = 0;
        const auto result = calc::fromChars(text, written.ptr, read);
        ASSERT_EQ(result.ec, std::errc{}) << text;
        ASSERT_EQ(bitCast<std::uint64_t>(read), bitCast<std::uint64_t>(value))
            << "seed " << seed << ", text " << std::string(text, written.ptr);
    }
}

#endif

// (It writes its midpoints with std::to_chars, and draws its values as the tests above do.)
#if defined(MORVENAL_STD_FLOAT_FROM_CHARS) && defined(MORVENAL_STD_FLOAT_TO_CHARS)
// Decimals as a user types them: up to 40 digits, a point anywhere, exponents across the range
// and past it, and the halfway points between neighbouring doubles, written out in full.
TEST(AgainstTheCLibrary, ReadsAsItDoes) {
    std::mt19937_64 random(seed);
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        // A midpoint, exactly: an odd multiple of half a unit, where a long double holds it (not
        // where it is a double, as on 32-bit Arm: there the sum rounds, or overflows to "inf").
        if (i % 5 == 0 && std::numeric_limits<long double>::digits >= 64) {
            const double value = std::fabs(randomFinite(random));
            const double next = std::nextafter(value, std::numeric_limits<double>::infinity());
            if (!std::isfinite(next))
                continue;
            char digits[1200];
            // 64 bits of mantissa hold the midpoint's 54 exactly.
            const long double midpoint =
                (static_cast<long double>(value) + static_cast<long double>(next)) / 2;
            const auto mid = std::to_chars(digits, digits + sizeof digits, midpoint,
                                           std::chars_format::scientific, 800);
            text.append(digits, mid.ptr);
        } else {
            const auto count = 1 + random() % 40;
            const auto point = random() % (count + 1);
            for (std::size_t k = 0; k < count; ++k) {
                if (k == point)
                    text += '.';
                text += static_cast<char>('0' + random() % 10);
            }
            if (random() % 2 == 0)
                text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        }
        double ours = 1;
        const auto a = calc::fromChars(text.data(), text.data() + text.size(), ours);
        char* end = nullptr;
        const double theirs = std::strtod(text.c_str(), &end);
        ASSERT_EQ(a.ptr, end) << "seed " << seed << ", text " << text;
        if (a.ec == std::errc::result_out_of_range) { // strtod rounds it to an infinity or zero
            ASSERT_TRUE(std::isinf(theirs) || std::fpclassify(theirs) == FP_ZERO)
                << "seed " << seed << ", text " << text;
            ASSERT_EQ(bitCast<std::uint64_t>(ours), bitCast<std::uint64_t>(1.0)) << text;
        } else {
            ASSERT_EQ(a.ec, std::errc{}) << "seed " << seed << ", text " << text;
            ASSERT_EQ(bitCast<std::uint64_t>(ours), bitCast<std::uint64_t>(theirs))
                << "seed " << seed << ", text " << text;
        }
    }
}
#endif

} // namespace
