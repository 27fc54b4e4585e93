// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Prints what the calculate operation makes of every row of a table of inputs: each of the texts
// below in each of the three boxes (about 140,000 rows), with the four stored singles as bits and
// the report's lines, or the error that stopped it. Two builds whose outputs are the same bytes
// compute alike, to the last bit of every value and the last digit of every report.
//   calc_report_cases > cases.txt

#include "calc/flow.h"

#include "recordingsurface.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

// Empty and letters, signs, fractions and whole numbers, the tables' texts, exponents up to and
// beyond the single and double ranges, ties and subnormals, full-width forms.
constexpr std::string_view texts[] = {
    "",     "abc",  "-",    "0",     "-0",    "1",     "2",       "3",         "5",
    "7",    "9",    ".1",   ".01",   ".7",    "0.5",   "1.5",     "2.5",       "12",
    "20",   "24",   "40",   "64",    "99",    "100",   "123",     "500",       "999",
    "-1",   "-5",   "-12",  "-99",   "1e9",   "5e9",   "9e9",     "-1e9",      "1e37",
    "1e38", "1e39", "1e42", "1e999", "1e-5",  "0.001", "3.14159", "8.8515625", "7e-46",
    "１２", "５",   "２０", "－１",  "9.5.1", "1e",    "+3",
};

void print(float value) {
    std::printf(" %08x", static_cast<unsigned>(std::bit_cast<std::uint32_t>(value)));
}

} // namespace

int main() {
    long rows = 0;
    for (std::string_view diameter : texts)
        for (std::string_view height : texts)
            for (std::string_view count : texts) {
                calc::FlowValues values;
                RecordingSurface box;
                std::printf("[%.*s][%.*s][%.*s]", int(diameter.size()), diameter.data(),
                            int(height.size()), height.data(), int(count.size()), count.data());
                const char* stopped = nullptr;
                try {
                    calc::calculate({diameter, height, count}, values, box);
                } catch (const calc::FlowError& error) {
                    stopped = error.what();
                }
                for (float value :
                     {values.OutletDiameter, values.NozzleFlow, values.TotalFlow, values.PumpHead})
                    print(value);
                if (stopped)
                    std::printf(" %s", stopped);
                for (const auto& line : box.lines)
                    std::printf("|%s", line.c_str());
                std::printf("\n");
                ++rows;
            }
    std::fprintf(stderr, "%ld rows\n", rows);
}
