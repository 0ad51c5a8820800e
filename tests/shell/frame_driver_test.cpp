/*
 * Runs the frame loop on a scripted clock and checks the pictures and the state it leaves. The
 * first onPaint with a non-empty client area starts the world, fixing its box and seed; later
 * calls step it by elapsed time and draw into a buffer that the returned view points into. A test
 * therefore sets clocks and options before its first frame. Expected results come from a
 * separately seeded world, a second driver, literal colours or a hash of the pixels.
 */
#include "shell/frame_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/float_to_int.h"
#include "tests/lib/world.h"
#include "world/population.h"

namespace vemo {
namespace {

class FrameDriverTest : public ::testing::Test {
protected:
    // scriptedTime lies outside the fixture and keeps what an earlier test wrote, so it is reset
    // here. Wall second 1 becomes the seed of the world.
    void SetUp() override {
        scriptedTime.milliseconds = 1000;
        scriptedTime.wallSeconds = 1;
        driver.clocks = scriptedClocks();
    }
    // Also runs after tests that destroyed the driver themselves or never started it, so onDestroy
    // has to accept both.
    void TearDown() override { (void)onDestroy(driver); }

    // Steps by stride, not width, because the buffer can be wider than the picture: after a shrink
    // from 300 to 50 pixels the rows still lie at least 300 apart.
    Pixel pixel(const FrameView& view, int x, int y) const {
        return view.pixels[y * view.stride + x];
    }
    // Row 0 is left out because a line stops before its end point. For 40 by 30 the centre is (20,
    // 15), giving columns 20 to 39 of row 15 and rows 1 to 15 of column 20.
    bool onGuideLine(const FrameView& view, int x, int y) const {
        const int cx = view.width / 2, cy = view.height / 2;
        return (y == cy && x >= cx) || (x == cx && y >= 1 && y <= cy);
    }

    FrameDriver driver;
};

TEST_F(FrameDriverTest, TheFirstFrameShowsTheCreatedWorldInPositionColours) {
    const FrameView view = onPaint(driver, {384, 341});
    ASSERT_EQ(view.width, 384);
    ASSERT_EQ(view.height, 341);
    EXPECT_EQ(driver.world.box.width, 384);
    EXPECT_EQ(driver.world.box.height, 341);
    EXPECT_EQ(driver.world.clock.lastTime, 0.0f) << "elapsed 0: no step yet";

    // Creation order, where seed 1 put them.
    const World expected = testing::seededWorld(1, 384, 341);
    const BallList& balls = driver.world.balls;
    ASSERT_EQ(balls.count(), BALL_COUNT);
    int checked = 0;
    for (std::uint32_t i = 0; i < balls.count(); ++i) {
        const Ball& ball = *balls.at(i);
        EXPECT_EQ(ball.x, expected.balls.at(i)->x);
        // World axes run against the screen's: a ball at x = 100 appears at column 92. 192 and 170
        // are half of 384 and 341, rounded down.
        const int x = toInt(192.0 - ball.x), y = toInt(170.0 - ball.y);
        // Guide lines and later balls are painted over earlier balls, so a centre is compared only
        // where neither hides it.
        bool covered = onGuideLine(view, x, y) || x < 0 || x >= 384 || y < 0 || y >= 341;
        for (std::uint32_t j = i + 1; j < balls.count() && !covered; ++j) {
            const Ball& later = *balls.at(j);
            const float dx = later.x - ball.x, dy = later.y - ball.y;
            // The 2 added to the radius also leaves out centres so near a later ball's rim that
            // rounding to pixels could decide.
            covered = dx * dx + dy * dy <= (later.radius + 2) * (later.radius + 2);
        }
        if (!covered) {
            RandomSource random;
            EXPECT_EQ(pixel(view, x, y), positionColour(random, i)) << "position " << i;
            ++checked;
        }
    }
    // Without this the test could pass with nearly all centres hidden and next to nothing
    // compared.
    EXPECT_GT(checked, 30);
}

TEST_F(FrameDriverTest, PositionColoursAreTheKnownGradient) {
    RandomSource random;
    // Literal values, since the first-frame test takes its colours from positionColour itself and
    // would not notice a changed gradient.
    EXPECT_EQ(positionColour(random, 0), rgb(38, 166, 102));
    EXPECT_EQ(positionColour(random, 1), rgb(41, 169, 105));
    EXPECT_EQ(positionColour(random, 59), rgb(231, 103, 39));
}

TEST_F(FrameDriverTest, AnEmptyListGivesAWhitePictureWithoutLines) {
    // Started by hand so the list can be emptied before painting; onPaint then finds a running
    // world and creates no new balls.
    startWorld(driver, {40, 30});
    destroyBalls(driver.world);
    const FrameView view = onPaint(driver, {40, 30});
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(pixel(view, x, y), WHITE) << x << "," << y;
        }
    }
}

