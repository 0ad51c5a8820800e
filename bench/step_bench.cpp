// The time step: the sixty-ball world and its phases, the sweep over the
// number of balls with the cost of one pair visit, and the same step with
// the contact memory as ordered maps, side by side.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <set>

#include "bench/allocation_counter.h"
#include "bench/map_pairs.h"
#include "bench/steady_world.h"
#include "shell/frame_driver.h"
#include "tests/lib/world.h"

namespace vemo::bench {
namespace {

using benchmark::Counter;

double pairVisits(unsigned count) {
    return static_cast<double>(count) * (count - 1);
}

// Time per pair visit: the step's time spread over its N * (N - 1) visits.
Counter perVisit(unsigned count) {
    return Counter(pairVisits(count), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// The program's step must not reach the heap; a smoke run in CI shows it as
// an error when it starts to.
void reportAllocations(benchmark::State& state, std::uint64_t allocations, bool mustBeZero) {
    state.counters["allocs"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    if (mustBeZero && allocations != 0) {
        state.SkipWithError("a step allocated on the heap");
    }
}

void BM_Step(benchmark::State& state) {
    const auto count = static_cast<unsigned>(state.range(0));
    SteadyRun run = startRun(count);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        rewindIfDue(run, &state);
        const std::uint64_t before = allocationCount();
        stepFrame(run.driver);
        allocations += allocationCount() - before;
    }
    state.counters["visit"] = perVisit(count);
    const Regime& regime = regimeOf(count);
    state.counters["contacts_per_ball"] = regime.contactsPerBall;
    state.counters["in_box"] = regime.inBox;
    reportAllocations(state, allocations, true);
}
BENCHMARK(BM_Step)->ArgName("balls")->ArgsProduct({{15, 30, 60, 120, 240, 480, 960}});

// Does the baseline compute the world, and fill the memories, exactly as the
// program does? Checked over one measured stretch, once per ball count.
bool mapsAgree(unsigned count) {
    static std::set<unsigned> agreed;
    if (agreed.count(count) != 0) {
        return true;
    }
    SteadyRun flat = startRun(count);
    SteadyRun maps = startRun(count);
    MapMemory memory;
    for (std::uint32_t k = 0; k < CYCLE_FRAMES; ++k) {
        stepFrame(flat.driver);
        stepWorldWithMaps(maps.driver.world, memory,
                          static_cast<float>(nextFrameElapsed(maps.driver)));
        if (!testing::sameMotion(flat.driver.world, maps.driver.world)) {
            return false;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            Ball& ball = *flat.driver.world.balls.at(i);
            const std::map<int, bool>& contacts = memory.contacts[i];
            if (ball.contacts.size() != contacts.size()) {
                return false;
            }
            for (const auto& [key, flag] : contacts) {
                const auto position = static_cast<std::uint32_t>(key);
                if (!ball.contacts.contains(position) || ball.contacts.entry(position) != flag) {
                    return false;
                }
            }
        }
    }
    agreed.insert(count);
    return true;
}

void BM_StepWithMaps(benchmark::State& state) {
    const auto count = static_cast<unsigned>(state.range(0));
    if (!mapsAgree(count)) {
        state.SkipWithError("the std::map step computes a different world");
        return;
    }
    SteadyRun run = startRun(count);
    MapMemory memory;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        rewindIfDue(run, &state);
        const float elapsed = static_cast<float>(nextFrameElapsed(run.driver));
        const std::uint64_t before = allocationCount();
        stepWorldWithMaps(run.driver.world, memory, elapsed);
        allocations += allocationCount() - before;
    }
    state.counters["visit"] = perVisit(count);
    reportAllocations(state, allocations, false);
}
// Up to 240 balls: beyond, one step takes tens of milliseconds.
BENCHMARK(BM_StepWithMaps)->ArgName("balls")->ArgsProduct({{15, 30, 60, 120, 240}});

// The sixty-ball step with its profile attached. The clock reads give each
// phase's share of the step; the counters are those shares of the step's
// processor time, so that a phase preempted by another process is not
// charged for the time it lost.
void BM_StepPhases(benchmark::State& state) {
    const auto count = static_cast<unsigned>(state.range(0));
    SteadyRun run = startRun(count);
    StepProfile profile;
    run.driver.world.profile = &profile;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        rewindIfDue(run, &state);
        stepFrame(run.driver);
    }
    const double cpuPerStep = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC /
                              static_cast<double>(state.iterations());
    const double total =
        profile.prediction + profile.sorts + profile.walls + profile.pairs + profile.commit;
    const auto share = [&](double phase) { return Counter(cpuPerStep * phase / total); };
    state.counters["prediction"] = share(profile.prediction);
    state.counters["sorts"] = share(profile.sorts);
    state.counters["walls"] = share(profile.walls);
    state.counters["pairs"] = share(profile.pairs);
    state.counters["commit"] = share(profile.commit);
    state.counters["pair_visit"] = share(profile.pairs / pairVisits(count));
    if (profile.steps != static_cast<std::uint64_t>(state.iterations())) {
        state.SkipWithError("a frame did not step");
    }
}
BENCHMARK(BM_StepPhases)->ArgName("balls")->Arg(60);

}  // namespace
}  // namespace vemo::bench
