#pragma once

#include "world/constants.h"
#include "world/world.h"

namespace vemo {

// Appends `count` balls at random whole-number positions inside the box, at
// rest, drawing three values each (x, y, radius) from the world's generator,
// which the caller has seeded. A box with no width or height gets no balls:
// the positions would be remainders by zero.
void createBalls(World& world, unsigned count = BALL_COUNT);

// Destroys every ball, last position first. Safe on an empty list.
void destroyBalls(World& world);

}  // namespace vemo
