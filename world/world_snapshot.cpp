/*
 * Turns a world into a flat run of words and back again. Writer and reader walk one sequence: ball
 * count, box, clock, generator state, the balls in list order, then the hands. The image carries
 * no field names or sizes, so a change to the order or the fields on one side needs the same
 * change on the other. The reader relies on a complete image from the writer, and each read moves
 * its pointer on to the next word.
 */
#include "world/world_snapshot.h"

#include <memory>

#include "support/float_bits.h"
#include "support/little_endian.h"

namespace vemo {
namespace {

// Every float of a Ball, the unused ones included (its identity follows them): one table for
// writing and reading, so that the two cannot disagree about a field.
constexpr float Ball::*BALL_FLOATS[] = {
    &Ball::mass, &Ball::radius, &Ball::x,   &Ball::y,   &Ball::cax, &Ball::cay, &Ball::cpx,
    &Ball::cpy,  &Ball::vx,     &Ball::vy,  &Ball::x0,  &Ball::y0,  &Ball::ax,  &Ball::ay,
    &Ball::px,   &Ball::py,     &Ball::nvx, &Ball::nvy, &Ball::dvx};

// The hands in use, each with its number; one word when none is.
void appendHands(const Hands& hands, std::vector<std::uint8_t>& out) {
    std::uint32_t inUse = 0;
    for (const Hand& hand : hands) {
        inUse += hand.state != Hand::State::FREE ? 1 : 0;
    }
    // The count goes first because the reader loops by it. With hands 0 and 2 in use, the words
    // are 2, then 0 and its fields, then 2 and its fields.
    putWord(out, inUse);
    for (std::uint32_t p = 0; p < hands.size(); ++p) {
        const Hand& hand = hands[p];
        if (hand.state == Hand::State::FREE) {
            continue;
        }
        putWord(out, p);
        putWord(out, static_cast<std::uint32_t>(hand.state));
        putWord(out, hand.caught ? 1 : 0);
        putWord(out, hand.ball);
        for (float f : {hand.pointerX, hand.pointerY, hand.offsetX, hand.offsetY}) {
            putWord(out, floatBits(f));
        }
    }
}

const std::uint8_t* restoreHands(Hands& hands, const std::uint8_t* image) {
    // The image lists just the hands in use, so the others must be reset here or they would keep
    // their old holds.
    hands = {};
    const std::uint32_t inUse = getWord(image);
    for (std::uint32_t k = 0; k < inUse; ++k) {
        Hand& hand = hands[getWord(image)];
        hand.state = static_cast<Hand::State>(getWord(image));
        hand.caught = getWord(image) != 0;
        hand.ball = getWord(image);
        for (float* f : {&hand.pointerX, &hand.pointerY, &hand.offsetX, &hand.offsetY}) {
            *f = floatFromBits(getWord(image));
        }
    }
    return image;
}

}  // namespace

std::size_t appendSnapshot(const World& world, std::vector<std::uint8_t>& out) {
    // The buffer may already hold other images, so the size returned is measured from here.
    const std::size_t start = out.size();
    putWord(out, world.balls.count());
    putWord(out, static_cast<std::uint32_t>(world.box.width));
    putWord(out, static_cast<std::uint32_t>(world.box.height));
    putWord(out, floatBits(world.clock.lastTime));
    putWord(out, world.random.state);
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& ball = *world.balls.at(i);
        for (float Ball::*field : BALL_FLOATS) {
            // Stored as bits, not as a converted number, so that a NaN or a negative zero comes
            // back unchanged.
            putWord(out, floatBits(ball.*field));
        }
        putWord(out, ball.id);
        putWord(out, ball.reserved);
        ball.contacts.save(out);
    }
    appendHands(world.hands, out);
    return out.size() - start;
}

const std::uint8_t* restoreSnapshot(World& world, const std::uint8_t* image) {
    const std::uint32_t count = getWord(image);
    // Which balls stay does not matter, since the loop below overwrites their fields. A world of 5
    // given an image of 3 drops its last two and reuses the rest.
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
        ball.id = getWord(image);
        ball.reserved = getWord(image);
        // The contact memory reads its own part and returns where the next ball, or the hands,
        // begin.
        image = ball.contacts.load(image);
    }
    return restoreHands(world.hands, image);
}

void takeSnapshot(const World& world, WorldSnapshot& snapshot) {
    // Restoring reads from the first byte, so an older image must not stay in front. Clearing
    // keeps the capacity, which lets a reused snapshot avoid allocating.
    snapshot.bytes.clear();
    (void)appendSnapshot(world, snapshot.bytes);
}

void restoreSnapshot(World& world, const WorldSnapshot& snapshot) {
    (void)restoreSnapshot(world, snapshot.bytes.data());
}

}  // namespace vemo
