// Opening a long run a slice at a time: the window answers between slices,
// progress shows only once the opening has taken half a second, the run on
// screen is untouched until the last frame has stepped and stays so when
// the opening is cancelled, and the run that opens in slices is, in every
// byte, the run that opens in one go.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/run/window_run.h"
#include "tests/lib/scripted_run.h"
#include "world/state_hash.h"
#include "world/world_snapshot.h"

namespace vemo {
namespace {

constexpr ClientSize WINDOW{120, 90};
constexpr std::uint64_t LONG_RUN_FRAMES = 4000;

// Every read of this clock moves it on, as a real one moves while frames
// step: a slice ends at its second read, and the progress begins after
// seven slices.
constexpr std::uint32_t MS_A_READ = 40;
Clocks busyClocks() {
    return {[] { return scriptedTime.milliseconds += MS_A_READ; },
            [] { return scriptedTime.wallSeconds; }};
}

// A run of LONG_RUN_FRAMES frames on a 1-ms clock with a change of client
// area and a grab, saved with its checkpoints.
const std::string& longRunText() {
    static const std::string text = [] {
        RunRecord record;
        record.seed = 5;
        record.sizes = {{0, WINDOW}, {LONG_RUN_FRAMES / 2, {100, 80}}};
        for (std::uint32_t frame = 0; frame < LONG_RUN_FRAMES; ++frame) {
            record.elapsed.push_back(frame);
        }
        // On the real clocks: the scripted ones belong to the test running.
        WindowRun saved;
        saved.options.controls = true;
        openRunRecord(saved, record, "unchecked");
        std::string text = shownRunText(saved);
        (void)endWindowRun(saved);
        return text;
    }();
    return text;
}

std::vector<std::uint8_t> worldBytes(const World& world) {
    std::vector<std::uint8_t> bytes;
    (void)appendSnapshot(world, bytes);
    return bytes;
}

// A controlled run whose window answers the opening's asks when the test
// says, and keeps what it was asked to show.
struct SlicedRun : testing::ScriptedRun {
    int continuesAsked = 0;
    std::vector<std::optional<double>> progress;
    std::vector<std::string> notices;
    SlicedRun() : ScriptedRun(16, 9, {1000, 9}) {
        driver.clocks = busyClocks();
        platform.openingContinues = [this] { ++continuesAsked; };
        platform.showOpening = [this](std::optional<double> done) { progress.push_back(done); };
        platform.notice = [this](const std::string& line) { notices.push_back(line); };
    }
    // The window's turns until the opening ends; how many it took.
    int answerUntilOpened() {
        int turns = 0;
        while (opening) {
            const int asked = continuesAsked;
            continueOpening(*this);
            ++turns;
            EXPECT_TRUE(!opening || continuesAsked == asked + 1) << "a slice left no next turn";
        }
        return turns;
    }
};

TEST(OpeningInSlices, OpensTheRunThatOpensInOneGo) {
    testing::ScriptedRun whole(16, 9);
    ASSERT_TRUE(openRunText(whole, longRunText(), "long.vemorun").value);

    SlicedRun sliced;
    (void)paintFrame(sliced, WINDOW);
    ASSERT_TRUE(openRunText(sliced, longRunText(), "long.vemorun").value);
    ASSERT_TRUE(sliced.opening) << "a long run opened in one slice";
    EXPECT_GT(sliced.answerUntilOpened(), 10);  // 4000 frames, 256 a slice

    EXPECT_EQ(sliced.verification, "long.vemorun: exact: 7 of 7 checkpoints agree");
    EXPECT_EQ(sliced.verification, whole.verification);
    EXPECT_TRUE(sliced.notices.empty());  // good news is the status line's
    EXPECT_EQ(recordText(sliced.history.record), recordText(whole.history.record));
    EXPECT_EQ(sliced.history.imageFrame, whole.history.imageFrame);
    EXPECT_EQ(sliced.history.images, whole.history.images);
    EXPECT_EQ(worldBytes(sliced.driver.world), worldBytes(whole.driver.world));
    EXPECT_EQ(sliced.shown, LONG_RUN_FRAMES - 1);
    EXPECT_TRUE(sliced.paused);
}

// Shown from half a second on, rising, and hidden once at the end.
TEST(OpeningInSlices, ShowsProgressOnlyAfterHalfASecond) {
    SlicedRun run;
    (void)paintFrame(run, WINDOW);
    const std::uint32_t began = scriptedTime.milliseconds;
    ASSERT_TRUE(openRunText(run, longRunText(), "long.vemorun").value);
    std::uint32_t firstShownAt = 0;
    while (run.opening) {
        const std::size_t before = run.progress.size();
        continueOpening(run);
        if (before == 0 && !run.progress.empty() && run.opening) {
            firstShownAt = scriptedTime.milliseconds;
        }
    }
    ASSERT_GE(run.progress.size(), 3u);
    EXPECT_GE(firstShownAt - began, OPEN_PROGRESS_AFTER_MS);
    EXPECT_LT(firstShownAt - began, OPEN_PROGRESS_AFTER_MS + 2 * (OPEN_SLICE_MS + MS_A_READ));
    EXPECT_EQ(run.progress.back(), std::nullopt);
    double last = 0;
    for (std::size_t k = 0; k + 1 < run.progress.size(); ++k) {
        ASSERT_TRUE(run.progress[k].has_value()) << "hidden before the end, at " << k;
        EXPECT_GT(*run.progress[k], last);
        EXPECT_LT(*run.progress[k], 1.0);
        last = *run.progress[k];
    }
}

TEST(OpeningInSlices, ShowsNoProgressForARunThatOpensAtOnce) {
    SlicedRun run;
    (void)paintFrame(run, WINDOW);
    ASSERT_TRUE(openRunText(run, "vemo-record 1 seed 5 size 40 30\n0\n16\n", "short.txt").value);
    EXPECT_FALSE(run.opening);
    EXPECT_EQ(run.continuesAsked, 0);
    EXPECT_TRUE(run.progress.empty());
    EXPECT_EQ(frameCount(run.history), 2u);
}

// Every way of leaving an opening before its end leaves the run on screen
// as it was, running or paused, frame, world and history.
struct Leaving {
    const char* name;
    RunInput input;
};

void PrintTo(const Leaving& leaving, std::ostream* out) {
    *out << leaving.name;
}

class LeavingAnOpening : public ::testing::TestWithParam<Leaving> {};

TEST_P(LeavingAnOpening, LeavesTheShownRunUntouched) {
    SlicedRun run;
    testing::paintEvery(run, 16, 40, WINDOW);
    togglePause(run);
    const std::uint64_t shown = run.shown;
    const std::uint64_t frames = frameCount(run.history);
    const auto world = worldBytes(run.driver.world);

    ASSERT_TRUE(openRunText(run, longRunText(), "long.vemorun").value);
    for (int turn = 0; turn < 10; ++turn) {
        continueOpening(run);
    }
    ASSERT_TRUE(run.opening);
    ASSERT_TRUE(run.progress.back().has_value());
    EXPECT_EQ(worldBytes(run.driver.world), world) << "the opening touched the shown world";

    EXPECT_TRUE(takeInput(run, GetParam().input));
    EXPECT_FALSE(run.opening);
    EXPECT_EQ(run.progress.back(), std::nullopt);
    const int asked = run.continuesAsked;
    continueOpening(run);  // a turn the window had asked for already
    EXPECT_EQ(run.continuesAsked, asked);
    EXPECT_EQ(run.shown, shown);
    EXPECT_EQ(frameCount(run.history), frames);
    EXPECT_TRUE(run.paused);
    EXPECT_EQ(worldBytes(run.driver.world), world);
    EXPECT_TRUE(run.notices.empty());
    EXPECT_EQ(run.verification, "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, LeavingAnOpening,
                         ::testing::Values(Leaving{"Escape", keyInput({"Escape"})},
                                           Leaving{"CancelButton",
                                                   buttonInput(Control::CANCEL_OPEN, false)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape with a ball held while a run opens cancels the opening, and only
// that: the ball stays in the hand.
TEST(OpeningInSlices, EscapeCancelsTheOpeningBeforeItLetsGo) {
    SlicedRun run;
    testing::paintEvery(run, 16, 40, WINDOW);
    togglePause(run);
    const Ball& top = *run.driver.world.balls.at(0);
    // World places run from the client area's centre, the other way round.
    const double x = WINDOW.width / 2.0 - static_cast<double>(top.x);
    const double y = WINDOW.height / 2.0 - static_cast<double>(top.y);
    ASSERT_TRUE(takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, x, y)));
    ASSERT_TRUE(openRunText(run, longRunText(), "long.vemorun").value);
    ASSERT_TRUE(takeInput(run, keyInput({"Escape"})));
    EXPECT_FALSE(run.opening);
    EXPECT_NE(statusLine(run).find("holding ball"), std::string::npos) << statusLine(run);
    ASSERT_TRUE(takeInput(run, keyInput({"Escape"})));
    EXPECT_EQ(statusLine(run).find("holding ball"), std::string::npos) << statusLine(run);
}

// A second file chosen while the first opens is the one that opens.
TEST(OpeningInSlices, AnotherOpenReplacesTheOneUnderWay) {
    SlicedRun run;
    (void)paintFrame(run, WINDOW);
    ASSERT_TRUE(openRunText(run, longRunText(), "long.vemorun").value);
    continueOpening(run);
    ASSERT_TRUE(run.opening);
    ASSERT_TRUE(openRunText(run, "vemo-record 1 seed 5 size 40 30\n0\n16\n", "short.txt").value);
    EXPECT_FALSE(run.opening);
    EXPECT_EQ(frameCount(run.history), 2u);
    run.answerUntilOpened();
    EXPECT_EQ(frameCount(run.history), 2u);
}

// `vemo FILE` opens before the first frame: the window paints a run of its
// own meanwhile, and the file's run takes its place once stepped; a window
// closed before then ends with the run it showed.
TEST(OpeningInSlices, BeforeTheFirstFrame) {
    SlicedRun run;
    const Outcome<RunRecord> read = readRecord(longRunText());
    ASSERT_TRUE(read.value);
    openRunRecord(run, *read.value, "long.vemorun");
    ASSERT_TRUE(run.opening);
    testing::paintEvery(run, 16, 3, WINDOW);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.answerUntilOpened() > 0, true);
    EXPECT_EQ(frameCount(run.history), LONG_RUN_FRAMES);

    SlicedRun closed;
    openRunRecord(closed, *read.value, "long.vemorun");
    ASSERT_TRUE(closed.opening);
    testing::paintEvery(closed, 16, 3, WINDOW);
    EXPECT_TRUE(endWindowRun(closed).value);
    EXPECT_FALSE(closed.opening);
}

// A run that differs opens all the same, sliced as in one go: to its last
// frame, every frame kept, and not only up to the first difference.
TEST(OpeningInSlices, ADifferingRunOpensToItsLastFrame) {
    Outcome<RunRecord> record = readRecord(longRunText());
    ASSERT_TRUE(record.value);
    ASSERT_GE(record.value->checks.size(), 2u);
    record.value->checks.front().hash ^= 0xff;
    const std::string changed = recordText(*record.value);

    testing::ScriptedRun whole(16, 9);
    ASSERT_TRUE(openRunText(whole, longRunText(), "long.vemorun").value);
    SlicedRun sliced;
    (void)paintFrame(sliced, WINDOW);
    ASSERT_TRUE(openRunText(sliced, changed, "changed.vemorun").value);
    (void)sliced.answerUntilOpened();
    EXPECT_EQ(frameCount(sliced.history), LONG_RUN_FRAMES);
    EXPECT_EQ(sliced.shown, LONG_RUN_FRAMES - 1);
    EXPECT_EQ(worldBytes(sliced.driver.world), worldBytes(whole.driver.world));
    ASSERT_EQ(sliced.notices.size(), 1u);
    EXPECT_EQ(sliced.notices[0].rfind("changed.vemorun: differs at frame ", 0), 0u)
        << sliced.notices[0];
    EXPECT_EQ(noticeKind(sliced, sliced.notices[0]), NoticeKind::RUN_DIFFERS);

    // A refusal while the differing run is shown, its line still in the
    // status, is a refusal all the same.
    EXPECT_FALSE(openRunText(sliced, "not a record\n", "junk.vemorun").value);
    ASSERT_EQ(sliced.notices.size(), 2u);
    EXPECT_EQ(sliced.notices[1].rfind("Cannot open junk.vemorun: ", 0), 0u) << sliced.notices[1];
    EXPECT_FALSE(sliced.verification.empty());
    EXPECT_EQ(noticeKind(sliced, sliced.notices[1]), NoticeKind::REFUSAL);
}

}  // namespace
}  // namespace vemo
