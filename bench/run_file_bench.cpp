// Opening and verifying a run file, per frame, against the step alone: a
// run recorded at one frame a millisecond (the densest a window records),
// read, verified by stepping (vemo-sim --verify) and opened as Open run
// opens it (every frame stepped and kept, snapshots taken, checkpoints
// compared). The goal: opening and verifying within 1.2 times the step.
//
// And Save numbers of a ten-minute run at that rate (600,000 rows), against
// opening the same run, both a slice at a time as the windows do them. The
// goal: saving within 1.2 times the opening.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "bench/long_run.h"
#include "bench/steady_world.h"
#include "shell/run/run_files.h"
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

// Ten minutes at a frame a millisecond.
constexpr std::uint32_t LONG_RUN_FRAMES = 600000;

// The record's text of a run of `frames` frames, as Save run writes it,
// built once.
const std::string& runText(std::uint32_t frames = RUN_FRAMES) {
    static std::map<std::uint32_t, std::string> texts;
    std::string& text = texts[frames];
    if (text.empty()) {
        WindowRun run;
        paintFramePerMs(run, frames);
        text = shownRunText(run);
        (void)endWindowRun(run);
    }
    return text;
}

const RunRecord& runRecord() {
    static const RunRecord record = *readRecord(runText()).value;
    return record;
}

void perFrame(benchmark::State& state, std::uint32_t frames = RUN_FRAMES) {
    state.counters["ns_per_frame"] = Counter(static_cast<double>(frames) * 1e-9,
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
void openInSlices(benchmark::State& state, WindowRun& run, const std::string& text) {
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

// Opening the run of `frames` frames in slices, every iteration.
void openRunInSlices(benchmark::State& state, std::uint32_t frames) {
    const std::string& text = runText(frames);
    WindowRun run;
    run.options.controls = true;
    run.platform.openingContinues = [] {};
    for (auto _ : state) {
        openInSlices(state, run, text);
    }
    (void)endWindowRun(run);
    perFrame(state, frames);
}

void BM_RunOpenInSlices(benchmark::State& state) {
    openRunInSlices(state, RUN_FRAMES);
}
BENCHMARK(BM_RunOpenInSlices)->Apply(threeRepeats);

// The ten-minute run opened as the windows open it: the baseline of Save
// numbers below.
void BM_LongRunOpenInSlices(benchmark::State& state) {
    openRunInSlices(state, LONG_RUN_FRAMES);
}
BENCHMARK(BM_LongRunOpenInSlices)->Iterations(1)->Apply(threeRepeats);

// Save numbers of the whole opened run, as a window saves it: the record
// taken when asked, its rows a slice at a time through the temporary file,
// a progress call each, renamed into place.
void BM_LongRunSaveNumbers(benchmark::State& state) {
    WindowRun run;
    run.options.controls = true;
    run.platform.openingContinues = [] {};
    openInSlices(state, run, runText(LONG_RUN_FRAMES));
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "vemo-bench-numbers.csv";
    std::uint64_t slices = 0;
    for (auto _ : state) {
        const RunRecord record = shownRecord(run);
        const Outcome<> saved =
            saveNumbersFile(run, record, path, [&](std::uint64_t, std::uint64_t) {
                ++slices;
                return true;
            });
        if (!saved.value) {
            state.SkipWithError(saved.why.c_str());
        }
    }
    std::error_code ignored;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
    std::filesystem::remove(path, ignored);
    benchmark::DoNotOptimize(slices);
    (void)endWindowRun(run);
    perFrame(state, LONG_RUN_FRAMES);
}
BENCHMARK(BM_LongRunSaveNumbers)->Iterations(1)->Apply(threeRepeats);

}  // namespace
}  // namespace vemo::bench
