#include "shell/energy_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vemo {
namespace {

// Measures that rise, fall, repeat and change sign, with 0 and -0 among
// them, so that a column's range depends on every frame it covers and on
// which of two equal values came first.
std::vector<RunMeasures> measuresOf(std::size_t frames) {
    std::vector<RunMeasures> out(frames);
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    for (std::size_t f = 0; f < frames; ++f) {
        double v[MEASURE_SERIES];
        for (double& x : v) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const auto bits = static_cast<std::int64_t>(state >> 33) - (1ll << 30);
            x = (bits % 7 == 0) ? ((bits & 1) ? 0.0 : -0.0) : static_cast<double>(bits % 1000) / 8;
        }
        out[f] = {v[0], v[1], v[2], v[3], v[4]};
    }
    return out;
}

// The columns of frames 0 to n - 1, found plainly: the fewest doublings of
// one frame a column that need at most `columns` columns, and each
// column's first lowest and first highest value of every series.
struct Expected {
    std::uint64_t perColumn = 1;
    std::vector<GraphColumn> columns;
};

Expected bruteForce(const std::vector<RunMeasures>& frames, std::size_t n, std::size_t columns) {
    Expected e;
    while ((n + e.perColumn - 1) / e.perColumn > columns) {
        e.perColumn *= 2;
    }
    for (std::size_t first = 0; first < n; first += e.perColumn) {
        GraphColumn column;
        for (std::size_t s = 0; s < MEASURE_SERIES; ++s) {
            double low = measureSeries(frames[first])[s];
            double high = low;
            for (std::size_t f = first + 1; f < std::min<std::size_t>(first + e.perColumn, n);
                 ++f) {
                const double v = measureSeries(frames[f])[s];
                low = v < low ? v : low;
                high = v > high ? v : high;
            }
            column[s] = {low, high};
        }
        e.columns.push_back(column);
    }
    return e;
}

// Empty when the graph shows exactly the expected columns, bit for bit.
std::string difference(const EnergyGraph& graph, const Expected& e) {
    if (framesPerColumn(graph) != e.perColumn) {
        return "frames per column " + std::to_string(framesPerColumn(graph)) + ", not " +
               std::to_string(e.perColumn);
    }
    const auto shown = graphColumns(graph);
    if (shown.size() != e.columns.size()) {
        return std::to_string(shown.size()) + " columns, not " + std::to_string(e.columns.size());
    }
    for (std::size_t j = 0; j < shown.size(); ++j) {
        if (std::memcmp(shown[j].data(), e.columns[j].data(), sizeof(GraphColumn)) != 0) {
            return "column " + std::to_string(j);
        }
    }
    return {};
}

void addFrames(EnergyGraph& graph, const std::vector<RunMeasures>& frames, std::uint64_t first,
               std::uint64_t end) {
    for (std::uint64_t f = first; f < end; ++f) {
        ASSERT_EQ(graph.frames, f);
        addGraphFrame(graph, frames[f]);
    }
}

struct Length {
    std::size_t columns;
    std::uint64_t frames;
};

std::string lengthName(const ::testing::TestParamInfo<Length>& info) {
    return std::to_string(info.param.columns) + "Columns" + std::to_string(info.param.frames) +
           "Frames";
}

// Both the real width and a small one, whose run outgrows every spacing
// the graph keeps within a few thousand frames.
std::vector<Length> lengths() {
    std::vector<Length> out;
    for (const std::uint64_t c : {std::uint64_t{8}, std::uint64_t{GRAPH_COLUMNS}}) {
        for (const std::uint64_t n : {std::uint64_t{1}, c - 1, c, c + 1, 2 * c, 2 * c + 1,
                                      3 * c + 5, c << 7, (c << 7) + 1, (c << 9) + 3}) {
            out.push_back({static_cast<std::size_t>(c), n});
        }
    }
    return out;
}

class EnergyGraphLengths : public ::testing::TestWithParam<Length> {};

TEST_P(EnergyGraphLengths, ColumnsAreTheRangesOfTheirFrames) {
    const auto [columns, n] = GetParam();
    const std::vector<RunMeasures> frames = measuresOf(n);
    EnergyGraph graph;
    beginGraph(graph, columns);
    addFrames(graph, frames, 0, n);
    EXPECT_EQ(difference(graph, bruteForce(frames, n, columns)), "");
}

INSTANTIATE_TEST_SUITE_P(Runs, EnergyGraphLengths, ::testing::ValuesIn(lengths()), lengthName);

