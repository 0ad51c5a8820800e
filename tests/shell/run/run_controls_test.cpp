// The controls over a run: every input through the one entry, as a shell
// forwards it, what it does to the run and what it asks of the platform;
// restarts, Save run, and a run without controls.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/run/window_run.h"
#include "tests/lib/scripted_run.h"
#include "tests/lib/world.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

using testing::paintEvery;
using testing::ScriptedRun;

TEST(WindowRunRestart, RestartsWithTheSameOrANewSeed) {
    ScriptedRun run(16, 5, {0, 4242});
    (void)paintFrame(run, {300, 200});
    const std::uint64_t first = stateHash(run.driver.world);
    paintEvery(run, 16, 40, {300, 200});
    (void)paintFrame(run, {500, 500});  // resized: the same seed restarts in the first box
    EXPECT_TRUE(takeInput(run, keyInput({"R", true, false})));
    EXPECT_EQ(run.shown, 0u);
    EXPECT_EQ(frameCount(run.history), 1u);
    EXPECT_EQ(stateHash(run.driver.world), first);
    EXPECT_TRUE(takeInput(run, keyInput({"r", false, false})));
    EXPECT_EQ(run.history.record.seed, 4242u);
    EXPECT_EQ(run.driver.world.box.width, 500);
}

// Every control through the one entry, as a shell forwards it: what it does
// to the run, and what it asks of the platform.
struct Asked {
    int repaints = 0;
    int states = 0;
    int chooses = 0;
    std::vector<std::string> saved;
};

struct InputCase {
    const char* name;
    RunInput input;
    void (*check)(const WindowRun& run, const Asked& asked, std::uint64_t hashAtFrame0);
};

class RunInputs : public ::testing::TestWithParam<InputCase> {};

TEST_P(RunInputs, ReachTheRunThroughOneEntry) {
    ScriptedRun run(16, 5, {0, 4242});
    Asked asked;
    run.platform.repaint = [&] { ++asked.repaints; };
    run.platform.showRunState = [&](const RunView&) { ++asked.states; };
    run.platform.saveRun = [&](std::string text) { asked.saved.push_back(std::move(text)); };
    run.platform.chooseRun = [&] { ++asked.chooses; };
    (void)paintFrame(run, {300, 200});
    const std::uint64_t first = stateHash(run.driver.world);
    paintEvery(run, 8, 80, {300, 200});  // 40 frames of 16 ms at real speed
    ASSERT_EQ(run.shown, 40u);
    asked = {};
    EXPECT_TRUE(takeInput(run, GetParam().input));
    GetParam().check(run, asked, first);
}

