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

}  // namespace
}  // namespace vemo
