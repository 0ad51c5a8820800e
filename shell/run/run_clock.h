#pragma once

// The controlled run's clocks: the run's own time as the real clock and the
// speed move it, the speeds, and the frames-a-second count.

#include <cstdint>
#include <string_view>

#include "shell/frame_pacing.h"

namespace vemo {

// A step forward by hand is one frame of M ms (options.frameMs), or of
// STEP_MS when no frame clock was given, after the shown frame.
inline constexpr std::uint32_t STEP_MS = 16;

// Speeds, slowest first, as quarters of real time, and as the status line
// and a shell's choice box show them.
inline constexpr std::uint32_t SPEED_QUARTERS[] = {1, 2, 4, 8};
inline constexpr std::string_view SPEED_NAMES[] = {"1/4", "1/2", "1", "2"};
inline constexpr std::uint32_t NORMAL_SPEED = 2;  // index of 1

// The run's clock. With a fixed frame clock (options.frameMs, M) frame k
// steps to k * M whatever the speed, and the speed paces the frames, one
// per M / speed real milliseconds (`pacer`, on the run's time). With the
// real clock the run's time advances by the real time between paints times
// the speed, while running only, so time spent paused never reaches the
// world; at speed 1 with no pause the frames step to exactly what the
// program without controls steps to. Quarters of a millisecond hold every
// speed's time exactly.
struct RunClock {
    std::uint64_t quarterMs = 0;   // the run's time
    std::uint32_t lastRealMs = 0;  // the real clock when the run's time last moved
    FramePacer pacer;              // frame-clock runs: on the run's time
};

// The run's time set to `elapsedMs`, counting real time from `nowMs` on.
RunClock clockFrom(std::uint32_t elapsedMs, std::uint32_t nowMs);

// The real time since the clock last moved, times `quarters` / 4, added to
// the run's time. The real clock's milliseconds wrap at 2^32, and the gap
// between two readings is taken modulo 2^32 before it widens: a run crossing
// the wrap goes on as if it had not.
void advanceClock(RunClock& clock, std::uint32_t nowMs, std::uint32_t quarters);

// The run's time in whole milliseconds, modulo 2^32 as a frame's elapsed
// time is kept.
std::uint32_t clockMs(const RunClock& clock);

// Frames a second: frames stepped over the last whole second of running
// real time; 0 while paused and until a run has run a whole second.
struct FrameRate {
    std::uint32_t startMs = 0;  // the real clock when the second being counted began
    std::uint32_t frames = 0;   // frames stepped since
    std::uint32_t perSecond = 0;
};

// A count starting at `nowMs`, nothing counted yet.
FrameRate rateFrom(std::uint32_t nowMs);

// At a paint: once a whole second has passed since the count began, its
// frames a second are the rate shown, and a new second begins.
void updateRate(FrameRate& rate, std::uint32_t nowMs);

}  // namespace vemo