void repaintedAndShown(const Asked& asked) {
    EXPECT_EQ(asked.repaints, 1);
    EXPECT_EQ(asked.states, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, RunInputs,
    ::testing::Values(InputCase{"Space", keyInput({"Space"}),
                                [](const WindowRun& run, const Asked& asked, std::uint64_t) {
                                    EXPECT_TRUE(run.paused);
                                    repaintedAndShown(asked);
                                }},
                      InputCase{"StepBackButton", buttonInput(Control::STEP_BACK, false),
                                [](const WindowRun& run, const Asked& asked, std::uint64_t) {
                                    EXPECT_EQ(run.shown, 39u);
                                    EXPECT_TRUE(run.paused);
                                    repaintedAndShown(asked);
                                }},
                      InputCase{"StepForwardKey", keyInput({"."}),
                                [](const WindowRun& run, const Asked& asked, std::uint64_t) {
                                    EXPECT_EQ(run.shown, 41u);
                                    EXPECT_EQ(run.driver.lastElapsed, 41u * 16);
                                    repaintedAndShown(asked);
                                }},
                      InputCase{"Timeline", timelineInput(7),
                                [](const WindowRun& run, const Asked& asked, std::uint64_t) {
                                    EXPECT_EQ(run.shown, 7u);
                                    EXPECT_FALSE(run.paused);
                                    repaintedAndShown(asked);
                                }},
                      InputCase{"Speed", speedInput(9),
                                [](const WindowRun& run, const Asked& asked, std::uint64_t) {
                                    EXPECT_EQ(run.speed, 3u);
                                    repaintedAndShown(asked);
                                }},
                      InputCase{"RestartButton", buttonInput(Control::RESTART_NEW_SEED, false),
                                [](const WindowRun& run, const Asked& asked, std::uint64_t) {
                                    EXPECT_EQ(run.shown, 0u);
                                    EXPECT_EQ(run.history.record.seed, 4242u);
                                    repaintedAndShown(asked);
                                }},
                      InputCase{"RestartButtonWithShift",
                                buttonInput(Control::RESTART_NEW_SEED, true),
                                [](const WindowRun& run, const Asked& asked, std::uint64_t first) {
                                    EXPECT_EQ(run.shown, 0u);
                                    EXPECT_EQ(run.history.record.seed, 5u);
                                    EXPECT_EQ(stateHash(run.driver.world), first);
                                    repaintedAndShown(asked);
                                }},
                      InputCase{"SaveButton", buttonInput(Control::SAVE, false),
                                [](const WindowRun& run, const Asked& asked, std::uint64_t) {
                                    ASSERT_EQ(asked.saved.size(), 1u);
                                    EXPECT_EQ(asked.saved[0], shownRunText(run));
                                    EXPECT_FALSE(run.paused);
                                    EXPECT_EQ(asked.repaints, 0);
                                }},
                      InputCase{"OpenKey", keyInput({"o", false, true}),
                                [](const WindowRun&, const Asked& asked, std::uint64_t) {
                                    EXPECT_EQ(asked.chooses, 1);
                                    EXPECT_EQ(asked.repaints, 0);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Save run keeps the frame shown when it was asked for, however long the
// user then takes to choose a file while the run goes on.
TEST(SaveRun, IsTheRunAsItStoodWhenAsked) {
    ScriptedRun run(16, 5);
    std::string saved;
    run.platform.saveRun = [&](std::string text) { saved = std::move(text); };
    paintEvery(run, 16, 30, {300, 200});
    const std::string atAsk = shownRunText(run);
    EXPECT_TRUE(takeInput(run, keyInput({"s", false, true})));
    paintEvery(run, 16, 30, {300, 200});  // the dialog is open
    EXPECT_EQ(saved, atAsk);
    EXPECT_EQ(readRecord(saved).value->elapsed.size(), 30u);
}

// No input reaches a run without controls: the program stays the plain one.
TEST(WindowRunWithoutControls, TakesNoInputAndKeepsNoHistory) {
    ScriptedRun run({}, 5);
    run.options.controls = false;
    paintEvery(run, 16, 20, {300, 200});
    EXPECT_FALSE(takeInput(run, keyInput({"Space"})));
    EXPECT_EQ(frameCount(run.history), 0u);
    EXPECT_TRUE(run.history.images.empty());
    EXPECT_EQ(run.driver.framesStepped, 20u);
}

// A grab given at a frame, stepped into, then stepped back from: back at
// that frame the user gave nothing, so the run that goes on from there and
// its saved record hold no grab, and the saved run opens to the world shown.
TEST(SaveRun, AfterAStepBackHoldsOnlyTheInputsGivenUpToTheShownFrame) {
    ScriptedRun run(16, 5);
    paintEvery(run, 16, 120, {400, 400});  // every ball fallen
    togglePause(run);
    const Ball& top = *run.driver.world.balls.at(59);
    ASSERT_TRUE(
        takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, 200 - top.x, 200 - top.y)));
    stepForward(run);  // the grab's frame
    stepForward(run);
    stepBack(run);
    stepBack(run);  // back where the grab was given: the world holds none
    ASSERT_EQ(statusLine(run).find("holding"), std::string::npos);
    stepForward(run);  // nothing given here: a new branch without the grab
    ASSERT_EQ(statusLine(run).find("holding"), std::string::npos);

    const std::string saved = shownRunText(run);
    EXPECT_EQ(saved.find("grab"), std::string::npos) << "a grab the run never showed";
    ScriptedRun opened;
    ASSERT_EQ(openRunText(opened, saved, "saved").why, "");
    EXPECT_EQ(opened.shown, run.shown);
    (void)paintFrame(run, {400, 400});  // drawing reseeds the generator: both drawn
    (void)paintFrame(opened, {400, 400});
    EXPECT_EQ(testing::worldDifference(opened.driver.world, run.driver.world), "");
}

// A restart on the real clock starts the new run's time at 0: its frames
// step to 0, 16, 32 ... ms of its own time, and Shift+R's is the world a
// fresh run of that seed steps to, hash for hash.
struct RestartCase {
    const char* name;
    KeyPress key;
    std::uint32_t seed;  // the new run's: the wall clock's, or the run's own
};

class Restarts : public ::testing::TestWithParam<RestartCase> {};

TEST_P(Restarts, StartTheRunsClockAtZero) {
    ScriptedRun run({}, 5, {7000, 4242});
    paintEvery(run, 16, 50, {300, 200});
    ASSERT_GT(run.driver.lastElapsed, 700u);
    ASSERT_TRUE(takeInput(run, keyInput(GetParam().key)));
    ASSERT_EQ(run.history.record.seed, GetParam().seed);

    ScriptedRun fresh({}, GetParam().seed, scriptedTime);
    (void)paintFrame(fresh, {300, 200});
    for (std::uint32_t frame = 1; frame <= 10; ++frame) {
        scriptedTime.milliseconds += 16;
        (void)paintFrame(run, {300, 200});
        (void)paintFrame(fresh, {300, 200});
        ASSERT_EQ(run.shown, frame);
        ASSERT_EQ(run.driver.lastElapsed, frame * 16);
        ASSERT_EQ(run.history.record.elapsed[frame], frame * 16);
        ASSERT_EQ(stateHash(run.driver.world), stateHash(fresh.driver.world)) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, Restarts,
                         ::testing::Values(RestartCase{"NewSeed", {"r", false, false}, 4242},
                                           RestartCase{"SameSeed", {"R", true, false}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run restarted or opened forgets the old run's client areas: started at
// 300x200, resized to 500x500, R starts the new run in 500x500, and then
// Shift+R rebuilds its world in that box and a Save says so; an opened run
// of 40x30 restarts in 40x30.
TEST(Restarts, ForgetTheOldRunsSizes) {
    const std::string header = "vemo-record " + std::to_string(RECORD_VERSION);
    ScriptedRun run(16, 5, {0, 4242});
    paintEvery(run, 16, 10, {300, 200});
    paintEvery(run, 16, 10, {500, 500});
    ASSERT_TRUE(takeInput(run, keyInput({"r", false, false})));
    EXPECT_EQ(run.driver.world.box.width, 500);
    EXPECT_EQ(clientAreaAt(run.history, 0), (ClientSize{500, 500}));
    paintEvery(run, 16, 10, {500, 500});
    ASSERT_TRUE(takeInput(run, keyInput({"R", true, false})));
    EXPECT_EQ(run.driver.world.box.width, 500);
    EXPECT_EQ(run.driver.world.box.height, 500);
    EXPECT_EQ(shownRunText(run).rfind(header + " seed 4242 size 500 500\n", 0), 0u)
        << shownRunText(run);

    ASSERT_TRUE(openRunText(run, "vemo-record 1 seed 5 size 40 30\n0\n16\n", "old.txt").value);
    ASSERT_TRUE(takeInput(run, keyInput({"R", true, false})));
    EXPECT_EQ(run.driver.world.box.width, 40);
    EXPECT_EQ(run.driver.world.box.height, 30);
    EXPECT_EQ(shownRunText(run).rfind(header + " seed 5 size 40 30\n", 0), 0u) << shownRunText(run);
}

}  // namespace
}  // namespace vemo
