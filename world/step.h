#pragma once

#include "world/world.h"

namespace vemo {

// Simulation seconds for an elapsed millisecond count, rounded to float.
float simulationTime(float elapsedMs);

// Advances the world to the simulation time of `elapsedMs` (milliseconds
// since the world started). Does nothing when that time is 0 or equals the
// last step's; otherwise runs the phases and leaves the list ascending by y.
// With a profile attached to the world, it also adds up each phase's time.
void stepWorld(World& world, float elapsedMs);

// The same step with another pair phase in place of resolvePairs, which it
// calls with the list exactly where resolvePairs would find it, and with
// `context` as given: for measuring another pair algorithm against the
// program's inside the program's own step, not inside a copy of it.
using PairPhase = void (*)(BallList& balls, void* context);
void stepWorldWith(World& world, float elapsedMs, PairPhase pairs, void* context);

// Parts of the step that tests look at on their own. boundedStep is the dt
// of a step from lastTime to t; the sorts are the stable sorts by predicted
// height that come before the wall phase and before the pair phase.
float boundedStep(float t, float lastTime);
void sortHighestFirst(BallList& balls);
void respondToWalls(BallList& balls, const WorldBox& box);
void sortLowestFirst(BallList& balls);

}  // namespace vemo
