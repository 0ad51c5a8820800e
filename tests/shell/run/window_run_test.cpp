#include "shell/run/controlled_run.h"

#include <gtest/gtest.h>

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

#include "shell/run/control_keys.h"
#include "world/state_hash.h"
#include "world/step.h"
#include "world/world_snapshot.h"
#include "tests/lib/scratch_dir.h"
#include "tests/lib/world.h"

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

// A controlled run on the scripted clocks, which start at `start` (a new
// seed comes from its wall-clock second), with the frame clock and seed
// the user gave, if any; destroyed as its window would destroy it, even
// where a check ends the test early.
struct ScriptedRun : ControlledRun {
    explicit ScriptedRun(std::optional<std::uint32_t> frameMs = {},
                         std::optional<std::uint32_t> seed = {}, ScriptedTime start = {0, 1}) {
        scriptedTime = start;
        driver.clocks = scriptedClocks();
        options.frameMs = frameMs;
        options.seed = seed;
    }
    ~ScriptedRun() { (void)destroyControlledRun(*this); }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;
};

// Paints `paints` times, `ms` apart on the scripted clock, each of `client`.
void paintEvery(ControlledRun& run, std::uint32_t ms, int paints, ClientSize client) {
    for (int paint = 0; paint < paints; ++paint) {
        scriptedTime.milliseconds += ms;
        (void)paintControlled(run, client);
    }
}

class ControlledRunTest : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override { freshRun(); }

    void freshRun() {
        (void)destroyControlledRun(run);
        run = ControlledRun{};
        scriptedTime = {0, 77};
        run.driver.clocks = scriptedClocks();
        run.options.seed = GetParam().seed;
        run.options.frameMs = GetParam().frameMs;
    }
    void TearDown() override { (void)destroyControlledRun(run); }

    // Paints frames up to `last` as the window would.
    void paintUpTo(std::uint32_t last) {
        for (std::uint32_t f = 0; f <= last; ++f) {
            scriptedTime.milliseconds = paintTime(GetParam(), f);
            (void)paintControlled(run, clientAt(GetParam(), f));
        }
    }

    // The shown world, drawn (drawing reseeds the generator) at frame
    // `frame`'s client area, against the oracle's at `frame`.
    void expectShowsFrame(std::uint32_t frame) {
        ASSERT_EQ(run.shown, frame);
        const FrameView view = paintControlled(run, clientAt(GetParam(), frame));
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
            (void)paintControlled(run, clientAt(GetParam(), f));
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

    ControlledRun run;
};

TEST_P(ControlledRunTest, RunningAtNormalSpeedIsTheProgramsRun) {
    auto oracle = std::make_unique<FrameDriver>();
    oracle->clocks = scriptedClocks();
    oracle->options.seed = GetParam().seed;
    oracle->options.frameMs = GetParam().frameMs;
    for (std::uint32_t f = 0; f < GetParam().frames; ++f) {
        scriptedTime.milliseconds = paintTime(GetParam(), f);
        const ClientSize client = clientAt(GetParam(), f);
        const FrameView view = paintControlled(run, client);
        const FrameView expected = onPaint(*oracle, client);
        ASSERT_EQ(run.shown, f);
        ASSERT_EQ(run.driver.lastElapsed, oracle->lastElapsed) << "frame " << f;
        ASSERT_EQ(stateHash(run.driver.world), stateHash(oracle->world)) << "frame " << f;
        ASSERT_TRUE(samePicture(view, expected)) << "frame " << f;
    }
    EXPECT_EQ(testing::worldDifference(run.driver.world, oracle->world), "");
    (void)onDestroy(*oracle);
}

