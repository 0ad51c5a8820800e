#include "shell/run/numbers_text.h"

#include <charconv>

#if !VEMO_HAVE_FLOAT_TO_CHARS
#include <cstdio>
#endif

namespace vemo {

namespace {

// One decimal, rounded to nearest. A value that rounds to zero from below
// is written "0.0": "-0.0" would read as a sign that is not there.
void appendTenths(std::string& out, double value) {
    char text[512];  // room for the largest double in fixed notation
#if VEMO_HAVE_FLOAT_TO_CHARS
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
#else
    // The page's C locale writes '.'.
    const int length = std::snprintf(text, sizeof text, "%.1f", value);
    std::string_view written(text, length > 0 ? static_cast<std::size_t>(length) : 0);
#endif
    out += written == "-0.0" ? std::string_view("0.0") : written;
}

}  // namespace

std::string numbersText(const RunMeasures& measures) {
    std::string text = "E ";
    appendTenths(text, measures.energy);
    text += " = K ";
    appendTenths(text, measures.kinetic);
    text += " + U ";
    appendTenths(text, measures.potential);
    text += "  p (";
    appendTenths(text, measures.momentumX);
    text += ", ";
    appendTenths(text, measures.momentumY);
    text += ')';
    return text;
}

}  // namespace vemo