TEST_F(FrameDriverTest, GuideLinesRunFromTheCentreToTheRightAndTopEdges) {
    startWorld(driver, {40, 30});
    destroyBalls(driver.world);
    // Lands at (20 + 100, 15 + 100) = (120, 115), outside 40 by 30. It is needed because an empty
    // list gets no lines.
    driver.world.balls.append(testing::predictedBall(-100, -100, 0, 0, 5));  // off screen
    const FrameView view = onPaint(driver, {40, 30});
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(pixel(view, x, y), onGuideLine(view, x, y) ? BLACK : WHITE) << x << "," << y;
        }
    }
}

TEST_F(FrameDriverTest, AnEmptyClientAreaStartsAndDrawsNothing) {
    for (const ClientSize empty : {ClientSize{0, 0}, ClientSize{0, 200}, ClientSize{300, 0}}) {
        const FrameView view = onPaint(driver, empty);
        EXPECT_EQ(view.pixels, nullptr);
        EXPECT_FALSE(driver.worldStarted);
    }
    // The empty areas must leave the driver able to start, with the full number of balls even for
    // a single pixel.
    const FrameView view = onPaint(driver, {1, 1});
    EXPECT_TRUE(driver.worldStarted);
    EXPECT_EQ(driver.world.balls.count(), BALL_COUNT);
    EXPECT_EQ(view.width, 1);
}

TEST_F(FrameDriverTest, ALargerClientAreaMovesTheCentreButNotTheBox) {
    onPaint(driver, {100, 80});
    scriptedTime.milliseconds += 16;
    const FrameView view = onPaint(driver, {300, 200});
    EXPECT_EQ(driver.world.box.width, 100);
    EXPECT_EQ(driver.world.box.height, 80);
    ASSERT_GE(driver.buffer.width, 300);
    ASSERT_GE(driver.buffer.height, 200);
    EXPECT_EQ(view.width, 300);
    EXPECT_EQ(view.stride, driver.buffer.width);
    EXPECT_EQ(pixel(view, 299, 100), BLACK) << "the line reaches the new right edge";
    EXPECT_EQ(pixel(view, 150, 1), BLACK) << "and the new top edge";
    EXPECT_EQ(pixel(view, 299, 199), WHITE) << "the grown area is cleared, not stale";

    scriptedTime.milliseconds += 16;
    const FrameView smaller = onPaint(driver, {50, 40});
    EXPECT_EQ(smaller.width, 50);
    EXPECT_EQ(smaller.stride, driver.buffer.width) << "the buffer never shrinks";
}

TEST_F(FrameDriverTest, ElapsedTimeSurvivesTheClockWrapping) {
    scriptedTime.milliseconds = 0xffffff00u;
    onPaint(driver, {64, 48});
    // In unsigned 32-bit arithmetic 0x100 - 0xffffff00 is 0x200, or 512. lastTime counts tenths of
    // a second, hence 5.12.
    scriptedTime.milliseconds = 0x100;  // 512 ms later, after the wrap
    onPaint(driver, {64, 48});
    EXPECT_EQ(driver.world.clock.lastTime, 5.12f);
}

