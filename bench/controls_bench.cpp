// The run in the user's hands: showing any frame of a ten-minute run (the
// worst frames, those farthest from a kept snapshot, also with the trails
// stepped again for them), the bytes a run keeps
// per minute, and a forward frame with the controls against BM_Frame's
// frame without them, allocations counted.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/steady_world.h"
#include "shell/run/window_run.h"
#include "tests/lib/world.h"

namespace vemo::bench {
namespace {

using benchmark::Counter;

constexpr ClientSize CLIENT{BOX_WIDTH, BOX_HEIGHT};
// Ten minutes at sixty frames a second.
constexpr std::uint32_t LONG_RUN_FRAMES = 36000;
constexpr std::uint32_t LONG_RUN_FRAME_MS = 1000 / 60 + 1;  // 17: a frame clock just over 60 Hz's

// A run on the fixed seed, its frames painted as a window paints them, on
// the scripted clock; at `frameMs` a frame.
void paintRun(WindowRun& run, std::uint32_t frameMs, std::uint32_t frames) {
    run.driver.clocks = scriptedClocks();
    run.options.seed = SEED;
    run.options.frameMs = frameMs;
    run.options.controls = true;
    while (frameCount(run.history) < frames) {
        scriptedTime.milliseconds += frameMs;
        (void)paintFrame(run, CLIENT);
    }
}

// Built once: ten minutes of frames.
WindowRun& longRun() {
    static WindowRun* run = [] {
        auto* made = new WindowRun;
        scriptedTime = {0, 1};
        paintRun(*made, LONG_RUN_FRAME_MS, LONG_RUN_FRAMES);
        return made;
    }();
    return *run;
}

// Shows, in turn, the frame before each kept snapshot of the ten-minute
// run, jumping across it so that none is near the last shown: every
// iteration is a worst frame (a restore and SNAPSHOT_INTERVAL - 1 steps:
// at 17 ms a frame the interval's 30 frames span more than SNAPSHOT_SPAN_MS,
// so snapshots are 30 frames apart), so the time per iteration is the worst
// frame's.
// A slowest single iteration would measure the machine's other load.
void BM_ShowWorstFrame(benchmark::State& state) {
    WindowRun& run = longRun();
    run.paused = true;
    std::uint64_t next = SNAPSHOT_INTERVAL - 1;
    for (auto _ : state) {
        showFrame(run, next);
        benchmark::DoNotOptimize(run.driver.world.balls.at(0)->x);
        next = (next + 97 * SNAPSHOT_INTERVAL) % LONG_RUN_FRAMES;  // 97 is prime to 1200
    }
}
BENCHMARK(BM_ShowWorstFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same jumps drawn with the trails on: each one's trails stepped again
// from the snapshot before the first frame they reach (a second of frames
// before the shown one), then the frame drawn with trails and arrows.
void BM_ShowWorstFrameWithTrails(benchmark::State& state) {
    WindowRun& run = longRun();
    run.paused = true;
    run.driver.overlays = {.arrows = true, .trails = true};
    std::uint64_t next = SNAPSHOT_INTERVAL - 1;
    for (auto _ : state) {
        showFrame(run, next);
        benchmark::DoNotOptimize(drawShownFrame(run, CLIENT).pixels);
        next = (next + 97 * SNAPSHOT_INTERVAL) % LONG_RUN_FRAMES;
    }
    run.driver.overlays = {};
}
BENCHMARK(BM_ShowWorstFrameWithTrails)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What a run keeps, per minute of frames at sixty a second, and for the
// whole ten minutes; not a time.
void BM_KeptBytes(benchmark::State& state) {
    const WindowRun& run = longRun();
    for (auto _ : state) {
        benchmark::DoNotOptimize(keptBytes(run.history));
    }
    const double bytes = static_cast<double>(keptBytes(run.history));
    state.counters["bytes_10min"] = bytes;
    state.counters["bytes_per_minute"] = bytes / 10;
    state.counters["snapshot_bytes"] = static_cast<double>(run.history.imageAt[1]);
}
BENCHMARK(BM_KeptBytes)->Iterations(1);

// The same ten minutes with a ball in the user's hand all along, dragged
// round a circle every frame and thrown and taken again every ten seconds:
// one move a frame kept, and the hands in every snapshot. Not a time.
void BM_KeptBytesWhileDragging(benchmark::State& state) {
    std::size_t bytes = 0;
    std::size_t inputs = 0;
    for (auto _ : state) {
        scriptedTime = {0, 1};
        auto run = std::make_unique<WindowRun>();
        paintRun(*run, LONG_RUN_FRAME_MS, 1);
        for (std::uint32_t frame = 1; frame < LONG_RUN_FRAMES; ++frame) {
            const double turn = static_cast<double>(frame % 600) / 600.0 * 6.283185307179586;
            const double x = CLIENT.width / 2.0 + 80.0 * std::cos(turn);
            const double y = CLIENT.height / 2.0 + 80.0 * std::sin(turn);
            if (frame % 600 == 1) {
                (void)takeInput(*run, pointerInput(PointerEvent::Kind::RELEASE, 0, x, y));
                const Ball& top = *run->driver.world.balls.at(run->driver.world.balls.count() - 1);
                (void)takeInput(
                    *run, pointerInput(PointerEvent::Kind::PRESS, 0, CLIENT.width / 2.0 - top.x,
                                       CLIENT.height / 2.0 - top.y));
            }
            (void)takeInput(*run, pointerInput(PointerEvent::Kind::MOVE, 0, x, y));
            scriptedTime.milliseconds += LONG_RUN_FRAME_MS;
            (void)paintFrame(*run, CLIENT);
        }
        bytes = keptBytes(run->history);
        inputs = run->history.record.inputs.size();
        (void)endWindowRun(*run);
    }
    state.counters["bytes_10min"] = static_cast<double>(bytes);
    state.counters["inputs"] = static_cast<double>(inputs);
}
BENCHMARK(BM_KeptBytesWhileDragging)->Unit(benchmark::kMillisecond)->Iterations(1);

// BM_Frame's frame with the controls: the same world (the steady state on
// the same frame clock), the same paint, and the rewind to the steady state
// every CYCLE_FRAMES frames done by scrubbing back to it. With `graph`, the
// strip is brought to each frame and drawn after the paint, as a window
// draws it below the picture (the graph's storage and the strip's pixels
// kept from the first drawing).
void frameWithControls(benchmark::State& state, bool graph) {
    scriptedTime = {0, 1};
    WindowRun run;
    paintRun(run, FRAME_MS, 1);
    run.showGraph = graph;
    std::vector<Pixel> strip;
    while (run.driver.lastElapsed < WARM_UP_MS) {
        scriptedTime.milliseconds += FRAME_MS;
        (void)paintFrame(run, CLIENT);
    }
    const std::uint64_t steady = run.shown;
    SteadyRun reference = startRun(BALL_COUNT);
    const bool same = testing::sameMotion(run.driver.world, reference.driver.world);
    (void)onDestroy(reference.driver);
    if (!same) {
        state.SkipWithError("the controlled run is not at the steady state");
        return;
    }
    if (graph) {
        drawRunGraph(run, CLIENT.width, strip);
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (run.shown - steady >= CYCLE_FRAMES) {
            state.PauseTiming();
            showFrame(run, steady);
            state.ResumeTiming();
        }
        scriptedTime.milliseconds += FRAME_MS;
        const std::uint64_t before = allocationCount();
        benchmark::DoNotOptimize(paintFrame(run, CLIENT).pixels);
        if (graph) {
            drawRunGraph(run, CLIENT.width, strip);
            benchmark::DoNotOptimize(strip.data());
        }
        allocations += allocationCount() - before;
    }
    state.counters["allocs"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    if (graph) {
        state.counters["graph_bytes"] = static_cast<double>(graphBytes(run.graph));
    }
    if (allocations != 0) {
        state.SkipWithError("a frame allocated on the heap");
    }
    (void)endWindowRun(run);
}

void BM_FrameWithControls(benchmark::State& state) {
    frameWithControls(state, false);
}
BENCHMARK(BM_FrameWithControls);

void BM_FrameWithGraph(benchmark::State& state) {
    frameWithControls(state, true);
}
BENCHMARK(BM_FrameWithGraph);

// The graph turned on at the end of the ten-minute run: its 36,000 frames
// measured once each, stepped on in the scratch world from the history's
// snapshots. What G costs once on a long run opened or left running.
void BM_GraphOfTheLongRun(benchmark::State& state) {
    WindowRun& run = longRun();
    run.paused = true;
    showFrame(run, LONG_RUN_FRAMES - 1);
    for (auto _ : state) {
        forgetGraph(run);
        showGraphAt(run);
        benchmark::DoNotOptimize(run.graph.frames);
    }
    state.counters["frames"] = static_cast<double>(run.graph.frames);
    state.counters["graph_bytes"] = static_cast<double>(graphBytes(run.graph));
    state.counters["frames_per_column"] = static_cast<double>(framesPerColumn(run.graph));
}
BENCHMARK(BM_GraphOfTheLongRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// Stepping back one frame at a time over the long run with the graph
// shown: the cursor moves, nothing is measured again.
void BM_GraphSteppedBack(benchmark::State& state) {
    WindowRun& run = longRun();
    run.paused = true;
    std::vector<Pixel> strip;
    showFrame(run, LONG_RUN_FRAMES - 1);
    drawRunGraph(run, CLIENT.width, strip);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (run.shown == 0) {
            state.PauseTiming();
            showFrame(run, LONG_RUN_FRAMES - 1);
            state.ResumeTiming();
        }
        const std::uint64_t before = allocationCount();
        stepBack(run);
        drawRunGraph(run, CLIENT.width, strip);
        allocations += allocationCount() - before;
        benchmark::DoNotOptimize(strip.data());
    }
    state.counters["allocs"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    if (allocations != 0) {
        state.SkipWithError("a step back with the graph allocated on the heap");
    }
}
BENCHMARK(BM_GraphSteppedBack)->Unit(benchmark::kMicrosecond);

// What a run keeps for a minute of running when its window paints as fast
// as it can on the real clock: several paints a millisecond (a desktop
// window paints thousands a second), of which at most one a millisecond
// steps and is kept. Bytes per minute; not a time.
void BM_KeptBytesAtFullPaintRate(benchmark::State& state) {
    constexpr std::uint32_t MINUTE_MS = 60000;
    constexpr int PAINTS_PER_MS = 3;
    std::size_t bytes = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        scriptedTime = {0, 1};
        auto run = std::make_unique<WindowRun>();
        run->driver.clocks = scriptedClocks();
        run->options.seed = SEED;
        run->options.controls = true;
        for (std::uint32_t ms = 0; ms < MINUTE_MS; ++ms) {
            scriptedTime.milliseconds = ms;
            for (int paint = 0; paint < PAINTS_PER_MS; ++paint) {
                (void)paintFrame(*run, CLIENT);
            }
        }
        bytes = keptBytes(run->history);
        frames = frameCount(run->history);
        (void)endWindowRun(*run);
    }
    state.counters["bytes_per_minute"] = static_cast<double>(bytes);
    state.counters["frames_kept"] = static_cast<double>(frames);
}
BENCHMARK(BM_KeptBytesAtFullPaintRate)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vemo::bench
