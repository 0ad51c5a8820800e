#pragma once

// What the energy graph draws: the run's measures, frame by frame, kept in
// a fixed number of columns however long the run grows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "world/measures.h"

namespace vemo {

// Columns a graph shows at most: about a screen's width of pixels.
inline constexpr std::size_t GRAPH_COLUMNS = 1024;
// Spacings kept, the shown one and the finer ones below it (each
// GRAPH_COLUMNS columns, 80 kB): a cut in the past that halves the spacing
// takes its columns from here, and only a cut to less than 1/128 of the run
// measures its frames again from the first. 640 kB, whatever the run's length.
inline constexpr unsigned GRAPH_LEVELS = 8;

struct SeriesRange {
    double min = 0;
    double max = 0;
};
// The range of each series (measureSeries' order) over the frames of a column.
using GraphColumn = std::array<SeriesRange, MEASURE_SERIES>;

// Frames 0 to frames - 1 as columns of 2^level frames each, the last one
// possibly short: as few doublings as keep at most `columns` of them. When
// the run outgrows them, pairs merge and each column covers twice as many
// frames, as the run history coarsens its snapshots. The finer spacings
// stay, frozen where they filled up, for a cut in the past (truncateGraph);
// level i lives in slot i % GRAPH_LEVELS of `store`.
struct EnergyGraph {
    std::vector<GraphColumn> store;       // GRAPH_LEVELS slots of `columns`, sized by beginGraph
    std::size_t columns = GRAPH_COLUMNS;  // even; a test may make it small
    std::uint64_t frames = 0;
    unsigned level = 0;        // the shown columns' spacing is 2^level frames
    unsigned lowestLevel = 0;  // the finest spacing still kept
};

// Empties the graph, keeping (or at first allocating) its storage, so that
// adding frames allocates nothing.
void beginGraph(EnergyGraph& graph, std::size_t columns = GRAPH_COLUMNS);

// Adds the measures of the next frame, number graph.frames.
void addGraphFrame(EnergyGraph& graph, const RunMeasures& measures);

std::uint64_t framesPerColumn(const EnergyGraph& graph);

// The columns shown, first frames first.
std::span<const GraphColumn> graphColumns(const EnergyGraph& graph);

// Forgets every frame after `last` (the user branches the past there).
// Returns the first frame the caller adds again, with addGraphFrame in
// order up to `last`, for the graph to be what frames 0 to `last` added
// alone give: the frames of the last column, which a minimum cannot give
// back (fewer than framesPerColumn of them), or every frame from 0 when the
// cut halves the spacing more often than the graph keeps finer spacings.
// A `last` at or past the end keeps everything and returns graph.frames.
std::uint64_t truncateGraph(EnergyGraph& graph, std::uint64_t last);

// Bytes the graph holds, fixed once begun.
std::size_t graphBytes(const EnergyGraph& graph);

}  // namespace vemo
