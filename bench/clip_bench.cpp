// Save clip of the last two seconds of a ten-minute run at a frame a
// millisecond, as a window saves it: replayed from the history's snapshot
// before the stretch, against the same clip replayed from frame 0. The
// goal: a clip late in a long run costs what its own stretch costs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "bench/long_run.h"
#include "shell/run/clip_file.h"
#include "shell/run/window_run.h"

namespace vemo::bench {
namespace {

constexpr std::uint32_t RUN_FRAMES = 600000;
constexpr std::uint32_t CLIP_FRAMES = 2000;

// The run, paused at its last frame with the clip mark CLIP_FRAMES before
// it, built once.
WindowRun& longRun() {
    static const std::unique_ptr<WindowRun> run = [] {
        auto made = std::make_unique<WindowRun>();
        paintFramePerMs(*made, RUN_FRAMES);
        made->paused = true;
        made->clipMark = RUN_FRAMES - CLIP_FRAMES;
        return made;
    }();
    return *run;
}

void saveClip(benchmark::State& state, bool fromStart) {
    WindowRun& run = longRun();
    Outcome<ClipStretch> stretch = shownClip(run);
    if (!stretch.value || !stretch.value->start) {
        state.SkipWithError("no stretch late in the run");
        return;
    }
    if (fromStart) {
        stretch.value->start.reset();
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "vemo-bench-clip.gif";
    for (auto _ : state) {
        const Outcome<ClipSummary> saved = saveClipFile(run, *stretch.value, path);
        if (!saved.value) {
            state.SkipWithError(saved.why.c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

void BM_LateClipFromSnapshot(benchmark::State& state) {
    saveClip(state, false);
}
BENCHMARK(BM_LateClipFromSnapshot)->Apply(threeRepeats);

void BM_LateClipFromStart(benchmark::State& state) {
    saveClip(state, true);
}
// Once: seven seconds that the figure hardly needs repeated.
BENCHMARK(BM_LateClipFromStart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vemo::bench
