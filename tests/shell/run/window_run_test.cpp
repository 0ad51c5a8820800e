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

bool samePicture(const FrameView& a, const FrameView& b) {
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (int y = 0; y < a.height; ++y) {
        if (std::memcmp(a.pixels + y * a.stride, b.pixels + y * b.stride,
                        sizeof(Pixel) * static_cast<std::size_t>(a.width)) != 0) {
            return false;
        }
    }
    return true;
}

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
    }
    EXPECT_EQ(testing::worldDifference(run.driver.world, oracle->world), "");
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
                {{20, {500, 420}}, {21, {120, 90}}, {70, {384, 341}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The 32-bit frame clock wraps at frame 4294968 of a 1000 ms clock, too far
// for a run to reach in a test: a run set there by hand.
TEST(WindowRunClock, TheFrameClockWrapsAsTheProgramsDoes) {
    ScriptedRun run(1000, 1);
    (void)paintFrame(run, {100, 100});
    run.history.record.elapsed[0] = static_cast<std::uint32_t>(4294966ull * 1000);  // as if there
    stepForward(run);
    EXPECT_EQ(run.driver.lastElapsed, static_cast<std::uint32_t>(4294967ull * 1000));
    stepForward(run);
    EXPECT_EQ(run.driver.lastElapsed, static_cast<std::uint32_t>(4294968ull * 1000));
}

// Speed: the real clock's time runs at the speed; the frame clock's frames
// keep their times and come at the speed.
TEST(WindowRunSpeed, TheRealClockRunsAtTheSpeed) {
    ScriptedRun run({}, {}, {5000, 1});
    (void)paintFrame(run, {200, 200});
    const std::uint32_t quarters[] = {1, 2, 4, 8};
    std::uint32_t expected = 0;
    for (std::uint32_t speed = 0; speed < 4; ++speed) {
        setSpeed(run, speed);
        for (int frame = 0; frame < 5; ++frame) {
            scriptedTime.milliseconds += 40;
            (void)paintFrame(run, {200, 200});
            expected += 40 * quarters[speed] / 4;
            ASSERT_EQ(run.driver.lastElapsed, expected) << "speed " << speed;
        }
    }
    EXPECT_EQ(statusLine(run).find("speed 2") != std::string::npos, true);
    EXPECT_TRUE(takeInput(run, keyInput({"+"})));
    EXPECT_EQ(run.speed, 3u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(takeInput(run, keyInput({"-"})));
    }
    EXPECT_EQ(run.speed, 0u);
}

TEST(WindowRunSpeed, TheFrameClockKeepsItsTimesAndComesAtTheSpeed) {
    const std::uint32_t quarters[] = {1, 2, 4, 8};
    for (std::uint32_t speed = 0; speed < 4; ++speed) {
        SCOPED_TRACE(speed);
        ScriptedRun run(16);
        setSpeed(run, speed);
        (void)paintFrame(run, {200, 200});
        paintEvery(run, 1, 320, {200, 200});  // a display at 1 ms a paint for 320 real ms
        EXPECT_EQ(run.shown, 320 / (16 * 4 / quarters[speed]));
        EXPECT_EQ(run.driver.lastElapsed, run.shown * 16);
    }
}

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
        const ClientSize client = frame < 50 ? ClientSize{300, 200} : ClientSize{240, 180};
        (void)paintFrame(run, client);
        (void)onPaint(plain, client);
        hashes.push_back(stateHash(plain.world));
        scriptedTime.milliseconds += 7 + frame % 5;
    }
    showControls(run);
    EXPECT_TRUE(run.options.controls);
    EXPECT_TRUE(run.paused);
    EXPECT_EQ(run.shown, 89u);
    (void)paintFrame(run, {240, 180});  // drawn, as the plain one was
    EXPECT_EQ(run.shown, 89u);
    EXPECT_EQ(testing::worldDifference(run.driver.world, plain.world), "");
    showFrame(run, 30);
    EXPECT_EQ(stateHash(run.driver.world), hashes[30]);
    EXPECT_EQ(clientAreaAt(run.history, 60).width, 240);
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

// At every speed, across the real clock's 32-bit wrap, a resize, a step
// back that branches and a same-seed restart, every frame the run keeps
// shows what the program without controls shows when fed the same frames:
// the kept times, client areas, snapshots and random state all agree.
class EverySpeed : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(EverySpeed, EveryKeptFrameIsTheUninterruptedRunsFrame) {
    ScriptedRun run({}, 21, {0xffffffffu - 700, 1});
    setSpeed(run, GetParam());
    const ClientSize small{260, 210};
    const ClientSize large{330, 250};
    auto paints = [&](int count, ClientSize client) {
        for (int paint = 0; paint < count; ++paint) {
            scriptedTime.milliseconds += 13 + paint % 7;
            (void)paintFrame(run, client);
        }
    };
    paints(40, small);
    stepBack(run);
    stepBack(run);
    togglePause(run);  // a branch from frame 37
    paints(30, large);
    EXPECT_TRUE(takeInput(run, buttonInput(Control::RESTART_NEW_SEED, true)));
    EXPECT_EQ(frameCount(run.history), 1u);
    paints(60, large);
    EXPECT_EQ(frameCount(run.history), run.shown + 1);

    const Outcome<RunRecord> record = readRecord(shownRunText(run));
    ASSERT_TRUE(record.value) << record.why;
    EXPECT_EQ(record.value->sizes.front().size.width, small.width);  // the first box again
    std::vector<std::uint64_t> hashes;
    FrameDriver replay;
    replayRecord(replay, *record.value,
                 [&](FrameView, std::uint32_t) { hashes.push_back(stateHash(replay.world)); });
    (void)onDestroy(replay);
    ASSERT_EQ(hashes.size(), frameCount(run.history));
    for (std::uint64_t k = hashes.size() - 1;; k -= std::min<std::uint64_t>(k, 5)) {
        showFrame(run, k);
        (void)paintFrame(run, clientAreaAt(run.history, k));  // drawn, as the replay was
        ASSERT_EQ(stateHash(run.driver.world), hashes[k]) << "frame " << k;
        if (k == 0) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, EverySpeed, ::testing::Values(0u, 1u, 2u, 3u),
                         [](const auto& info) {
                             return std::string("Quarters") +
                                    std::to_string(SPEED_QUARTERS[info.param]);
                         });

}  // namespace
}  // namespace vemo
