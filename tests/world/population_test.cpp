#include "world/population.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "world_fixtures.h"

namespace vemo {
namespace {

using testing::seededWorld;

TEST(CreateBalls, SeedOneInA400BoxGivesTheKnownFirstBalls) {
    World world = seededWorld(1, 400, 400);
    ASSERT_EQ(world.balls.count(), BALL_COUNT);
    struct Expected {
        float x, y, radius, mass;
    };
    const Expected first[] = {{-159, -133, 15, 225}, {-100, 169, 9, 135}, {78, -42, 15, 225}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        const Ball& b = *world.balls.at(i);
        EXPECT_EQ(b.x, first[i].x) << i;
        EXPECT_EQ(b.y, first[i].y) << i;
        EXPECT_EQ(b.radius, first[i].radius) << i;
        EXPECT_EQ(b.mass, first[i].mass) << i;
    }
}

TEST(CreateBalls, EveryBallStartsWholeAtRestInsideItsRangeAndWithEmptyMemory) {
    World world = seededWorld(20261213, 384, 341);
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& b = *world.balls.at(i);
        EXPECT_EQ(b.x, std::trunc(b.x));
        EXPECT_EQ(b.y, std::trunc(b.y));
        EXPECT_GE(b.x, -192);
        EXPECT_LE(b.x, 191);
        EXPECT_GE(b.y, -170);
        EXPECT_LE(b.y, 170);
        EXPECT_EQ(b.radius, std::trunc(b.radius));
        EXPECT_GE(b.radius, MIN_RADIUS);
        EXPECT_LT(b.radius, MIN_RADIUS + RADIUS_CHOICES);
        EXPECT_EQ(b.mass, b.radius * MASS_PER_RADIUS);
        EXPECT_EQ(b.x0, b.x);
        EXPECT_EQ(b.y0, b.y);
        for (float zero : {b.vx, b.vy, b.ax, b.ay, b.nvx, b.nvy, b.cax, b.cay, b.dvx, b.dvy}) {
            EXPECT_EQ(zero, 0.0f);
        }
        EXPECT_EQ(b.contacts.size(), 0u);
    }
}

TEST(CreateBalls, TheSameSeedAndBoxGiveTheSameWorld) {
    World a = seededWorld(777, 384, 341);
    World b = seededWorld(777, 384, 341);
    testing::StateHash ha, hb;
    ha.add(a);
    hb.add(b);
    EXPECT_EQ(ha.value(), hb.value());
}

// The largest x a box allows is width - 1 - width / 2: 199 for 400, 200 for 401.
TEST(CreateBalls, AnOddWidthReachesOneFurtherRight) {
    for (const auto& [width, largest] : {std::pair{400, 199.0f}, std::pair{401, 200.0f}}) {
        float seen = -1e9f;
        for (std::uint32_t seed = 0; seed < 400; ++seed) {
            World world = seededWorld(seed, width, 400);
            for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
                seen = std::max(seen, world.balls.at(i)->x);
            }
        }
        EXPECT_EQ(seen, largest) << "width " << width;
    }
}

TEST(CreateBalls, AnEmptyBoxGetsNoBalls) {
    for (const auto& [w, h] : {std::pair{0, 400}, std::pair{400, 0}, std::pair{-3, 10}}) {
        World world = seededWorld(1, w, h);
        EXPECT_EQ(world.balls.count(), 0u);
        EXPECT_EQ(world.random.state, 1u) << "no draws taken";
    }
}

TEST(DestroyBalls, EmptiesTheListAndIsHarmlessWhenRepeated) {
    World world = seededWorld(1, 400, 400);
    destroyBalls(world);
    EXPECT_EQ(world.balls.count(), 0u);
    destroyBalls(world);
    EXPECT_EQ(world.balls.count(), 0u);

    World never;
    destroyBalls(never);
    EXPECT_EQ(never.balls.count(), 0u);
}

}  // namespace
}  // namespace vemo
