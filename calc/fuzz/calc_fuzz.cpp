// Invariants that can fail, over any bytes:
// - nothing crashes or hangs, whatever the three texts;
// - a calculation either stores and reports four finite singles or stops with a FlowError;
// - the number text of any single reads back through the conversion to within half a unit in
//   its seventh significant digit, and has the shape " d..." or "-d..." ending in a blank.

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

struct NullSurface : calc::ReportSurface {
    int lines = 0;
    void clear() override { lines = 0; }
    void writeLine(std::string_view) override { ++lines; }
};

[[noreturn]] void fail(const char* what, float x, const std::string& text) {
    std::fprintf(stderr, "%s: %.9g -> \"%s\"\n", what, static_cast<double>(x), text.c_str());
    std::abort();
}

void checkNumberText(float x) {
    if (!std::isfinite(x))
        return;
    const std::string text = calc::numberText(x);
    if (text.size() < 3 || (text[0] != ' ' && text[0] != '-') || text.back() != ' ' ||
        text[1] < '0' || text[1] > '9')
        fail("malformed number text", x, text);
    const double back = calc::leadingNumber(text);
    const double exact = static_cast<double>(x);
    if (std::fpclassify(exact) == FP_ZERO) {
        if (std::fpclassify(back) != FP_ZERO)
            fail("zero did not read back as zero", x, text);
        return;
    }
    // Half a unit in the seventh significant digit of the printed value (whose decimal exponent
    // is read off the text, since log10 and pow are not exact), with room for the double
    // rounding of the read-back.
    int exponent = 0;
    const std::size_t e = text.find('E');
    if (e != std::string::npos)
        exponent = std::atoi(text.c_str() + e + 1);
    else if (text.compare(1, 2, "0.") == 0)
        exponent = -static_cast<int>(text.find_first_not_of('0', 3) - 2);
    else
        exponent = static_cast<int>(text.find_first_of(". ", 1)) - 2;
    const double halfUnit = 0.5 * std::pow(10.0, exponent - 6);
    if (std::fabs(back - exact) > halfUnit * (1 + 1e-9))
        fail("number text does not read back", x, text);
    if (std::signbit(back) != std::signbit(exact))
        fail("sign lost", x, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Three texts separated by NUL bytes; missing ones are empty.
    std::string_view texts[3];
    std::string_view rest = input;
    for (auto& text : texts) {
        const std::size_t end = rest.find('\0');
        text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    calc::FlowValues values;
    NullSurface box;
    try {
        calc::calculate({texts[0], texts[1], texts[2]}, values, box);
        for (float v :
             {values.OutletDiameter, values.NozzleFlow, values.TotalFlow, values.PumpHead})
            if (!std::isfinite(v))
                fail("stored a value that is not finite", v, "");
        if (box.lines != 5)
            fail("report is not five lines", 0, std::to_string(box.lines));
    } catch (const calc::FlowError&) {
        if (box.lines != 0)
            fail("a failed calculation wrote lines", 0, std::to_string(box.lines));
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
