#include "world/step.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "support/precision.h"
#include "world/constants.h"
#include "world/hands.h"
#include "world/pairs.h"
#include "world/step_invariants.h"

namespace vemo {
namespace {

// The two orders of the sorts, as closures rather than functions so that
// the sort inlines the comparison instead of calling through a pointer.
constexpr auto higher = [](const Ball& a, const Ball& b) { return a.py > b.py; };
constexpr auto lower = [](const Ball& a, const Ball& b) { return a.py < b.py; };

// Both sorts of a step find the list nearly in the opposite order: ascending
// y before the first, which the prediction disturbs only where neighbours
// cross, and exactly descending before the second. Without a NaN among the
// heights every stable sort gives the same order, so the list is reversed
// and finished by insertion, in about one pass. With a NaN the order depends
// on the algorithm, so the list takes its merge sort: the one algorithm whose
// order every build, and the golden hashes, agree on.
template <class Before>
void sortByHeight(BallList& balls, Before before) {
    for (std::uint32_t i = 0; i < balls.count(); ++i) {
        if (std::isnan(balls.at(i)->py)) {
            balls.stableSort(before);
            return;
        }
    }
    balls.stableSortFromOpposite(before);
}

void bounceVertical(Ball& ball, double push) {
    ball.nvy = f32(push - WALL_FACTOR_Y * f64(ball.nvy));
    ball.nvx = f32(WALL_FACTOR_X * f64(ball.nvx));
}

void bounceHorizontal(Ball& ball, double push) {
    ball.nvx = f32(WALL_FACTOR_X * (push - f64(ball.nvx)));
}

// A wall's measure s is signed so that positive means "into the box" for
// the floor and the -x wall and "out of it" for the ceiling and the +x wall;
// these turn it into the push term that points back inside.
double pushBeyond(double s) {
    return s > WALL_PUSH_DEPTH ? s : 0.0;
}
double pushBelow(double s) {
    return s < -WALL_PUSH_DEPTH ? s : 0.0;
}

void predictMotion(BallList& balls, float dt) {
    const double step = f64(dt);
    for (std::uint32_t i = 0; i < balls.count(); ++i) {
        Ball& b = *balls.at(i);
        b.nvx = b.vx;
        b.nvy = f32(f64(b.vy) - GRAVITY * step);
        // Derived from the stored, rounded velocities: ay is -9.8 only up to
        // the rounding of nvy, and that rounding is part of the motion.
        b.ax = f32((f64(b.nvx) - f64(b.vx)) / step);
        b.ay = f32((f64(b.nvy) - f64(b.vy)) / step);
        b.px = f32((f64(b.x) + f64(b.vx) * step) + ((0.5 * f64(b.ax)) * step) * step);
        b.py = f32((f64(b.y) + f64(b.vy) * step) + ((0.5 * f64(b.ay)) * step) * step);
        b.contacts.clear();
    }
}

void commitMotion(BallList& balls) {
    for (std::uint32_t i = 0; i < balls.count(); ++i) {
        Ball& b = *balls.at(i);
        b.vx = b.nvx;
        b.vy = b.nvy;
        b.x = b.px;
        b.y = b.py;
    }
}

// Lap times of the phases into the world's profile, when it has one; with
// none, no clock is read at all.
struct PhaseClock {
    using Clock = std::chrono::steady_clock;
    StepProfile* profile;
    Clock::time_point mark;
};

PhaseClock startPhases(StepProfile* profile) {
    return {profile,
            profile != nullptr ? PhaseClock::Clock::now() : PhaseClock::Clock::time_point{}};
}

void lap(PhaseClock& clock, double StepProfile::*phase) {
    if (clock.profile != nullptr) {
        const PhaseClock::Clock::time_point now = PhaseClock::Clock::now();
        clock.profile->*phase += std::chrono::duration<double>(now - clock.mark).count();
        clock.mark = now;
    }
}

}  // namespace

float simulationTime(float elapsedMs) {
    return f32(f64(elapsedMs) * TIME_SCALE);
}

// The step length, bounded to MAX_STEP either way so that one stalled frame
// moves the balls as far as a 20 ms frame would, rather than out of the box.
// The alternative, splitting a long step into short ones, would cost time
// exactly when the machine is already behind.
float boundedStep(float t, float lastTime) {
    const float dt = f32(f64(t) - f64(lastTime));
    if (f64(dt) > MAX_STEP) {
        return static_cast<float>(MAX_STEP);
    }
    if (f64(dt) < -MAX_STEP) {
        return static_cast<float>(-MAX_STEP);
    }
    return dt;
}

void respondToWalls(BallList& balls, const WorldBox& box) {
    const double hw = static_cast<double>(box.width / 2);
    const double hh = static_cast<double>(box.height / 2);
    for (std::uint32_t i = 0; i < balls.count(); ++i) {
        Ball& b = *balls.at(i);
        if (isHeld(b)) {
            continue;  // held: its hand keeps it inside
        }
        const double r = f64(b.radius);
        // A ball already moving away but still in a test's range is turned
        // back again, and the ceiling and the +x wall answer from 0.01 short
        // of contact: that is the motion the golden hashes fix, so a test of
        // direction or a symmetric tolerance would change the world.
        if (const double s = (r - hh) - f64(b.py); s > WALL_TOLERANCE) {
            bounceVertical(b, pushBeyond(s));  // floor
        }
        if (const double s = (hh - r) - f64(b.py); s < WALL_TOLERANCE) {
            bounceVertical(b, pushBelow(s));  // ceiling
        }
        if (const double s = (hw - r) - f64(b.px); s < WALL_TOLERANCE) {
            bounceHorizontal(b, pushBelow(s));  // +x wall, the window's left edge
        }
        if (const double s = (r - hw) - f64(b.px); s > WALL_TOLERANCE) {
            bounceHorizontal(b, pushBeyond(s));  // -x wall, the window's right edge
        }
    }
}

void sortHighestFirst(BallList& balls) {
    sortByHeight(balls, higher);
}
void sortLowestFirst(BallList& balls) {
    sortByHeight(balls, lower);
}

namespace {

// The step, written once: stepWorld and stepWorldWith differ only in the
// pair phase they hand it, which it calls directly, so the program's step
// makes no call through a pointer.
template <class PairPhaseCall>
void runStep(World& world, float elapsedMs, PairPhaseCall resolve) {
    const float t = simulationTime(elapsedMs);
    // No step: the very first frame (elapsed 0), or a frame within the same
    // simulation instant as the last one. Nothing changes, lastTime included.
    if (t == 0.0f || t == world.clock.lastTime) {
        return;
    }
    const float dt = boundedStep(t, world.clock.lastTime);

    BallList& balls = world.balls;
    PhaseClock clock = startPhases(world.profile);
    predictMotion(balls, dt);
    holdBalls(world, dt);
    lap(clock, &StepProfile::prediction);
    sortHighestFirst(balls);
    lap(clock, &StepProfile::sorts);
    respondToWalls(balls, world.box);
    lap(clock, &StepProfile::walls);
    // Stable, so balls of equal height keep their order: the pair phase's
    // visiting order, and with it every response, is the same everywhere.
    sortLowestFirst(balls);
    lap(clock, &StepProfile::sorts);
    resolve(balls);
    lap(clock, &StepProfile::pairs);
    commitMotion(balls);
    lap(clock, &StepProfile::commit);

    world.clock.lastTime = t;
    if (world.profile != nullptr) {
        ++world.profile->steps;
    }
#if defined(VEMO_CHECK_INVARIANTS)
    if (const char* broken = brokenStepInvariant(world)) {
        std::fprintf(stderr, "stepWorld: %s\n", broken);
        std::abort();
    }
#endif
}

}  // namespace

void stepWorld(World& world, float elapsedMs) {
    runStep(world, elapsedMs, [](BallList& balls) { resolvePairs(balls); });
}

void stepWorldWith(World& world, float elapsedMs, PairPhase pairs, void* context) {
    runStep(world, elapsedMs, [&](BallList& balls) { pairs(balls, context); });
}

}  // namespace vemo
