// Invariants that can fail, over any bytes:
// - nothing crashes or hangs, whatever the three texts;
// - a calculation either stores and reports four finite singles or stops with a FlowError that
//   wrote nothing;
// - the number text of any single has the shape " d..." or "-d..." ending in a blank, at most
//   seven significant digits, and is the exact value of the single rounded to seven significant
//   digits: off by less than half a unit of the seventh digit, or by exactly half with that digit
//   even. The comparison is made in integers, so no rounding of its own can blur it.
//
// On a failure the fuzzer prints the invariant, the input as a printf(1) text to paste back, and
// libFuzzer writes it to a crash file; the run's seed is printed by calc/fuzz/run.sh.

#include "calc/flow.h"
#include "calc/leadingnumber.h"
#include "calc/report.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// A non-negative integer of any size, little-endian in base 2^32: just what the comparison
// needs.
class Natural {
  public:
    explicit Natural(std::uint64_t value) {
        for (; value; value >>= 32)
            m_limbs.push_back(static_cast<std::uint32_t>(value));
    }
    Natural& times(std::uint32_t factor, int count = 1) {
        for (; count > 0; --count) {
            std::uint64_t carry = 0;
            for (auto& limb : m_limbs) {
                carry += std::uint64_t(limb) * factor;
                limb = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
            if (carry)
                m_limbs.push_back(static_cast<std::uint32_t>(carry));
        }
        return *this;
    }
    // |a - b|
    friend Natural distance(const Natural& a, const Natural& b) {
        const bool aLarger = compare(a, b) >= 0;
        const Natural& big = aLarger ? a : b;
        const Natural& small = aLarger ? b : a;
        Natural result = big;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < result.m_limbs.size(); ++i) {
            std::int64_t d = std::int64_t(result.m_limbs[i]) - borrow -
                             (i < small.m_limbs.size() ? std::int64_t(small.m_limbs[i]) : 0);
            borrow = d < 0;
            result.m_limbs[i] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
        result.trim();
        return result;
    }
    friend int compare(const Natural& a, const Natural& b) {
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        for (std::size_t i = a.m_limbs.size(); i-- > 0;)
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        return 0;
    }

  private:
    void trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }
    std::vector<std::uint32_t> m_limbs;
};

// 2^twos × 10^tens × value, for exponents of either sign, all brought to integers by the common
// factor 2^twoShift × 10^tenShift.
struct Scale {
    int twoShift, tenShift;
    Natural of(std::uint64_t value, int twos, int tens) const {
        Natural n(value);
        n.times(2, twos + twoShift);
        n.times(10, tens + tenShift);
        return n;
    }
};

void checkNumberText(float x) {
    if (!std::isfinite(x))
        return;
    const std::string text = calc::numberText(x);
    if (text.size() < 3 || (text[0] != ' ' && text[0] != '-') || text.back() != ' ' ||
        text[1] < '0' || text[1] > '9')
        fail("malformed number text", describe(x, text));
    if ((text[0] == '-') != (std::signbit(x) && std::fpclassify(x) != FP_ZERO))
        fail("wrong sign", describe(x, text));

    // The printed value as digits × 10^tens.
    std::uint64_t digits = 0;
    int significant = 0;
    int tens = 0;
    bool point = false;
    std::size_t i = 1;
    for (; i + 1 < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            if (point)
                fail("malformed number text", describe(x, text));
            point = true;
            continue;
        }
        if (text[i] < '0' || text[i] > '9')
            fail("malformed number text", describe(x, text));
        digits = digits * 10 + std::uint64_t(text[i] - '0');
        if (digits != 0)
            ++significant;
        if (point)
            --tens;
        if (significant > 7)
            fail("more than seven significant digits", describe(x, text));
    }
    if (text[i] == 'E') {
        if (text.size() - i < 5 || (text[i + 1] != '+' && text[i + 1] != '-'))
            fail("malformed exponent", describe(x, text));
        tens += (text[i + 1] == '-' ? -1 : 1) * std::atoi(text.c_str() + i + 2);
    }
    if (std::fpclassify(x) == FP_ZERO) {
        if (text != " 0 ")
            fail("zero is not \" 0 \"", describe(x, text));
        return;
    }
    if (digits == 0)
        fail("a value that is not zero printed as zero", describe(x, text));

    // The single as mantissa × 2^twos, exactly.
    int twos = 0;
    const double fraction = std::frexp(std::fabs(static_cast<double>(x)), &twos);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    twos -= 24;

    // The unit of the seventh significant digit: 10^(leading - 6), where `leading` is the
    // decimal exponent of the first digit of the exact value. It is that of the printed value,
    // except when the value rounded up to a power of ten.
    int leading = tens;
    for (std::uint64_t d = digits; d >= 10; d /= 10)
        ++leading;
    const Scale scale{std::max(0, 1 - twos), std::max(0, 6 - leading + 1)};
    const Natural exact = scale.of(mantissa, twos, 0);
    const Natural printed = scale.of(digits, 0, tens);
    std::uint64_t stripped = digits;
    while (stripped % 10 == 0)
        stripped /= 10;
    if (stripped == 1 && compare(exact, printed) < 0)
        --leading;
    const Natural twiceError = distance(exact, printed).times(2);
    const Natural unit = scale.of(1, 0, leading - 6);
    const int order = compare(twiceError, unit);
    if (order > 0)
        fail("number text is not the value rounded to seven digits", describe(x, text));
    if (order == 0) {
        // An exact tie: the seventh digit, the last of printed / unit, must be even; it is 0
        // where the text stops before it.
        const std::uint64_t seventh = tens == leading - 6 ? digits % 10 : 0;
        if (seventh % 2 != 0)
            fail("a tie was not rounded to even", describe(x, text));
    }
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
