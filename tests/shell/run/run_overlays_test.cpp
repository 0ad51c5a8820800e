// The overlays in a window's run: the picture of any frame with arrows or
// trails, however the frame was reached and whenever they were turned on,
// is vemo-sim's picture of that frame with the same overlays (its --replay
// of the run saved at that frame, through the same replay); and turning
// them on and off leaves the run itself, its world, hash, history and
// record, as it is without them.

#include "shell/run/run_overlays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/run/desktop_command.h"
#include "shell/run/window_run.h"
#include "shell/run/window_run_start.h"
#include "tests/lib/same_picture.h"
#include "tests/lib/scripted_run.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

constexpr std::uint32_t SEED = 5;
constexpr std::uint32_t FRAME_MS = 16;
// Far enough that the trails of the last frames no longer reach frame 0.
constexpr std::uint32_t LAST_FRAME = 90;

using testing::samePicture;

// What vemo-sim --replay draws last of a saved run's text, with these
// overlays: the same replay, into a driver of its own.
std::vector<Pixel> simPicture(const std::string& runText, Overlays overlays, FrameView& view) {
    const Outcome<RunRecord> record = readRecord(runText);
    EXPECT_TRUE(record.value) << record.why;
    FrameDriver sim;
    sim.overlays = overlays;
    FrameView last;
    replayRecord(sim, *record.value, [&](FrameView shown, std::uint32_t) { last = shown; });
    std::vector<Pixel> pixels;
    for (int y = 0; y < last.height; ++y) {
        pixels.insert(pixels.end(), last.pixels + y * last.stride,
                      last.pixels + y * last.stride + last.width);
    }
    (void)onDestroy(sim);
    view = {pixels.data(), last.width, last.height, last.width};
    return pixels;
}

enum class Way {
    FORWARD,        // overlays on from the start, running up to the frame
    STEP_BACK,      // on from the start, run past it, stepped back to it
    TIMELINE,       // on from the start, run past it, shown from the timeline
    TURNED_ON_LATE  // run past it with none, the timeline back, then the keys
};

struct OverlayCase {
    const char* name;
    bool arrows;
    bool trails;
    Way way;
    std::uint64_t frame;
};

RunInput key(std::string_view name) {
    return keyInput({.name = name});
}

void pressOverlayKeys(WindowRun& run, const OverlayCase& c) {
    if (c.arrows) {
        EXPECT_TRUE(takeInput(run, key("a")));
    }
    if (c.trails) {
        EXPECT_TRUE(takeInput(run, key("T")));  // either case, as a shell reports it
    }
}

// The run a window makes of the case's inputs, or without the overlays'
// keys when `withKeys` is false; paused at the case's frame.
void drive(testing::ScriptedRun& run, const OverlayCase& c, bool withKeys) {
    if (withKeys && c.way != Way::TURNED_ON_LATE) {
        pressOverlayKeys(run, c);  // before the first frame, as --arrows would
    }
    (void)paintFrame(run, DEFAULT_CLIENT_AREA);
    const std::uint64_t until = c.way == Way::FORWARD ? c.frame : LAST_FRAME;
    testing::paintEvery(run, FRAME_MS, static_cast<int>(until), DEFAULT_CLIENT_AREA);
    ASSERT_EQ(run.shown, until);
    ASSERT_TRUE(takeInput(run, key("Space")));
    if (c.way == Way::STEP_BACK) {
        while (run.shown > c.frame) {
            ASSERT_TRUE(takeInput(run, key("Left")));
        }
    } else if (c.way == Way::TIMELINE || c.way == Way::TURNED_ON_LATE) {
        ASSERT_TRUE(takeInput(run, timelineInput(c.frame)));
    }
    if (withKeys && c.way == Way::TURNED_ON_LATE) {
        pressOverlayKeys(run, c);
    }
    ASSERT_EQ(run.shown, c.frame);
}

class OverlaysInTheRun : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlaysInTheRun, DrawWhatTheSimDrawsAndLeaveTheRunAsItIs) {
    const OverlayCase& c = GetParam();
    const Overlays asked{.arrows = c.arrows, .trails = c.trails};
    testing::ScriptedRun plain(FRAME_MS, SEED);
    drive(plain, c, false);
    const std::string plainText = shownRunText(plain);
    const FrameView without = paintFrame(plain, DEFAULT_CLIENT_AREA);

