// Fifty days of frames through the frame driver, on a scripted clock: the
// millisecond clock wraps soon after the start, the elapsed count wraps at
// 2^32 ms (49.7 days), and the frame gaps are a fixed-seed mix of 1 ms,
// 16 ms, 100 ms and stalls of seconds. Around the moments where the float
// arithmetic changes character (elapsed past 2^24 ms, simulation time past
// 2^20 and 2^24 seconds, the wrap) the frames come densely; in between they
// come minutes apart, which is all a bounded step needs to be exercised.
//
// Positions are never corrected, only velocities, so with steps of 16 ms and
// more a ball that others press against a wall is now and then pushed through it
// by more than its radius, for a step or a few (up to three and a half radii
// and five steps in long runs at a fixed frame rate). What must never happen
// is that it stays out, that a value stops being finite or that a ball is
// lost; and once the frames come fast again, every ball is back within its
// radius of the box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <random>
#include <string>

#include "shell/frame_driver.h"
#include "world/constants.h"

namespace vemo {
namespace {

constexpr std::uint64_t SECOND = 1000;
constexpr std::uint64_t MINUTE = 60 * SECOND;
constexpr std::uint64_t DAY = 24 * 60 * MINUTE;
constexpr std::uint64_t WRAP = std::uint64_t{1} << 32;  // ms, about 49.7 days
constexpr std::uint64_t SOAK_LENGTH = 50 * DAY;

// The clock the driver reads; starting it ten minutes short of its own wrap
// makes the first window cross that wrap as well.
constexpr std::uint32_t CLOCK_AT_START = 0xffffffffu - 10 * MINUTE;

// A stretch of the run: until `end` (ms since the start), frames of the
// given kind.
enum class Frames { DENSE, COARSE, FAST };
struct Stretch {
    std::uint64_t end;
    Frames frames;
};

constexpr std::uint64_t ELAPSED_COARSE = std::uint64_t{1} << 24;  // float ms step 2 from here
constexpr std::uint64_t TIME_COARSE = 104857600;    // simulation time 2^20 s: dt in 1/8 s
constexpr std::uint64_t TIME_COARSER = 1677721600;  // simulation time 2^24 s: dt in 2 s

constexpr Stretch STRETCHES[] = {
    {10 * MINUTE, Frames::DENSE},
    {ELAPSED_COARSE - 2 * MINUTE, Frames::COARSE},
    {ELAPSED_COARSE + 2 * MINUTE, Frames::DENSE},
    {TIME_COARSE - 2 * MINUTE, Frames::COARSE},
    {TIME_COARSE + 2 * MINUTE, Frames::DENSE},
    {TIME_COARSER - 2 * MINUTE, Frames::COARSE},
    {TIME_COARSER + 2 * MINUTE, Frames::DENSE},
    {WRAP - 5 * MINUTE, Frames::COARSE},
    {WRAP + 5 * MINUTE, Frames::DENSE},
    {SOAK_LENGTH - 2 * MINUTE, Frames::COARSE},
    {SOAK_LENGTH - 2 * SECOND, Frames::DENSE},
    {SOAK_LENGTH, Frames::FAST},
};

// The dense mix: mostly display-rate frames, some very fast ones, some slow
// ones and now and then a stall of 1 to 10 seconds. std::mt19937's output is
// the same everywhere; only whole-number arithmetic is used on it.
std::uint64_t gap(Frames frames, std::mt19937& random) {
    if (frames == Frames::FAST) {
        return 1;
    }
    if (frames == Frames::COARSE) {
        return 10 * SECOND + random() % (10 * MINUTE);
    }
    const std::uint32_t pick = random() % 100;
    if (pick < 35) {
        return 1;
    }
    if (pick < 80) {
        return 16;
    }
    if (pick < 97) {
        return 100;
    }
    return SECOND + random() % (9 * SECOND);
}

// Steps in a row a ball may spend further outside the box than its radius.
constexpr int MAX_STEPS_OUTSIDE = 20;

struct Watch {
    std::map<const Ball*, int> stepsOutside;  // by identity: positions change
    std::string fault;                        // the first thing wrong, empty while all is well
};

// Further from the box than its radius: no part of the disc inside.
bool outside(const WorldBox& box, const Ball& ball) {
    const double r = static_cast<double>(ball.radius);
    return std::abs(static_cast<double>(ball.x)) > static_cast<double>(box.width / 2) + r ||
           std::abs(static_cast<double>(ball.y)) > static_cast<double>(box.height / 2) + r;
}

std::string describe(const char* what, std::uint32_t position, const Ball& ball) {
    char text[160];
    std::snprintf(text, sizeof text, "ball %u of radius %g at (%g, %g) %s", position, ball.radius,
                  ball.x, ball.y, what);
    return text;
}

// Checks the world after a frame; `stepped` says whether the frame's step ran.
void watch(Watch& watch, const World& world, bool stepped) {
    if (!std::isfinite(world.clock.lastTime)) {
        watch.fault = "lastTime is not finite";
        return;
    }
    if (world.balls.count() != BALL_COUNT) {
        watch.fault = std::to_string(world.balls.count()) + " balls";
        return;
    }
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& b = *world.balls.at(i);
        for (const float value : motionFields(b)) {
            if (!std::isfinite(value)) {
                watch.fault = describe("has a value that is not finite", i, b);
                return;
            }
        }
        if (i > 0 && b.y < world.balls.at(i - 1)->y) {
            watch.fault = describe("is out of order", i, b);
            return;
        }
        int& steps = watch.stepsOutside[&b];
        steps = !outside(world.box, b) ? 0 : steps + (stepped ? 1 : 0);
        if (steps > MAX_STEPS_OUTSIDE) {
            watch.fault = describe("stays outside the box", i, b);
            return;
        }
    }
}

struct SoakCase {
    const char* name;
    ClientSize client;
    std::uint32_t seed;  // of the world and of the frame gaps
};

void PrintTo(const SoakCase& soak, std::ostream* out) {
    *out << soak.name;
}

class Soak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(Soak, FiftyDaysKeepEveryBallFiniteAndInTheBox) {
    scriptedTime.wallSeconds = GetParam().seed;
    FrameDriver driver;
    driver.clocks = scriptedClocks();
    const ClientSize client = GetParam().client;
    std::mt19937 gaps(GetParam().seed);