TEST_P(ControlledRunTest, ScrubbingToAnyFrameShowsItsWorldAndContinuesAsTheRun) {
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

TEST_P(ControlledRunTest, SteppingBackToAnyFrameShowsItsWorld) {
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

TEST_P(ControlledRunTest, TheNearestSnapshotIsTheWorldAtItsFrame) {
    paintUpTo(GetParam().frames - 1);
    for (const std::uint32_t k : framesToShow()) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const std::uint64_t base = snapshotFrameFor(run.history, k);
        ASSERT_LE(base, k);
        ASSERT_GT(base + SNAPSHOT_INTERVAL, k);
        World restored;
        (void)restoreSnapshot(
            restored, run.history.images.data() + run.history.imageAt[base / run.history.interval]);
        auto oracle = uninterrupted(GetParam(), static_cast<std::uint32_t>(base));
        BackBuffer buffer;
        (void)drawWorld(buffer, restored, clientAt(GetParam(), static_cast<std::uint32_t>(base)));
        EXPECT_EQ(testing::worldDifference(restored, oracle->world), "");
        destroyBalls(restored);
        (void)onDestroy(*oracle);
    }
}

TEST_P(ControlledRunTest, PausingForAnyRealTimeChangesNothing) {
    const std::uint32_t p = GetParam().frames / 3;
    paintUpTo(p);
    togglePause(run);
    EXPECT_FALSE(wantsFrames(run));
    const std::uint64_t hash = stateHash(run.driver.world);
    for (const std::uint32_t wait : {1u, 16u, 5000u, 0x80000000u, 0x7fffffffu, 123456u}) {
        scriptedTime.milliseconds += wait;
        (void)paintControlled(run, clientAt(GetParam(), p));
        ASSERT_EQ(run.shown, p);
        ASSERT_EQ(stateHash(run.driver.world), hash);
    }
    EXPECT_EQ(frameCount(run.history), p + 1);
    expectContinuesAsTheRun(40);
}

TEST_P(ControlledRunTest, ASavedRunReplaysToTheShownWorldAndPicture) {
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
        const FrameView shown = paintControlled(run, client);
        ASSERT_EQ(saveRun(run, path).why, "");
        const Outcome<RunRecord> read = [&] {
            std::ifstream in(path, std::ios::binary);  // closed before the file goes
            return readRecord(in);
        }();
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
        ASSERT_EQ(openRun(opened, path).why, "");
        (void)paintControlled(opened, client);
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
    Runs, ControlledRunTest,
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

// A run longer than its snapshots can cover drops every other one and
// doubles the interval, again and again: every frame still shows exactly.
TEST(ControlledRunHistory, ThinnedSnapshotsStillShowEveryFrameExactly) {
    ScriptedRun run(16, 8);
    run.history.maxSnapshots = 3;
    FrameDriver oracle;
    oracle.clocks = scriptedClocks();
    oracle.options = run.options;
    std::vector<std::uint64_t> hashes;
    for (int paint = 0; paint < 400; ++paint) {
        scriptedTime.milliseconds += 16;
        (void)paintControlled(run, {300, 250});
        (void)onPaint(oracle, {300, 250});
        hashes.push_back(stateHash(oracle.world));
    }
    EXPECT_EQ(run.history.interval, SNAPSHOT_INTERVAL * 8);  // 400 frames over 3 snapshots
    EXPECT_LE(run.history.imageAt.size(), 3u);
    for (std::uint64_t k = 399;; k -= std::min<std::uint64_t>(k, 7)) {
        showFrame(run, k);
        ASSERT_EQ(stateHash(run.driver.world), hashes[k]) << "frame " << k;
        if (k == 0) {
            break;
        }
    }
    stepForward(run);  // a branch after frame 0 drops the snapshots after it
    EXPECT_EQ(run.history.imageAt.size(), 1u);
    (void)onDestroy(oracle);
}

// The 32-bit frame clock wraps at frame 4294968 of a 1000 ms clock, too far
// for a run to reach in a test: a run set there by hand.
TEST(ControlledRunClock, TheFrameClockWrapsAsTheProgramsDoes) {
    ScriptedRun run(1000, 1);
    (void)paintControlled(run, {100, 100});
    run.history.record.elapsed[0] = static_cast<std::uint32_t>(4294966ull * 1000);  // as if there
    stepForward(run);
    EXPECT_EQ(run.driver.lastElapsed, static_cast<std::uint32_t>(4294967ull * 1000));
    stepForward(run);
    EXPECT_EQ(run.driver.lastElapsed, static_cast<std::uint32_t>(4294968ull * 1000));
}

// Speed: the real clock's time runs at the speed; the frame clock's frames
// keep their times and come at the speed.
TEST(ControlledRunSpeed, TheRealClockRunsAtTheSpeed) {
    ScriptedRun run({}, {}, {5000, 1});
    (void)paintControlled(run, {200, 200});
    const std::uint32_t quarters[] = {1, 2, 4, 8};
    std::uint32_t expected = 0;
    for (std::uint32_t speed = 0; speed < 4; ++speed) {
        setSpeed(run, speed);
        for (int frame = 0; frame < 5; ++frame) {
            scriptedTime.milliseconds += 40;
            (void)paintControlled(run, {200, 200});
            expected += 40 * quarters[speed] / 4;
            ASSERT_EQ(run.driver.lastElapsed, expected) << "speed " << speed;
        }
    }
    EXPECT_EQ(statusLine(run).find("speed 2") != std::string::npos, true);
    faster(run);
    EXPECT_EQ(run.speed, 3u);
    for (int i = 0; i < 6; ++i) {
        slower(run);
    }
    EXPECT_EQ(run.speed, 0u);
}

TEST(ControlledRunSpeed, TheFrameClockKeepsItsTimesAndComesAtTheSpeed) {
    const std::uint32_t quarters[] = {1, 2, 4, 8};
    for (std::uint32_t speed = 0; speed < 4; ++speed) {
        SCOPED_TRACE(speed);
        ScriptedRun run(16);
        setSpeed(run, speed);
        (void)paintControlled(run, {200, 200});
        paintEvery(run, 1, 320, {200, 200});  // a display at 1 ms a paint for 320 real ms
        EXPECT_EQ(run.shown, 320 / (16 * 4 / quarters[speed]));
        EXPECT_EQ(run.driver.lastElapsed, run.shown * 16);
    }
}

TEST(ControlledRunLimit, AFrameLimitStopsStepsAndRepaints) {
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

// The status line and timeline after a frame: ten times a second while
// the run runs, at once once it has stopped.
TEST(ControlledRunState, IsDueTenTimesASecondWhileRunningAndAtOnceWhenStopped) {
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

TEST(ControlledRunRestart, RestartsWithTheSameOrANewSeed) {
    ScriptedRun run(16, 5, {0, 4242});
    (void)paintControlled(run, {300, 200});
    const std::uint64_t first = stateHash(run.driver.world);
    paintEvery(run, 16, 40, {300, 200});
    (void)paintControlled(run, {500, 500});  // resized: the same seed restarts in the first box
    EXPECT_TRUE(applyControl(run, controlForKey({"R", true, false})));
    EXPECT_EQ(run.shown, 0u);
    EXPECT_EQ(frameCount(run.history), 1u);
    EXPECT_EQ(stateHash(run.driver.world), first);
    EXPECT_TRUE(applyControl(run, controlForKey({"r", false, false})));
    EXPECT_EQ(run.history.record.seed, 4242u);
    EXPECT_EQ(run.driver.world.box.width, 500);
}

TEST(ControlledRunStatus, SaysTheFrameTimeSeedSpeedAndHashOfTheShownWorld) {
    ScriptedRun run(16, 5);
    EXPECT_EQ(statusLine(run), "");  // nothing shown yet
    paintEvery(run, 16, 130, {384, 341});
    showFrame(run, 125);
    togglePause(run);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(stateHash(run.driver.world)));
    const std::string expected =
        "frame 125  " +
        [] {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.3f",
                          static_cast<double>(simulationTime(125.0f * 16)));
            return std::string(seconds);
        }() +
        " s  seed 5  speed 1  0 fps  hash " + hash + "  paused";
    EXPECT_EQ(statusLine(run), expected);
}

// The one key table every shell forwards to.
struct KeyCase {
    KeyPress key;
    Control control;
};

class ControlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ControlKeys, MapToTheirControl) {
    EXPECT_EQ(controlForKey(GetParam().key), GetParam().control);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ControlKeys,
    ::testing::Values(
        KeyCase{{"Space"}, Control::PauseResume}, KeyCase{{"Right"}, Control::StepForward},
        KeyCase{{"."}, Control::StepForward}, KeyCase{{"Left"}, Control::StepBack},
        KeyCase{{","}, Control::StepBack}, KeyCase{{"-"}, Control::Slower},
        KeyCase{{"+", true}, Control::Faster}, KeyCase{{"+"}, Control::Faster},
        KeyCase{{"r"}, Control::RestartNewSeed}, KeyCase{{"R", true}, Control::RestartSameSeed},
        KeyCase{{"r", true}, Control::RestartSameSeed}, KeyCase{{"s", false, true}, Control::Save},
        KeyCase{{"O", false, true}, Control::Open}, KeyCase{{"s"}, Control::None},
        KeyCase{{"Space", false, true}, Control::None}, KeyCase{{"s", true, true}, Control::None},
        KeyCase{{"r", false, true}, Control::None}, KeyCase{{"Up"}, Control::None},
        KeyCase{{""}, Control::None}));

// Open run with a bad file: one line naming the file and the problem, and
// the run on screen exactly as it was, still running.
struct BadFile {
    const char* name;
    const char* problem;
    void (*make)(const std::filesystem::path& path);
};

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class OpenBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(OpenBadFile, NamesTheFileAndLeavesTheRunAsItWas) {
    const testing::ScratchDir dir("vemo-bad");
    const auto path = dir / (std::string(GetParam().name) + ".txt");
    // Taking every permission away leaves a file readable to root, and on
    // Windows merely read-only, which also keeps it from being removed.
    struct Restore {
        std::filesystem::path path;
        ~Restore() {
            std::error_code ignored;
            std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    } restore{path};
    GetParam().make(path);
    if (std::string(GetParam().name) == "Unreadable" && std::ifstream(path).good()) {
        GTEST_SKIP() << "files stay readable to this user";
    }

    ScriptedRun run(16, {}, {0, 3});
    paintEvery(run, 16, 50, {300, 200});
    showFrame(run, 20);
    const std::string before = statusLine(run);
    const std::uint64_t frames = frameCount(run.history);

    const std::string error = openRun(run, path).why;
    EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(statusLine(run), before);
    EXPECT_EQ(frameCount(run.history), frames);
    EXPECT_FALSE(run.paused);
    EXPECT_TRUE(wantsFrames(run));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenBadFile,
    ::testing::Values(
        BadFile{"Missing", "no such file", [](const std::filesystem::path&) {}},
        BadFile{"Folder", "folder", [](const auto& p) { std::filesystem::create_directory(p); }},
        BadFile{"Empty", "line 1: empty", [](const auto& p) { writeText(p, ""); }},
        BadFile{"CutFirstLine", "line 1: cut short",
                [](const auto& p) { writeText(p, "vemo-record 1 se"); }},
        BadFile{"NoFrame", "before its first frame",
                [](const auto& p) { writeText(p, "vemo-record 1 seed 5 size 10 10\n"); }},
        BadFile{"Binary", "not text",
                [](const auto& p) { writeText(p, std::string("\x89PNG\r\n\x1a\n", 8)); }},
        BadFile{"OtherVersion", "another version",
                [](const auto& p) { writeText(p, "vemo-record 2 seed 5 size 10 10\n0\n"); }},
        BadFile{"Oversized", "larger than",
                [](const auto& p) {
                    writeText(p, "vemo-record 1 seed 5 size 10 10\n0\n");
                    std::filesystem::resize_file(p, MAX_OPEN_BYTES + 1);
                }},
        BadFile{"Unreadable", "ermission",
                [](const auto& p) {
                    writeText(p, "vemo-record 1 seed 5 size 10 10\n0\n");
                    std::filesystem::permissions(p, std::filesystem::perms::none);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Save run to a place it cannot write: one line, nothing under the name,
// and the run goes on.
TEST(SaveRun, AnUnwritablePlaceLeavesNothingUnderTheName) {
    ScriptedRun run({}, {}, {0, 3});
    paintEvery(run, 16, 5, {300, 200});
    const testing::ScratchDir dir("vemo-save");
    const auto folder = dir / "folder";
    std::filesystem::create_directory(folder);
    const auto missing = dir / "no-such-folder" / "run.txt";
    for (const auto& path : {missing, folder}) {
        SCOPED_TRACE(path.string());
        const std::string error = saveRun(run, path).why;
        EXPECT_NE(error.find("Cannot save the run to"), std::string::npos);
        EXPECT_EQ(error.find('\n'), std::string::npos);
        auto part = path;
        part += ".part";
        EXPECT_FALSE(std::filesystem::exists(part));
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(wantsFrames(run));
}

}  // namespace
}  // namespace vemo
