// The clip's mark and the stretch Save clip takes: the mark as a place on
// the timeline through steps, branches, restarts and an opened run; the
// stretch asked for through the one entry, refused in one line when it
// holds no frame, and the run untouched either way.

#include "shell/run/run_clip.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/run/window_run.h"
#include "tests/lib/scripted_run.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

using testing::paintEvery;
using testing::ScriptedRun;

constexpr ClientSize CLIENT{300, 200};

// A run on a 16 ms frame clock paused at frame 10.
void pausedAtTen(ScriptedRun& run) {
    (void)paintFrame(run, CLIENT);
    paintEvery(run, 16, 10, CLIENT);
    togglePause(run);
    ASSERT_EQ(run.shown, 10u);
}

// Inputs as a user gives them: "I" (the key), "[I]" (the button), "<" and
// ">" steps, "tN" the timeline, "R" and "r" restarts, "open" the run's own
// text opened, "run" resumed for five frames and paused again.
void carryOut(ScriptedRun& run, const std::string& script) {
    std::istringstream tokens(script);
    std::string token;
    while (tokens >> token) {
        if (token == "I") {
            EXPECT_TRUE(takeInput(run, keyInput({"i"})));
        } else if (token == "[I]") {
            EXPECT_TRUE(takeInput(run, buttonInput(Control::MARK_CLIP, false)));
        } else if (token == "<") {
            EXPECT_TRUE(takeInput(run, keyInput({"Left"})));
        } else if (token == ">") {
            EXPECT_TRUE(takeInput(run, keyInput({"Right"})));
        } else if (token[0] == 't') {
            EXPECT_TRUE(takeInput(run, timelineInput(std::stoull(token.substr(1)))));
        } else if (token == "R") {
            EXPECT_TRUE(takeInput(run, keyInput({"r", true})));
        } else if (token == "r") {
            EXPECT_TRUE(takeInput(run, keyInput({"r"})));
        } else if (token == "open") {
            EXPECT_TRUE(openRunText(run, shownRunText(run), "run.vemorun").value);
        } else if (token == "run") {
            togglePause(run);
            paintEvery(run, 16, 5, CLIENT);
            togglePause(run);
        } else {
            FAIL() << "no such input " << token;
        }
    }
}

struct MarkCase {
    const char* name;
    const char* script;  // from frame 10, paused
    std::optional<std::uint64_t> mark;
    std::uint64_t shown;
};

class ClipMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ClipMark, IsAPlaceOnTheTimelineUntilARestartOrAnOpenedRun) {
    ScriptedRun run(16, 5);
    run.platform.saveClip = [](const ClipStretch&) {};
    pausedAtTen(run);
    carryOut(run, GetParam().script);
    EXPECT_EQ(run.clipMark, GetParam().mark);
    EXPECT_EQ(run.shown, GetParam().shown);
    const RunView view = runView(run);
    EXPECT_EQ(view.clipMark, GetParam().mark);
    const std::string said =
        GetParam().mark ? "  clip from frame " + std::to_string(*GetParam().mark) + "  paused" : "";
    if (GetParam().mark) {
        EXPECT_NE(view.status.find(said), std::string::npos) << view.status;
    } else {
        EXPECT_EQ(view.status.find("clip"), std::string::npos) << view.status;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ClipMark,
    ::testing::Values(MarkCase{"TheKeyMarksTheFrameShown", "I", 10, 10},
                      MarkCase{"TheButtonToo", "[I]", 10, 10},
                      MarkCase{"AgainClears", "I [I]", {}, 10},
                      MarkCase{"AgainElsewhereClearsToo", "I < < I", {}, 8},
                      MarkCase{"ClearedThenMarkedAnew", "I t3 I I", 3, 3},
                      MarkCase{"StaysThroughStepsBackAndForward", "I < < < > > > > >", 10, 12},
                      MarkCase{"StaysThroughTheTimeline", "I t2 t10 t4", 10, 4},
                      MarkCase{"StaysThroughABranchFromBeforeIt", "I t4 run", 10, 9},
                      MarkCase{"StaysWhileTheRunGoesOn", "I run", 10, 15},
                      MarkCase{"ARestartWithTheSameSeedClears", "I > R", {}, 0},
                      MarkCase{"ARestartWithANewSeedClears", "I r", {}, 0},
                      MarkCase{"AnOpenedRunClears", "I open", {}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// What Ctrl+G asks the platform for, or the one line it says instead.
struct Asked {
    std::vector<ClipStretch> clips;
    std::vector<std::string> notices;
    int repaints = 0;
};

struct StretchCase {
    const char* name;
    const char* script;  // from frame 10, paused
    std::uint64_t first;
    std::uint64_t last;
    const char* refusal;  // "" when the clip is taken
};

class SaveClipStretch : public ::testing::TestWithParam<StretchCase> {};

// The stretch is the frames from the mark (or 0) to the one shown, in the
// record Save run would save; none is refused in one line; the run is as
// it was, either way.
TEST_P(SaveClipStretch, IsTakenWhenAskedOrRefusedInOneLine) {
    ScriptedRun run(16, 5);
    Asked asked;
    run.platform.repaint = [&] { ++asked.repaints; };
    run.platform.saveClip = [&](const ClipStretch& clip) { asked.clips.push_back(clip); };
    run.platform.notice = [&](const std::string& line) { asked.notices.push_back(line); };
    pausedAtTen(run);
    carryOut(run, GetParam().script);
    const std::uint64_t hash = stateHash(run.driver.world);
    const std::uint64_t shown = run.shown;
    const std::uint64_t frames = frameCount(run.history);
    const std::optional<std::uint64_t> mark = run.clipMark;
    asked = {};
    EXPECT_TRUE(takeInput(run, keyInput({"g", false, true})));
    if (*GetParam().refusal == '\0') {
        ASSERT_EQ(asked.clips.size(), 1u);
        EXPECT_TRUE(asked.notices.empty());
        const ClipStretch& clip = asked.clips[0];
        EXPECT_EQ(clip.first, GetParam().first);
        EXPECT_EQ(clip.last, GetParam().last);
        const RunRecord saved = *readRecord(shownRunText(run)).value;
        EXPECT_EQ(clip.record.elapsed, saved.elapsed);
        EXPECT_EQ(clip.record.seed, saved.seed);
    } else {
        EXPECT_TRUE(asked.clips.empty());
        EXPECT_EQ(asked.notices, std::vector<std::string>{GetParam().refusal});
    }
    EXPECT_EQ(asked.repaints, 0);
    EXPECT_EQ(stateHash(run.driver.world), hash);
    EXPECT_EQ(run.shown, shown);
    EXPECT_EQ(frameCount(run.history), frames);
    EXPECT_EQ(run.clipMark, mark);
    EXPECT_TRUE(run.paused);
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, SaveClipStretch,
    ::testing::Values(
        StretchCase{"NoMarkTheWholeRun", "", 0, 10, ""},
        StretchCase{"FromTheMark", "t3 I > > > > > > > > > > >", 3, 14, ""},
        StretchCase{"OneFrameAtTheMark", "I", 10, 10, ""},
        StretchCase{"TheButton", "t6 I t8", 6, 8, ""},
        StretchCase{"MarkAfterTheFrameShown", "I < <", 0, 0,
                    "Cannot save a clip: it starts at frame 10, after the frame shown, 8"},
        StretchCase{"MarkPastABranchsEnd", "I t2 >", 0, 0,
                    "Cannot save a clip: it starts at frame 10, after the frame shown, 3"},
        StretchCase{"ReachedAgainAfterTheBranch", "I t2 > > > > > > > >", 10, 10, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The button asks what the key asks.
TEST(SaveClipButton, AsksAsCtrlGDoes) {
    ScriptedRun run(16, 5);
    std::vector<ClipStretch> clips;
    run.platform.saveClip = [&](const ClipStretch& clip) { clips.push_back(clip); };
    pausedAtTen(run);
    EXPECT_TRUE(takeInput(run, buttonInput(Control::SAVE_CLIP, false)));
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].last, 10u);
}

// A platform without clips leaves I and Ctrl+G to the window (the page's
// browser): no mark, no notice.
TEST(ClipKeys, AreNotTheControlsWhereThePlatformHasNoClips) {
    ScriptedRun run(16, 5);
    std::vector<std::string> notices;
    run.platform.notice = [&](const std::string& line) { notices.push_back(line); };
    pausedAtTen(run);
    EXPECT_FALSE(takeInput(run, keyInput({"g", false, true})));
    EXPECT_FALSE(takeInput(run, keyInput({"i"})));
    EXPECT_FALSE(takeInput(run, buttonInput(Control::MARK_CLIP, false)));
    EXPECT_FALSE(run.clipMark);
    EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace vemo
