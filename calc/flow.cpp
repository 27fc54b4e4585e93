// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "calc/flow.h"

#include "calc/leadingnumber.h"

#include <cmath>

namespace calc {
namespace {

const char* messageFor(FlowError::Kind kind) {
    switch (kind) {
    case FlowError::Kind::NegativeHeight:
        return "设计喷高不能为负数,请输入零或正数。";
    case FlowError::Kind::Overflow:
        return "计算结果太大,超出了可以表示的范围(溢出)。请检查输入的数值。";
    case FlowError::Kind::InvalidOperation:
        return "计算中出现了无效的运算,结果不是一个数。请检查输入的数值。";
    }
    return "";
}

// Rounds to single for storing, refusing what the single cannot hold.
float single(double value) {
    const auto rounded = static_cast<float>(value);
    // NaN arises when a flow of zero meets a count such as 1e999, which reads as infinity.
    if (std::isnan(rounded))
        throw FlowError(FlowError::Kind::InvalidOperation);
    if (std::isinf(rounded))
        throw FlowError(FlowError::Kind::Overflow);
    return rounded;
}

constexpr double millimetresPerMetre = 1000;
constexpr double heightDivisor = 0.7;
constexpr double flowCoefficient = 12518;
constexpr double diameterExponent = 2.0;

} // namespace

FlowError::FlowError(Kind kind) : std::runtime_error(messageFor(kind)), m_kind(kind) {}

void calculate(const FlowTexts& texts, FlowValues& values, ReportSurface& box) {
    box.clear();
    values.OutletDiameter = single(leadingNumber(texts.diameter) / millimetresPerMetre);

    const double quotient = leadingNumber(texts.height) / heightDivisor;
    // Tested before the root, which would turn a negative quotient into NaN.
    if (quotient < 0)
        throw FlowError(FlowError::Kind::NegativeHeight);
    // Without this stop, an infinite root times a zero diameter would end as InvalidOperation. A
    // height of 1e39 is finite in double, so it passes here and can still overflow at PumpHead.
    if (std::isinf(quotient))
        throw FlowError(FlowError::Kind::Overflow);
    const double s = std::sqrt(quotient); // from the unrounded quotient

    // Diameter 12 and height 7 give 0.012² × 12518 × sqrt(10), about 5.7003.
    values.NozzleFlow =
        single(std::pow(static_cast<double>(values.OutletDiameter), diameterExponent) *
               flowCoefficient * s);
    const double n = leadingNumber(texts.count);
    values.TotalFlow = single(static_cast<double>(values.NozzleFlow) * n);
    // The height is read a second time; the square root above did not use this single.
    values.PumpHead = single(leadingNumber(texts.height) / heightDivisor);

    writeReport(box, values.NozzleFlow, values.TotalFlow, values.PumpHead);
}

} // namespace calc
