#include "shell/energy_graph.h"

namespace vemo {

namespace {

GraphColumn* slot(EnergyGraph& graph, unsigned level) {
    return graph.store.data() + (level % GRAPH_LEVELS) * graph.columns;
}

const GraphColumn* slot(const EnergyGraph& graph, unsigned level) {
    return graph.store.data() + (level % GRAPH_LEVELS) * graph.columns;
}

// Frames that `columns` columns of spacing 2^level hold.
std::uint64_t capacity(const EnergyGraph& graph, unsigned level) {
    return static_cast<std::uint64_t>(graph.columns) << level;
}

// The spacing of a graph of `frames` frames built from the first.
unsigned levelFor(const EnergyGraph& graph, std::uint64_t frames) {
    unsigned level = 0;
    while (frames > capacity(graph, level)) {
        ++level;
    }
    return level;
}

// Comparisons that keep the first of equal values (0 before -0), so that a
// column gives the same bits merged from halves as added frame by frame.
void widen(SeriesRange& range, double value) {
    if (value < range.min) {
        range.min = value;
    }
    if (value > range.max) {
        range.max = value;
    }
}

// The next spacing up, from the full columns of this one.
void levelUp(EnergyGraph& graph) {
    const GraphColumn* from = slot(graph, graph.level);
    GraphColumn* to = slot(graph, graph.level + 1);
    for (std::size_t j = 0; j < graph.columns / 2; ++j) {
        GraphColumn merged = from[2 * j];
        for (std::size_t s = 0; s < MEASURE_SERIES; ++s) {
            widen(merged[s], from[2 * j + 1][s].min);
            widen(merged[s], from[2 * j + 1][s].max);
        }
        to[j] = merged;
    }
    ++graph.level;
    if (graph.level - graph.lowestLevel >= GRAPH_LEVELS) {
        graph.lowestLevel = graph.level - GRAPH_LEVELS + 1;
    }
}

}  // namespace

void beginGraph(EnergyGraph& graph, std::size_t columns) {
    graph.columns = columns;
    graph.store.resize(GRAPH_LEVELS * columns);
    graph.frames = 0;
    graph.level = 0;
    graph.lowestLevel = 0;
}

void addGraphFrame(EnergyGraph& graph, const RunMeasures& measures) {
    const std::uint64_t frame = graph.frames;
    if (frame >= capacity(graph, graph.level)) {
        levelUp(graph);
    }
    GraphColumn& column = slot(graph, graph.level)[frame >> graph.level];
    const auto values = measureSeries(measures);
    const bool first = (frame & (framesPerColumn(graph) - 1)) == 0;
    for (std::size_t s = 0; s < MEASURE_SERIES; ++s) {
        if (first) {
            column[s] = {values[s], values[s]};
        } else {
            widen(column[s], values[s]);
        }
    }
    ++graph.frames;
}

std::uint64_t framesPerColumn(const EnergyGraph& graph) {
    return std::uint64_t{1} << graph.level;
}

std::span<const GraphColumn> graphColumns(const EnergyGraph& graph) {
    const std::uint64_t shown = (graph.frames + framesPerColumn(graph) - 1) >> graph.level;
    return {slot(graph, graph.level), static_cast<std::size_t>(shown)};
}

std::uint64_t truncateGraph(EnergyGraph& graph, std::uint64_t last) {
    if (last >= graph.frames) {
        return graph.frames;
    }
    const unsigned level = levelFor(graph, last + 1);
    if (level < graph.lowestLevel) {
        beginGraph(graph, graph.columns);
        return 0;
    }
    // Every column before the cut's is whole at this spacing: the shown
    // one's up to the end, a finer one's frozen full when it was outgrown.
    graph.level = level;
    graph.frames = ((last + 1) >> level) << level;
    return graph.frames;
}

std::size_t graphBytes(const EnergyGraph& graph) {
    return sizeof graph + graph.store.capacity() * sizeof(GraphColumn);
}

}  // namespace vemo
