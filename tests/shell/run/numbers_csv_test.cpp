#include "shell/run/numbers_csv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace vemo {
namespace {

TEST(NumbersCsv, HeaderNamesTheColumns) {
    std::string out;
    appendNumbersHeader(out);
    EXPECT_EQ(out, "frame,ms,kinetic,potential,energy,momentum_x,momentum_y\n");
}

struct DoubleText {
    double value;
    const char* text;
};

class NumbersCsvDoubles : public ::testing::TestWithParam<DoubleText> {};

// The fewest digits that read back, in the shorter notation: a whole number
// in full, a very large or small one with its exponent.
TEST_P(NumbersCsvDoubles, AreTheShortestTextThatReadsBack) {
    std::string out;
    appendShortestDouble(out, GetParam().value);
    EXPECT_EQ(out, GetParam().text);
    if (std::isfinite(GetParam().value)) {
        EXPECT_EQ(std::strtod(out.c_str(), nullptr), GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumbersCsvDoubles,
    ::testing::Values(DoubleText{0, "0"}, DoubleText{-0.0, "-0"}, DoubleText{0.1, "0.1"},
                      DoubleText{-2.5, "-2.5"}, DoubleText{18338103, "18338103"},
                      DoubleText{41462.47876996682, "41462.47876996682"},
                      DoubleText{123456789012345680.0, "123456789012345680"},
                      DoubleText{1e21, "1e+21"}, DoubleText{1e-7, "1e-07"},
                      DoubleText{5e-324, "5e-324"},
                      DoubleText{1.7976931348623157e308, "1.7976931348623157e+308"},
                      DoubleText{std::numeric_limits<double>::infinity(), "inf"},
                      DoubleText{-std::numeric_limits<double>::infinity(), "-inf"}));

TEST(NumbersCsv, ARowIsTheFrameItsTimeAndTheFiveMeasuresInTheHeadersOrder) {
    std::string out = "kept,";
    appendNumbersRow(out, 1099511627776u, 4294967295u, {0.5, -0.0, 1e21, 3, -2.25});
    EXPECT_EQ(out, "kept,1099511627776,4294967295,0.5,-0,1e+21,3,-2.25\n");
}

// A program that takes the user's locale (Qt does) still writes '.'. Runs
// where the machine has a locale with a decimal comma.
TEST(NumbersCsv, WritesAPointWhateverTheLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            comma = name;
            break;
        }
    }
    if (comma == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    std::string out;
    appendNumbersRow(out, 1, 16, {0.5, 1.25, 1.75, -0.5, 2.5});
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(out, "1,16,0.5,1.25,1.75,-0.5,2.5\n") << comma;
}

}  // namespace
}  // namespace vemo
