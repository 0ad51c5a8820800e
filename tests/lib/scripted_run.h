#pragma once

#include <cstdint>
#include <optional>

#include "shell/run/window_run.h"
#include "support/clocks.h"

namespace vemo::testing {

// A controlled run on the scripted clocks, which start at `start` (a new
// seed comes from its wall-clock second), with the frame clock and seed
// the user gave, if any; ended as its window would end it, even where a
// check ends the test early.
struct ScriptedRun : WindowRun {
    explicit ScriptedRun(std::optional<std::uint32_t> frameMs = {},
                         std::optional<std::uint32_t> seed = {}, ScriptedTime start = {0, 1}) {
        scriptedTime = start;
        driver.clocks = scriptedClocks();
        options.frameMs = frameMs;
        options.seed = seed;
        options.controls = true;
    }
    ~ScriptedRun() { (void)endWindowRun(*this); }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;
};

// Paints `paints` times, `ms` apart on the scripted clock, each of `client`.
inline void paintEvery(WindowRun& run, std::uint32_t ms, int paints, ClientSize client) {
    for (int paint = 0; paint < paints; ++paint) {
        scriptedTime.milliseconds += ms;
        (void)paintFrame(run, client);
    }
}

}  // namespace vemo::testing
