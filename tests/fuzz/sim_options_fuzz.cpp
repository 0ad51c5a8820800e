// vemo-sim's command line: any argument list gets either one error line or
// options that hold together, and the options then run (the first calls of
// the trace, which is what vemo-sim does with them short of writing files;
// a replay's options hold nothing the record holds).
//
// Input: the arguments, each ended by a NUL byte (the last one's may be left
// off); at most 16 of them. An empty input is an empty argument list.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vemo_sim/sim_options.h"
#include "tools/vemo_sim/trace_json.h"
#include "world/population.h"
#include "world/step.h"
#include "world/world.h"

namespace {

using namespace vemo;

constexpr std::size_t MAX_ARGS = 16;
constexpr int MAX_CALLS = 16;

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "sim options fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The first MAX_CALLS calls of the elapsed list, as vemo-sim's trace makes them.
void runTrace(const sim::SimOptions& options) {
    World world;
    world.random.seed(options.seed.value_or(1));
    world.box = {options.width, options.height};
    createBalls(world);
    std::string line;
    sim::appendWorldLine(line, 0, 0, 0.0f, world);
    int calls = 0;
    for (const sim::ElapsedRange& range : options.elapsed) {
        for (std::uint64_t e = range.first; e <= range.last && calls < MAX_CALLS;
             e += range.stride) {
            const auto elapsed = static_cast<std::uint32_t>(e);
            stepWorld(world, static_cast<float>(elapsed));
            line.clear();
            sim::appendWorldLine(line, static_cast<std::uint64_t>(++calls), elapsed,
                                 simulationTime(static_cast<float>(elapsed)), world);
        }
    }
    destroyBalls(world);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each argument in an allocation of its own exact size, so a read past
    // its end is a report rather than a look at the next one.
    std::vector<std::unique_ptr<char[]>> storage;
    std::vector<std::string_view> args;
    std::size_t start = 0;
    while (start < size && args.size() < MAX_ARGS) {
        const auto* end =
            static_cast<const std::uint8_t*>(std::memchr(data + start, 0, size - start));
        const std::size_t stop = end != nullptr ? static_cast<std::size_t>(end - data) : size;
        const std::size_t length = stop - start;
        storage.push_back(std::make_unique<char[]>(length));
        std::memcpy(storage.back().get(), data + start, length);
        args.emplace_back(storage.back().get(), length);
        start = stop + 1;
    }

    const Outcome<sim::SimOptions> parsed = sim::parseSimOptions(args);
    if (!parsed.value) {
        if (parsed.why.rfind("vemo-sim: ", 0) != 0 || parsed.why.size() <= 10) {
            fail("an error without a clear line", parsed.why);
        }
        return 0;
    }
    if (!parsed.why.empty()) {
        fail("options with an error", parsed.why);
    }
    const sim::SimOptions& options = *parsed.value;
    if (options.help) {
        return 0;  // vemo-sim prints the usage and stops
    }
    if (!options.verifyPath.empty()) {
        // Verifying takes the record alone: nothing else may come with it.
        if (!options.replayPath.empty() || options.seed || !options.elapsed.empty()) {
            fail("a verify with other options", options.verifyPath);
        }
        return 0;
    }
    if (!options.replayPath.empty()) {
        // The record holds the run: nothing of it may come from the options.
        if (options.seed || !options.elapsed.empty()) {
            fail("a replay with a seed or elapsed list of its own", options.replayPath);
        }
        return 0;
    }
    if (options.width < 1 || options.width > MAX_CLIENT_SIDE || options.height < 1 ||
        options.height > MAX_CLIENT_SIDE) {
        fail("a size out of range",
             std::to_string(options.width) + "x" + std::to_string(options.height));
    }
    if (options.elapsed.empty()) {
        fail("no elapsed calls", "");
    }
    for (const sim::ElapsedRange& range : options.elapsed) {
        if (range.stride == 0 || range.first > range.last) {
            fail("an elapsed range that never ends or runs backwards",
                 std::to_string(range.first) + ":" + std::to_string(range.last) + ":" +
                     std::to_string(range.stride));
        }
    }
    runTrace(options);
    return 0;
}
