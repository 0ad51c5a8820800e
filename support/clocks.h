#pragma once

#include <cstdint>

namespace vemo {

// Milliseconds from a monotonic clock, wrapping at 2^32 like the platform tick
// counts do; callers take differences modulo 2^32.
std::uint32_t millisecondClock();

// Whole seconds since 1970, low 32 bits: read once to seed the world.
std::uint32_t wallClockSeconds();

// The two clocks as one value, so a frame driver can be handed real or
// scripted time.
struct Clocks {
    std::uint32_t (*milliseconds)() = millisecondClock;
    std::uint32_t (*wallSeconds)() = wallClockSeconds;
};

// Time set by hand, for tools and tests that stand in for the real clocks:
// one process-wide pair, as the real clocks are, read through
// scriptedClocks().
struct ScriptedTime {
    std::uint32_t milliseconds = 0;
    std::uint32_t wallSeconds = 0;
};
inline ScriptedTime scriptedTime;

inline Clocks scriptedClocks() {
    return {[] { return scriptedTime.milliseconds; }, [] { return scriptedTime.wallSeconds; }};
}

}  // namespace vemo
