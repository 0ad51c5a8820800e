#pragma once

#include "world/world.h"

namespace vemo {

// Simulation seconds for an elapsed millisecond count, rounded to float.
float simulationTime(float elapsedMs);

// Advances the world to the simulation time of `elapsedMs` (milliseconds
// since the world started). Does nothing when that time is 0 or equals the
// last step's; otherwise runs the phases and leaves the list ascending by y.
void stepWorld(World& world, float elapsedMs);

// The parts of a step, exposed for measurement; stepWorld is their only
// caller in the program. boundedStep is the dt of a step from t to
// lastTime; the sorts are the stable sorts by predicted height.
float boundedStep(float t, float lastTime);
void predictMotion(BallList& balls, float dt);
void sortHighestFirst(BallList& balls);
void respondToWalls(BallList& balls, const WorldBox& box);
void sortLowestFirst(BallList& balls);
void commitMotion(BallList& balls);

}  // namespace vemo
