// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "calc/flow.h"

#include "recordingsurface.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using calc::FlowError;
using calc::FlowTexts;
using calc::FlowValues;
using calc::numberText;

// Expected values are the report's seven-digit texts, worked out by hand or given with the
// formulas; the number text itself is checked on exact singles in report_test.cpp.
struct FlowCase {
    // Becomes the test's suffix through CaseName, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    FlowTexts texts;
    // The stored single itself, compared with == and not as text; the text "12" gives 0.012f, a
    // thousandth of the number typed.
    float outletDiameter;
    // This and the next two include the blanks of numberText: a leading blank or "-", and a
    // trailing blank.
    const char* nozzleFlow;
    const char* totalFlow;
    const char* pumpHead;
};

// The texts are diameter, height and count. The rows support each other: a height of 5 gives a
// head of 5 / 0.7 = 7.142857; its root, 2.672612, times the 1.802592 found where the root is one
// makes 4.81763, and twenty of those make 96.3526.
const FlowCase flowCases[] = {
    {"InitialTexts", {"12", "5", "20"}, 0.012f, " 4.81763 ", " 96.3526 ", " 7.142857 "},
    {"AllEmpty", {"", "", ""}, 0.0f, " 0 ", " 0 ", " 0 "},
    {"AllLetters", {"abc", "x", "-"}, 0.0f, " 0 ", " 0 ", " 0 "},
    {"ZeroHeight", {"12", "0", "20"}, 0.012f, " 0 ", " 0 ", " 0 "},
    {"HeightMakesRootOne", {"12", ".7", "20"}, 0.012f, " 1.802592 ", " 36.05184 ", " 1 "},
    {"NegativeDiameterIsSquared",
     {"-12", "5", "20"},
     -0.012f,
     " 4.81763 ",
     " 96.3526 ",
     " 7.142857 "},
    {"NegativeCount", {"12", "5", "-5"}, 0.012f, " 4.81763 ", "-24.08815 ", " 7.142857 "},
    {"FractionalCount", {"12", "5", "2.5"}, 0.012f, " 4.81763 ", " 12.04408 ", " 7.142857 "},
    {"NegativeCountOfNothing", {"0", "5", "-5"}, 0.0f, " 0 ", " 0 ", " 7.142857 "},
    {"NegativeZeroHeight", {"12", "-0", "20"}, 0.012f, " 0 ", " 0 ", " 0 "},
    {"Nines", {"999", "999", "999"}, 0.999f, " 471954 ", " 4.71482E+08 ", " 1427.143 "},
    {"TotalFlowExactTie", {"12", "5e9", "20"}, 0.012f, " 152346.8 ", " 3046936 ", " 7.142857E+09 "},
    {"LargestThreeCharacters",
     {"9e9", "9e9", "9e9"},
     9e6f,
     " 1.14972E+23 ",
     " 1.034748E+33 ",
     " 1.285714E+10 "},
    {"SmallNozzle",
     {".1", ".01", "1"},
     0.0001f,
     " 1.496187E-05 ",
     " 1.496187E-05 ",
     " 0.01428571 "},
    {"FullWidthTexts", {"１２", "５", "２０"}, 0.012f, " 4.81763 ", " 96.3526 ", " 7.142857 "},
};

class Calculate : public testing::TestWithParam<FlowCase> {};

TEST_P(Calculate, StoresTheFourValuesAndReportsThree) {
    const FlowCase& c = GetParam();
    FlowValues values;
    RecordingSurface box;
    // An error thrown here would escape and fail the row, so inputs that raise one belong in
    // errorCases.
    calc::calculate(c.texts, values, box);

    EXPECT_EQ(values.OutletDiameter, c.outletDiameter);
    EXPECT_EQ(numberText(values.NozzleFlow), c.nozzleFlow);
    EXPECT_EQ(numberText(values.TotalFlow), c.totalFlow);
    EXPECT_EQ(numberText(values.PumpHead), c.pumpHead);
    // Fatal on purpose: the checks below index the lines and read the front of the log, which need
    // a report to be there.
    ASSERT_EQ(box.lines.size(), 5u);
    EXPECT_EQ(box.lines[2], std::string("单个喷头的流量为:") + c.nozzleFlow + "立方米/小时");
    // The box starts out empty, so its lines could not show a missing clear; the log does.
    EXPECT_EQ(box.log.front(), "clear");
}

INSTANTIATE_TEST_SUITE_P(Inputs, Calculate, testing::ValuesIn(flowCases), CaseName());

// Runs one calculation on a throwaway surface and keeps the values, for tests that compare two
// runs.
FlowValues calculated(FlowTexts texts) {
    FlowValues values;
    RecordingSurface box;
    calc::calculate(texts, values, box);
    return values;
}

