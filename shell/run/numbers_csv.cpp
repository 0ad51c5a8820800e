#include "shell/run/numbers_csv.h"

#include <charconv>
#include <cmath>

#if !VEMO_HAVE_FLOAT_TO_CHARS
#include "shell/run/float_text.h"
#endif

namespace vemo {

void appendShortestDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
        return;
    }
#if VEMO_HAVE_FLOAT_TO_CHARS
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
#else
    out += shortestDoubleText(value);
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
