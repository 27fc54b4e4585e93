// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "calc/leadingnumber.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks leadingNumber against a table of texts and the doubles they must give, one test per row,
// and checks the sign of zero apart from it. Results are compared with ==, without tolerance, so a
// rounding error in the last bit fails a row. Infinities match by sign, but -0 equals 0, which is
// why the sign has its own test.
struct Case {
    const char* name;
    // A std::string and not a C string, so that a row can carry a NUL inside its text.
    std::string text;
    double expected;
};

const double inf = std::numeric_limits<double>::infinity();

// In NulStops the literal is split because "\02" would be a single octal escape, and the length 3
// keeps the NUL. The leading-zero rows show that digits and exponent count together:
// 0.000000001e316 is 1e307 and fits, although 316 alone is past the range, while e318 gives 1e309,
// an infinity. Likewise 1 with 300 zeros and e-700 is 1e-400, a zero.
const Case cases[] = {
    {"Empty", "", 0},
    {"Letters", "abc", 0},
    {"SignAlone", "-", 0},
    {"PointAlone", ".", 0},
    {"Integer", "12", 12},
    {"PlusSign", "+5", 5},
    {"MinusSign", "-5", -5},
    {"BlanksBetweenDigits", "1 2", 12},
    {"TabsAndLineFeeds", "\t-\n1 . 5", -1.5},
    {"CarriageReturnStops", "1\r2", 1},
    {"LeadingPoint", ".7", 0.7},
    {"TrailingPoint", "5.", 5},
    {"CommaStops", "1,5", 1},
    {"SecondPointStops", "1.2.3", 1.2},
    {"SecondSignStops", "+-1", 0},
    {"SignAfterDigitsStops", "3-4", 3},
    {"UnitStops", "3m", 3},
    {"ExponentLowerE", "1e2", 100},
    {"ExponentUpperD", "1D2", 100},
    {"ExponentLowerDSigned", "25d-1", 2.5},
    {"ExponentSpaced", "1 e + 2", 100},
    {"ExponentWithoutDigits", "1e", 1},
    {"ExponentSignWithoutDigits", "1e+", 1},
    {"ExponentWithoutMantissa", "e5", 0},
    {"SecondExponentStops", "1e2e3", 100},
    {"HexPrefixIsNotANumber", "&H10", 0},
    {"FullWidthDigits", "１２", 12},
    {"FullWidthPoint", "．５", 0.5},
    {"FullWidthMinus", "－１", -1},
    {"FullWidthExponent", "１ｅ２", 100},
    {"IdeographicSpace", "１\u30002", 12},
    {"OtherCjkStops", "5米", 5},
    {"TruncatedUtf8Stops", "7\xEF\xBC", 7},
    {"OverlongDigitStops", "7\xE0\x80\xB1", 7}, // an overlong "1" is no digit
    {"NulStops",
     std::string("4\0"
                 "2",
                 3),
     4},
    // Correct rounding: the exact double nearest the decimal, ties to even.
    {"LongExactTenth", "0.1000000000000000055511151231257827021181583404541015625", 0.1},
    {"TwoTo53PlusOneTiesToEven", "9007199254740993", 9007199254740992.0},
    {"JustAboveTieRoundsUp", "9007199254740993.0000000001", 9007199254740994.0},
    {"LargestDouble", "1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"Subnormal", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
    // Beyond the double range.
    {"HugeExponent", "1e999", inf},
    {"HugeNegative", "-1e999", -inf},
    {"FourHundredDigits", std::string(400, '9'), inf},
    {"TinyExponent", "1e-999", 0},
    {"ExponentPastAnyInteger", "1e99999999999999999999999", inf},
    {"NegativeExponentPastAnyInteger", "5e-99999999999999999999999", 0},
    {"LeadingZerosCountTowardTheExponent", "0.000000001e316", 1e307},
    {"LeadingZerosThenPastTheRange", "0.000000001e318", inf},
    {"LongIntegerTinyExponent", "1" + std::string(300, '0') + "e-700", 0},
};

class LeadingNumber : public testing::TestWithParam<Case> {};

TEST_P(LeadingNumber, ReadsTheLeadingDecimal) {
    const Case& c = GetParam();
    // PrintToString escapes control characters, so tabs and NULs stay visible in a failure.
    EXPECT_EQ(calc::leadingNumber(c.text), c.expected) << "read " << testing::PrintToString(c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumber, testing::ValuesIn(cases), CaseName());

// Since -0.0 == 0.0, only signbit tells them apart: "-0" keeps its minus, while "-" has no digits
// and gives a positive zero.
TEST(LeadingNumberSign, NegativeZeroReadsAsZero) {
    EXPECT_EQ(calc::leadingNumber("-0"), 0.0);
    EXPECT_TRUE(std::signbit(calc::leadingNumber("-0")));
    EXPECT_FALSE(std::signbit(calc::leadingNumber("-")));
}

} // namespace
