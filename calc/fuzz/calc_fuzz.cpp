// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Invariants that can fail, over any bytes:
// - nothing crashes or hangs, whatever the three texts;
// - a calculation either stores and reports four finite singles or stops with a FlowError that
//   wrote nothing;
// - the number text of any single has the shape " d..." or "-d..." ending in a blank, at most
//   seven significant digits, and is the exact value of the single rounded to seven significant
//   digits, ties to even. The exact value is the C library's, which writes every digit of it, and
//   the rounding is the check's own, in those digits: no floating arithmetic blurs the check, and
//   none of it is the conversion under test (std::to_chars; on the page, where the report's digits
//   come from the C library too, the rounding at least is the check's own).
//
// On a failure the fuzzer prints the invariant, the input as a printf(1) text to paste back, and
// libFuzzer writes it to a crash file; the run's seed is printed by calc/fuzz/run.sh.

#include "calc/flow.h"
#include "calc/leadingnumber.h"
#include "calc/report.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::string_view currentInput;

[[noreturn]] void fail(const char* invariant, const std::string& detail) {
    std::fprintf(stderr, "invariant failed: %s: %s\ninput: printf '", invariant, detail.c_str());
    for (const char c : currentInput)
        std::fprintf(stderr, "\\%03o", static_cast<unsigned char>(c));
    std::fprintf(stderr, "' > input && calc_fuzz input\n");
    std::abort();
}

std::string describe(float x, const std::string& text) {
    char bits[64];
    std::uint32_t pattern;
    std::memcpy(&pattern, &x, sizeof pattern);
    std::snprintf(bits, sizeof bits, "%a (0x%08x)", static_cast<double>(x), pattern);
    return std::string(bits) + " -> \"" + text + "\"";
}

// The exact value of a finite x rounded to seven significant digits, ties to even: its digits
// without trailing zeros and the power of ten of the first.
struct Rounded {
    std::string digits;
    int exponent;
    bool tie; // the exact value lay halfway
};

Rounded roundedToSeven(float x) {
    // A single is m × 2^e with m < 2^24 and e >= -149: at most 112 significant digits, which
    // "%.111e" writes all of ("d.ddd...e+XX"), in the "C" locale this program runs in.
    char exact[128];
    std::snprintf(exact, sizeof exact, "%.111e", std::fabs(static_cast<double>(x)));
    std::string digits = exact[0] + std::string(exact + 2, 111);
    Rounded r{digits.substr(0, 7), std::atoi(exact + 114), false};
    const bool beyondHalf = digits.find_first_not_of('0', 8) != std::string::npos;
    r.tie = digits[7] == '5' && !beyondHalf;
    if (digits[7] > '5' || (digits[7] == '5' && (beyondHalf || (digits[6] - '0') % 2 != 0))) {
        std::size_t i = 7;
        while (i > 0 && r.digits[i - 1] == '9')
            r.digits[--i] = '0';
        if (i == 0) { // 9.9999995 rounds up to 1 of the next power of ten
            r.digits = "1";
            ++r.exponent;
        } else {
            ++r.digits[i - 1];
        }
    }
    r.digits.erase(r.digits.find_last_not_of('0') + 1);
    return r;
}

void checkNumberText(float x) {
    if (!std::isfinite(x))
        return;
    const std::string text = calc::numberText(x);
    if (text.size() < 3 || (text[0] != ' ' && text[0] != '-') || text.back() != ' ' ||
        text[1] < '0' || text[1] > '9')
        fail("malformed number text", describe(x, text));
    if ((text[0] == '-') != (std::signbit(x) && std::fpclassify(x) != FP_ZERO))
        fail("wrong sign", describe(x, text));

    // The printed value as its digits without leading and trailing zeros, and the power of ten
    // of the first.
    std::string written;                   // every digit before the exponent
    std::size_t whole = std::string::npos; // how many of them stand before the point
    std::size_t i = 1;
    for (; i + 1 < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.' && whole == std::string::npos)
            whole = written.size();
        else if (text[i] >= '0' && text[i] <= '9')
            written += text[i];
        else
            fail("malformed number text", describe(x, text));
    }
    if (whole == std::string::npos)
        whole = written.size();
    int tens = 0;
    if (text[i] == 'E') {
        if (text.size() - i < 5 || (text[i + 1] != '+' && text[i + 1] != '-'))
            fail("malformed exponent", describe(x, text));
        tens = (text[i + 1] == '-' ? -1 : 1) * std::atoi(text.c_str() + i + 2);
    }
    if (std::fpclassify(x) == FP_ZERO) {
        if (text != " 0 ")
            fail("zero is not \" 0 \"", describe(x, text));
        return;
    }
    const std::size_t first = written.find_first_not_of('0');
    if (first == std::string::npos)
        fail("a value that is not zero printed as zero", describe(x, text));
    if (written.size() - first > 7)
        fail("more than seven significant digits", describe(x, text));
    std::string digits = written.substr(first);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = static_cast<int>(whole) - 1 - static_cast<int>(first) + tens;

    const Rounded expected = roundedToSeven(x);
    if (digits != expected.digits || exponent != expected.exponent)
        fail(expected.tie ? "a tie was not rounded to even"
                          : "number text is not the value rounded to seven digits",
             describe(x, text) + ", rounded: " + expected.digits.substr(0, 1) + "." +
                 expected.digits.substr(1) + "e" + std::to_string(expected.exponent));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    currentInput = input;

    // Three texts separated by NUL bytes; missing ones are empty.
    std::string_view texts[3];
    std::string_view rest = input;
    for (auto& text : texts) {
        const std::size_t end = rest.find('\0');
        text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    calc::FlowValues values;
    struct : calc::ReportSurface {
        int lines = 0;
        void clear() override { lines = 0; }
        void writeLine(std::string_view) override { ++lines; }
    } box;
    try {
        calc::calculate({texts[0], texts[1], texts[2]}, values, box);
        for (float v :
             {values.OutletDiameter, values.NozzleFlow, values.TotalFlow, values.PumpHead})
            if (!std::isfinite(v))
                fail("stored a value that is not finite", describe(v, ""));
        if (box.lines != 5)
            fail("the report is not five lines", std::to_string(box.lines));
    } catch (const calc::FlowError&) {
        if (box.lines != 0)
            fail("a failed calculation wrote lines", std::to_string(box.lines));
    }
    for (float v : {values.OutletDiameter, values.NozzleFlow, values.TotalFlow, values.PumpHead})
        checkNumberText(v);

    // Every bit pattern of a single, taken from the first four bytes.
    if (size >= 4) {
        float x;
        std::memcpy(&x, data, sizeof x);
        checkNumberText(x);
    }
    (void)calc::leadingNumber(input);
    return 0;
}
