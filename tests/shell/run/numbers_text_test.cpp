/*
 * Checks the one line that numbersText makes of a run's measures, with each figure to one decimal;
 * whole strings are compared, so spacing and signs count too.
 */
#include "shell/run/numbers_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

// The measures are listed as kinetic, potential, energy, then momentum, while the text puts the
// energy first: the third number follows "E".
struct TextCase {
    RunMeasures measures;
    const char* text;
};

class NumbersText : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumbersText, IsEnergyAsItsPartsThenMomentumToATenth) {
    EXPECT_EQ(numbersText(GetParam().measures), GetParam().text);
}

// The sign goes only when the rounded figure is zero: -0.04 gives "0.0", but -0.05 gives "-0.1".
INSTANTIATE_TEST_SUITE_P(
    Values, NumbersText,
    ::testing::Values(TextCase{{200.1, 1034.4, 1234.5, 1.2, -3.4},
                               "E 1234.5 = K 200.1 + U 1034.4  p (1.2, -3.4)"},
                      // Seed 5's second frame, each figure rounded on its own.
                      TextCase{{41462.47876996682, 18325619.203311324, 18367081.68208129,
                                3270.567251443863, -16564.68664135784},
                               "E 18367081.7 = K 41462.5 + U 18325619.2  p (3270.6, -16564.7)"},
                      // Nothing below zero shows a sign that rounds away.
                      TextCase{{0, 0, 0, -0.04, -0.0}, "E 0.0 = K 0.0 + U 0.0  p (0.0, 0.0)"},
                      TextCase{{1e21, -7.96, 1e21, -0.05, 12},
                               "E 1000000000000000000000.0 = K "
                               "1000000000000000000000.0 + U -8.0  p (-0.1, "
                               "12.0)"}));

}  // namespace
}  // namespace vemo
