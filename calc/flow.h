// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

// The calculate operation: three texts in (read by leadingNumber), four singles kept, a five-line
// report out. The steps, with their formulas, stand once, at calculate() below.

#include "calc/report.h"

#include <stdexcept>
#include <string_view>

namespace calc {

struct FlowTexts {
    std::string_view diameter; // mm
    std::string_view height;   // m
    std::string_view count;    // nozzles in one spray pattern; a fraction or a sign is used as is
};

// Kept by the window for its lifetime; 0 until the first calculation.
struct FlowValues {
    float OutletDiameter = 0; // m
    float NozzleFlow = 0;     // m³/h, one nozzle
    float TotalFlow = 0;      // m³/h, all nozzles
    float PumpHead = 0;       // m
};

// Why a calculation stopped. The message is for the user, in Chinese.
class FlowError : public std::runtime_error {
  public:
    enum class Kind {
        NegativeHeight,   // square root of a negative number: the height was below zero
        Overflow,         // a result beyond the single range (about ±3.4E+38), or infinite
        InvalidOperation, // a result that is not a number, such as 0 × infinity
    };
    explicit FlowError(Kind kind);
    Kind kind() const { return m_kind; }

  private:
    Kind m_kind;
};

// Clears `box`, computes and stores the four values in order, then writes the report into `box`.
//
// Arithmetic is double; each result is rounded to single where it is stored, and the later steps
// use the stored single where they build on it. The order, and where a FlowError can stop it:
//   1. clear the box
//   2. OutletDiameter = single(D / 1000)                         Overflow
//   3. s = sqrt(h / 0.7), in double and not stored               NegativeHeight, Overflow
//   4. NozzleFlow = single(double(OutletDiameter)² × 12518 × s)  Overflow
//   5. n = count, in double
//   6. TotalFlow = single(double(NozzleFlow) × n)                Overflow, InvalidOperation
//   7. PumpHead = single(h / 0.7), the height text read again    Overflow
//   8. write the report
// On an error the box stays cleared, the values stored before the failing step keep their new
// values and the rest keep their old ones.
void calculate(const FlowTexts& texts, FlowValues& values, ReportSurface& box);

} // namespace calc
