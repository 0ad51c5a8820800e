// The one run behind every window: with controls it must show, at every
// frame it ever stepped, exactly the world and picture of the program
// without controls on the same clock, across pauses, scrubbing, steps back
// and their branches, resizes, the 32-bit clock's wrap and every speed; and
// every input reaches it through one entry, which tells the platform what
// to do next.

#include "shell/run/window_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "shell/run/run_files.h"
#include "tests/lib/same_picture.h"
#include "tests/lib/scratch_dir.h"
#include "tests/lib/scripted_run.h"
#include "tests/lib/world.h"
#include "world/state_hash.h"
#include "world/step.h"
#include "world/world_snapshot.h"

namespace vemo {
namespace {

// A run as a window meets it: the real clock at each paint, the client
// area of each paint.
struct RunCase {
    const char* name;
    std::uint32_t seed;
    std::optional<std::uint32_t> frameMs;
    ClientSize first;
    std::uint32_t startMs;  // the real clock at frame 0
    std::uint32_t frames;
    std::uint32_t (*gapMs)(std::uint32_t f);  // real ms from paint f - 1 to paint f
    std::vector<std::pair<std::uint32_t, ClientSize>> resizes;  // from frame, size
};

std::uint32_t paintTime(const RunCase& c, std::uint32_t frame) {
    std::uint32_t t = c.startMs;
    for (std::uint32_t f = 1; f <= frame; ++f) {
        t += c.gapMs(f);
    }
    return t;
}

ClientSize clientAt(const RunCase& c, std::uint32_t frame) {
    ClientSize size = c.first;
    for (const auto& [from, to] : c.resizes) {
        if (from <= frame) {
            size = to;
        }
    }
    return size;
}

using testing::samePicture;

// The oracle: the program without controls, frame after frame through
// onPaint on the same clock, up to and including `frame`.
std::unique_ptr<FrameDriver> uninterrupted(const RunCase& c, std::uint32_t frame) {
    auto driver = std::make_unique<FrameDriver>();
    driver->clocks = scriptedClocks();
    driver->options.seed = c.seed;
    driver->options.frameMs = c.frameMs;
    for (std::uint32_t f = 0; f <= frame; ++f) {
        scriptedTime.milliseconds = paintTime(c, f);
        (void)onPaint(*driver, clientAt(c, f));
    }
    return driver;
}

using testing::paintEvery;
using testing::ScriptedRun;

class WindowRunTest : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override { freshRun(); }

    void freshRun() {
        (void)endWindowRun(run);
        run = WindowRun{};
        scriptedTime = {0, 77};
        run.driver.clocks = scriptedClocks();
        run.options.seed = GetParam().seed;
        run.options.frameMs = GetParam().frameMs;
        run.options.controls = true;
    }
    void TearDown() override { (void)endWindowRun(run); }

    // Paints frames up to `last` as the window would.
    void paintUpTo(std::uint32_t last) {
        for (std::uint32_t f = 0; f <= last; ++f) {
            scriptedTime.milliseconds = paintTime(GetParam(), f);
            (void)paintFrame(run, clientAt(GetParam(), f));
        }
    }

    // The shown world, drawn (drawing reseeds the generator) at frame
    // `frame`'s client area, against the oracle's at `frame`.
    void expectShowsFrame(std::uint32_t frame) {
        ASSERT_EQ(run.shown, frame);
        const FrameView view = paintFrame(run, clientAt(GetParam(), frame));
        auto oracle = uninterrupted(GetParam(), frame);
        EXPECT_EQ(testing::worldDifference(run.driver.world, oracle->world), "");
        EXPECT_EQ(stateHash(run.driver.world), stateHash(oracle->world));
        const FrameView expected =
            drawWorld(oracle->buffer, oracle->world, clientAt(GetParam(), frame));
        EXPECT_TRUE(samePicture(view, expected));
        (void)onDestroy(*oracle);
    }

    // Resumes from the shown frame and paints `count` more frames with the
    // case's gaps: the branch must continue as the uninterrupted run did.
    void expectContinuesAsTheRun(std::uint32_t count) {
        const std::uint32_t from = static_cast<std::uint32_t>(run.shown);
        if (run.paused) {
            togglePause(run);
        }
        for (std::uint32_t f = from + 1; f <= from + count && f < GetParam().frames; ++f) {
            scriptedTime.milliseconds += GetParam().gapMs(f);
            (void)paintFrame(run, clientAt(GetParam(), f));
            ASSERT_EQ(run.shown, f);
        }
        EXPECT_EQ(frameCount(run.history), run.shown + 1);  // the frames after `from` were dropped
        run.paused = true;
        expectShowsFrame(static_cast<std::uint32_t>(run.shown));
    }

