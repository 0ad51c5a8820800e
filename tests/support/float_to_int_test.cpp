/*
 * Checks toInt row by row: a double is truncated toward zero to a 64-bit integer and the low 32
 * bits of that are read as signed, while NaN and values outside the 64-bit range give 0.
 */
#include "support/float_to_int.h"

#include <gtest/gtest.h>

#include <limits>

namespace vemo {
namespace {

struct ConversionCase {
    double value;
    std::int32_t expected;
};

class FloatToInt : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(FloatToInt, TruncatesTowardZeroAndKeepsTheLow32Bits) {
    EXPECT_EQ(toInt(GetParam().value), GetParam().expected) << GetParam().value;
}

constexpr double INF = std::numeric_limits<double>::infinity();

// 4294967301.5 truncates to 2^32 + 5, which leaves 5. -2147483649 is one below the smallest 32-bit
// value, so its low bits are 0x7fffffff, or 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatToInt,
    ::testing::Values(
        ConversionCase{2.7, 2}, ConversionCase{-2.7, -2}, ConversionCase{-0.5, 0},
        ConversionCase{189.3, 189}, ConversionCase{-0.0, 0},
        ConversionCase{2147483647.9, 2147483647}, ConversionCase{-2147483648.9, -2147483648},
        // Beyond 32 bits: the low 32 bits of the 64-bit truncation.
        ConversionCase{4294967301.5, 5}, ConversionCase{2147483648.0, -2147483648},
        ConversionCase{-2147483649.0, 2147483647}, ConversionCase{-9223372036854775808.0, 0},
        // Nothing a 64-bit integer can hold: 0.
        ConversionCase{9223372036854775808.0, 0}, ConversionCase{1e300, 0}, ConversionCase{INF, 0},
        ConversionCase{-INF, 0}, ConversionCase{std::numeric_limits<double>::quiet_NaN(), 0}));

}  // namespace
}  // namespace vemo
