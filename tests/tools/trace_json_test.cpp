/*
 * Checks the text that trace lines are made of: finite floats must survive a trip through strtof,
 * non-finite ones become quoted strings, and a whole world line must match character for
 * character.
 */
#include "tools/vemo_sim/trace_json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "support/float_bits.h"
#include "tests/lib/world.h"

namespace vemo::sim {
namespace {

class FloatText : public ::testing::TestWithParam<float> {};

// Bits are compared because -0.0f == 0.0f holds, and a lost sign would pass an ordinary
// comparison.
TEST_P(FloatText, ReadsBackToTheSameBits) {
    std::string text;
    appendFloat(text, GetParam());
    const float back = std::strtof(text.c_str(), nullptr);
    EXPECT_EQ(floatBits(back), floatBits(GetParam())) << text;
}

// Includes the smallest subnormal, the largest finite float and negative zero. 16777217 is not
// representable as a float and is already 16777216 when it arrives.
INSTANTIATE_TEST_SUITE_P(Values, FloatText,
                         ::testing::Values(0.1f, -0.12544f, 1e-45f, -0.0f, 3.4028235e38f,
                                           16777217.0f, 0.16f, 189.995f));

TEST(FloatText, NonFiniteValuesAreStrings) {
    // JSON has no literal for these values. Infinity keeps its sign, NaN loses it.
    for (const auto& [value, expected] :
         {std::pair{std::numeric_limits<float>::quiet_NaN(), "\"nan\""},
          std::pair{-std::numeric_limits<float>::quiet_NaN(), "\"nan\""},
          std::pair{std::numeric_limits<float>::infinity(), "\"inf\""},
          std::pair{-std::numeric_limits<float>::infinity(), "\"-inf\""}}) {
        std::string text;
        appendFloat(text, value);
        EXPECT_EQ(text, expected);
    }
}

TEST(WorldLine, ListsTheBallsInOrder) {
    World world;
    // The 0.25 and -9 given here do not appear in the expected line, which has 0,0 in the third
    // and fourth places.
    world.balls.append(testing::predictedBall(1.5f, -2, 0.25f, -9, 5));
    world.balls.append(testing::predictedBall(3, 4, 0, 0, 16));
    world.clock.lastTime = 0.16f;
    std::string line;
    appendWorldLine(line, 7, 16, 0.16f, world);
    EXPECT_EQ(line,
              "{\"call\":7,\"elapsed\":16,\"t\":0.16,\"lastTime\":0.16,"
              "\"balls\":[[1.5,-2,0,0,5],[3,4,0,0,16]]}\n");
}

}  // namespace
}  // namespace vemo::sim