    testing::ScriptedRun run(FRAME_MS, SEED);
    drive(run, c, true);
    EXPECT_EQ(run.driver.overlays, asked);
    const FrameView shown = paintFrame(run, DEFAULT_CLIENT_AREA);

    // The run is the one without overlays, to the bit.
    EXPECT_EQ(shownRunText(run), plainText);
    EXPECT_EQ(stateHash(run.driver.world), stateHash(plain.driver.world));
    EXPECT_EQ(frameCount(run.history), frameCount(plain.history));

    FrameView sim;
    const std::vector<Pixel> simPixels = simPicture(shownRunText(run), asked, sim);
    EXPECT_TRUE(samePicture(shown, sim));
    EXPECT_FALSE(samePicture(shown, without)) << "no overlay was drawn";

    // Turned off again, the picture is the plain one, and the run still is.
    pressOverlayKeys(run, c);
    EXPECT_EQ(run.driver.overlays, Overlays{});
    EXPECT_TRUE(samePicture(paintFrame(run, DEFAULT_CLIENT_AREA), without));
    EXPECT_EQ(shownRunText(run), plainText);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, OverlaysInTheRun,
    ::testing::Values(OverlayCase{"ArrowsForward", true, false, Way::FORWARD, 40},
                      OverlayCase{"TrailsForward", false, true, Way::FORWARD, 75},
                      OverlayCase{"BothForwardEarly", true, true, Way::FORWARD, 3},
                      OverlayCase{"ArrowsSteppedBack", true, false, Way::STEP_BACK, 80},
                      OverlayCase{"TrailsSteppedBack", false, true, Way::STEP_BACK, 70},
                      OverlayCase{"TrailsSteppedBackToTheStart", false, true, Way::STEP_BACK, 2},
                      OverlayCase{"TrailsOnTheTimeline", false, true, Way::TIMELINE, 66},
                      OverlayCase{"BothOnTheTimeline", true, true, Way::TIMELINE, 20},
                      OverlayCase{"TrailsTurnedOnLate", false, true, Way::TURNED_ON_LATE, 85},
                      OverlayCase{"BothTurnedOnLate", true, true, Way::TURNED_ON_LATE, 64}),
    [](const auto& info) { return std::string(info.param.name); });

// Without controls the keys and the options draw the overlays too, over the
// plain program's frames, which vemo-sim draws from the same clock.
TEST(OverlaysWithoutControls, StartFromTheOptionsAndFollowTheKeys) {
    const std::string_view args[] = {"--seed", "5", "--frame-ms", "16", "--arrows", "--trails"};
    const DesktopCommand command = parseDesktopCommand(args);
    ASSERT_EQ(command.action, DesktopAction::RUN) << command.why;
    WindowRun run;
    run.driver.clocks = scriptedClocks();
    scriptedTime = {0, 1};
    ASSERT_TRUE(startWindowRun(run, command.options, nullptr).value);
    EXPECT_EQ(run.driver.overlays, (Overlays{.arrows = true, .trails = true}));

    FrameDriver sim;
    sim.clocks = scriptedClocks();
    sim.options.seed = SEED;
    sim.options.frameMs = FRAME_MS;
    sim.overlays = {.arrows = true, .trails = true};
    for (std::uint32_t f = 0; f < 70; ++f) {
        const FrameView shown = paintFrame(run, DEFAULT_CLIENT_AREA);
        ASSERT_TRUE(samePicture(shown, onPaint(sim, DEFAULT_CLIENT_AREA))) << "frame " << f;
    }
    EXPECT_EQ(stateHash(run.driver.world), stateHash(sim.world));

    // Only the overlays' keys are the plain program's.
    EXPECT_FALSE(takeInput(run, keyInput({.name = "Space"})));
    EXPECT_TRUE(takeInput(run, keyInput({.name = "A"})));
    EXPECT_EQ(run.driver.overlays, (Overlays{.arrows = false, .trails = true}));
    EXPECT_TRUE(takeInput(run, buttonInput(Control::TOGGLE_TRAILS, false)));
    EXPECT_EQ(run.driver.overlays, Overlays{});
    EXPECT_FALSE(takeInput(run, keyInput({.name = "a", .shift = true})));
    EXPECT_FALSE(takeInput(run, keyInput({.name = "t", .control = true})));

    // Turned on again, the trails start at the frame shown, and go on from
    // it with the frames stepped after it; the world is the sim's still.
    EXPECT_TRUE(takeInput(run, keyInput({.name = "t"})));
    EXPECT_TRUE(holdsTrails(run.driver.trails));
    EXPECT_EQ(run.driver.trails.firstFrame, run.driver.framesStepped - 1);
    (void)paintFrame(run, DEFAULT_CLIENT_AREA);
    (void)onPaint(sim, DEFAULT_CLIENT_AREA);
    EXPECT_EQ(lastTrailFrame(run.driver.trails), run.driver.framesStepped - 1);
    EXPECT_EQ(run.driver.trails.firstFrame, run.driver.framesStepped - 2);
    EXPECT_EQ(stateHash(run.driver.world), stateHash(sim.world));
    (void)onDestroy(sim);
    (void)endWindowRun(run);
}

