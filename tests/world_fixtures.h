/*
 * Builds the balls and worlds that the tests start from.
 */
#pragma once

#include <cmath>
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
    // This is the ratio that created balls have too: radius 10 gives mass 150.
    ball->mass = radius * 15;
    ball->x = ball->px = px;
    ball->y = ball->py = py;
    ball->nvx = nvx;
    ball->nvy = nvy;
    return ball;
}

// The seed and the box must be set before createBalls, which draws from the one and places balls
// within the other.
inline World seededWorld(std::uint32_t seed, int width, int height, unsigned count = BALL_COUNT) {
    World world;
    world.random.seed(seed);
    world.box = {width, height};
    createBalls(world, count);
    return world;
}



}  // namespace vemo::testing
