#include "world/hands.h"

#include <cmath>

#include "support/precision.h"
#include "world/world.h"

namespace vemo {
namespace {

// `v` kept within [-limit, limit]. A box narrower than the ball gives a
// negative limit: no place keeps it inside, and it is held in the middle.
double within(double v, double limit) {
    if (limit < 0.0) {
        return 0.0;
    }
    if (v > limit) {
        return limit;
    }
    if (v < -limit) {
        return -limit;
    }
    return v;
}

Ball* heldBy(World& world, std::uint32_t pointer) {
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        Ball* ball = world.balls.at(i);
        if (ball->reserved == pointer + 1) {
            return ball;
        }
    }
    return nullptr;
}

Hand* holdingHand(World& world, std::uint32_t pointer) {
    if (pointer >= POINTER_COUNT || world.hands[pointer].state != Hand::State::HOLDING) {
        return nullptr;
    }
    return &world.hands[pointer];
}

// The step of a ball let go without a throw: it stays where it is, at rest,
// and is free for the walls and the pairs already.
void stop(Ball& ball) {
    ball.px = ball.x;
    ball.py = ball.y;
    ball.nvx = 0.0f;
    ball.nvy = 0.0f;
    ball.ax = 0.0f;
    ball.ay = 0.0f;
    ball.reserved = 0;
}

// The hand's step for its ball. In order: the centre the pointer asks for,
// kept inside the box; the hand's velocity over the step from the ball's
// committed centre to it; the ball's velocity moved that share of the way
// towards it (from rest when just caught); bounded in length.
void hold(Ball& ball, Hand& hand, double step, double share, const WorldBox& box) {
    const double r = f64(ball.radius);
    const double hw = static_cast<double>(box.width / 2);
    const double hh = static_cast<double>(box.height / 2);
    ball.px = f32(within(f64(hand.pointerX) + f64(hand.offsetX), hw - r));
    ball.py = f32(within(f64(hand.pointerY) + f64(hand.offsetY), hh - r));
    const double wx = (f64(ball.px) - f64(ball.x)) / step;
    const double wy = (f64(ball.py) - f64(ball.y)) / step;
    const double vx0 = hand.caught ? 0.0 : f64(ball.vx);
    const double vy0 = hand.caught ? 0.0 : f64(ball.vy);
    double vx = vx0 + (wx - vx0) * share;
    double vy = vy0 + (wy - vy0) * share;
    const double q = vx * vx + vy * vy;
    if (q > THROW_SPEED_LIMIT * THROW_SPEED_LIMIT) {
        const double scale = THROW_SPEED_LIMIT / std::sqrt(q);
        vx = vx * scale;
        vy = vy * scale;
    }
    ball.nvx = f32(vx);
    ball.nvy = f32(vy);
    ball.ax = 0.0f;
    ball.ay = 0.0f;
    hand.caught = false;
}

}  // namespace

bool anyHeld(const Hands& hands) {
    for (const Hand& hand : hands) {
        if (hand.state != Hand::State::FREE) {
            return true;
        }
    }
    return false;
}

std::optional<std::uint32_t> ballAt(const World& world, float x, float y) {
    for (std::uint32_t i = world.balls.count(); i-- > 0;) {
        const Ball& ball = *world.balls.at(i);
        const double dx = f64(x) - f64(ball.x);
        const double dy = f64(y) - f64(ball.y);
        const double r = f64(ball.radius);
        if (dx * dx + dy * dy <= r * r) {
            return i;
        }
    }
    return std::nullopt;
}

bool grabBall(World& world, std::uint32_t pointer, std::uint32_t index, float x, float y) {
    if (pointer >= POINTER_COUNT || index >= world.balls.count() ||
        world.hands[pointer].state != Hand::State::FREE) {
        return false;
    }
    Ball& ball = *world.balls.at(index);
    if (isHeld(ball)) {
        return false;
    }
    ball.reserved = pointer + 1;
    world.hands[pointer] = {.state = Hand::State::HOLDING,
                            .caught = true,
                            .ball = index,
                            .pointerX = x,
                            .pointerY = y,
                            .offsetX = f32(f64(ball.x) - f64(x)),
                            .offsetY = f32(f64(ball.y) - f64(y))};
    return true;
}

bool movePointer(World& world, std::uint32_t pointer, float x, float y) {
    Hand* hand = holdingHand(world, pointer);
    if (hand == nullptr) {
        return false;
    }
    hand->pointerX = x;
    hand->pointerY = y;
    return true;
}

bool releaseBall(World& world, std::uint32_t pointer) {
    Hand* hand = holdingHand(world, pointer);
    if (hand == nullptr) {
        return false;
    }
    if (Ball* ball = heldBy(world, pointer)) {
        ball->reserved = 0;
    }
    *hand = {};
    return true;
}

bool dropBall(World& world, std::uint32_t pointer) {
    Hand* hand = holdingHand(world, pointer);
    if (hand == nullptr) {
        return false;
    }
    if (Ball* ball = heldBy(world, pointer)) {
        ball->reserved = LET_GO_MARK;
    }
    *hand = {.state = Hand::State::DROPPING};
    return true;
}

void holdBalls(World& world, float dt) {
    const double step = f64(dt);
    const double share = std::fabs(step) / (HOLD_SMOOTHING + std::fabs(step));
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        Ball& ball = *world.balls.at(i);
        if (ball.reserved == LET_GO_MARK) {
            stop(ball);
        } else if (const std::optional<std::uint32_t> pointer = holder(ball)) {
            hold(ball, world.hands[*pointer], step, share, world.box);
        }
    }
    for (Hand& hand : world.hands) {
        if (hand.state == Hand::State::DROPPING) {
            hand = {};
        }
    }
}

}  // namespace vemo
