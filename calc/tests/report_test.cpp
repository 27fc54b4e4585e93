// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "calc/report.h"

#include "recordingsurface.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Checks numberText on single values and writeReport on whole lines. Each table row is a test of
// its own that compares the complete text, with its blanks. The report test draws on a
// RecordingSurface, whose lines show the text and whose log shows the operations.
struct NumberCase {
    const char* name;
    float value;
    const char* expected;
};

// The rows sit on both sides of each change of notation: 1234567 has exponent 6 and stays plain,
// 12345678 has 7 and becomes 1.234568E+07. 99999.99609375 rounds to 1.000000e+05, so its single
// remaining digit is padded back to 100000. The tie rows need values that a single holds exactly,
// as it does 3046936.5.
const NumberCase numberCases[] = {
    {"NozzleFlow", 4.8176298f, " 4.81763 "},
    {"TotalFlow", 96.3526f, " 96.3526 "},
    {"PumpHead", 7.142857f, " 7.142857 "},
    {"Zero", 0.0f, " 0 "},
    {"NegativeZero", -0.0f, " 0 "},
    {"Negative", -24.08815f, "-24.08815 "},
    {"Half", 0.5f, " 0.5 "},
    {"Hundred", 100.0f, " 100 "},
    {"SevenIntegerDigits", 1234567.0f, " 1234567 "},
    {"EightIntegerDigits", 12345678.0f, " 1.234568E+07 "},
    {"Million", 1e6f, " 1000000 "},
    {"TenMillion", 1e7f, " 1E+07 "},
    {"LargeTotal", 471482048.0f, " 4.71482E+08 "},
    {"SmallNozzleFlow", 0.00001496187f, " 1.496187E-05 "},
    {"SmallestPlain", 0.0001481225f, " 0.0001481225 "},
    {"NegativeSmallPlain", -0.001481225f, "-0.001481225 "},
    // The exponent is taken after rounding: 9.99999975e-05 rounds up to 1.000000e-04.
    {"RoundsUpIntoPlainNotation", 0.000099999997f, " 0.0001 "},
    {"RoundsUpToAWholeNumber", 99999.99609375f, " 100000 "},
    {"SevenNines", 9999999.0f, " 9999999 "},
    // Exact ties round half to even.
    {"TieToEvenDown", 3046936.5f, " 3046936 "},
    {"TieToEvenUp", 3046937.5f, " 3046938 "},
    {"LargestSingle", std::numeric_limits<float>::max(), " 3.402823E+38 "},
    {"SmallestNormal", std::numeric_limits<float>::min(), " 1.175494E-38 "},
    {"SmallestSubnormal", std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
    {"Subnormal", 1e-40f, " 9.999946E-41 "},
};

class NumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, SevenSignificantDigitsInGeneralNotation) {
    EXPECT_EQ(calc::numberText(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, NumberText, testing::ValuesIn(numberCases), CaseName());

// The negative total shows the minus taking the place of the leading blank, directly after the
// colon.
TEST(Report, FiveLinesJoinedWithoutExtraBlanks) {
    RecordingSurface box;
    calc::writeReport(box, 4.8176298f, -24.08815f, 1.0f);
    const std::vector<std::string> expected = {
        "计算后的结果为:",
        "",
        "单个喷头的流量为: 4.81763 立方米/小时",
        "所有喷头的流量为:-24.08815 立方米/小时",
        "水泵扬程为: 1 米",
    };
    EXPECT_EQ(box.lines, expected);
    // Five "line" entries and no "clear": erasing an earlier report is left to the caller.
    EXPECT_EQ(box.log, std::vector<std::string>(5, "line")); // writing never clears
}

} // namespace
