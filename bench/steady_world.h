#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/steady_constants.h"
#include "shell/frame_driver.h"
#include "world/constants.h"
#include "world/world.h"

namespace vemo::bench {

WorldBox scaledBox(unsigned count);

// A warmed-up world, kept by value: its balls in list order, its clock and
// the frames stepped so far.
struct SteadyState {
    std::vector<Ball> balls;
    WorldBox box;
    StepClock clock;
    std::uint64_t framesStepped = 0;
};

// Built once per ball count and kept for the whole run.
const SteadyState& steadyState(unsigned count);

// A frame driver running on from a steady state, with the fixed seed and
// frame clock: stepFrame and onPaint step it as they step a window's world.
struct SteadyRun {
    const SteadyState* state = nullptr;
    FrameDriver driver;
};

SteadyRun startRun(unsigned count);

// Call before each measured frame: every CYCLE_FRAMES frames it puts the
// world and the frame clock back into the steady state, with the
// benchmark's timer paused when one is given. Copies into the existing
// records, so it does not allocate.
void rewindIfDue(SteadyRun& run, benchmark::State* timer = nullptr);

// What the measured stretch of a world is like, averaged over its steps:
// per ball, the other balls whose pair ends the step answered (in contact
// at both visits), and the share of balls whose centre is in the box. A
// large world (480 balls and more) does not stay in its box: within a few
// seconds the responses throw the balls out and every ball meets dozens of
// others per step, which is what its step then costs.
struct Regime {
    double contactsPerBall = 0;
    double inBox = 0;
};

const Regime& regimeOf(unsigned count);

}  // namespace vemo::bench
