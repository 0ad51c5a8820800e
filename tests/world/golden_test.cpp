// One constant for the whole motion: a fixed seed, box and frame sequence,
// hashed bit for bit after every call. It must hold on every compiler,
// optimisation level and platform; a change here is a change of the world.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/step.h"
#include "world_fixtures.h"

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

constexpr std::uint64_t kGoldenHash = 0x64622b62ae3052e6;

TEST(Golden, TheWorldIsTheSameBitsEverywhere) {
    World world = testing::seededWorld(20261213, 384, 341);
    testing::StateHash hash;
    hash.add(world);
    for (std::uint32_t e : goldenElapsed()) {
        stepWorld(world, static_cast<float>(e));
        hash.add(world);
    }
    EXPECT_EQ(hash.value(), kGoldenHash) << "0x" << std::hex << hash.value();
}

}  // namespace
}  // namespace vemo
