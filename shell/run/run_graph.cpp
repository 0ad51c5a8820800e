#include "shell/run/run_graph.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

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
    const std::uint64_t wanted = frameCount(run.history);
    const std::uint64_t kept = std::min({graph.frames, run.graphOfRun, wanted});
    std::uint64_t next = graph.frames;
    if (kept == 0) {
        beginGraph(graph, graph.columns);
        next = 0;
    } else if (kept < graph.frames) {
        next = truncateGraph(graph, kept - 1);
    }
    // The scratch world is stepped on from the frame it was set to last, so
    // that frames after the shown one (a run shown back in the past, or
    // opened there) cost a step each.
    std::uint64_t at = std::numeric_limits<std::uint64_t>::max();
    for (std::uint64_t frame = next; frame < wanted; ++frame) {
        if (frame == run.shown) {
            addGraphFrame(graph, measureWorld(run.driver.world));
            continue;
        }
        showHistoryFrame(run.history, run.graphWorld, at, frame);
        at = frame;
        addGraphFrame(graph, measureWorld(run.graphWorld));
    }
    run.graphOfRun = graph.frames;
}

std::optional<std::size_t> graphCursorColumn(const WindowRun& run) {
    if (!run.started) {
        return std::nullopt;
    }
    return graphColumnOf(run.graph, run.shown);
}

std::optional<int> graphCursorPixel(const WindowRun& run, int width) {
    const std::optional<std::size_t> column = graphCursorColumn(run);
    if (!column || width < 1) {
        return std::nullopt;
    }
    return stripPixelOfColumn(*column, graphColumns(run.graph).size(), width);
}

void drawRunGraph(WindowRun& run, int width, std::vector<Pixel>& pixels) {
    showGraphAt(run);
    drawGraphAt(pixels, width, run.graph, run.shown);
}

bool showGraphFrameAt(WindowRun& run, int x, int width) {
    if (!run.options.controls || !run.started || frameCount(run.history) == 0 || width < 1) {
        return false;
    }
    showGraphAt(run);
    const std::size_t columns = graphColumns(run.graph).size();
    const int at = std::clamp(x, 0, width - 1);
    // The cursor's own pixel keeps the frame shown, so that a click on the
    // cursor, or a drag that starts there, moves nothing: a pixel may draw
    // many frames, and its first one would jump back.
    std::uint64_t frame = run.shown;
    if (graphCursorPixel(run, width) != at) {
        frame = stripColumnOfPixel(at, columns, width) * framesPerColumn(run.graph);
    }
    (void)takeInput(run, timelineInput(frame));  // clamped to the last frame, as the timeline's
    return true;
}

}  // namespace vemo
