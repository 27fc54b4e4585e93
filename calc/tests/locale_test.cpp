// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The conversion and the number text must not follow the process locale, which the window toolkit
// sets from the environment. Runs them under a comma-decimal locale.

#include "calc/flow.h"
#include "calc/leadingnumber.h"
#include "calc/report.h"

#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <stdexcept>

namespace {

// German: a decimal comma. Windows names its locales its own way, and MinGW's C++ library knows
// no named std::locale but "C", so there the C library's locale alone is set.
#ifdef _WIN32
constexpr const char* commaLocale = "German_Germany.1252";
constexpr bool namedCppLocales = false;
#else
constexpr const char* commaLocale = "de_DE.UTF-8";
constexpr bool namedCppLocales = true;
#endif

class CommaDecimalLocale : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, commaLocale), nullptr)
            << "the locale " << commaLocale << " is missing: the test set-up generates it";
        if (namedCppLocales) {
            try {
                m_previous = std::locale::global(std::locale(commaLocale));
            } catch (const std::runtime_error&) {
                FAIL() << "std::locale cannot load " << commaLocale;
            }
        }
        // The locale really is in force: the C library now writes a decimal comma.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        ASSERT_STREQ(buffer, "1,5");
        ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);
    }
    void TearDown() override {
        std::locale::global(m_previous);
        std::setlocale(LC_ALL, "C");
    }

  private:
    std::locale m_previous;
};

TEST_F(CommaDecimalLocale, ConversionReadsOnlyThePoint) {
    EXPECT_EQ(calc::leadingNumber("1,5"), 1.0);
    EXPECT_EQ(calc::leadingNumber("1.5"), 1.5);
    EXPECT_EQ(calc::leadingNumber("2.5e-1"), 0.25);
}

TEST_F(CommaDecimalLocale, ReportWritesThePoint) {
    EXPECT_EQ(calc::numberText(4.8176298f), " 4.81763 ");
    EXPECT_EQ(calc::numberText(471482048.0f), " 4.71482E+08 ");
    calc::FlowValues values;
    RecordingSurface box;
    calc::calculate({"12", "5", "2.5"}, values, box);
    EXPECT_EQ(box.lines[3], "所有喷头的流量为: 12.04408 立方米/小时");
    EXPECT_EQ(box.lines[4], "水泵扬程为: 7.142857 米");
}

} // namespace
