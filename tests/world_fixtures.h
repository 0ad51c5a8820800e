#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "support/float_bits.h"
#include "world/population.h"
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

// FNV-1a over the bits of every field the motion depends on, and the clock,
// ball by ball in list order.
class StateHash {
public:
    void add(std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            value_ = (value_ ^ ((word >> shift) & 0xffu)) * 1099511628211ull;
        }
    }
    // Every NaN hashes as one value: which NaN an operation gives depends on
    // the processor and the order of its operands, which the evaluation
    // order does not fix; that a value is NaN, and where, is what counts.
    void add(float f) { add(std::isnan(f) ? CANONICAL_NAN : floatBits(f)); }
    void add(const World& world) {
        add(world.clock.lastTime);
        for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
            const Ball& b = *world.balls.at(i);
            for (float f :
                 {b.mass, b.radius, b.x, b.y, b.vx, b.vy, b.ax, b.ay, b.px, b.py, b.nvx, b.nvy}) {
                add(f);
            }
        }
    }
    std::uint64_t value() const { return value_; }

private:
    static constexpr std::uint32_t CANONICAL_NAN = 0x7fc00000u;
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace vemo::testing
