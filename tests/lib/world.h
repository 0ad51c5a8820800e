#pragma once

// The worlds that tests, fuzzers and benchmarks build and compare, through
// the functions the programs call (target vemo_test_world).

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "support/float_bits.h"
#include "world/constants.h"
#include "world/population.h"
#include "world/state_hash.h"
#include "world/world.h"

namespace vemo::testing {

// A ball with its prediction set, as the pair and wall phases find it.
inline std::unique_ptr<Ball> predictedBall(float px, float py, float nvx, float nvy,
                                           float radius = 10) {
    auto ball = std::make_unique<Ball>();
    ball->radius = radius;
    ball->mass = radius * MASS_PER_RADIUS;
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

// Where two worlds differ in any bit: the box, the clock, the generator, a
// ball's fields (every one, compared as bytes, so that no field can be
// left out) or contact memory, in list order, or a hand. Empty when they are the same.
inline std::string worldDifference(const World& a, const World& b) {
    if (a.box.width != b.box.width || a.box.height != b.box.height) {
        return "box";
    }
    if (std::memcmp(&a.clock.lastTime, &b.clock.lastTime, sizeof(float)) != 0) {
        return "clock";
    }
    if (a.random.state != b.random.state) {
        return "random state";
    }
    if (a.balls.count() != b.balls.count()) {
        return "ball count";
    }
    constexpr std::size_t first = offsetof(Ball, mass);
    constexpr std::size_t end = offsetof(Ball, reserved) + sizeof(Ball::reserved);
    for (std::uint32_t i = 0; i < a.balls.count(); ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(a.balls.at(i));
        const auto* q = reinterpret_cast<const unsigned char*>(b.balls.at(i));
        if (std::memcmp(p + first, q + first, end - first) != 0) {
            return "fields of ball " + std::to_string(i);
        }
        if (!(a.balls.at(i)->contacts == b.balls.at(i)->contacts)) {
            return "contact memory of ball " + std::to_string(i);
        }
    }
    for (std::size_t p = 0; p < a.hands.size(); ++p) {
        const Hand& g = a.hands[p];
        const Hand& h = b.hands[p];
        if (g.state != h.state || g.caught != h.caught || g.ball != h.ball ||
            floatBits(g.pointerX) != floatBits(h.pointerX) ||
            floatBits(g.pointerY) != floatBits(h.pointerY) ||
            floatBits(g.offsetX) != floatBits(h.offsetX) ||
            floatBits(g.offsetY) != floatBits(h.offsetY)) {
            return "hand " + std::to_string(p);
        }
    }
    return {};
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
