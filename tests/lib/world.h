#pragma once

// The worlds that tests, fuzzers and benchmarks build and compare, through
// the functions the programs call (target vemo_test_world).

#include <cstdint>
#include <memory>

#include "support/float_bits.h"
#include "world/population.h"
#include "world/state_hash.h"
#include "world/world.h"

namespace vemo::testing {

// A ball with its prediction set, as the pair and wall phases find it.
inline std::unique_ptr<Ball> predictedBall(float px, float py, float nvx, float nvy,
                                           float radius = 10) {
    auto ball = std::make_unique<Ball>();
    ball->radius = radius;
    ball->mass = radius * 15;
    ball->x = ball->px = px;
    ball->y = ball->py = py;
    ball->nvx = nvx;
    ball->nvy = nvy;
    return ball;
}

inline World seededWorld(std::uint32_t seed, int width, int height, unsigned count = BALL_COUNT) {
    World world;
    world.random.seed(seed);
    world.box = {width, height};
    createBalls(world, count);
    return world;
}

// Bit for bit, everything the motion depends on: the clock and the motion
// fields of every ball in list order.
inline bool sameMotion(const World& a, const World& b) {
    if (a.balls.count() != b.balls.count() ||
        floatBits(a.clock.lastTime) != floatBits(b.clock.lastTime)) {
        return false;
    }
    for (std::uint32_t i = 0; i < a.balls.count(); ++i) {
        const auto p = motionFields(*a.balls.at(i));
        const auto q = motionFields(*b.balls.at(i));
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (floatBits(p[k]) != floatBits(q[k])) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace vemo::testing
