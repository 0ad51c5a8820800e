/*
 * Appends a run's measures as CSV text to the caller's string, header first and then a row per
 * frame.
 */
#include "shell/run/numbers_csv.h"

#include <cmath>

#include "shell/run/float_text.h"

namespace vemo {

namespace {

// Keeps F as float or double: widened to double, 0.1f would need 0.10000000149011612 to read back.
template <class F>
void appendShortest(std::string& out, F value) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
        return;
    }
    appendShortestText(out, value);
}

}  // namespace

void appendShortestDouble(std::string& out, double value) {
    appendShortest(out, value);
}

void appendShortestFloat(std::string& out, float value) {
    appendShortest(out, value);
}

void appendNumbersHeader(std::string& out) {
    out += "frame,ms,kinetic,potential,energy,momentum_x,momentum_y\n";
}

void appendNumbersRow(std::string& out, std::uint64_t frame, std::uint32_t ms,
                      const RunMeasures& measures) {
    out += std::to_string(frame);
    out += ',';
    out += std::to_string(ms);
    // measureSeries must yield its values in the header's column order, since nothing here pairs
    // them with names.
    for (const double value : measureSeries(measures)) {
        out += ',';
        appendShortestDouble(out, value);
    }
    out += '\n';
}

}  // namespace vemo
