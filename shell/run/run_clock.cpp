/*
 * Turns readings of the real clock into a run's own time and a frames-a-second figure; clockFrom
 * and rateFrom take the first reading, from which advanceClock and updateRate measure what has
 * passed.
 */
#include "shell/run/run_clock.h"

namespace vemo {

RunClock clockFrom(std::uint32_t elapsedMs, std::uint32_t nowMs) {
    return {.quarterMs = std::uint64_t{elapsedMs} * 4, .lastRealMs = nowMs, .pacer = {}};
}

void advanceClock(RunClock& clock, std::uint32_t nowMs, std::uint32_t quarters) {
    clock.quarterMs += std::uint64_t{nowMs - clock.lastRealMs} * quarters;
    clock.lastRealMs = nowMs;
}

std::uint32_t clockMs(const RunClock& clock) {
    return static_cast<std::uint32_t>(clock.quarterMs / 4);
}

FrameRate rateFrom(std::uint32_t nowMs) {
    return {.startMs = nowMs, .frames = 0, .perSecond = 0};
}

void updateRate(FrameRate& rate, std::uint32_t nowMs) {
    const std::uint32_t since = nowMs - rate.startMs;
    if (since >= 1000) {
        // Divides by the time really passed, not by 1000: 30 frames in 1500 ms give 20. The
        // product is widened first, as it could pass 2^32.
        rate.perSecond = static_cast<std::uint32_t>(std::uint64_t{rate.frames} * 1000 / since);
        rate.startMs = nowMs;
        rate.frames = 0;
    }
}

}  // namespace vemo
