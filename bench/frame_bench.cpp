// The frame: clear, step, sixty discs and the guide lines into a 384 by 341
// buffer; the drawing alone, the clear alone and the discs alone; the frame
// and its drawing with the velocity arrows and the trails over them; and the
// floor of any frame, writing the buffer's bytes once with memset. Every one
// of them runs the program's own frame functions.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bench/allocation_counter.h"
#include "bench/steady_world.h"
#include "shell/frame_driver.h"
#include "world/constants.h"

namespace vemo::bench {
namespace {

using benchmark::Counter;

constexpr ClientSize CLIENT{BOX_WIDTH, BOX_HEIGHT};

// The sixty-ball steady state on the frame driver, its buffer already grown
// to the client area as a window's first frame grows it.
SteadyRun startFrames() {
    SteadyRun run = startRun(BALL_COUNT);
    (void)drawWorld(run.driver.buffer, run.driver.world, CLIENT);
    return run;
}

std::size_t bufferBytes() {
    return sizeof(Pixel) * CLIENT.width * CLIENT.height;
}

// Frames of `run` through onPaint, as a window paints them, with the heap
// allocations they make counted: a frame that allocates fails the case.
void measureFrames(benchmark::State& state, SteadyRun& run) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        rewindIfDue(run, &state);
        const std::uint64_t before = allocationCount();
        benchmark::DoNotOptimize(onPaint(run.driver, CLIENT).pixels);
        allocations += allocationCount() - before;
    }
    state.counters["allocs"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    if (allocations != 0) {
        state.SkipWithError("a frame allocated on the heap");
    }
}

void BM_Frame(benchmark::State& state) {
    SteadyRun run = startFrames();
    measureFrames(state, run);
}
BENCHMARK(BM_Frame);

constexpr Overlays BOTH{.arrows = true, .trails = true};

// The frame with both overlays: the trails fed every frame, so a second of
// each ball's path (the steady run's cycle is two) and sixty arrows drawn.
// One cycle runs first, so that the trails have grown their storage.
void BM_FrameWithOverlays(benchmark::State& state) {
    SteadyRun run = startFrames();
    run.driver.overlays = BOTH;
    for (std::uint32_t k = 0; k < CYCLE_FRAMES; ++k) {
        rewindIfDue(run);
        (void)onPaint(run.driver, CLIENT);
    }
    measureFrames(state, run);
}
BENCHMARK(BM_FrameWithOverlays);

// The frame without its step: clear, sixty discs, lines.
void BM_FrameDrawing(benchmark::State& state) {
    SteadyRun run = startFrames();
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawWorld(run.driver.buffer, run.driver.world, CLIENT).pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameDrawing);

// The same with both overlays over it, the trails a whole second long.
void BM_FrameDrawingWithOverlays(benchmark::State& state) {
    SteadyRun run = startFrames();
    run.driver.overlays = BOTH;
    while (run.driver.trails.elapsed.size() * FRAME_MS <= TRAIL_MS) {
        (void)onPaint(run.driver, CLIENT);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            drawWorld(run.driver.buffer, run.driver.world, CLIENT, BOTH, run.driver.trails).pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameDrawingWithOverlays);

void BM_Clear(benchmark::State& state) {
    BackBuffer buffer;
    growBackBuffer(buffer, CLIENT.width, CLIENT.height);
    for (auto _ : state) {
        fillWhite(buffer, CLIENT.width, CLIENT.height);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bufferBytes()));
}
BENCHMARK(BM_Clear);

void BM_Discs(benchmark::State& state) {
    SteadyRun run = startFrames();
    for (auto _ : state) {
        drawBalls(run.driver.buffer, run.driver.world, CLIENT);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Discs);

// The floor: every byte of the buffer written once.
void BM_Memset(benchmark::State& state) {
    BackBuffer buffer;
    growBackBuffer(buffer, CLIENT.width, CLIENT.height);
    for (auto _ : state) {
        std::memset(buffer.pixels.data(), 0xff, bufferBytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bufferBytes()));
}
BENCHMARK(BM_Memset);

}  // namespace
}  // namespace vemo::bench
