// Opening and verifying a run file, per frame, against the step alone: a
// run recorded at one frame a millisecond (the densest a window records),
// read, verified by stepping (vemo-sim --verify) and opened as Open run
// opens it (every frame stepped and kept, snapshots taken, checkpoints
// compared). The goal: opening and verifying within 1.2 times the step.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/steady_world.h"
#include "shell/run/run_verify.h"
#include "shell/run/window_run.h"
#include "world/population.h"
#include "world/step.h"

namespace vemo::bench {
namespace {

using benchmark::Counter;

constexpr ClientSize CLIENT{BOX_WIDTH, BOX_HEIGHT};
// A minute at a frame a millisecond: long enough that reading, snapshots
// and checkpoints weigh what they weigh in a ten-minute run, per frame.
constexpr std::uint32_t RUN_FRAMES = 60000;

// The record's text, as Save run writes it, built once.
const std::string& runText() {
    static const std::string text = [] {
        WindowRun run;
        run.driver.clocks = scriptedClocks();
        scriptedTime = {0, 1};
        run.options.seed = SEED;
        run.options.frameMs = 1;
        run.options.controls = true;
        while (frameCount(run.history) < RUN_FRAMES) {
            scriptedTime.milliseconds += 1;
            (void)paintFrame(run, CLIENT);
        }
        std::string saved = shownRunText(run);
        (void)endWindowRun(run);
        return saved;
    }();
    return text;
}

const RunRecord& runRecord() {
    static const RunRecord record = *readRecord(runText()).value;
    return record;
}

void perFrame(benchmark::State& state) {
    state.counters["ns_per_frame"] = Counter(static_cast<double>(RUN_FRAMES) * 1e-9,
                                             Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// The baseline: the record's frames through stepWorld and nothing else.
void BM_RunStepAlone(benchmark::State& state) {
    const RunRecord& record = runRecord();
    for (auto _ : state) {
        World world;
        createWorld(world, record.seed, record.sizes.front().size);
        for (const std::uint32_t elapsed : record.elapsed) {
            stepWorld(world, static_cast<float>(elapsed));
        }
        benchmark::DoNotOptimize(world.balls.at(0)->x);
        destroyBalls(world);
    }
    perFrame(state);
}
BENCHMARK(BM_RunStepAlone)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Reading the text alone.
void BM_RunRead(benchmark::State& state) {
    const std::string& text = runText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRecord(text).value->elapsed.size());
    }
    perFrame(state);
}
BENCHMARK(BM_RunRead)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// vemo-sim --verify: read, step, compare.
void BM_RunVerify(benchmark::State& state) {
    const std::string& text = runText();
    for (auto _ : state) {
        const RunRecord record = *readRecord(text).value;
        const Verification verification = verifyRecord(record);
        if (verification.differs) {
            state.SkipWithError("the run differs");
        }
    }
    perFrame(state);
}
BENCHMARK(BM_RunVerify)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Open run: read, step every frame into the history, compare, show.
void BM_RunOpen(benchmark::State& state) {
    const std::string& text = runText();
    WindowRun run;
    run.options.controls = true;
    for (auto _ : state) {
        if (!openRunText(run, text, "run.vemorun").value ||
            run.verification.find("exact") == std::string::npos) {
            state.SkipWithError("the run did not open as exact");
        }
    }
    (void)endWindowRun(run);
    perFrame(state);
}
BENCHMARK(BM_RunOpen)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Open run as the windows do it: a slice at a time on the real clock, the
// window's turn between slices standing in as a call of the next.
void BM_RunOpenInSlices(benchmark::State& state) {
    const std::string& text = runText();
    WindowRun run;
    run.options.controls = true;
    run.platform.openingContinues = [] {};
    for (auto _ : state) {
        if (!openRunText(run, text, "run.vemorun").value) {
            state.SkipWithError("the run was refused");
        }
        while (run.opening) {
            continueOpening(run);
        }
        if (run.verification.find("exact") == std::string::npos) {
            state.SkipWithError("the run did not open as exact");
        }
    }
    (void)endWindowRun(run);
    perFrame(state);
}
BENCHMARK(BM_RunOpenInSlices)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vemo::bench
