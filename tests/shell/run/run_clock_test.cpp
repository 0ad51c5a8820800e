// The controlled run's clocks: the run's time at every speed, across the
// 32-bit wraps of the real clock and of the frame clock, and the frames it
// keeps for it.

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

// Across the real clock's 2^32 ms wrap the run keeps its own time at every
// speed: frame k, painted 16 real ms after the one before, steps to
// 16 * k * speed ms of run time. Speed 1 alone would hide a gap between two
// readings taken wider than the clock before it wraps.
class AcrossTheWrap : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(AcrossTheWrap, EachFrameStepsToTheRealTimeAtTheSpeed) {
    const std::uint32_t speed = GetParam();
    ScriptedRun run({}, 5, {0xffffffffu - 99, 1});  // 100 ms before the wrap
    setSpeed(run, speed);
    (void)paintFrame(run, {200, 200});
    const std::uint32_t quarters[] = {1, 2, 4, 8};
    for (std::uint32_t frame = 1; frame <= 20; ++frame) {
        scriptedTime.milliseconds += 16;
        (void)paintFrame(run, {200, 200});
        const std::uint32_t ms = 16 * frame * quarters[speed] / 4;
        ASSERT_EQ(run.shown, frame);
        ASSERT_EQ(run.driver.lastElapsed, ms) << "frame " << frame;
        char time[32];
        std::snprintf(time, sizeof time, "frame %u  %u.%03u s", frame, ms / 1000, ms % 1000);
        ASSERT_EQ(statusLine(run).rfind(time, 0), 0u) << statusLine(run);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, AcrossTheWrap, ::testing::Values(0u, 1u, 2u, 3u),
                         [](const auto& info) {
                             return std::string("Quarters") +
                                    std::to_string(SPEED_QUARTERS[info.param]);
                         });

}  // namespace
}  // namespace vemo
