// The run record's hex-float text: "%a"'s spelling of a double, by hand.

#include "shell/run/hex_float.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vemo {

// By hand rather than through printf's "%a": the C libraries of the three
// platforms differ in how many digits and which exponent form they print,
// and a record must read the same everywhere.
std::string hexFloat(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // no std::bit_cast in emscripten's libc++ 13
    std::string text = (bits >> 63) != 0 ? "-" : "";
    const auto exponent = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0 && fraction == 0) {
        return text + "0x0p+0";
    }
    if (exponent == 0x7ff) {
        return text + (fraction == 0 ? "inf" : "nan");  // never read back: refused
    }
    text += exponent == 0 ? "0x0" : "0x1";
    if (fraction != 0) {
        text += '.';
        for (int k = 0; k < 13 && fraction != 0; ++k) {
            text += "0123456789abcdef"[(fraction >> 48) & 0xf];
            fraction = (fraction << 4) & ((std::uint64_t{1} << 52) - 1);
        }
    }
    const int power = exponent == 0 ? -1022 : exponent - 1023;
    text += power < 0 ? "p-" : "p+";
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, power < 0 ? -power : power).ptr;
    text.append(digits, end);
    return text;
}

std::optional<double> readHexFloat(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    // [-]0x0 or 0x1, then up to 13 hex digits after a point, then p and a
    // signed decimal power: at most 53 bits, so the value is exact.
    if (text.size() < 6 || text.substr(0, 2) != "0x" || (text[2] != '0' && text[2] != '1')) {
        return std::nullopt;
    }
    std::uint64_t mantissa = static_cast<std::uint64_t>(text[2] - '0');
    text.remove_prefix(3);
    int digits = 0;
    if (text.front() == '.') {
        text.remove_prefix(1);
        for (; !text.empty() && std::isxdigit(static_cast<unsigned char>(text.front())) &&
               !std::isupper(static_cast<unsigned char>(text.front()));
             text.remove_prefix(1)) {
            if (++digits > 13) {
                return std::nullopt;
            }
            const char c = text.front();
            mantissa =
                mantissa * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        if (digits == 0) {
            return std::nullopt;
        }
    }
    if (text.size() < 3 || text[0] != 'p' || (text[1] != '+' && text[1] != '-')) {
        return std::nullopt;
    }
    const bool down = text[1] == '-';
    text.remove_prefix(2);
    int power = 0;
    if (text.size() > 4 || text.find_first_not_of("0123456789") != text.npos ||
        std::from_chars(text.data(), text.data() + text.size(), power).ec != std::errc()) {
        return std::nullopt;
    }
    const double magnitude =
        std::ldexp(static_cast<double>(mantissa), (down ? -power : power) - 4 * digits);
    return negative ? -magnitude : magnitude;
}

}  // namespace vemo
