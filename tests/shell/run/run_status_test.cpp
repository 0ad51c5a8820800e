// What the controls show of a run: the status line, from values worked out
// here, and when the state is due.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/run/window_run.h"
#include "tests/lib/scripted_run.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

using testing::paintEvery;
using testing::ScriptedRun;

// The status line and timeline after a frame: four times a second while
// the run runs, at once once it has stopped.
TEST(WindowRunState, IsDueFourTimesASecondWhileRunningAndAtOnceWhenStopped) {
    ScriptedRun run(16);
    run.options.frames = 3;
    paintEvery(run, 16, 1, {200, 200});
    ASSERT_TRUE(wantsFrames(run));
    EXPECT_FALSE(runStateDue(run, 0));
    EXPECT_FALSE(runStateDue(run, RUN_STATE_PERIOD_MS - 1));
    EXPECT_TRUE(runStateDue(run, RUN_STATE_PERIOD_MS));
    togglePause(run);
    EXPECT_TRUE(runStateDue(run, 0));
    togglePause(run);
    paintEvery(run, 16, 3, {200, 200});
    ASSERT_FALSE(wantsFrames(run));  // at its frame limit
    EXPECT_TRUE(runStateDue(run, 0));
}

TEST(WindowRunStatus, SaysTheFrameTimeSeedSpeedAndHashOfTheShownWorld) {
    ScriptedRun run(16, 5);
    EXPECT_EQ(statusLine(run), "");  // nothing shown yet
    paintEvery(run, 16, 130, {384, 341});
    showFrame(run, 125);
    togglePause(run);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(stateHash(run.driver.world)));
    // The run's own time: frame 125 of a 16 ms clock is at 2000 ms.
    const std::string expected =
        std::string("frame 125  2.000 s  seed 5  speed 1  0 fps  hash ") + hash + "  paused";
    EXPECT_EQ(statusLine(run), expected);
}

// An opened run whose checkpoints agree: good news, said in the status line
// while the run is shown as it opened, and no notice to dismiss.
struct OpenedRun : ScriptedRun {
    std::vector<std::string> notices;
    OpenedRun() : ScriptedRun(16, 5, {0, 4242}) {
        platform.notice = [this](const std::string& line) { notices.push_back(line); };
    }
};

// A saved run of 40 frames: one checkpoint, at its last frame.
std::string savedRun() {
    ScriptedRun saved(16, 5);
    paintEvery(saved, 16, 40, {300, 200});
    return shownRunText(saved);
}

std::string hashText(const World& world) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash(world)));
    return hash;
}

TEST(OpenedRunStatus, EndsWithTheVerificationAndNoNotice) {
    OpenedRun run;
    paintEvery(run, 16, 3, {300, 200});
    ASSERT_TRUE(openRunText(run, savedRun(), "run.vemorun").value);
    EXPECT_TRUE(run.notices.empty());
    // Frame 39 of a 16 ms clock is at 624 ms.
    EXPECT_EQ(statusLine(run), "frame 39  0.624 s  seed 5  speed 1  0 fps  hash " +
                                   hashText(run.driver.world) +
                                   "  paused  run.vemorun: exact: 1 of 1 checkpoints agree");
    EXPECT_EQ(runView(run).status, statusLine(run));
}

TEST(OpenedRunStatus, ADifferingRunIsANoticeAndSaysSoToo) {
    OpenedRun run;
    paintEvery(run, 16, 3, {300, 200});
    Outcome<RunRecord> record = readRecord(savedRun());
    ASSERT_TRUE(record.value);
    record.value->checks.back().hash ^= 1;
    ASSERT_TRUE(openRunText(run, recordText(*record.value), "changed.vemorun").value);
    ASSERT_EQ(run.notices.size(), 1u);
    EXPECT_EQ(run.notices[0].rfind("changed.vemorun: differs at frame 39: recorded ", 0), 0u)
        << run.notices[0];
    const std::string status = statusLine(run);
    ASSERT_GE(status.size(), run.notices[0].size() + 2);
    EXPECT_EQ(status.substr(status.size() - run.notices[0].size() - 2), "  " + run.notices[0]);
}

// What the user does after the run opened, and whether the run shown is
// still the run as it opened.
struct AfterOpening {
    const char* name;
    void (*act)(WindowRun& run);
    bool stillAsOpened;
};

class OpenedRunStatusAfter : public ::testing::TestWithParam<AfterOpening> {};

TEST_P(OpenedRunStatusAfter, KeepsTheVerificationOnlyWhileTheRunIsAsItOpened) {
    OpenedRun run;
    paintEvery(run, 16, 3, {300, 200});
    ASSERT_TRUE(openRunText(run, savedRun(), "run.vemorun").value);
    ASSERT_NE(statusLine(run).find("checkpoints agree"), std::string::npos);
    GetParam().act(run);
    const std::string afterInput = statusLine(run);  // what the input's state shows
    EXPECT_EQ(afterInput.find("checkpoints agree") != std::string::npos, GetParam().stillAsOpened)
        << afterInput;
    paintEvery(run, 16, 2, {300, 200});
    const std::string status = statusLine(run);
    EXPECT_EQ(status.find("checkpoints agree") != std::string::npos, GetParam().stillAsOpened)
        << status;
    EXPECT_TRUE(run.notices.empty());
}

void pressTheTopBall(WindowRun& run) {
    const Ball& top = *run.driver.world.balls.at(59);
    ASSERT_TRUE(
        takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, 150 - top.x, 100 - top.y)));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OpenedRunStatusAfter,
    ::testing::Values(
        AfterOpening{"StepForward", [](WindowRun& run) { (void)takeInput(run, keyInput({"."})); },
                     false},
        AfterOpening{"StepBack", [](WindowRun& run) { (void)takeInput(run, keyInput({","})); },
                     false},
        AfterOpening{"Timeline", [](WindowRun& run) { (void)takeInput(run, timelineInput(3)); },
                     false},
        AfterOpening{"Resume", [](WindowRun& run) { (void)takeInput(run, keyInput({"Space"})); },
                     false},
        AfterOpening{"Restart", [](WindowRun& run) { (void)takeInput(run, keyInput({"r"})); },
                     false},
        AfterOpening{"RestartSameSeed",
                     [](WindowRun& run) {
                         (void)takeInput(run, keyInput({"R", true, false}));
                     },
                     false},
        AfterOpening{"Grab", pressTheTopBall, false},
        AfterOpening{
            "AnotherOpen",
            [](WindowRun& run) {
                ASSERT_TRUE(
                    openRunText(run, "vemo-record 1 seed 5 size 40 30\n0\n16\n", "old.txt").value);
            },
            false},
        AfterOpening{"Speed", [](WindowRun& run) { (void)takeInput(run, speedInput(3)); }, true},
        AfterOpening{"TimelineAtTheShownFrame",
                     [](WindowRun& run) { (void)takeInput(run, timelineInput(run.shown)); }, true},
        AfterOpening{"Save",
                     [](WindowRun& run) {
                         (void)takeInput(run, keyInput({"s", false, true}));
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
