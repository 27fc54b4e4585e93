// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "calc/report.h"

#include "calc/floatchars.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace calc {

// Turns singles into locale-independent text and lays them out as the five report lines.
// numberText settles zero and non-finite values first, then cuts the scientific form into a digit
// string and an exponent and places the point itself. writeReport passes its three values through
// numberText and draws without clearing the surface.
std::string numberText(float x) {
    std::string text(1, std::signbit(x) && std::fpclassify(x) != FP_ZERO ? '-' : ' ');
    if (std::fpclassify(x) == FP_ZERO)
        return text + "0 ";
    if (!std::isfinite(x))
        return text + (std::isnan(x) ? "NaN " : "INF ");

    // "d.dddddde+XX": the exact value of x (a single widens to double exactly), correctly
    // rounded to seven significant digits, ties to even.
    char buffer[32];
    const auto written =
        toCharsScientific(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(x)), 6);
    std::string digits{buffer[0]};
    digits.append(buffer + 2, buffer + 8);
    int exponent = 0;
    const char* e = buffer + 9; // past "d.dddddde"
    // std::from_chars accepts a minus but no plus, so the plus is stepped over; "-05" reads as -5.
    if (*e == '+')
        ++e;
    std::from_chars(e, written.ptr, exponent);
    // The first digit of a nonzero value is not 0, so at least one digit stays.
    digits.erase(digits.find_last_not_of('0') + 1);

    if (exponent >= 0 && exponent <= 6) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        // 100 leaves "1" with exponent 2, so two zeros go back.
        if (digits.size() < whole)
            digits.append(whole - digits.size(), '0');
        text += digits.substr(0, whole);
        if (digits.size() > whole)
            text += '.' + digits.substr(whole);
    } else if (exponent >= -4 && exponent < 0) {
        // 1.481225e-04 gets three zeros after the point: 0.0001481225.
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += '.' + digits.substr(1);
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
    }
    return text + ' ';
}

void writeReport(ReportSurface& box, float nozzleFlow, float totalFlow, float pumpHead) {
    box.writeLine("计算后的结果为:");
    box.writeLine("");
    box.writeLine("单个喷头的流量为:" + numberText(nozzleFlow) + "立方米/小时");
    box.writeLine("所有喷头的流量为:" + numberText(totalFlow) + "立方米/小时");
    box.writeLine("水泵扬程为:" + numberText(pumpHead) + "米");
}

} // namespace calc