TEST_F(FrameDriverTest, TheWallClockSeedsTheWorld) {
    scriptedTime.wallSeconds = 12345;
    onPaint(driver, {384, 341});
    // Comparable because the first frame has elapsed time 0 and does not step the world.
    const World expected = testing::seededWorld(12345, 384, 341);
    StateHash got, want;
    got.add(driver.world);
    want.add(expected);
    EXPECT_EQ(got.value(), want.value());
}

TEST_F(FrameDriverTest, DestroyReleasesEverythingAndEndsWithZero) {
    onPaint(driver, {64, 48});
    EXPECT_EQ(onDestroy(driver), 0);
    EXPECT_EQ(driver.world.balls.count(), 0u);
    EXPECT_TRUE(driver.buffer.pixels.empty());

    FrameDriver never;  // closed before any frame
    EXPECT_EQ(onDestroy(never), 0);
}

// A fixed seed, frame clock and frame limit make the frames independent of
// the real clocks: frame k steps to k * frameMs whatever the time says, and
// after the limit the world stands still.
TEST_F(FrameDriverTest, FixedSeedAndFrameClockIgnoreTheRealClocks) {
    driver.options = {.seed = 5, .frameMs = 16, .frames = 4};
    const ClientSize client{120, 90};
    // TearDown handles only the fixture's driver, so this one is destroyed at the end of the test.
    FrameDriver reference;
    reference.clocks = scriptedClocks();
    const std::uint32_t expectedElapsed[] = {0, 16, 32, 48};
    for (std::uint32_t k = 0; k < 6; ++k) {
        scriptedTime = {1000 + 977 * k, 1 + k};  // real time and wall clock run on regardless
        const FrameView view = onPaint(driver, client);
        // Four frames have indices 0 to 3, so k = 4 and 5 repeat the last: framesStepped stays 4
        // and lastElapsed 48.
        const std::uint32_t stepped = std::min<std::uint32_t>(k, 3);
        EXPECT_EQ(driver.lastElapsed, expectedElapsed[stepped]) << "frame " << k;
        EXPECT_EQ(driver.framesStepped, stepped + 1);
        EXPECT_EQ(stillStepping(driver), k < 3);

        // The same frame from a plain driver fed the elapsed times by hand.
        if (k <= 3) {
            // Wall second 5 gives the reference the same seed as the options above. The shared
            // time is set again at the top of the loop, before driver paints next.
            scriptedTime = {expectedElapsed[k], 5};
            const FrameView expected = onPaint(reference, client);
            for (int y = 0; y < client.height; ++y) {
                for (int x = 0; x < client.width; ++x) {
                    ASSERT_EQ(pixel(view, x, y), pixel(expected, x, y))
                        << "frame " << k << " at " << x << "," << y;
                }
            }
        }
    }
    (void)onDestroy(reference);
}

// The fixed clock wraps like the real one: frame k's time is k * frameMs
// modulo 2^32.
TEST_F(FrameDriverTest, FixedFrameClockWrapsAt32Bits) {
    driver.options.frameMs = 1000;
    // Set directly, to reach the wrap without painting over four million frames.
    driver.framesStepped = 4294968;  // 4294968000 ms = 2^32 + 704
    (void)onPaint(driver, {64, 48});
    EXPECT_EQ(driver.lastElapsed, 704u);
}

