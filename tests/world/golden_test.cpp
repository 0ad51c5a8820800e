// One constant for the whole motion: a fixed seed, box and frame sequence,
// hashed bit for bit after every call. It must hold on every compiler,
// optimisation level and platform; a change here is a change of the world.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/lib/world.h"
#include "world/step.h"

namespace vemo {
namespace {

// 400 frames of 15 to 17 ms, one repeated instant, a 2.5 s stall and a
// clock that steps back once: every path of the step.
std::vector<std::uint32_t> goldenElapsed() {
    std::vector<std::uint32_t> elapsed;
    std::uint32_t now = 0;
    for (int k = 0; k < 400; ++k) {
        elapsed.push_back(now);
        now += 15 + static_cast<std::uint32_t>(k % 3);
        if (k == 120) {
            elapsed.push_back(now - 5);  // back in time
        }
        if (k == 200) {
            elapsed.push_back(now);  // the same instant twice
        }
        if (k == 300) {
            now += 2500;
        }
    }
    return elapsed;
}

constexpr std::uint64_t GOLDEN_HASH = 0x64622b62ae3052e6;

TEST(Golden, TheWorldIsTheSameBitsEverywhere) {
    World world = testing::seededWorld(20261213, 384, 341);
    StateHash hash;
    hash.add(world);
    for (std::uint32_t e : goldenElapsed()) {
        stepWorld(world, static_cast<float>(e));
        hash.add(world);
    }
    EXPECT_EQ(hash.value(), GOLDEN_HASH) << "0x" << std::hex << hash.value();
}

// A world that goes non-finite: three balls thrown at 1e30 and one whose
// speed is NaN from the start. Over the run the responses carry infinities
// and NaN from ball to ball, and the sorts meet NaN heights in every step;
// which order they leave such a list in decides the pair phase's visiting
// order, so it is part of the exact result as much as any value is.
constexpr std::uint64_t NON_FINITE_GOLDEN_HASH = 0x50c205797b375201;

TEST(Golden, AWorldThatGoesNonFiniteIsTheSameEverywhereToo) {
    World world = testing::seededWorld(20261213, 384, 341);
    for (const std::uint32_t i : {7u, 19u, 33u}) {
        world.balls.at(i)->vx = 1e30f;
        world.balls.at(i)->vy = -1e30f;
    }
    world.balls.at(23)->vy = std::numeric_limits<float>::quiet_NaN();
    StateHash hash;
    hash.add(world);
    for (std::uint32_t e : goldenElapsed()) {
        stepWorld(world, static_cast<float>(e));
        hash.add(world);
    }
    int nanHeights = 0;
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        nanHeights += std::isnan(world.balls.at(i)->y) ? 1 : 0;
    }
    // Still a mixture at the end: NaN heights among finite ones.
    EXPECT_GT(nanHeights, 1);
    EXPECT_LT(nanHeights, static_cast<int>(world.balls.count()));
    EXPECT_EQ(hash.value(), NON_FINITE_GOLDEN_HASH) << "0x" << std::hex << hash.value();
}

// Boxes smaller than their balls, as the window can make them: the walls
// press the balls until the velocities overflow to infinity and the
// positions become NaN, about eight seconds in, with no value set by hand.
// The NaNs differ in sign by processor; the hash counts them as one value.
struct OddBox {
    const char* name;
    std::uint32_t seed;
    WorldBox box;
    std::uint64_t hash;
};

class GoldenOddBox : public ::testing::TestWithParam<OddBox> {};

TEST_P(GoldenOddBox, ReachesTheSameNaNsEverywhere) {
    const OddBox& c = GetParam();
    World world = testing::seededWorld(c.seed, c.box.width, c.box.height);
    StateHash hash;
    bool reachedNaN = false;
    for (std::uint32_t e = 0; e <= 12000; e += 16) {
        stepWorld(world, static_cast<float>(e));
        hash.add(world);
        for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
            const Ball& b = *world.balls.at(i);
            reachedNaN = reachedNaN || std::isnan(b.x) || std::isnan(b.y);
        }
    }
    EXPECT_TRUE(reachedNaN);
    EXPECT_EQ(hash.value(), c.hash) << "0x" << std::hex << hash.value();
}

INSTANTIATE_TEST_SUITE_P(Boxes, GoldenOddBox,
                         ::testing::Values(OddBox{"Speck", 7, {1, 1}, 0xd1fe0659ab7ab294},
                                           OddBox{"Tall", 99, {37, 977}, 0x102a0777c501d517}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
