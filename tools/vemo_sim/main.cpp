// vemo-sim: the ball world without a window, for traces, pictures and checks.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "support/clocks.h"
#include "tools/vemo_sim/sim_options.h"
#include "tools/vemo_sim/trace_json.h"
#include "world/population.h"
#include "world/step.h"

int main(int argc, char** argv) {
    using namespace vemo;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const sim::ParseResult parsed = sim::parseSimOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    const sim::SimOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(sim::kUsage, stdout);
        return 0;
    }

    World world;
    world.random.seed(options.seed.value_or(wallClockSeconds()));
    world.box = {options.width, options.height};
    createBalls(world);

    std::string line;
    sim::appendWorldLine(line, 0, 0, 0.0f, world);
    std::fputs(line.c_str(), stdout);

    std::uint64_t call = 0;
    sim::forEachElapsed(options.elapsed, [&](std::uint32_t elapsed) {
        const auto elapsedMs = static_cast<float>(elapsed);
        stepWorld(world, elapsedMs);
        line.clear();
        sim::appendWorldLine(line, ++call, elapsed, simulationTime(elapsedMs), world);
        std::fputs(line.c_str(), stdout);
    });

    destroyBalls(world);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
