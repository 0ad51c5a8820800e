/*
 * Checks how a world's balls are created and destroyed. Worlds come from seededWorld, so a seed
 * and two box sides make each case repeatable. The checks go from exact values for one seed,
 * through the state a new ball starts in, to the extreme positions reached over many seeds. One
 * test also steps its world, to separate a ball's identity from its place in the list, which match
 * at creation but can part once a step sorts.
 */
#include "world/population.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/lib/world.h"
#include "world/state_hash.h"
#include "world/step.h"

namespace vemo {
namespace {

using testing::seededWorld;

TEST(CreateBalls, SeedOneInA400BoxGivesTheKnownFirstBalls) {
    World world = seededWorld(1, 400, 400);
    ASSERT_EQ(world.balls.count(), BALL_COUNT);
    struct Expected {
        float x, y, radius, mass;
    };
    // Mass follows from radius at 15 per unit: 15 * 15 = 225 and 9 * 15 = 135. The values depend
    // on the order of the random draws, so adding or reordering a draw during creation breaks this
    // test.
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
    // An even width and an odd height give differently shaped ranges: x runs from -192 to 191, y
    // from -170 to 170.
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
        // The upper bound is exclusive: RADIUS_CHOICES whole radii starting at MIN_RADIUS end one
        // below the sum.
        EXPECT_LT(b.radius, MIN_RADIUS + RADIUS_CHOICES);
        EXPECT_EQ(b.mass, b.radius * MASS_PER_RADIUS);
        EXPECT_EQ(b.x0, b.x);
        EXPECT_EQ(b.y0, b.y);
        for (float zero : {b.vx, b.vy, b.ax, b.ay, b.nvx, b.nvy, b.cax, b.cay, b.dvx}) {
            EXPECT_EQ(zero, 0.0f);
        }
        EXPECT_EQ(b.contacts.size(), 0u);
        EXPECT_EQ(b.id, i);  // created in list order
    }
}

TEST(CreateBalls, TheSameSeedAndBoxGiveTheSameWorld) {
    World a = seededWorld(777, 384, 341);
    World b = seededWorld(777, 384, 341);
    // Equal hashes stand for equal motion; ids are outside the hash, so this comparison does not
    // cover them.
    StateHash ha, hb;
    ha.add(a);
    hb.add(b);
    EXPECT_EQ(ha.value(), hb.value());
}

// The largest x a box allows is width - 1 - width / 2: 199 for 400, 200 for 401.
TEST(CreateBalls, AnOddWidthReachesOneFurtherRight) {
    for (const auto& [width, largest] : {std::pair{400, 199.0f}, std::pair{401, 200.0f}}) {
        float seen = -1e9f;
        // One world may miss the edge, so the maximum is taken over 400 fixed seeds. Exact
        // equality then fails both when the edge is never reached and when it is passed.
        for (std::uint32_t seed = 0; seed < 400; ++seed) {
            World world = seededWorld(seed, width, 400);
            for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
                seen = std::max(seen, world.balls.at(i)->x);
            }
        }
        EXPECT_EQ(seen, largest) << "width " << width;
    }
}

// Every halving of a side is a place for an off-by-one, and a window's
// client area is as often odd as even: across enough balls, x takes every
// whole value from -(width div 2) to width - 1 - (width div 2), no more, and
// y likewise with the height.
struct BoxSides {
    int width, height;
};

class CreationRange : public ::testing::TestWithParam<BoxSides> {};

TEST_P(CreationRange, ReachesBothEndsOfEachSideAndNoFurther) {
    const auto [width, height] = GetParam();
    float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        World world = seededWorld(seed, width, height);
        for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
            const Ball& b = *world.balls.at(i);
            lowX = std::min(lowX, b.x), highX = std::max(highX, b.x);
            lowY = std::min(lowY, b.y), highY = std::max(highY, b.y);
        }
    }
    // The halving is integer division, done before the cast. Width 17 gives -8 to 8, width 16
    // gives -8 to 7, and width 1 leaves 0 alone.
    EXPECT_EQ(lowX, static_cast<float>(-(width / 2)));
    EXPECT_EQ(highX, static_cast<float>(width - 1 - width / 2));
    EXPECT_EQ(lowY, static_cast<float>(-(height / 2)));
    EXPECT_EQ(highY, static_cast<float>(height - 1 - height / 2));
}

INSTANTIATE_TEST_SUITE_P(OddAndEven, CreationRange,
                         ::testing::Values(BoxSides{1, 1}, BoxSides{1, 2}, BoxSides{2, 1},
                                           BoxSides{2, 3}, BoxSides{3, 2}, BoxSides{4, 5},
                                           BoxSides{5, 4}, BoxSides{16, 17}, BoxSides{17, 16}),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in a case name,
                             // so the sides are joined by an x, as in 16x17.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// The step re-sorts the list by height: a ball's identity goes with the
// ball, not with its place, and the hash, which reads the motion alone, never
// sees it.
TEST(CreateBalls, EachBallKeepsItsIdentityAcrossTheSortsAndOutsideTheHash) {
    World world = seededWorld(20270103, 384, 341);
    // Balls are remembered by address, which works because sorting moves the list's pointers and
    // not the balls themselves.
    std::vector<std::pair<const Ball*, std::uint32_t>> created;
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        created.emplace_back(world.balls.at(i), i);
    }
    bool reordered = false;
    for (int frame = 0; frame < 300; ++frame) {
        // The argument is a running time, not a frame length: 0, 16, 32 and so on up to 4784.
        stepWorld(world, static_cast<float>(frame * 16));
        for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
            // Latches on the first frame that finds a different ball at some creation position,
            // even if a later sort puts it back.
            reordered = reordered || world.balls.at(i) != created[i].first;
        }
    }
    // Without a reorder, ids tied to list positions would pass the next loop too.
    ASSERT_TRUE(reordered) << "the fixture never re-sorted its list";
    for (const auto& [ball, id] : created) {
        EXPECT_EQ(ball->id, id);
    }
    // Taken before the ids are overwritten and with no step between, so the ids are the one thing
    // that differs at the second hash.
    const std::uint64_t hash = stateHash(world);
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        world.balls.at(i)->id = 1000 + i;
    }
    EXPECT_EQ(stateHash(world), hash);
}

TEST(CreateBalls, AnEmptyBoxGetsNoBalls) {
    for (const auto& [w, h] : {std::pair{0, 400}, std::pair{400, 0}, std::pair{-3, 10}}) {
        World world = seededWorld(1, w, h);
        EXPECT_EQ(world.balls.count(), 0u);
        // The generator's state starts as the seed, so a state still at 1 shows that creation
        // returned before drawing.
        EXPECT_EQ(world.random.state, 1u) << "no draws taken";
    }
}

TEST(DestroyBalls, EmptiesTheListAndIsHarmlessWhenRepeated) {
    World world = seededWorld(1, 400, 400);
    destroyBalls(world);
    EXPECT_EQ(world.balls.count(), 0u);
    destroyBalls(world);
    EXPECT_EQ(world.balls.count(), 0u);

    // A world that never had balls created must also accept destruction.
    World never;
    destroyBalls(never);
    EXPECT_EQ(never.balls.count(), 0u);
}

}  // namespace
}  // namespace vemo