// The frames of a short run, every pixel, as one constant: a change of the
// raster, the colours or the world shows here.
TEST_F(FrameDriverTest, GoldenFrames) {
    scriptedTime.wallSeconds = 7;
    StateHash hash;
    for (int frame = 0; frame < 60; ++frame) {
        // The remainder makes the steps uneven, 17, 17 and 14 ms in turn, so the hash also covers
        // varying step lengths.
        scriptedTime.milliseconds = 1000 + 16 * frame + frame % 3;
        const FrameView view = onPaint(driver, {120, 90});
        for (int y = 0; y < view.height; ++y) {
            for (int x = 0; x < view.width; ++x) {
                // Read through the view, so spare columns of a wider buffer would stay out of the
                // hash.
                hash.add(pixel(view, x, y));
            }
        }
    }
    EXPECT_EQ(hash.value(), 0x88d723c4ad23662bu) << "0x" << std::hex << hash.value();
}

// The picture's centre is (width div 2, height div 2) of the client area,
// odd or even: a ball at the world's origin is drawn around it, the guide
// lines start there and reach the right edge and the top row but one.
class OddAndEvenClients : public ::testing::TestWithParam<ClientSize> {};

TEST_P(OddAndEvenClients, CentreTheDiscAndTheGuideLines) {
    const ClientSize client = GetParam();
    const int cx = client.width / 2, cy = client.height / 2;
    constexpr int RADIUS = 5;
    World world;
    world.balls.append(testing::predictedBall(0, 0, 0, 0, RADIUS));
    BackBuffer buffer;
    const FrameView view = drawWorld(buffer, world, client);
    ASSERT_EQ(view.width, client.width);
    ASSERT_EQ(view.height, client.height);

    auto pixel = [&](int x, int y) { return view.pixels[y * view.stride + x]; };
    auto onLine = [&](int x, int y) {
        return (y == cy && x >= cx) || (x == cx && y >= 1 && y <= cy);
    };
    int left = client.width, right = -1, top = client.height, bottom = -1;
    for (int y = 0; y < client.height; ++y) {
        for (int x = 0; x < client.width; ++x) {
            // Line pixels are kept out of the measured box: they run to the right edge and up to
            // row 1 and would stretch it.
            if (onLine(x, y)) {
                ASSERT_EQ(pixel(x, y), BLACK) << x << "," << y;
            } else if (pixel(x, y) != WHITE) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_EQ(left, cx - RADIUS);
    EXPECT_EQ(right, cx + RADIUS - 1);
    EXPECT_EQ(top, cy - RADIUS);
    EXPECT_EQ(bottom, cy + RADIUS - 1);
}

// 24 and 25 both halve to 12, so the disc covers columns 7 to 16 in either; a centre rounded up
// would fail at 25.
INSTANTIATE_TEST_SUITE_P(Sizes, OddAndEvenClients,
                         ::testing::Values(ClientSize{24, 24}, ClientSize{25, 25},
                                           ClientSize{24, 25}, ClientSize{25, 24},
                                           ClientSize{384, 341}, ClientSize{385, 342},
                                           ClientSize{400, 381}, ClientSize{401, 380}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// drawWorld draws what onPaint draws, into any buffer, and an empty client
// area gets no picture.
TEST_F(FrameDriverTest, DrawWorldGivesOnPaintsPictureAndNothingForAnEmptyClient) {
    const ClientSize client{120, 90};
    (void)onPaint(driver, client);
    // Moves the world on, so the comparison is not limited to the starting picture.
    scriptedTime.milliseconds += 160;
    const FrameView painted = onPaint(driver, client);
    BackBuffer other;
    const FrameView drawn = drawWorld(other, driver.world, client);
    ASSERT_NE(drawn.pixels, painted.pixels);
    for (int y = 0; y < client.height; ++y) {
        for (int x = 0; x < client.width; ++x) {
            ASSERT_EQ(pixel(drawn, x, y), pixel(painted, x, y)) << x << "," << y;
        }
    }
    // The buffer still holds the last picture, yet an empty client must get a null view and not
    // the old pixels.
    for (const ClientSize empty : {ClientSize{0, 5}, ClientSize{5, 0}}) {
        EXPECT_EQ(drawWorld(other, driver.world, empty).pixels, nullptr);
    }
}

}  // namespace
}  // namespace vemo
