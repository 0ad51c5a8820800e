#pragma once

#include <cstdint>

// The measured world, shared by vemo-bench and vemo-step-timing (which has
// no Google Benchmark, so it cannot include steady_world.h).
namespace vemo::bench {

// The sixty balls' box and seed; a world of N balls is built the same way in
// a box whose sides grow with sqrt(N / 60), so the density stays the same.
inline constexpr int BOX_WIDTH = 384;
inline constexpr int BOX_HEIGHT = 341;
inline constexpr std::uint32_t SEED = 20261213;

// Frames of 16 ms on the frame driver's fixed frame clock. The warm-up lets
// the balls fall, bounce and settle into the crowd that a window shows after
// a few seconds; the measured stretch then runs from there for CYCLE_FRAMES
// frames and starts over, so every benchmark measures the same motion
// whatever its iteration count.
inline constexpr std::uint32_t FRAME_MS = 16;
inline constexpr std::uint32_t WARM_UP_MS = 3000;
inline constexpr std::uint32_t CYCLE_FRAMES = 128;

}  // namespace vemo::bench
