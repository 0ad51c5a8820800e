// The energy graph of a controlled run: at every frame shown, however it
// was reached, it is the graph of frames 0 to the last one kept, as a fresh
// graph of every kept frame, replayed frame by frame, gives it, with its
// cursor at the shown one; and showing it changes nothing of the run.

#include "shell/run/run_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "shell/graph_strip.h"
#include "shell/run/desktop_command.h"
#include "shell/run/window_run.h"
#include "shell/run/window_run_start.h"
#include "tests/lib/scripted_run.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

// The oracle: every frame the history keeps (Save run's record had it been
// at the last), replayed into a graph of its own, measured after each.
EnergyGraph replayedGraph(const WindowRun& run, std::size_t columns) {
    EnergyGraph graph;
    beginGraph(graph, columns);
    FrameDriver replay;
    const RunRecord all = recordUpTo(run.history, frameCount(run.history) - 1, run.client);
    replayRecord(replay, all, [&](FrameView, std::uint32_t) {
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

TEST_P(RunGraph, IsTheGraphOfEveryKeptFrameWithItsCursorAtTheShownOne) {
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
    EXPECT_EQ(run.graph.frames, frameCount(run.history));
    EXPECT_EQ(graphCursorColumn(run), run.shown / framesPerColumn(run.graph));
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
                      GraphCase{"TurnedOnLateSteppedBack", 8, steppedBack, false},
                      GraphCase{"TurnedOnLateAtTheTimelinesStart", 6, timelineBack, false},
                      GraphCase{"TurnedOnLateAfterARestart", 8, restarted, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct GraphStart {
    std::vector<std::string_view> args;
    bool graph;
};

class RunGraphStart : public ::testing::TestWithParam<GraphStart> {};

// --graph shows the strip from the first paint and brings the controls;
// nothing else does.
TEST_P(RunGraphStart, IsTheGraphOption) {
    const DesktopCommand command = parseDesktopCommand(GetParam().args);
    ASSERT_EQ(command.action, DesktopAction::RUN) << command.why;
    WindowRun run;
    ASSERT_TRUE(startWindowRun(run, command.options, nullptr).value);
    EXPECT_EQ(run.showGraph, GetParam().graph);
    EXPECT_EQ(run.options.controls, GetParam().graph || !GetParam().args.empty());
}

INSTANTIATE_TEST_SUITE_P(Options, RunGraphStart,
                         ::testing::Values(GraphStart{{}, false}, GraphStart{{"--controls"}, false},
                                           GraphStart{{"--graph"}, true},
                                           GraphStart{{"--controls", "--graph"}, true}));

struct ClickCase {
    const char* name;
    std::size_t columns;
    int paints;  // 16 ms apart: a frame each
    int width;
};

class RunGraphClicks : public ::testing::TestWithParam<ClickCase> {};

// A click at every pixel of the strip and past its ends, from wherever the
// last one left the run: the cursor is then at the pixel clicked (or the
// last one drawn), at the first frame that pixel draws, but for a click on
// the cursor itself, which keeps the frame; at one frame a column, pixel x
// is frame x. The graph keeps every frame throughout.
TEST_P(RunGraphClicks, PutTheCursorWhereTheyClick) {
    const ClickCase& c = GetParam();
    testing::ScriptedRun run(std::nullopt, 5);
    beginGraph(run.graph, c.columns);
    run.showGraph = true;
    (void)paintFrame(run, DEFAULT_CLIENT_AREA);
    paint(run, 16, c.paints);
    togglePause(run);
    const std::uint64_t frames = frameCount(run.history);
    ASSERT_GT(frames, 100u);
    showGraphAt(run);
    const std::size_t n = graphColumns(run.graph).size();
    const int drawn = static_cast<int>(std::min<std::size_t>(n, static_cast<std::size_t>(c.width)));
    const auto cursorOf = [&](std::uint64_t frame) {
        return stripPixelOfColumn(frame / framesPerColumn(run.graph), n, c.width);
    };
    for (const int x : {c.width / 2, 0, c.width - 1, -3, c.width + 4, 1, drawn - 1, drawn,
                        c.width / 3, c.width / 3, c.width / 5 + 1}) {
        const std::uint64_t before = run.shown;
        const int clicked = std::clamp(x, 0, c.width - 1);
        const bool onTheCursor = cursorOf(before) == clicked;
        ASSERT_TRUE(showGraphFrameAt(run, x, c.width));
        EXPECT_EQ(graphCursorPixel(run, c.width), std::min(clicked, drawn - 1)) << "x " << x;
        if (onTheCursor) {
            EXPECT_EQ(run.shown, before) << "x " << x;
        } else {
            EXPECT_TRUE(run.shown == 0 || cursorOf(run.shown - 1) != cursorOf(run.shown))
                << "x " << x << " shows frame " << run.shown;
        }
        if (framesPerColumn(run.graph) == 1 && n <= static_cast<std::size_t>(c.width)) {
            EXPECT_EQ(run.shown, std::min<std::uint64_t>(clicked, frames - 1)) << "x " << x;
        }
        EXPECT_EQ(run.graph.frames, frames);
        EXPECT_EQ(frameCount(run.history), frames);
    }
}

INSTANTIATE_TEST_SUITE_P(Strips, RunGraphClicks,
                         ::testing::Values(ClickCase{"OneFrameAColumnWiderStrip", 1024, 150, 300},
                                           ClickCase{"OneFrameAColumnNarrowerStrip", 1024, 150, 97},
                                           ClickCase{"ManyFramesAColumn", 8, 150, 40},
                                           ClickCase{"ManyColumnsAPixel", 64, 300, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
