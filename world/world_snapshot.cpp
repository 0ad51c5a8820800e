#include "world/world_snapshot.h"

#include <memory>

#include "support/float_bits.h"
#include "support/little_endian.h"

namespace vemo {
namespace {

// Every float of a Ball, the unused ones included: one table for writing
// and reading, so that the two cannot disagree about a field.
constexpr float Ball::*BALL_FLOATS[] = {
    &Ball::mass, &Ball::radius, &Ball::x,   &Ball::y,   &Ball::cax, &Ball::cay, &Ball::cpx,
    &Ball::cpy,  &Ball::vx,     &Ball::vy,  &Ball::x0,  &Ball::y0,  &Ball::ax,  &Ball::ay,
    &Ball::px,   &Ball::py,     &Ball::nvx, &Ball::nvy, &Ball::dvx, &Ball::dvy};

}  // namespace

std::size_t appendSnapshot(const World& world, std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    putWord(out, world.balls.count());
    putWord(out, static_cast<std::uint32_t>(world.box.width));
    putWord(out, static_cast<std::uint32_t>(world.box.height));
    putWord(out, floatBits(world.clock.lastTime));
    putWord(out, world.random.state);
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& ball = *world.balls.at(i);
        for (float Ball::*field : BALL_FLOATS) {
            putWord(out, floatBits(ball.*field));
        }
        putWord(out, ball.reserved);
        ball.contacts.save(out);
    }
    return out.size() - start;
}

const std::uint8_t* restoreSnapshot(World& world, const std::uint8_t* image) {
    const std::uint32_t count = getWord(image);
    while (world.balls.count() > count) {
        world.balls.removeLast();
    }
    while (world.balls.count() < count) {
        world.balls.append(std::make_unique<Ball>());
    }
    world.box.width = static_cast<int>(getWord(image));
    world.box.height = static_cast<int>(getWord(image));
    world.clock.lastTime = floatFromBits(getWord(image));
    world.random.state = getWord(image);
    for (std::uint32_t i = 0; i < count; ++i) {
        Ball& ball = *world.balls.at(i);
        for (float Ball::*field : BALL_FLOATS) {
            ball.*field = floatFromBits(getWord(image));
        }
        ball.reserved = getWord(image);
        image = ball.contacts.load(image);
    }
    return image;
}

void takeSnapshot(const World& world, WorldSnapshot& snapshot) {
    snapshot.bytes.clear();
    (void)appendSnapshot(world, snapshot.bytes);
}

void restoreSnapshot(World& world, const WorldSnapshot& snapshot) {
    (void)restoreSnapshot(world, snapshot.bytes.data());
}

}  // namespace vemo
