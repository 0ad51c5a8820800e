// What a denser screen adds to vemo.exe's frame: the finished picture of the
// sixty-ball steady state enlarged by scalePicture for 120, 144 and 192 DPI,
// the program's own function on the program's own picture. After the first
// frame at a size nothing is allocated.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/allocation_counter.h"
#include "bench/steady_world.h"
#include "shell/frame_driver.h"
#include "shell/scaled_picture.h"
#include "world/constants.h"

namespace vemo::bench {
namespace {

using benchmark::Counter;

void BM_EnlargePicture(benchmark::State& state) {
    const int dpi = static_cast<int>(state.range(0));
    const ClientSize client{BOX_WIDTH, BOX_HEIGHT};
    SteadyRun run = startRun(BALL_COUNT);
    const FrameView picture = drawWorld(run.driver.buffer, run.driver.world, client);
    const int width = scaledLength(client.width, dpi);
    const int height = scaledLength(client.height, dpi);
    ScaledPicture scaled;
    (void)scalePicture(picture, width, height, scaled);  // the first frame at this size
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocationCount();
        benchmark::DoNotOptimize(scalePicture(picture, width, height, scaled).pixels);
        allocations += allocationCount() - before;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * width * height *
                            static_cast<std::int64_t>(sizeof(Pixel)));
    state.counters["allocs"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    if (allocations != 0) {
        state.SkipWithError("enlarging a frame allocated on the heap");
    }
}
BENCHMARK(BM_EnlargePicture)->ArgName("dpi")->Arg(120)->Arg(144)->Arg(192);

}  // namespace
}  // namespace vemo::bench
