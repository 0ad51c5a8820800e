// A controlled run's trails and arrows at a frame are the same pixels
// however the frame was reached: stepped on, stepped back to, jumped to on
// the timeline, opened from the run's record, or with the trails turned on
// only there. And the overlays never touch the world.

#include "shell/run/run_trails.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/run/window_run.h"
#include "tests/lib/scripted_run.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

using testing::ScriptedRun;

constexpr ClientSize CLIENT{240, 200};
constexpr int PAINTS = 260;
constexpr Overlays BOTH{.arrows = true, .trails = true};

std::vector<Pixel> copyOf(const FrameView& view) {
    std::vector<Pixel> pixels;
    for (int y = 0; y < view.height; ++y) {
        const Pixel* row = view.pixels + static_cast<std::size_t>(y) * view.stride;
        pixels.insert(pixels.end(), row, row + view.width);
    }
    return pixels;
}

// Real milliseconds between paints: a fixed frame clock's, or an uneven
// real clock's, so that a second holds a different number of frames from
// one frame to the next.
struct ClockCase {
    const char* name;
    std::optional<std::uint32_t> frameMs;
    std::uint32_t (*gapMs)(int paint);
};

// What a forward run showed at each frame, and the world's hash there.
struct Forward {
    std::map<std::uint64_t, std::vector<Pixel>> pixels;
    std::map<std::uint64_t, std::uint64_t> hashes;
};

void paintOn(ScriptedRun& run, const ClockCase& c, int paints, Forward* forward) {
    for (int paint = 0; paint < paints; ++paint) {
        scriptedTime.milliseconds += c.gapMs(paint);
        const FrameView view = paintFrame(run, CLIENT);
        if (forward != nullptr) {
            forward->pixels[run.shown] = copyOf(view);
            forward->hashes[run.shown] = stateHash(run.driver.world);
        }
    }
}

// A way of reaching a frame after the forward run.
struct Move {
    const char* name;
    std::function<void(WindowRun&)> go;
};

void expectShownAsForward(WindowRun& run, const Forward& forward) {
    const std::vector<Pixel> shown = copyOf(drawShownFrame(run, CLIENT));
    ASSERT_TRUE(forward.pixels.count(run.shown)) << run.shown;
    EXPECT_EQ(stateHash(run.driver.world), forward.hashes.at(run.shown)) << run.shown;
    EXPECT_TRUE(shown == forward.pixels.at(run.shown)) << "frame " << run.shown;
    // And they know it, so the next frame is only fed, not stepped again.
    EXPECT_TRUE(trailsComplete(run.driver.trails)) << "frame " << run.shown;
}

const std::vector<Move>& moves() {
    static const std::vector<Move> all = {
        {"OneStepBack", [](WindowRun& run) { stepBack(run); }},
        {"SeventyStepsBack",
         [](WindowRun& run) {
             for (int k = 0; k < 70; ++k) {
                 stepBack(run);
                 (void)drawShownFrame(run, CLIENT);  // a window paints every one
             }
         }},
        {"TimelineJumps",
         [](WindowRun& run) {
             for (const std::uint64_t frame : {150u, 30u, 0u, 1u, 200u, 199u, 120u, 121u, 122u}) {
                 showFrame(run, frame);
                 (void)drawShownFrame(run, CLIENT);
             }
         }},
    };
    return all;
}

class RunTrails : public ::testing::TestWithParam<ClockCase> {};

TEST_P(RunTrails, AFrameShowsTheSamePixelsHoweverItIsReached) {
    const ClockCase& c = GetParam();
    Forward forward;
    {
        ScriptedRun run(c.frameMs, 4242);
        run.driver.overlays = BOTH;
        paintOn(run, c, PAINTS, &forward);
        ASSERT_GT(run.shown, 200u);
    }
    for (const Move& move : moves()) {
        SCOPED_TRACE(move.name);
        ScriptedRun run(c.frameMs, 4242);
        run.driver.overlays = BOTH;
        paintOn(run, c, PAINTS, nullptr);
        move.go(run);
        expectShownAsForward(run, forward);
        // Stepping on again from there, as a paused run does frame by frame:
        // on the fixed frame clock the step is the forward run's next frame
        // (on the real clock it is a new branch at another time).
        if (c.frameMs) {
            stepForward(run);
            expectShownAsForward(run, forward);
        }
    }
}

// Trails turned on only at the end, or a run opened from its record: the
// trails come from the run's frames, not from what was drawn before.
TEST_P(RunTrails, TurnedOnLateOrOpenedTheyAreTheForwardRunsTrails) {
    const ClockCase& c = GetParam();
    Forward forward;
    RunRecord record;
    {
        ScriptedRun run(c.frameMs, 4242);
        run.driver.overlays = BOTH;
        paintOn(run, c, PAINTS, &forward);
        record = run.history.record;
    }
    {
        ScriptedRun late(c.frameMs, 4242);
        paintOn(late, c, PAINTS, nullptr);
        late.driver.overlays = BOTH;
        expectShownAsForward(late, forward);
        showFrame(late, 90);
        expectShownAsForward(late, forward);
    }
    {
        ScriptedRun opened(c.frameMs, 1);
        opened.driver.overlays = BOTH;
        paintOn(opened, c, 5, nullptr);  // a run of its own first
        adoptRecord(opened, record);
        expectShownAsForward(opened, forward);
        showFrame(opened, 100);
        expectShownAsForward(opened, forward);
    }
}