// Truncates a graph of `n` frames after `last`, adds back what it asks for
// and checks it against frames 0 to `last` added alone, then grows both to
// `n` again.
void checkCut(EnergyGraph& graph, const std::vector<RunMeasures>& frames, std::uint64_t last) {
    const std::uint64_t n = graph.frames;
    const std::uint64_t perColumnBefore = framesPerColumn(graph);
    const std::uint64_t kept = std::min(last + 1, n);
    const std::uint64_t first = truncateGraph(graph, last);
    ASSERT_LE(first, kept);
    // What the cut costs: less than a column's frames, or a start again
    // only for a cut to less than 1/128 of the run.
    const std::uint64_t again = kept - first;
    EXPECT_TRUE(again < std::max<std::uint64_t>(framesPerColumn(graph), 1) ||
                again * (std::uint64_t{1} << (GRAPH_LEVELS - 1)) <= n)
        << again << " frames added again after a cut at " << last << " of " << n;
    EXPECT_LE(framesPerColumn(graph), perColumnBefore);
    addFrames(graph, frames, first, kept);
    EXPECT_EQ(difference(graph, bruteForce(frames, kept, graph.columns)), "")
        << "cut after frame " << last;
    addFrames(graph, frames, kept, n);
    EXPECT_EQ(difference(graph, bruteForce(frames, n, graph.columns)), "")
        << "grown again after a cut after frame " << last;
}

TEST(EnergyGraph, ACutKeepsWhatTheFramesBeforeItGiveAlone) {
    for (const std::uint64_t c : {std::uint64_t{8}, std::uint64_t{GRAPH_COLUMNS}}) {
        const std::uint64_t n = (c << 9) + 3;
        const std::vector<RunMeasures> frames = measuresOf(n);
        std::vector<std::uint64_t> cuts = {0,         1,     c - 1,     c,         c + 1,
                                           2 * c - 1, 2 * c, 2 * c + 1, 5 * c + 3, c << 2};
        for (std::uint64_t k = 3; k <= 9; ++k) {
            for (const std::uint64_t f : {(c << k) - 1, c << k, (c << k) + 1, (c << k) + c / 2}) {
                cuts.push_back(f);
            }
        }
        for (const std::uint64_t f : {n - 2, n - 1, n, n + 1000}) {
            cuts.push_back(f);
        }
        EnergyGraph graph;
        beginGraph(graph, c);
        addFrames(graph, frames, 0, n);
        for (const std::uint64_t last : cuts) {
            SCOPED_TRACE(std::to_string(c) + " columns, cut after frame " + std::to_string(last));
            checkCut(graph, frames, last);
        }
    }
}

// A branch of a branch: cut, grow, cut lower than the finest spacing
// kept, grow past the first end, cut again.
TEST(EnergyGraph, CutsAfterCutsKeepWhatTheirFramesGiveAlone) {
    constexpr std::size_t COLUMNS = 8;
    const std::vector<RunMeasures> frames = measuresOf(6000);
    EnergyGraph graph;
    beginGraph(graph, COLUMNS);
    std::uint64_t end = 0;
    for (const auto& [last, grow] : {std::pair<std::uint64_t, std::uint64_t>{3000, 4099},
                                     {40, 5000},
                                     {4500, 6000},
                                     {1025, 1100},
                                     {7, 6000}}) {
        addFrames(graph, frames, end, std::max(end, last + 1));
        const std::uint64_t first = truncateGraph(graph, last);
        addFrames(graph, frames, first, last + 1);
        ASSERT_EQ(difference(graph, bruteForce(frames, last + 1, COLUMNS)), "") << last;
        addFrames(graph, frames, last + 1, grow);
        ASSERT_EQ(difference(graph, bruteForce(frames, grow, COLUMNS)), "") << grow;
        end = grow;
    }
}

TEST(EnergyGraph, HoldsUnderAMegabyteForAnyRun) {
    EnergyGraph graph;
    beginGraph(graph);
    const std::size_t bytes = graphBytes(graph);
    EXPECT_LT(bytes, std::size_t{1} << 20);
    const RunMeasures m{1, 2, 3, 4, 5};
    for (std::uint64_t f = 0; f < (GRAPH_COLUMNS << 11); ++f) {
        addGraphFrame(graph, m);
    }
    EXPECT_EQ(graphBytes(graph), bytes);
    EXPECT_EQ(graphColumns(graph).size(), GRAPH_COLUMNS);
    EXPECT_EQ(framesPerColumn(graph), std::uint64_t{1} << 11);
}

}  // namespace
}  // namespace vemo
