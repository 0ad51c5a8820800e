// vemo-step-timing: microseconds per step of the sixty balls, with nothing
// but the standard library, so that it builds for WebAssembly too (Google
// Benchmark has no build there) and the same world's step can be timed
// natively and under Node in one run (bench/measure-step-timing.sh).
//
//   vemo-step-timing [SECONDS]   (default 1 per repetition, 5 repetitions)
//
// The world is vemo-bench's steady one (bench/steady_constants.h): its seed
// and box, its warm-up of 16 ms frames to let the balls settle, then
// stretches of CYCLE_FRAMES frames that each start again from that state.
// Only the steps are timed.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/steady_constants.h"
#include "world/population.h"
#include "world/step.h"

namespace {

using namespace vemo;
using namespace vemo::bench;
using Clock = std::chrono::steady_clock;

constexpr WorldBox BOX{BOX_WIDTH, BOX_HEIGHT};
constexpr int REPETITIONS = 5;

struct Settled {
    std::vector<Ball> balls;
    StepClock clock;
};

void restore(World& world, const Settled& settled) {
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        *world.balls.at(i) = settled.balls[i];
    }
    world.clock = settled.clock;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "usage: vemo-step-timing [SECONDS]\n");
        return 2;
    }
    World world;
    world.random.seed(SEED);
    world.box = BOX;
    createBalls(world);
    for (std::uint32_t e = FRAME_MS; e <= WARM_UP_MS; e += FRAME_MS) {
        stepWorld(world, static_cast<float>(e));
    }
    Settled settled{{}, world.clock};
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        settled.balls.push_back(*world.balls.at(i));
    }

    std::vector<double> perStep;
    for (int r = 0; r < REPETITIONS; ++r) {
        Clock::duration spent{};
        std::uint64_t steps = 0;
        while (std::chrono::duration<double>(spent).count() < seconds) {
            restore(world, settled);
            const Clock::time_point start = Clock::now();
            for (std::uint32_t k = 1; k <= CYCLE_FRAMES; ++k) {
                stepWorld(world, static_cast<float>(WARM_UP_MS + k * FRAME_MS));
            }
            spent += Clock::now() - start;
            steps += CYCLE_FRAMES;
        }
        perStep.push_back(std::chrono::duration<double, std::micro>(spent).count() /
                          static_cast<double>(steps));
    }
    std::sort(perStep.begin(), perStep.end());
    std::printf("step of %u balls: median %.2f us, min %.2f us, max %.2f us (%d x %.1f s)\n",
                world.balls.count(), perStep[REPETITIONS / 2], perStep.front(), perStep.back(),
                REPETITIONS, seconds);
    destroyBalls(world);
    return 0;
}
