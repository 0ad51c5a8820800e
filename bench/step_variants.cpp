/*
 * Both functions take one step through the same phases in the same order: predict, sort highest
 * first, walls, sort lowest first, pairs, commit. One adds the seconds of each phase to running
 * totals, the other keeps its contacts in maps that the caller owns from step to step. Each stores
 * the step's time in the world's clock last, because the next step's length is worked out from it.
 */
#include "bench/step_variants.h"

#include <chrono>

#include "world/contacts.h"
#include "world/step.h"

namespace vemo::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Moves the mark to the same reading that ended the interval, so back-to-back calls leave no gap
// between phases.
double secondsSince(Clock::time_point& mark) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return seconds;
}

}  // namespace

void stepWorldTimed(World& world, float elapsedMs, PhaseTimes& times) {
    const float t = simulationTime(elapsedMs);
    // A zero or repeated time leaves both the world and the totals untouched.
    if (t == 0.0f || t == world.clock.lastTime) {
        return;
    }
    const float dt = boundedStep(t, world.clock.lastTime);

    BallList& balls = world.balls;
    Clock::time_point mark = Clock::now();
    predictMotion(balls, dt);
    times.prediction += secondsSince(mark);
    sortHighestFirst(balls);
    times.sorts += secondsSince(mark);
    respondToWalls(balls, world.box);
    times.walls += secondsSince(mark);
    sortLowestFirst(balls);
    times.sorts += secondsSince(mark);
    resolvePairs(balls);
    times.pairs += secondsSince(mark);
    commitMotion(balls);
    times.commit += secondsSince(mark);

    world.clock.lastTime = t;
}

void stepWorldWithMaps(World& world, MapMemory& memory, float elapsedMs) {
    const float t = simulationTime(elapsedMs);
    if (t == 0.0f || t == world.clock.lastTime) {
        return;
    }
    const float dt = boundedStep(t, world.clock.lastTime);

    BallList& balls = world.balls;
    predictMotion(balls, dt);
    // The maps are emptied where the prediction empties the flat tables.
    memory.contacts.resize(balls.count());
    // Resizing keeps the entries of maps already there, so each is cleared as well.
    for (std::map<int, bool>& contacts : memory.contacts) {
        contacts.clear();
    }
    sortHighestFirst(balls);
    respondToWalls(balls, world.box);
    sortLowestFirst(balls);
    resolvePairsWithMaps(balls, memory);
    commitMotion(balls);

    world.clock.lastTime = t;
}

}  // namespace vemo::bench