// Scaling by powers of two is exact in binary floating point, so these hold to the last bit and
// catch a lost unit, square or factor.
TEST(CalculateRelations, DoublingScalesExactly) {
    const FlowValues base = calculated({"12", "5", "20"});
    EXPECT_EQ(calculated({"12", "5", "40"}).TotalFlow, 2 * base.TotalFlow);
    // The flow grows with the square of the diameter, hence 4 for a doubled text; the diameter
    // itself only doubles.
    EXPECT_EQ(calculated({"24", "5", "20"}).NozzleFlow, 4 * base.NozzleFlow);
    EXPECT_EQ(calculated({"24", "5", "20"}).OutletDiameter, 2 * base.OutletDiameter);
    EXPECT_EQ(calculated({"12", "20", "20"}).PumpHead, 4 * base.PumpHead);
    // Four times the height doubles its square root. EXPECT_FLOAT_EQ allows 4 units in the last
    // place here, where the lines above demand equality.
    EXPECT_FLOAT_EQ(calculated({"12", "20", "20"}).NozzleFlow, 2 * base.NozzleFlow);
}

// Compares whole lines, units and blanks included, where the table test looks at the nozzle line
// alone.
TEST(CalculateReport, InitialTextsGiveTheFiveLines) {
    FlowValues values;
    RecordingSurface box;
    calc::calculate({"12", "5", "20"}, values, box);
    const std::vector<std::string> expected = {
        "计算后的结果为:",
        "",
        "单个喷头的流量为: 4.81763 立方米/小时",
        "所有喷头的流量为: 96.3526 立方米/小时",
        "水泵扬程为: 7.142857 米",
    };
    EXPECT_EQ(box.lines, expected);
}

TEST(CalculateReport, TwoCalculationsLeaveOneReport) {
    FlowValues values;
    RecordingSurface box;
    calc::calculate({"12", "5", "20"}, values, box);
    calc::calculate({"12", "5", "20"}, values, box);
    EXPECT_EQ(box.lines.size(), 5u);
    // Each run logs one clear and five lines, six entries, so the second run's clear stands at
    // index 6.
    EXPECT_EQ(box.log[6], "clear");
}

// An error stops the operation at its step: the box stays cleared, values stored before that step
// are new and the rest keep what they held.
struct ErrorCase {
    const char* name;
    FlowTexts texts;
    FlowError::Kind kind;
    // With 2, OutletDiameter and NozzleFlow must be new and the other two untouched.
    int valuesStored; // how many of OutletDiameter, NozzleFlow, TotalFlow, PumpHead were stored
};

// Each row gets past the earlier steps and fails at one. "1e42" is 1e39 after the division by a
// thousand, beyond a single's 3.4e38; "1e37" still fits as a diameter, but its square does not. A
// count of "1e38" times 4.81763 is too large as well. The zero diameter in the last row keeps both
// flows at 0, so that only the head overflows.
const ErrorCase errorCases[] = {
    {"NegativeHeight", {"12", "-1", "20"}, FlowError::Kind::NegativeHeight, 1},
    {"FullWidthNegativeHeight", {"12", "－１", "20"}, FlowError::Kind::NegativeHeight, 1},
    {"DiameterBeyondDouble", {"1e999", "5", "20"}, FlowError::Kind::Overflow, 0},
    {"DiameterBeyondSingle", {"1e42", "5", "20"}, FlowError::Kind::Overflow, 0},
    {"HeightBeyondDouble", {"12", "1e999", "20"}, FlowError::Kind::Overflow, 1},
    {"NozzleFlowBeyondSingle", {"1e37", "5", "20"}, FlowError::Kind::Overflow, 1},
    {"TotalFlowBeyondSingle", {"12", "5", "1e38"}, FlowError::Kind::Overflow, 2},
    {"NothingTimesInfinity", {"0", "5", "1e999"}, FlowError::Kind::InvalidOperation, 2},
    {"PumpHeadBeyondSingle", {"0", "1e39", "20"}, FlowError::Kind::Overflow, 3},
};

class CalculateError : public testing::TestWithParam<ErrorCase> {};

TEST_P(CalculateError, StopsAtTheFailingStep) {
    const ErrorCase& c = GetParam();
    // Marks a field as untouched. A row that computes exactly 7.5 for a stored value would wrongly
    // count as not stored.
    const float old = 7.5f;
    FlowValues values{old, old, old, old};
    RecordingSurface box;
    // Set directly and not through writeLine, so the log stays empty and later holds only what
    // calculate did.
    box.lines = {"an earlier report"};
    try {
        calc::calculate(c.texts, values, box);
        // FAIL returns from the test, so the checks after the catch run only when a FlowError was
        // caught.
        FAIL() << "no error";
    } catch (const FlowError& error) {
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_NE(std::string(error.what()), "");
    }
    EXPECT_EQ(box.log, std::vector<std::string>{"clear"});
    EXPECT_TRUE(box.lines.empty());
    // The order must match the one valuesStored counts in.
    const float stored[] = {values.OutletDiameter, values.NozzleFlow, values.TotalFlow,
                            values.PumpHead};
    for (int i = 0; i < 4; ++i) {
        if (i < c.valuesStored)
            EXPECT_NE(stored[i], old) << "value " << i << " was not stored";
        else
            EXPECT_EQ(stored[i], old) << "value " << i << " was overwritten";
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, CalculateError, testing::ValuesIn(errorCases), CaseName());

TEST(CalculateErrorMessage, NegativeHeightSaysTheHeightMustNotBeNegative) {
    // Looks for a part of the message, so the wording around it may change.
    EXPECT_NE(std::string(FlowError(FlowError::Kind::NegativeHeight).what()).find("喷高不能为负"),
              std::string::npos);
}

} // namespace