    std::vector<std::uint32_t> framesToShow() const {
        const std::uint32_t n = GetParam().frames;
        std::vector<std::uint32_t> frames = {
            0,     1,    SNAPSHOT_INTERVAL - 1, SNAPSHOT_INTERVAL, SNAPSHOT_INTERVAL + 1, n / 2,
            n - 2, n - 1};
        return frames;
    }

    WindowRun run;
};

TEST_P(WindowRunTest, RunningAtNormalSpeedIsTheProgramsRun) {
    auto oracle = std::make_unique<FrameDriver>();
    oracle->clocks = scriptedClocks();
    oracle->options.seed = GetParam().seed;
    oracle->options.frameMs = GetParam().frameMs;
    for (std::uint32_t f = 0; f < GetParam().frames; ++f) {
        scriptedTime.milliseconds = paintTime(GetParam(), f);
        const ClientSize client = clientAt(GetParam(), f);
        const FrameView view = paintFrame(run, client);
        const FrameView expected = onPaint(*oracle, client);
        ASSERT_EQ(run.shown, f);
        ASSERT_EQ(run.driver.lastElapsed, oracle->lastElapsed) << "frame " << f;
        ASSERT_EQ(stateHash(run.driver.world), stateHash(oracle->world)) << "frame " << f;
        ASSERT_TRUE(samePicture(view, expected)) << "frame " << f;
        ASSERT_EQ(clientAreaAt(run.history, f), client) << "frame " << f;
    }
    EXPECT_EQ(testing::worldDifference(run.driver.world, oracle->world), "");
    // Saved, each frame is drawn at the client area the user saw it in.
    RunHistory saved;
    saved.record = *readRecord(shownRunText(run)).value;
    for (std::uint32_t f = 0; f < GetParam().frames; ++f) {
        ASSERT_EQ(clientAreaAt(saved, f), clientAt(GetParam(), f)) << "saved frame " << f;
    }
    (void)onDestroy(*oracle);
}

TEST_P(WindowRunTest, ScrubbingToAnyFrameShowsItsWorldAndContinuesAsTheRun) {
    for (const std::uint32_t k : framesToShow()) {
        SCOPED_TRACE("frame " + std::to_string(k));
        paintUpTo(GetParam().frames - 1);
        run.paused = true;
        showFrame(run, k);
        expectShowsFrame(k);
        expectContinuesAsTheRun(7);
        freshRun();
    }
}

TEST_P(WindowRunTest, SteppingBackToAnyFrameShowsItsWorld) {
    paintUpTo(GetParam().frames - 1);
    for (const std::uint32_t k : framesToShow()) {
        SCOPED_TRACE("frame " + std::to_string(k));
        // From far enough ahead to cross a snapshot on the way.
        showFrame(run, std::min<std::uint64_t>(k + SNAPSHOT_INTERVAL + 3, GetParam().frames - 1));
        while (run.shown > k) {
            stepBack(run);
        }
        EXPECT_TRUE(run.paused);
        expectShowsFrame(k);
    }
    stepBack(run);  // at frame 0 already
    showFrame(run, 0);
    stepBack(run);
    EXPECT_EQ(run.shown, 0u);
}

TEST_P(WindowRunTest, TheNearestSnapshotIsTheWorldAtItsFrame) {
    paintUpTo(GetParam().frames - 1);
    for (const std::uint32_t k : framesToShow()) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const std::uint64_t base = snapshotFrameFor(run.history, k);
        ASSERT_LE(base, k);
        const auto& frames = run.history.imageFrame;
        const auto j = static_cast<std::size_t>(std::find(frames.begin(), frames.end(), base) -
                                                frames.begin());
        ASSERT_LT(j, frames.size());
        World restored;
        (void)restoreSnapshot(restored, run.history.images.data() + run.history.imageAt[j]);
        auto oracle = uninterrupted(GetParam(), static_cast<std::uint32_t>(base));
        BackBuffer buffer;
        (void)drawWorld(buffer, restored, clientAt(GetParam(), static_cast<std::uint32_t>(base)));
        EXPECT_EQ(testing::worldDifference(restored, oracle->world), "");
        destroyBalls(restored);
        (void)onDestroy(*oracle);
    }
}

