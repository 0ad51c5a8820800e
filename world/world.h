#pragma once

#include "support/random_source.h"
#include "world/ball_list.h"
#include "world/hands.h"
#include "world/step_profile.h"

namespace vemo {

// The box the balls live in, in pixels; set once from the first client area.
struct WorldBox {
    int width = 400;
    int height = 400;
};

// Simulation time of the last step that ran.
struct StepClock {
    float lastTime = 0;
};

// Everything a running demo keeps between frames. The program owns exactly
// one; tests build as many as they like.
struct World {
    BallList balls;
    WorldBox box;
    StepClock clock;
    RandomSource random;
    Hands hands;                     // the pointers' holds on balls; none unless a user takes one
    StepProfile* profile = nullptr;  // phase times wanted by a measurement, or none
};

}  // namespace vemo