// Frames stepped between paints, as keys held down step them, are fed as
// they are stepped: the frame painted after them is the forward run's (on a
// fixed frame clock, where a step forward is the forward run's next frame).
TEST_P(RunTrails, FramesSteppedBetweenPaintsAreFedAsTheyStep) {
    const ClockCase& c = GetParam();
    if (!c.frameMs) {
        GTEST_SKIP() << "a step forward on the real clock is a new branch";
    }
    Forward forward;
    {
        ScriptedRun run(c.frameMs, 4242);
        run.driver.overlays = BOTH;
        paintOn(run, c, PAINTS, &forward);
    }
    ScriptedRun run(c.frameMs, 4242);
    run.driver.overlays = BOTH;
    paintOn(run, c, PAINTS, nullptr);
    for (int k = 0; k < 40; ++k) {
        stepBack(run);
    }
    (void)drawShownFrame(run, CLIENT);
    for (int k = 0; k < 25; ++k) {
        stepForward(run);
    }
    expectShownAsForward(run, forward);
}

// Trails turned off, a new branch stepped from an earlier frame, and the
// trails turned on again: they are the new branch's, as trails stepped
// afresh from the run's history give them.
TEST_P(RunTrails, TurnedOffAcrossANewBranchTheyComeBackAsTheNewBranchs) {
    const ClockCase& c = GetParam();
    ScriptedRun run(c.frameMs, 4242);
    run.driver.overlays = BOTH;
    paintOn(run, c, 30, nullptr);  // less than a second: the trails reach frame 0
    run.driver.overlays = {};
    (void)drawShownFrame(run, CLIENT);
    // Back within the frames the trails held, which reach the run's first
    // frame, so that what they held is among the frames stepped again.
    showFrame(run, run.shown - 10);
    run.paused = false;
    restartClock(run);
    // Paints far apart: on the real clock, frames far from those given up.
    paintOn(run, {"", c.frameMs, [](int) { return 45u; }}, 5, nullptr);
    run.driver.overlays = BOTH;
    const std::vector<Pixel> shown = copyOf(drawShownFrame(run, CLIENT));
    ASSERT_GE(run.shown, 20u);

    TrailHistory fresh;
    World scratch;
    showTrailsAt(fresh, run.history, run.shown, run.driver.world, scratch);
    BackBuffer buffer;
    EXPECT_TRUE(shown == copyOf(drawWorld(buffer, run.driver.world, CLIENT, BOTH, fresh)));
}

// Every overlay on, for the whole run, stepping back and jumping too: the
// world's hash at every frame is that of the run without them.
TEST_P(RunTrails, LeaveTheWorldAsItIsWithout) {
    const ClockCase& c = GetParam();
    Forward with, without;
    {
        ScriptedRun run(c.frameMs, 99);
        paintOn(run, c, PAINTS, &without);
    }
    ScriptedRun run(c.frameMs, 99);
    run.driver.overlays = BOTH;
    paintOn(run, c, PAINTS, &with);
    EXPECT_EQ(with.hashes, without.hashes);
    for (const std::uint64_t frame : {17u, 200u, 3u}) {
        showFrame(run, frame);
        (void)drawShownFrame(run, CLIENT);
        EXPECT_EQ(stateHash(run.driver.world), without.hashes.at(frame));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, RunTrails,
    ::testing::Values(ClockCase{"FixedFrameClock", 16, [](int) { return 16u; }},
                      // A second is exactly fifty frames: the frame at the edge of reach.
                      ClockCase{"FiftyFramesASecond", 20, [](int) { return 20u; }},
                      ClockCase{"UnevenRealClock", std::nullopt,
                                [](int paint) {
                                    return static_cast<std::uint32_t>(3 + (paint * 7) % 41);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The program without controls feeds its trails frame by frame; its world
// steps as it does with no overlay.
TEST(PlainRunTrails, LeaveTheWorldAsItIsWithout) {
    FrameDriver with, without;
    for (FrameDriver* driver : {&with, &without}) {
        driver->options.seed = 7;
        driver->options.frameMs = 16;
    }
    with.overlays = BOTH;
    for (int frame = 0; frame < 400; ++frame) {
        (void)onPaint(with, CLIENT);
        (void)onPaint(without, CLIENT);
        ASSERT_EQ(stateHash(with.world), stateHash(without.world)) << frame;
    }
    EXPECT_TRUE(holdsTrails(with.trails));
    EXPECT_FALSE(holdsTrails(without.trails));
    (void)onDestroy(with);
    (void)onDestroy(without);
}

}  // namespace
}  // namespace vemo