TEST_P(WindowRunTest, PausingForAnyRealTimeChangesNothing) {
    const std::uint32_t p = GetParam().frames / 3;
    paintUpTo(p);
    togglePause(run);
    EXPECT_FALSE(wantsFrames(run));
    const std::uint64_t hash = stateHash(run.driver.world);
    for (const std::uint32_t wait : {1u, 16u, 5000u, 0x80000000u, 0x7fffffffu, 123456u}) {
        scriptedTime.milliseconds += wait;
        (void)paintFrame(run, clientAt(GetParam(), p));
        ASSERT_EQ(run.shown, p);
        ASSERT_EQ(stateHash(run.driver.world), hash);
    }
    EXPECT_EQ(frameCount(run.history), p + 1);
    expectContinuesAsTheRun(40);
}

TEST_P(WindowRunTest, ASavedRunReplaysToTheShownWorldAndPicture) {
    const std::uint32_t k = GetParam().frames / 2 + 3;
    paintUpTo(GetParam().frames - 1);
    showFrame(run, k);
    run.paused = true;
    // Resized while paused: the record ends with a redraw at the new size.
    const ClientSize resized{211, 197};
    const testing::ScratchDir dir("vemo-controls");
    const auto path = dir / "run.txt";
    for (const ClientSize client : {clientAt(GetParam(), k), resized}) {
        SCOPED_TRACE(client.width);
        const FrameView shown = paintFrame(run, client);
        ASSERT_EQ(saveRunFile(run, shownRunText(run), path).why, "");
        const Outcome<RunRecord> read = readRecord(*readRunFile(path).value);
        ASSERT_TRUE(read.value) << read.why;
        EXPECT_EQ(read.value->elapsed.size(), k + 1);
        FrameDriver replay;
        FrameView last;
        replayRecord(replay, *read.value, [&](FrameView view, std::uint32_t) { last = view; });
        EXPECT_EQ(testing::worldDifference(run.driver.world, replay.world), "");
        EXPECT_TRUE(samePicture(shown, last));
        (void)onDestroy(replay);

        // And opened, it is the run at its last frame, paused, every frame kept.
        ScriptedRun opened({}, {}, scriptedTime);
        ASSERT_EQ(openRunFile(opened, path).why, "");
        (void)paintFrame(opened, client);
        EXPECT_TRUE(opened.paused);
        EXPECT_EQ(opened.shown, k);
        EXPECT_EQ(frameCount(opened.history), k + 1);
        EXPECT_EQ(testing::worldDifference(opened.driver.world, run.driver.world), "");
        showFrame(opened, 1);
        showFrame(run, 1);
        EXPECT_EQ(stateHash(opened.driver.world), stateHash(run.driver.world));
        showFrame(run, k);
        // Kept, so that the second save replaces a record already there.
    }
}

