#include "shell/run/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "support/float_bits.h"

namespace vemo {
namespace {

// Digits that every value of the type reads back from.
template <class F>
constexpr int MAX_DIGITS = sizeof(F) == sizeof(float) ? 9 : 17;

bool readsBackAs(const std::string& text, float value) {
    return floatBits(std::strtof(text.c_str(), nullptr)) == floatBits(value);
}

bool readsBackAs(const std::string& text, double value) {
    const double read = std::strtod(text.c_str(), nullptr);
    return std::memcmp(&read, &value, sizeof value) == 0;
}

// The significant digits of `value` and the decimal exponent of the first.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

std::string scientificText(bool negative, const Decimal& d) {
    std::string text = negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  d.exponent < 0 ? -d.exponent : d.exponent);
    return text + exponent;
}

// printf's %.*e rounds the exact value to `count` digits, the closest
// decimal of that length. When it does not read back, one other decimal of
// that length still can: next to a power of two the float below is half as
// far away as the one above, so a decimal one unit above may lie inside the
// wider upper half while the closest, below, lies outside the narrow lower.
template <class F>
std::optional<Decimal> shortestOf(F value, int count) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
    std::string mantissa;
    const char* p = text + (text[0] == '-' ? 1 : 0);
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            mantissa += *p;
        }
    }
    Decimal d{mantissa, std::atoi(p + 1)};
    const bool negative = std::signbit(value);
    if (readsBackAs(scientificText(negative, d), value)) {
        return d;
    }
    const double rounded = std::strtod(text, nullptr);
    if (std::fabs(rounded) >= std::fabs(static_cast<double>(value))) {
        return std::nullopt;  // the closest lies above: nothing further above can be nearer
    }
    std::size_t k = d.digits.size();
    while (k > 0 && d.digits[k - 1] == '9') {
        d.digits[--k] = '0';
    }
    if (k == 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    } else {
        ++d.digits[k - 1];
    }
    if (readsBackAs(scientificText(negative, d), value)) {
        return d;
    }
    return std::nullopt;
}

template <class F>
std::string shortestText(F value) {
    Decimal d;
    for (int count = 1; count <= MAX_DIGITS<F>; ++count) {
        if (const auto found = shortestOf(value, count)) {
            d = *found;
            break;
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    const bool negative = std::signbit(value);
    const std::string scientific = scientificText(negative, d);

    const int digitCount = static_cast<int>(d.digits.size());
    std::string fixed = negative ? "-" : "";
    if (d.exponent >= digitCount - 1) {
        // A whole number: written exactly, as printf's %.0f does; its
        // length is that of the digits padded with zeros.
        char text[320];  // the largest double has 309 digits
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        fixed = text;
    } else if (d.exponent >= 0) {
        fixed.append(d.digits, 0, static_cast<std::size_t>(d.exponent) + 1);
        fixed += '.';
        fixed.append(d.digits, static_cast<std::size_t>(d.exponent) + 1);
    } else {
        fixed += "0.";
        fixed.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        fixed += d.digits;
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class F>
void appendShortest(std::string& out, F value) {
#if VEMO_HAVE_FLOAT_TO_CHARS
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
#else
    out += shortestText(value);
#endif
}

}  // namespace

std::string shortestFloatText(float value) {
    return shortestText(value);
}

std::string shortestDoubleText(double value) {
    return shortestText(value);
}

void appendShortestText(std::string& out, float value) {
    appendShortest(out, value);
}

void appendShortestText(std::string& out, double value) {
    appendShortest(out, value);
}

}  // namespace vemo
