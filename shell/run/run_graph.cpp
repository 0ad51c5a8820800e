#include "shell/run/run_graph.h"

#include <algorithm>
#include <limits>

#include "shell/run/window_run.h"

namespace vemo {

void forgetGraphAfter(WindowRun& run, std::uint64_t frame) {
    run.graphOfRun = std::min(run.graphOfRun, frame + 1);
}

void forgetGraph(WindowRun& run) {
    run.graphOfRun = 0;
}

void showGraphAt(WindowRun& run) {
    if (!run.started || frameCount(run.history) == 0) {
        return;
    }
    EnergyGraph& graph = run.graph;
    if (graph.store.empty()) {
        beginGraph(graph);
    }
    const std::uint64_t wanted = run.shown + 1;
    const std::uint64_t kept = std::min({graph.frames, run.graphOfRun, wanted});
    std::uint64_t next = graph.frames;
    if (kept == 0) {
        beginGraph(graph, graph.columns);
        next = 0;
    } else if (kept < graph.frames) {
        next = truncateGraph(graph, kept - 1);
    }
    // The scratch world is stepped on from the frame it was set to last.
    std::uint64_t at = std::numeric_limits<std::uint64_t>::max();
    for (std::uint64_t frame = next; frame < wanted; ++frame) {
        if (frame == run.shown) {
            addGraphFrame(graph, measureWorld(run.driver.world));
            break;
        }
        showHistoryFrame(run.history, run.graphWorld, at, frame);
        at = frame;
        addGraphFrame(graph, measureWorld(run.graphWorld));
    }
    run.graphOfRun = graph.frames;
}

}  // namespace vemo
