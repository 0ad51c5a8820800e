// The overlays drawn over a frame: each moving ball's velocity arrow, where
// the test works out the tip from the velocity and the mapping itself, and
// each ball's trail, which must follow the ball through the re-sorts of the
// list.

#include "shell/overlays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/frame_driver.h"
#include "world/constants.h"

namespace vemo {
namespace {

std::unique_ptr<Ball> movingBall(float x, float y, float vx, float vy, std::uint32_t id = 0,
                                 float radius = 5) {
    auto ball = std::make_unique<Ball>();
    ball->radius = radius;
    ball->mass = radius * MASS_PER_RADIUS;
    ball->x = x;
    ball->y = y;
    ball->vx = vx;
    ball->vy = vy;
    ball->id = id;
    return ball;
}

Pixel pixelAt(const FrameView& view, int x, int y) {
    return view.pixels[static_cast<std::size_t>(y) * view.stride + x];
}

// The client area's centre is (50, 40): x and y are the client's halves,
// rounded down.
constexpr ClientSize CLIENT{101, 81};
constexpr int CX = 50;
constexpr int CY = 40;

// Velocity in world units a simulation second, and where the arrow's tip
// must be, worked out by hand: 0.1 s of it, +x being the window's left and
// +y its top, so a ball moving towards the window's left (vx > 0) points
// left on the screen.
struct ArrowCase {
    const char* name;
    float vx, vy;
    int tipDx, tipDy;  // from the disc's centre, in pixels
};

class Arrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(Arrows, RunFromTheCentreToWhereTheVelocityTakesItInATenthOfASecond) {
    const ArrowCase& c = GetParam();
    World world;
    world.box = {CLIENT.width, CLIENT.height};
    world.balls.append(movingBall(0, 0, c.vx, c.vy));
    BackBuffer plain, drawn;
    TrailHistory noTrails;
    const FrameView without = drawWorld(plain, world, CLIENT);
    const FrameView with = drawWorld(drawn, world, CLIENT, {.arrows = true}, noTrails);
    const int tipX = CX + c.tipDx;
    const int tipY = CY + c.tipDy;
    // The shaft: every pixel from the centre to the tip along the line
    // (the cases are level, upright or at 45 degrees).
    const int steps = std::max(std::abs(c.tipDx), std::abs(c.tipDy));
    for (int k = 0; k <= steps; ++k) {
        const int x = CX + (c.tipDx > 0 ? k : c.tipDx < 0 ? -k : 0);
        const int y = CY + (c.tipDy > 0 ? k : c.tipDy < 0 ? -k : 0);
        EXPECT_EQ(pixelAt(with, x, y), ARROW_COLOUR) << "shaft at " << x << "," << y;
    }
    // Nothing past the tip, and what changed is the arrow's colour, near
    // the shaft, and reaching no further back than the head does.
    const int pastX = tipX + (c.tipDx > 0) - (c.tipDx < 0);
    const int pastY = tipY + (c.tipDy > 0) - (c.tipDy < 0);
    EXPECT_NE(pixelAt(with, pastX, pastY), ARROW_COLOUR);
    const double length = std::hypot(c.tipDx, c.tipDy);
    const double reach = std::hypot(ARROW_HEAD_LENGTH, ARROW_HEAD_HALF_WIDTH) + 1;
    int head = 0;
    for (int y = 0; y < CLIENT.height; ++y) {
        for (int x = 0; x < CLIENT.width; ++x) {
            if (pixelAt(with, x, y) == pixelAt(without, x, y)) {
                continue;
            }
            ASSERT_EQ(pixelAt(with, x, y), ARROW_COLOUR) << x << "," << y;
            // Distance from the shaft's line, and how far along it.
            const double along = ((x - CX) * c.tipDx + (y - CY) * c.tipDy) / length;
            const double across = std::abs((x - CX) * c.tipDy - (y - CY) * c.tipDx) / length;
            EXPECT_LE(along, length + 0.5) << x << "," << y;
            if (across > 0.5) {
                ++head;
                EXPECT_LE(std::hypot(x - tipX, y - tipY), reach) << x << "," << y;
                EXPECT_GE(along, length - ARROW_HEAD_LENGTH - 1) << x << "," << y;
            }
        }
    }
    EXPECT_GE(head, 2) << "no head";
}

INSTANTIATE_TEST_SUITE_P(Velocities, Arrows,
                         ::testing::Values(ArrowCase{"TowardsTheLeft", 100, 0, -10, 0},
                                           ArrowCase{"TowardsTheRight", -100, 0, 10, 0},
                                           ArrowCase{"Upwards", 0, 50, 0, -5},
                                           ArrowCase{"Downwards", 0, -80, 0, 8},
                                           ArrowCase{"UpAndRight", -70, 70, 7, -7},
                                           ArrowCase{"DownAndLeft", 120, -120, -12, 12},
                                           ArrowCase{"Long", 0, -300, 0, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball at rest, and one whose arrow would end in its own centre's pixel,
// draw nothing: the frame is the frame without arrows.
TEST(Arrows, NoneForABallThatWouldNotLeaveItsPixel) {
    for (const auto& [vx, vy] :
         {std::pair{0.0f, 0.0f}, std::pair{-0.001f, 0.0f}, std::pair{0.0f, -0.004f}}) {
        World world;
        world.box = {CLIENT.width, CLIENT.height};
        world.balls.append(movingBall(0, 0, vx, vy));
        BackBuffer plain, drawn;
        TrailHistory noTrails;
        const FrameView without = drawWorld(plain, world, CLIENT);
        const FrameView with = drawWorld(drawn, world, CLIENT, {.arrows = true}, noTrails);
        for (int y = 0; y < CLIENT.height; ++y) {
            for (int x = 0; x < CLIENT.width; ++x) {
                ASSERT_EQ(pixelAt(with, x, y), pixelAt(without, x, y)) << vx << " " << vy;
            }
        }
    }
}

// Two balls side by side, one falling past the other rising, so that their
// order in the list (by height) flips: each trail holds its own ball's
// centres, frame after frame, and the picture is the frame without trails
// with each ball's own path drawn over it.
TEST(Trails, FollowTheirBallAcrossTheSort) {
    FrameDriver driver;
    driver.options.frameMs = 16;
    driver.overlays = {.arrows = false, .trails = true};
    driver.worldStarted = true;
    constexpr ClientSize client{400, 400};
    driver.world.box = {client.width, client.height};
    driver.world.balls.append(movingBall(100, 150, 0, -100, 0));
    driver.world.balls.append(movingBall(-100, -150, 0, 100, 1));
    for (std::uint32_t i = 0; i < 2; ++i) {
        driver.world.balls.at(i)->contacts.reserve(2);
    }
    // Each ball's centres, known by the ball itself rather than its identity.
    const Ball* const balls[2] = {driver.world.balls.at(0), driver.world.balls.at(1)};
    std::vector<std::pair<float, float>> centres[2];
    bool flipped = false;
    const Ball* firstBefore = nullptr;
    FrameView view;
    for (int frame = 0; frame < 40; ++frame) {
        view = onPaint(driver, client);
        for (int b = 0; b < 2; ++b) {
            centres[b].emplace_back(balls[b]->x, balls[b]->y);
        }
        flipped = flipped || (firstBefore != nullptr && driver.world.balls.at(0) != firstBefore);
        firstBefore = driver.world.balls.at(0);
    }
    ASSERT_TRUE(flipped) << "the fixture's balls never changed places in the list";

    // The trails reach back 1000 ms: all forty frames, 624 ms, here.
    for (std::uint32_t id = 0; id < 2; ++id) {
        const std::vector<TrailPoint>& path = driver.trails.paths.at(id);
        ASSERT_EQ(path.size(), centres[id].size()) << id;
        for (std::size_t k = 0; k < path.size(); ++k) {
            EXPECT_EQ(path[k].x, centres[id][k].first) << id << " " << k;
            EXPECT_EQ(path[k].y, centres[id][k].second) << id << " " << k;
        }
    }
    // The picture: each ball's centres mapped by hand (the client's centre
    // less the point, truncated), joined in order over the plain frame; at
    // the client area of the run, and again after the window was resized
    // (the trails' pixels mapped afresh) and resized back.
    auto expectPicture = [&](const FrameView& shown, ClientSize size) {
        BackBuffer expected;
        (void)drawWorld(expected, driver.world, size);
        auto screen = [&](std::pair<float, float> c) {
            return Point{
                static_cast<std::int32_t>(size.width / 2 - static_cast<double>(c.first)),
                static_cast<std::int32_t>(size.height / 2 - static_cast<double>(c.second))};
        };
        for (const auto& path : centres) {
            for (std::size_t k = 1; k < path.size(); ++k) {
                drawSegment(expected, screen(path[k - 1]), screen(path[k]), TRAIL_COLOUR);
            }
        }
        int trailPixels = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                ASSERT_EQ(pixelAt(shown, x, y),
                          expected.pixels[static_cast<std::size_t>(y) * expected.width + x])
                    << x << "," << y << " in " << size.width << "x" << size.height;
                trailPixels += pixelAt(shown, x, y) == TRAIL_COLOUR;
            }
        }
        EXPECT_GT(trailPixels, 200);
    };
    expectPicture(view, client);
    for (const ClientSize size : {ClientSize{301, 260}, client}) {
        BackBuffer buffer;
        expectPicture(drawWorld(buffer, driver.world, size, driver.overlays, driver.trails), size);
    }
}

}  // namespace
}  // namespace vemo
