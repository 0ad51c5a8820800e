// The page's strtod: the browser's own reading of a decimal number, in
// place of the C library's. That one works in 128-bit long double, which
// WebAssembly has only in software, and weighed about 12 kB of the page,
// more than the rest of Save numbers; the language's standard has
// parseFloat round a decimal of up to 20 significant digits correctly, as
// strtod does, so the shortest texts of float_text.cpp come out the same
// as on every other build. Only decimal numbers are read: no hexadecimal,
// infinity or NaN, which nothing in the page hands it.

#include <emscripten/emscripten.h>

#include <cctype>
#include <cstdlib>

namespace {

// clang-format off
EM_JS(double, pageDecimal, (const char* text, int length),
      { return parseFloat(UTF8ToString(text, length)); });
// clang-format on

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Where the decimal at `p` ends: sign, digits, point, digits, exponent; at
// `p` itself when no digit comes before the exponent.
const char* decimalEnd(const char* p) {
    const char* start = p;
    if (*p == '+' || *p == '-') {
        ++p;
    }
    bool digits = false;
    for (; isDigit(*p); ++p) {
        digits = true;
    }
    if (*p == '.') {
        for (++p; isDigit(*p); ++p) {
            digits = true;
        }
    }
    if (!digits) {
        return start;
    }
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') {
            ++q;
        }
        if (isDigit(*q)) {
            for (p = q; isDigit(*p); ++p) {
            }
        }
    }
    return p;
}

}  // namespace

// The page links with --wrap=strtod, which sends every call of strtod
// here: the C library's strtof stays as it is (its long double is the
// only way to round a decimal to a float correctly), and is left out when
// nothing calls it.
extern "C" double __wrap_strtod(const char* text, char** end) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)) != 0) {
        ++p;
    }
    const char* stop = decimalEnd(p);
    if (end != nullptr) {
        *end = const_cast<char*>(stop == p ? text : stop);
    }
    return stop == p ? 0.0 : pageDecimal(p, static_cast<int>(stop - p));
}
