// The energy graph of a controlled run: at every frame shown, however it
// was reached, it is the graph of frames 0 to that frame, as a fresh graph
// of the run saved there, replayed frame by frame, gives it; and showing
// it changes nothing of the run.

#include "shell/run/run_graph.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/run/window_run.h"
#include "tests/lib/scripted_run.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

// The oracle: the frames Save run would save now, replayed into a graph of
// their own, measured after each.
EnergyGraph replayedGraph(const WindowRun& run, std::size_t columns) {
    EnergyGraph graph;
    beginGraph(graph, columns);
    FrameDriver replay;
    replayRecord(replay, shownRecord(run), [&](FrameView, std::uint32_t) {
        if (graph.frames < replay.framesStepped) {
            addGraphFrame(graph, measureWorld(replay.world));
        }
    });
    (void)onDestroy(replay);
    return graph;
}

std::string graphDifference(const EnergyGraph& shown, const EnergyGraph& expected) {
    if (shown.frames != expected.frames || shown.level != expected.level) {
        return "frames " + std::to_string(shown.frames) + " at level " +
               std::to_string(shown.level) + ", expected " + std::to_string(expected.frames) +
               " at level " + std::to_string(expected.level);
    }
    const auto a = graphColumns(shown);
    const auto b = graphColumns(expected);
    for (std::size_t c = 0; c < a.size(); ++c) {
        for (std::size_t s = 0; s < MEASURE_SERIES; ++s) {
            if (a[c][s].min != b[c][s].min || a[c][s].max != b[c][s].max) {
                return "column " + std::to_string(c) + " series " + std::to_string(s);
            }
        }
    }
    return "";
}

struct GraphCase {
    const char* name;
    std::size_t columns;  // small, so that the columns merge and cuts reach finer levels
    void (*drive)(testing::ScriptedRun& run);
    bool graphFromTheStart;
};

// Paints as a window with the strip does: the strip drawn after each paint
// of the picture while it is shown.
void paint(WindowRun& run, std::uint32_t gap, int paints) {
    for (int i = 0; i < paints; ++i) {
        testing::paintEvery(run, gap, 1, DEFAULT_CLIENT_AREA);
        if (run.showGraph) {
            showGraphAt(run);
        }
    }
}

void running(testing::ScriptedRun& run) {
    paint(run, 16, 150);
}
void steppedBack(testing::ScriptedRun& run) {
    paint(run, 16, 150);
    togglePause(run);
    for (int i = 0; i < 37; ++i) {
        stepBack(run);
        paint(run, 0, 1);
    }
}
void timelineBack(testing::ScriptedRun& run) {
    paint(run, 16, 150);
    showFrame(run, 9);
}
// Back on the timeline, then on again at another pace: the frames after it
// are a new branch, which the graph must not take from the old one.
void newBranch(testing::ScriptedRun& run) {
    paint(run, 16, 120);
    showFrame(run, 70);
    paint(run, 23, 30);
}
void branchThenBack(testing::ScriptedRun& run) {
    paint(run, 16, 120);
    showFrame(run, 40);
    paint(run, 29, 50);
    showFrame(run, 60);
}
void restarted(testing::ScriptedRun& run) {
    paint(run, 16, 80);
    restartSameSeed(run);
    paint(run, 31, 20);
}

// Shown, then hidden while the run branches or restarts: what it held
// is of frames the run has given up.
void hiddenForABranch(testing::ScriptedRun& run) {
    paint(run, 16, 120);
    ASSERT_TRUE(takeInput(run, keyInput({.name = "g"})));
    showFrame(run, 70);
    paint(run, 23, 30);
    ASSERT_TRUE(takeInput(run, keyInput({.name = "g"})));
}
void hiddenForARestart(testing::ScriptedRun& run) {
    paint(run, 16, 80);
    ASSERT_TRUE(takeInput(run, keyInput({.name = "g"})));
    restartNewSeed(run);
    ASSERT_NE(run.history.record.seed, 5u);
    paint(run, 16, 20);
    ASSERT_TRUE(takeInput(run, keyInput({.name = "g"})));
}

class RunGraph : public ::testing::TestWithParam<GraphCase> {};

TEST_P(RunGraph, IsTheGraphOfTheFramesUpToTheShownOne) {
    const GraphCase& c = GetParam();
    testing::ScriptedRun run(std::nullopt, 5);
    beginGraph(run.graph, c.columns);
    if (c.graphFromTheStart) {
        run.showGraph = true;
    }
    (void)paintFrame(run, DEFAULT_CLIENT_AREA);
    c.drive(run);
    const std::string text = shownRunText(run);
    const std::uint64_t hash = stateHash(run.driver.world);
    // Hidden and shown again, or shown at last, by the key in either case.
    if (c.graphFromTheStart) {
        ASSERT_TRUE(takeInput(run, keyInput({.name = "g"})));
        ASSERT_FALSE(run.showGraph);
    }
    ASSERT_TRUE(takeInput(run, keyInput({.name = "G"})));
    ASSERT_TRUE(run.showGraph);
    (void)paintFrame(run, DEFAULT_CLIENT_AREA);
    showGraphAt(run);  // as the strip does before it draws
    EXPECT_EQ(graphDifference(run.graph, replayedGraph(run, c.columns)), "");
    EXPECT_EQ(shownRunText(run), text);
    EXPECT_EQ(stateHash(run.driver.world), hash);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunGraph,
    ::testing::Values(GraphCase{"Running", 8, running, true},
                      GraphCase{"RunningWideColumns", 1024, running, true},
                      GraphCase{"SteppedBack", 8, steppedBack, true},
                      GraphCase{"TimelineBack", 8, timelineBack, true},
                      GraphCase{"NewBranch", 8, newBranch, true},
                      GraphCase{"BranchThenBack", 6, branchThenBack, true},
                      GraphCase{"Restarted", 8, restarted, true},
                      GraphCase{"HiddenForABranch", 8, hiddenForABranch, true},
                      GraphCase{"HiddenForARestart", 8, hiddenForARestart, true},
                      GraphCase{"TurnedOnLate", 8, newBranch, false},
                      GraphCase{"TurnedOnLateAfterARestart", 8, restarted, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
