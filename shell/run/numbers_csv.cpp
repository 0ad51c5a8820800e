#include "shell/run/numbers_csv.h"

#include <charconv>

#if !VEMO_HAVE_DOUBLE_TO_CHARS
#include <cstdio>
#include <cstdlib>
#endif

namespace vemo {

void appendShortestDouble(std::string& out, double value) {
    char text[32];
#if VEMO_HAVE_DOUBLE_TO_CHARS
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
#else
    // A C++ library without the floating-point to_chars (emscripten's libc++
    // 13): the fewest digits that read back, from the C library's correctly
    // rounded printf. The same value, though %g may choose the other notation;
    // the page's C locale writes '.'.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value || value != value) {
            break;
        }
    }
    out += text;
#endif
}

void appendNumbersHeader(std::string& out) {
    out += "frame,ms,kinetic,potential,energy,momentum_x,momentum_y\n";
}

void appendNumbersRow(std::string& out, std::uint64_t frame, std::uint32_t ms,
                      const RunMeasures& measures) {
    out += std::to_string(frame);
    out += ',';
    out += std::to_string(ms);
    for (const double value : measureSeries(measures)) {
        out += ',';
        appendShortestDouble(out, value);
    }
    out += '\n';
}

}  // namespace vemo