// Started with no option, the window is the plain demonstration: A and T
// are not its keys, nor a button's, and it draws what it always drew.
TEST(OverlaysWithoutControls, AreNotOfferedWithoutAnOption) {
    WindowRun run;
    int told = 0;
    run.platform.showOverlays = [&](Overlays) { ++told; };
    for (const char* name : {"a", "A", "t", "T"}) {
        EXPECT_FALSE(takeInput(run, keyInput({.name = name}))) << name;
    }
    EXPECT_FALSE(takeInput(run, buttonInput(Control::TOGGLE_ARROWS, false)));
    EXPECT_EQ(run.driver.overlays, Overlays{});
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(overlaysOffered(run.options));
    for (bool RunOptions::*asked :
         {&RunOptions::controls, &RunOptions::arrows, &RunOptions::trails}) {
        RunOptions options;
        options.*asked = true;
        EXPECT_TRUE(overlaysOffered(options));
    }
}

struct StartCase {
    std::vector<std::string_view> args;
    Overlays overlays;
};

class StartingOverlays : public ::testing::TestWithParam<StartCase> {};

// Each option turns on its own overlay and no other; none, none.
TEST_P(StartingOverlays, AreTheOptionsGiven) {
    const DesktopCommand command = parseDesktopCommand(GetParam().args);
    ASSERT_EQ(command.action, DesktopAction::RUN) << command.why;
    WindowRun run;
    ASSERT_TRUE(startWindowRun(run, command.options, nullptr).value);
    EXPECT_EQ(run.driver.overlays, GetParam().overlays);
    EXPECT_EQ(startingOverlays(command.options.run), GetParam().overlays);
}

INSTANTIATE_TEST_SUITE_P(Options, StartingOverlays,
                         ::testing::Values(StartCase{{}, {}}, StartCase{{"--controls"}, {}},
                                           StartCase{{"--arrows"}, {.arrows = true}},
                                           StartCase{{"--trails", "--controls"}, {.trails = true}},
                                           StartCase{{"--trails", "--arrows"},
                                                     {.arrows = true, .trails = true}}));

// The platform hears of every change, so a menu's marks follow the keys,
// and is asked to paint the frame again.
TEST(OverlaysWithoutControls, TellThePlatformAndAskForAPaint) {
    WindowRun run;
    run.options.trails = true;  // as --trails asks, without its start
    std::vector<Overlays> told;
    int repaints = 0;
    run.platform.showOverlays = [&](Overlays shown) { told.push_back(shown); };
    run.platform.repaint = [&] { ++repaints; };
    for (const char* name : {"a", "t", "A", "Right", "t"}) {
        (void)takeInput(run, keyInput({.name = name}));
    }
    const std::vector<Overlays> expected = {
        {.arrows = true}, {.arrows = true, .trails = true}, {.trails = true}, {}};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(repaints, 4);
}

}  // namespace
}  // namespace vemo
