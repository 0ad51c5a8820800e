// What the run's numbers cost a frame: the measures of the sixty balls, and
// a frame's measures added to the energy graph, with the allocations
// counted (the goal: none a frame) and the graph's memory, which stays what
// it was when it began however long the run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/steady_world.h"
#include "shell/energy_graph.h"
#include "world/measures.h"

namespace vemo::bench {
namespace {

using benchmark::Counter;

// The sixty balls' measures, of the world at the steady state.
void BM_MeasureWorld(benchmark::State& state) {
    SteadyRun run = startRun(BALL_COUNT);
    for (auto _ : state) {
        benchmark::DoNotOptimize(measureWorld(run.driver.world));
    }
    (void)onDestroy(run.driver);
}
BENCHMARK(BM_MeasureWorld);

// The measures of CYCLE_FRAMES stepped frames, taken once.
const std::vector<RunMeasures>& steadyMeasures() {
    static const std::vector<RunMeasures> measures = [] {
        SteadyRun run = startRun(BALL_COUNT);
        std::vector<RunMeasures> out;
        for (std::uint64_t f = 0; f < CYCLE_FRAMES; ++f) {
            stepFrame(run.driver);
            out.push_back(measureWorld(run.driver.world));
        }
        (void)onDestroy(run.driver);
        return out;
    }();
    return measures;
}

// Frames added to a graph that, over the benchmark's millions of them,
// outgrows its columns many times: the merges are in the figure, as a long
// run meets them.
void BM_GraphFrame(benchmark::State& state) {
    const std::vector<RunMeasures>& measures = steadyMeasures();
    EnergyGraph graph;
    beginGraph(graph);
    const std::size_t begun = graphBytes(graph);
    std::uint64_t allocations = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocationCount();
        addGraphFrame(graph, measures[next]);
        allocations += allocationCount() - before;
        next = next + 1 == measures.size() ? 0 : next + 1;
    }
    state.counters["allocs"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    state.counters["graph_bytes"] = static_cast<double>(graphBytes(graph));
    state.counters["frames_per_column"] = static_cast<double>(framesPerColumn(graph));
    if (allocations != 0) {
        state.SkipWithError("a frame added to the graph allocated on the heap");
    }
    if (graphBytes(graph) != begun) {
        state.SkipWithError("the graph grew with the run");
    }
}
BENCHMARK(BM_GraphFrame);

}  // namespace
}  // namespace vemo::bench
