#include "shell/run/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace vemo {
namespace {

struct TextCase {
    float value;
    const char* text;
};

class ShortestFloatText : public ::testing::TestWithParam<TextCase> {};

// What std::to_chars writes, spelt out, so that the platforms without it
// check the same text.
TEST_P(ShortestFloatText, IsWhatToCharsWrites) {
    EXPECT_EQ(shortestFloatText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShortestFloatText,
    ::testing::Values(
        TextCase{0.0f, "0"}, TextCase{-0.0f, "-0"}, TextCase{1.0f, "1"}, TextCase{-2.5f, "-2.5"},
        TextCase{0.16f, "0.16"}, TextCase{189.995f, "189.995"}, TextCase{-0.12544f, "-0.12544"},
        // fixed against scientific: the shorter, fixed on a tie
        TextCase{0.001f, "0.001"}, TextCase{0.0001f, "1e-04"}, TextCase{1e-05f, "1e-05"},
        TextCase{0.00012f, "0.00012"}, TextCase{100.0f, "100"}, TextCase{1e7f, "1e+07"},
        TextCase{1.5e9f, "1.5e+09"}, TextCase{123456.0f, "123456"},
        // a whole number in fixed form is written exactly, not padded with zeros
        TextCase{16777216.0f, "16777216"}, TextCase{16777217.0f, "16777216"},
        TextCase{12345678848.0f, "12345678848"}, TextCase{8589934592.0f, "8589934592"},
        // nine digits, the most a float needs; extremes and subnormals
        TextCase{0.1f + 0.2f, "0.3"}, TextCase{16777215.0f, "16777215"},
        TextCase{1.00000012f, "1.0000001"}, TextCase{3.4028235e38f, "3.4028235e+38"},
        TextCase{1.17549435e-38f, "1.1754944e-38"}, TextCase{1e-45f, "1e-45"},
        TextCase{-1.4e-44f, "-1.4e-44"}, TextCase{9.99999944e-39f, "1e-38"},
        // next to a power of two, where the closest decimal of a length can
        // miss while the one above it reads back
        TextCase{0x1p-100f, "7.888609e-31"}, TextCase{0x1p90f, "1.2379401e+27"},
        TextCase{0x1p-126f, "1.1754944e-38"}));

struct DoubleCase {
    double value;
    const char* text;
};

class ShortestDoubleText : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(ShortestDoubleText, IsWhatToCharsWrites) {
    EXPECT_EQ(shortestDoubleText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShortestDoubleText,
    ::testing::Values(DoubleCase{0.0, "0"}, DoubleCase{-0.0, "-0"}, DoubleCase{0.1, "0.1"},
                      DoubleCase{0.1 + 0.2, "0.30000000000000004"}, DoubleCase{-2.5, "-2.5"},
                      DoubleCase{41462.47876996682, "41462.47876996682"},
                      DoubleCase{0.0001, "1e-04"}, DoubleCase{1e-05, "1e-05"},
                      DoubleCase{1e16, "1e+16"},
                      // a whole number in fixed form, written exactly, when it is shorter
                      DoubleCase{123456789012345680.0, "123456789012345680"},
                      DoubleCase{9007199254740993.0, "9007199254740992"}, DoubleCase{1e21, "1e+21"},
                      // seventeen digits, the most a double needs; extremes and subnormals
                      DoubleCase{1.7976931348623157e308, "1.7976931348623157e+308"},
                      DoubleCase{2.2250738585072014e-308, "2.2250738585072014e-308"},
                      DoubleCase{5e-324, "5e-324"},
                      DoubleCase{0x1p-1000, "9.332636185032189e-302"}));

#if VEMO_HAVE_FLOAT_TO_CHARS
// Every power of two with its neighbours, both signs, and a stride through
// the bit patterns up to the infinity's; each as the C++ library writes it.
template <class F, class Bits>
void expectToCharsTextEverywhere(int lowestExponent, int highestExponent, Bits infinityBits,
                                 Bits stride, std::string (*shortest)(F)) {
    std::vector<F> values;
    for (int e = lowestExponent; e <= highestExponent; ++e) {
        const F p = std::ldexp(F(1), e);
        for (const F v :
             {p, std::nextafter(p, F(0)), std::nextafter(p, std::numeric_limits<F>::infinity())}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    for (Bits bits = 1; bits < infinityBits; bits += stride) {
        F v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    int mismatches = 0;
    for (const F v : values) {
        char text[64];
        const auto result = std::to_chars(text, text + sizeof text, v);
        const std::string expected(text, result.ptr);
        const std::string got = shortest(v);
        if (got != expected && ++mismatches <= 10) {
            ADD_FAILURE() << std::hexfloat << v << ": " << got << " instead of " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Against the C++ library's own, across the whole range.
TEST(ShortestFloatTextSweep, MatchesToCharsEverywhere) {
    expectToCharsTextEverywhere<float, std::uint32_t>(-149, 127, 0x7f800000u, 65521,
                                                      shortestFloatText);
}

// Not on Windows: its C library's strtod reads some seventeen-digit
// decimals back as the neighbouring double (2^-792 among them), so the text
// built on it differs there. Where the text is built from the C library
// (emscripten's), it rounds correctly; Windows has to_chars.
#ifndef _WIN32
TEST(ShortestDoubleTextSweep, MatchesToCharsEverywhere) {
    expectToCharsTextEverywhere<double, std::uint64_t>(-1074, 1023, 0x7ff0000000000000u,
                                                       0x1f3a5c7e9b1d3u, shortestDoubleText);
}
#endif
#endif

}  // namespace
}  // namespace vemo
