// The frame: clear, step, sixty discs and the guide lines into a 384 by 341
// buffer; the drawing alone, the clear alone and the discs alone; and the
// floor of any frame, writing the buffer's bytes once with memset.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bench/allocation_counter.h"
#include "bench/steady_world.h"
#include "shell/frame_driver.h"
#include "support/float_to_int.h"
#include "support/precision.h"
#include "world/constants.h"

namespace vemo::bench {
namespace {

using benchmark::Counter;

constexpr ClientSize CLIENT{BOX_WIDTH, BOX_HEIGHT};

std::uint32_t scriptedMs = 0;
std::uint32_t nowMs() {
    return scriptedMs;
}
std::uint32_t seedSeconds() {
    return SEED;
}

// A frame driver whose world is the sixty-ball steady state, on a scripted
// clock that moves 16 ms per frame and goes back every CYCLE_FRAMES frames.
struct FrameRun {
    FrameDriver driver;
    const SteadyState* state = nullptr;
    std::uint32_t frame = 0;
};

void restoreFrames(FrameRun& run) {
    restore(run.driver.world, *run.state);
    run.frame = 0;
}

void startFrames(FrameRun& run) {
    run.driver.clocks = {nowMs, seedSeconds};
    scriptedMs = 1000;
    (void)onPaint(run.driver, CLIENT);  // starts the world: the same seed, box and balls
    run.state = &steadyState(BALL_COUNT);
    restoreFrames(run);
}

void advanceClock(FrameRun& run, benchmark::State* timer) {
    if (run.frame == CYCLE_FRAMES) {
        if (timer != nullptr) {
            timer->PauseTiming();
        }
        restoreFrames(run);
        if (timer != nullptr) {
            timer->ResumeTiming();
        }
    }
    ++run.frame;
    scriptedMs = run.driver.startTime + run.state->elapsedMs + run.frame * FRAME_MS;
}

// What a frame draws once the world has stepped, through the same
// operations as onPaint: the discs in list order, then the two guide lines.
void drawBalls(BackBuffer& buffer, const World& world, ClientSize client) {
    RandomSource random;
    const std::int32_t cx = client.width / 2;
    const std::int32_t cy = client.height / 2;
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& ball = *world.balls.at(i);
        const std::int32_t x = toInt(static_cast<double>(cx) - D(ball.x));
        const std::int32_t y = toInt(static_cast<double>(cy) - D(ball.y));
        drawDisc(buffer, x, y, ball.radius, positionColour(random, i));
    }
    if (world.balls.count() != 0) {
        drawLine(buffer, {cx, cy}, {client.width, cy});
        drawLine(buffer, {cx, cy}, {cx, 0});
    }
}

void drawFrame(BackBuffer& buffer, const World& world, ClientSize client) {
    fillWhite(buffer, client.width, client.height);
    drawBalls(buffer, world, client);
}

// Does drawFrame give onPaint's pixels? Checked over one measured stretch.
bool drawingAgrees() {
    FrameRun run;
    startFrames(run);
    BackBuffer copy;
    growBackBuffer(copy, CLIENT.width, CLIENT.height);
    for (std::uint32_t k = 0; k < CYCLE_FRAMES; ++k) {
        advanceClock(run, nullptr);
        (void)onPaint(run.driver, CLIENT);
        drawFrame(copy, run.driver.world, CLIENT);
        if (copy.pixels != run.driver.buffer.pixels) {
            return false;
        }
    }
    return true;
}

std::size_t bufferBytes() {
    return sizeof(Pixel) * CLIENT.width * CLIENT.height;
}

void BM_Frame(benchmark::State& state) {
    FrameRun run;
    startFrames(run);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        advanceClock(run, &state);
        const std::uint64_t before = allocationCount();
        benchmark::DoNotOptimize(onPaint(run.driver, CLIENT).pixels);
        allocations += allocationCount() - before;
    }
    state.counters["allocs"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    if (allocations != 0) {
        state.SkipWithError("a frame allocated on the heap");
    }
}
BENCHMARK(BM_Frame);

// The frame without its step: clear, sixty discs, lines.
void BM_FrameDrawing(benchmark::State& state) {
    if (!drawingAgrees()) {
        state.SkipWithError("the drawing differs from onPaint's");
        return;
    }
    FrameRun run;
    startFrames(run);
    for (auto _ : state) {
        drawFrame(run.driver.buffer, run.driver.world, CLIENT);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameDrawing);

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
    FrameRun run;
    startFrames(run);
    BackBuffer& buffer = run.driver.buffer;
    fillWhite(buffer, CLIENT.width, CLIENT.height);
    for (auto _ : state) {
        drawBalls(buffer, run.driver.world, CLIENT);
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
