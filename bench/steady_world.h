#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "world/constants.h"
#include "world/world.h"

namespace vemo::bench {

// The sixty balls' box and seed; a world of N balls is built the same way in
// a box whose sides grow with sqrt(N / 60), so the density stays the same.
inline constexpr int BOX_WIDTH = 384;
inline constexpr int BOX_HEIGHT = 341;
inline constexpr std::uint32_t SEED = 20261213;

// Frames of 16 ms. The warm-up lets the balls fall, bounce and settle into
// the crowd that a window shows after a few seconds; the measured stretch
// then runs from there for CYCLE_FRAMES frames and starts over, so every
// benchmark measures the same motion whatever its iteration count.
inline constexpr std::uint32_t FRAME_MS = 16;
inline constexpr std::uint32_t WARM_UP_MS = 3000;
inline constexpr std::uint32_t CYCLE_FRAMES = 128;

WorldBox scaledBox(unsigned count);

// A warmed-up world, kept by value: its balls in list order and its clock.
struct SteadyState {
    std::vector<Ball> balls;
    WorldBox box;
    StepClock clock;
    std::uint32_t elapsedMs = 0;  // of the last step of the warm-up
};

// Built once per ball count and kept for the whole run.
const SteadyState& steadyState(unsigned count);

// Puts `world` (with as many balls as the state) back into the state.
// Copies into the existing records, so it does not allocate.
void restore(World& world, const SteadyState& state);

// A world running on from a steady state, one frame per call of nextFrame.
struct SteadyRun {
    const SteadyState* state = nullptr;
    World world;
    std::uint32_t frame = 0;
};

SteadyRun startRun(unsigned count);

// The elapsed milliseconds of the next frame; every CYCLE_FRAMES frames it
// restores the world first, with the benchmark's timer paused when one is given.
float nextFrame(SteadyRun& run, benchmark::State* timer = nullptr);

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

// Bit-for-bit comparison of everything the motion depends on.
bool sameMotion(const World& a, const World& b);

}  // namespace vemo::bench
