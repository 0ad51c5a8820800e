/*
 * Pins the exact numbers RandomSource draws after given seeds, so a change to its arithmetic shows
 * up as a changed sequence. A second test draws at length from seeds at the edges of the 32-bit
 * range and checks only the bounds of the results.
 */
#include "support/random_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vemo {
namespace {

struct SequenceCase {
    std::optional<std::uint32_t> seed;  // none: the state a new source starts in
    std::vector<int> first;
};

class RandomSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RandomSequence, GivesTheKnownDraws) {
    RandomSource random;
    // Without a seed the draws must match those of seed 1: both rows begin 41, 18467, 6334.
    if (GetParam().seed) {
        random.seed(*GetParam().seed);
    }
    for (int expected : GetParam().first) {
        EXPECT_EQ(random.next(), expected);
    }
}

// 2147495993 is 2^31 + 12345, so its row repeats the draws of 12345, as the row for 2^31 repeats
// those of 0.
INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomSequence,
    ::testing::Values(SequenceCase{std::nullopt, {41, 18467, 6334, 26500, 19169}},
                      SequenceCase{0, {38, 7719, 21238, 2437, 8855, 11797}},
                      SequenceCase{1, {41, 18467, 6334}}, SequenceCase{2, {45}},
                      SequenceCase{59, {231}},
                      // Bit 31 of a seed never reaches a result.
                      SequenceCase{2147483648u, {38, 7719, 21238, 2437, 8855, 11797}},
                      SequenceCase{12345, {7584, 19164, 25795, 22125, 5828, 23405}},
                      SequenceCase{2147495993u, {7584, 19164, 25795, 22125, 5828, 23405}}));

TEST(RandomSource, DrawsStayInFifteenBitsForAnySeed) {
    for (std::uint32_t seed : {0u, 1u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
        RandomSource random;
        random.seed(seed);
        for (int i = 0; i < 10000; ++i) {
            const int draw = random.next();
            ASSERT_GE(draw, 0);
            // 32767 is 2^15 - 1, the largest fifteen-bit value.
            ASSERT_LE(draw, 32767);
        }
    }
}

}  // namespace
}  // namespace vemo
