#include "shell/run/run_graph.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "shell/graph_strip.h"
#include "shell/run/run_controls.h"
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

void drawRunGraph(WindowRun& run, int width, std::vector<Pixel>& pixels) {
    showGraphAt(run);
    drawGraphStrip(pixels, width, GRAPH_STRIP_HEIGHT, graphColumns(run.graph));
}

bool showGraphFrameAt(WindowRun& run, int x, int width) {
    if (!run.options.controls || !run.started || frameCount(run.history) == 0 || width < 1) {
        return false;
    }
    showGraphAt(run);
    const std::uint64_t columns = graphColumns(run.graph).size();
    const std::uint64_t pixels = static_cast<std::uint64_t>(width);
    const std::uint64_t at = static_cast<std::uint64_t>(std::clamp(x, 0, width - 1));
    // The first graph column of those the pixel draws (graph_strip.h).
    const std::uint64_t column = columns <= pixels ? at : at * columns / pixels;
    showFrame(run, column * framesPerColumn(run.graph));  // clamped to the last frame
    return true;
}

}  // namespace vemo