    scriptedTime.milliseconds = CLOCK_AT_START;
    (void)onPaint(driver, client);
    ASSERT_TRUE(driver.worldStarted);
    ASSERT_EQ(driver.startTime, CLOCK_AT_START);

    Watch watching;
    std::uint64_t elapsed = 0;
    std::uint64_t frames = 0;
    std::uint64_t stepsBack = 0;
    for (const Stretch& stretch : STRETCHES) {
        while (elapsed < stretch.end) {
            elapsed = std::min(stretch.end, elapsed + gap(stretch.frames, gaps));
            scriptedTime.milliseconds = static_cast<std::uint32_t>(CLOCK_AT_START + elapsed);
            const float lastTime = driver.world.clock.lastTime;
            const FrameView view = onPaint(driver, client);
            ++frames;
            stepsBack += driver.world.clock.lastTime < lastTime ? 1 : 0;
            ASSERT_EQ(view.width, client.width);
            watch(watching, driver.world, driver.world.clock.lastTime != lastTime);
            ASSERT_EQ(watching.fault, "")
                << elapsed << " ms after the start (frame " << frames << ")";
        }
    }
    // The wrap is the one place time runs backwards: the elapsed count
    // restarts near 0 and the step bound makes that one short step back.
    EXPECT_EQ(stepsBack, 1u);
    for (std::uint32_t i = 0; i < driver.world.balls.count(); ++i) {
        const Ball& ball = *driver.world.balls.at(i);
        EXPECT_FALSE(outside(driver.world.box, ball)) << describe("at the end", i, ball);
    }
    EXPECT_EQ(onDestroy(driver), 0);
}

// The default window's client area, and a larger one opened in its place.
INSTANTIATE_TEST_SUITE_P(Windows, Soak,
                         ::testing::Values(SoakCase{"DefaultWindow", {384, 341}, 1},
                                           SoakCase{"LargerWindow", {800, 600}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
