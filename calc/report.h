// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace calc {

// Where the report is drawn: the window's result box, or a recorder in tests.
class ReportSurface {
  public:
    virtual ~ReportSurface() = default;
    // Erases everything drawn and puts the writing position at the top-left corner.
    virtual void clear() = 0;
    // Draws one line of UTF-8 text at the writing position and moves it to the start of the next
    // line; an empty text only moves the position.
    virtual void writeLine(std::string_view text) = 0;
};

// The number text of a single: a blank or "-", the exact value rounded to seven significant
// digits (half to even), then a blank. Plain notation for decimal exponents -4..6 and "1.5E+07"
// otherwise, the exponent taken after rounding; trailing zeros dropped; "." in every locale.
// Zero, also negative zero, is " 0 ".
std::string numberText(float x);

// Writes the five report lines.
void writeReport(ReportSurface& box, float nozzleFlow, float totalFlow, float pumpHead);

} // namespace calc
