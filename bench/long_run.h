#pragma once

// What the benchmarks of long runs share: a controlled run painted at a
// frame a millisecond, the densest a window keeps, and how they report.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/steady_constants.h"
#include "shell/run/window_run.h"

namespace vemo::bench {

// Paints `run`, fresh, with the controls on the scripted clocks, a frame a
// millisecond, until its history holds `frames` frames.
inline void paintFramePerMs(WindowRun& run, std::uint32_t frames) {
    run.driver.clocks = scriptedClocks();
    scriptedTime = {0, 1};
    run.options.seed = SEED;
    run.options.frameMs = 1;
    run.options.controls = true;
    while (frameCount(run.history) < frames) {
        scriptedTime.milliseconds += 1;
        (void)paintFrame(run, {BOX_WIDTH, BOX_HEIGHT});
    }
}

// Three repeats in milliseconds, their aggregates alone.
inline void threeRepeats(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
}

}  // namespace vemo::bench
