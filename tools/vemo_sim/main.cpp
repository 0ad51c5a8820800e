// vemo-sim: the ball world without a window, for traces, pictures and checks.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/frame_driver.h"
#include "support/clocks.h"
#include "tools/vemo_sim/picture_files.h"
#include "tools/vemo_sim/sim_options.h"
#include "tools/vemo_sim/trace_json.h"
#include "world/population.h"
#include "world/step.h"

namespace {

using namespace vemo;

int trace(const sim::SimOptions& options, std::uint32_t seed) {
    World world;
    world.random.seed(seed);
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

int pictures(const sim::SimOptions& options, std::uint32_t seed) {
    FrameDriver driver;
    // The elapsed list stands in for the millisecond clock, and the seed for
    // the wall clock, so the pictures come from the very frame driver the
    // windows use.
    driver.clocks = scriptedClocks();
    scriptedTime = {0, seed};
    const ClientSize client{options.width, options.height};
    startWorld(driver, client);

    std::optional<sim::GifAnimation> gif;
    if (!options.gifPath.empty()) {
        gif.emplace(options.gifPath, client.width, client.height,
                    sim::framePalette(driver.world.balls.count()));
    }
    FrameView last;
    std::uint64_t frames = 0;
    bool writing = true;
    sim::forEachElapsed(options.elapsed, [&](std::uint32_t elapsed) {
        if (!writing) {
            return;
        }
        scriptedTime.milliseconds = elapsed;
        last = onPaint(driver, client);
        ++frames;
        writing = !gif || gif->addFrame(last, elapsed);
    });

    int status = 0;
    auto report = [&](const std::string& path, const std::string& error) {
        if (error.empty()) {
            std::printf("vemo-sim: wrote %s (%dx%d)\n", path.c_str(), client.width, client.height);
        } else {
            std::fprintf(stderr, "vemo-sim: cannot write %s: %s\n", path.c_str(), error.c_str());
            status = 1;
        }
    };
    if (gif) {
        report(options.gifPath, gif->finish());
    }
    if (!options.pngPath.empty()) {
        report(options.pngPath, sim::writePng(options.pngPath, last));
    }
    std::printf("vemo-sim: %llu frames\n", static_cast<unsigned long long>(frames));
    (void)onDestroy(driver);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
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
    const std::uint32_t seed = options.seed.value_or(wallClockSeconds());
    const bool drawing = !options.pngPath.empty() || !options.gifPath.empty();
    return drawing ? pictures(options, seed) : trace(options, seed);
}
