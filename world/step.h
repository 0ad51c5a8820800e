#pragma once

#include "world/world.h"

namespace vemo {

// Simulation seconds for an elapsed millisecond count, rounded to float.
float simulationTime(float elapsedMs);

// Advances the world to the simulation time of `elapsedMs` (milliseconds
// since the world started). Does nothing when that time is 0 or equals the
// last step's; otherwise runs the phases and leaves the list ascending by y.
void stepWorld(World& world, float elapsedMs);

// The phases, exposed for measurement; stepWorld is their only caller in
// the program.
void predictMotion(BallList& balls, float dt);
void respondToWalls(BallList& balls, const WorldBox& box);
void commitMotion(BallList& balls);

}  // namespace vemo