std::uint32_t steady16(std::uint32_t) {
    return 16;
}
std::uint32_t steady1(std::uint32_t) {
    return 1;
}
std::uint32_t steady1000(std::uint32_t) {
    return 1000;
}
std::uint32_t steady20(std::uint32_t) {
    return 20;
}
// A busy machine: mostly 16 or 17 ms, now and then a stall of seconds.
std::uint32_t stalls(std::uint32_t f) {
    return f % 37 == 0 ? 2500 + f : f % 53 == 0 ? 700 : 16 + f % 2;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WindowRunTest,
    ::testing::Values(
        RunCase{"RealClockStalls", 5, std::nullopt, {384, 341}, 1000, 150, stalls, {}},
        RunCase{"OneMillisecondFrames", 9, 1, {384, 341}, 0, 150, steady1, {}},
        RunCase{
            "RealClockWrap", 11, std::nullopt, {300, 300}, 0xffffffffu - 900, 150, steady16, {}},
        RunCase{"SecondFrames", 12, 1000, {300, 300}, 0, 110, steady1000, {}},
        RunCase{"BoxSmallerThanItsBallsReachesNaN", 7, 20, {1, 1}, 0, 520, steady20, {}},
        RunCase{"ClientAreaChanges",
                5,
                16,
                {384, 341},
                0,
                150,
                steady16,
                {{20, {500, 420}}, {21, {120, 90}}, {70, {384, 341}}}},
        RunCase{"BackToTheFirstSize",
                5,
                16,
                {384, 341},
                0,
                60,
                steady16,
                {{10, {500, 420}}, {20, {384, 341}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowRunLimit, AFrameLimitStopsStepsAndRepaints) {
    ScriptedRun run(16);
    run.options.frames = 10;
    EXPECT_TRUE(wantsFrames(run));
    paintEvery(run, 16, 30, {200, 200});
    EXPECT_EQ(run.shown, 9u);
    EXPECT_FALSE(wantsFrames(run));
    stepForward(run);
    EXPECT_EQ(run.shown, 9u);
    stepBack(run);
    EXPECT_EQ(run.shown, 8u);
}

// A window painting far faster than the clock ticks keeps at most one frame
// a millisecond, and still shows the plain program's world.
TEST(WindowRunOnTheRealClock, KeepsNoFrameThatSteppedNothing) {
    ScriptedRun run({}, 5, {1000, 1});
    FrameDriver plain;
    plain.clocks = scriptedClocks();
    plain.options.seed = 5;
    for (int ms = 0; ms < 600; ++ms) {
        for (int paint = 0; paint < 4; ++paint) {
            (void)paintFrame(run, {300, 200});
            (void)onPaint(plain, {300, 200});
        }
        scriptedTime.milliseconds += 1;
    }
    EXPECT_EQ(frameCount(run.history), 600u);
    EXPECT_EQ(plain.framesStepped, 2400u);
    EXPECT_EQ(testing::worldDifference(run.driver.world, plain.world), "");
    EXPECT_LE(run.history.imageAt.size(), 600 / SNAPSHOT_SPAN_MS + 1);
    (void)onDestroy(plain);
}

// The page's menu puts a plain run in the user's hands at the frame shown:
// paused, every frame so far kept and shown exactly.
TEST(ShowControls, TakesAPlainRunAsItStands) {
    ScriptedRun run({}, 5, {300, 1});
    run.options.controls = false;
    run.keepFrames = true;
    FrameDriver plain;
    plain.clocks = scriptedClocks();
    plain.options.seed = 5;
    std::vector<std::uint64_t> hashes;
    for (int frame = 0; frame < 90; ++frame) {
        const ClientSize client =
            frame < 50 || frame >= 70 ? ClientSize{300, 200} : ClientSize{240, 180};
        (void)paintFrame(run, client);
        (void)onPaint(plain, client);
        hashes.push_back(stateHash(plain.world));
        scriptedTime.milliseconds += 7 + frame % 5;
    }
    showControls(run);
    EXPECT_TRUE(run.options.controls);
    EXPECT_TRUE(run.paused);
    EXPECT_EQ(run.shown, 89u);
    (void)paintFrame(run, {300, 200});  // drawn, as the plain one was
    EXPECT_EQ(run.shown, 89u);
    EXPECT_EQ(testing::worldDifference(run.driver.world, plain.world), "");
    showFrame(run, 30);
    EXPECT_EQ(stateHash(run.driver.world), hashes[30]);
    EXPECT_EQ(clientAreaAt(run.history, 60).width, 240);
    for (std::uint64_t frame = 0; frame < 90; ++frame) {
        EXPECT_EQ(clientAreaAt(run.history, frame),
                  (frame < 50 || frame >= 70 ? ClientSize{300, 200} : ClientSize{240, 180}))
            << "frame " << frame;
    }
    (void)onDestroy(plain);
}

// Closing the window finishes the record: with controls, the run as Save
// run would write it; closed before any frame, an empty record and exit 0,
// as without controls.
TEST(EndWindowRun, WritesTheControlledRunsRecordAtTheClose) {
    const testing::ScratchDir dir("vemo-end");
    for (const bool painted : {false, true}) {
        SCOPED_TRACE(painted);
        ScriptedRun run(16, 5);
        ASSERT_TRUE(openRecordFile(run.record, dir / "record.txt").value);
        std::string expected;
        if (painted) {
            paintEvery(run, 16, 12, {300, 200});
            stepBack(run);
            expected = shownRunText(run);
        }
        const Outcome<int> ended = endWindowRun(run);
        ASSERT_TRUE(ended.value) << ended.why;
        EXPECT_EQ(*ended.value, 0);
        EXPECT_EQ(*readRunFile(dir / "record.txt").value, expected);
    }
}

// A client area changed at a frame stays that frame's when the run steps
// back to it and goes on: the frame was drawn at it.
TEST(WindowRunSizes, AChangeAtTheFrameSteppedBackToStaysAtThatFrame) {
    ScriptedRun run(16, 5);
    paintEvery(run, 16, 20, {384, 341});  // frames 0 to 19
    paintEvery(run, 16, 10, {500, 420});  // 20 to 29
    togglePause(run);
    showFrame(run, 20);
    togglePause(run);
    paintEvery(run, 16, 10, {500, 420});
    ASSERT_EQ(run.shown, 30u);
    for (std::uint64_t frame = 0; frame <= run.shown; ++frame) {
        EXPECT_EQ(clientAreaAt(run.history, frame),
                  (frame < 20 ? ClientSize{384, 341} : ClientSize{500, 420}))
            << "frame " << frame;
    }
    ASSERT_EQ(run.history.record.sizes.size(), 2u);
    EXPECT_EQ(run.history.record.sizes[1].frame, 20u);
}

}  // namespace
}  // namespace vemo
