// A ball in a pointer's hand: it goes where the pointer puts it, inside the
// box, with a velocity that follows the hand's and never passes the throw
// limit; gravity, the walls and the other balls cannot move it, while it
// still pushes them; let go, it flies on with that velocity, or stops where
// it is when dropped. The hold lives in the world, so snapshots carry it.

#include "world/hands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/lib/world.h"
#include "world/step.h"
#include "world/world_snapshot.h"

namespace vemo {
namespace {

constexpr float FRAME_MS = 16;  // 0.16 simulation seconds a frame

// One ball of radius 10 at (cx, cy), at rest, in a 400 by 300 box, and the
// world's clock at frame 1, so that the next step is one frame long.
World oneBall(float cx = 0, float cy = 0) {
    World world;
    world.box = {400, 300};
    world.balls.append(testing::predictedBall(cx, cy, 0, 0));
    world.balls.at(0)->vx = 0;
    world.clock.lastTime = simulationTime(FRAME_MS);
    return world;
}

// The world's clock is whole milliseconds here, which its float holds
// exactly enough to read back.
void stepFrames(World& world, int frames) {
    for (int f = 0; f < frames; ++f) {
        stepWorld(world, std::round(world.clock.lastTime * 100.0f) + FRAME_MS);
    }
}

double speed(const Ball& ball) {
    return std::hypot(static_cast<double>(ball.vx), static_cast<double>(ball.vy));
}

// Where the held centre goes: the pointer plus where on the ball it took
// hold, kept inside the box, whatever the pointer does beyond it.
struct PlaceCase {
    const char* name;
    float pointerX, pointerY;  // after taking the ball at (2, -3) from its centre (0, 0)
    float wantX, wantY;
};

class HeldPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HeldPlace, IsThePointerPlusTheGripInsideTheBox) {
    const PlaceCase& c = GetParam();
    World world = oneBall();
    ASSERT_TRUE(grabBall(world, 0, 0, 2, -3));
    ASSERT_TRUE(movePointer(world, 0, c.pointerX, c.pointerY));
    for (int frame = 0; frame < 3; ++frame) {
        stepFrames(world, 1);
        const Ball& ball = *world.balls.at(0);
        EXPECT_EQ(ball.x, c.wantX) << "frame " << frame;
        EXPECT_EQ(ball.y, c.wantY) << "frame " << frame;
        EXPECT_LE(speed(ball), THROW_SPEED_LIMIT * (1 + 1e-6));
    }
}

// The box is 400 by 300: centres reach 190 across and 140 up or down.
INSTANTIATE_TEST_SUITE_P(Places, HeldPlace,
                         ::testing::Values(PlaceCase{"inside", 52, 33, 50, 36},
                                           PlaceCase{"beyond_the_left_wall", 900, 0, 190, 3},
                                           PlaceCase{"beyond_the_right_wall", -900, 0, -190, 3},
                                           PlaceCase{"above_the_ceiling", 0, 500, -2, 140},
                                           PlaceCase{"below_the_floor", 0, -500, -2, -140},
                                           PlaceCase{"in_a_corner", 1e6f, -1e6f, 190, -140},
                                           PlaceCase{"right_at_the_limit", 192, 137, 190, 140}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             return info.param.name;
                         });

TEST(HeldBall, InABoxNarrowerThanItIsHeldInTheMiddle) {
    World world = oneBall();
    world.box = {6, 300};  // half a width of 3, a radius of 10
    ASSERT_TRUE(grabBall(world, 0, 0, 0, 0));
    for (const float x : {100.0f, -100.0f, 1.0f}) {
        ASSERT_TRUE(movePointer(world, 0, x, 30));
        stepFrames(world, 1);
        EXPECT_EQ(world.balls.at(0)->x, 0.0f) << x;
        EXPECT_EQ(world.balls.at(0)->y, 30.0f) << x;
    }
}

// Caught, a falling ball stops in the hand: a still pointer keeps it exactly
// where it was taken, at rest, against gravity, step after step.
TEST(HeldBall, StopsInAStillHandAndGravityCannotMoveIt) {
    World world = oneBall(10, 20);
    world.balls.at(0)->vx = 30;
    world.balls.at(0)->vy = -45;
    ASSERT_TRUE(grabBall(world, 0, 0, 10, 20));
    for (int frame = 0; frame < 20; ++frame) {
        stepFrames(world, 1);
        const Ball& ball = *world.balls.at(0);
        ASSERT_EQ(ball.x, 10.0f);
        ASSERT_EQ(ball.y, 20.0f);
        ASSERT_EQ(ball.vx, 0.0f);
        ASSERT_EQ(ball.vy, 0.0f);
    }
}

// The velocity follows the hand's over a few frames, not one: a drag that
// stops keeps some of its motion for a moment, and a steady drag reaches
// its speed.
TEST(HeldBall, ItsVelocityFollowsTheHandsMotion) {
    World world = oneBall();
    ASSERT_TRUE(grabBall(world, 0, 0, 0, 0));
    const double handSpeed = 25;  // pixels a simulation second, along +x
    double before = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        ASSERT_TRUE(movePointer(world, 0, static_cast<float>(handSpeed * 0.16 * frame), 0));
        stepFrames(world, 1);
        const double vx = world.balls.at(0)->vx;
        ASSERT_GT(vx, before) << "frame " << frame;  // catching up, never past it
        ASSERT_LT(vx, handSpeed * (1 + 1e-6)) << "frame " << frame;
        before = vx;
    }
    EXPECT_NEAR(before, handSpeed, 0.01 * handSpeed);
    stepFrames(world, 1);  // the hand stops: the ball stays, its velocity falls
    EXPECT_GT(world.balls.at(0)->vx, 0.0f);
    EXPECT_LT(world.balls.at(0)->vx, before);
}

// However fast the hand flicks, the ball goes no faster than the limit, in
// the flick's direction.
TEST(HeldBall, AFlickIsBoundedToTheThrowLimit) {
    World world = oneBall();
    ASSERT_TRUE(grabBall(world, 0, 0, 0, 0));
    for (int frame = 1; frame <= 8; ++frame) {
        ASSERT_TRUE(movePointer(world, 0, frame % 2 == 0 ? -150.0f : 150.0f, 100.0f));
        stepFrames(world, 1);
        const Ball& ball = *world.balls.at(0);
        EXPECT_LE(speed(ball), THROW_SPEED_LIMIT * (1 + 1e-6)) << "frame " << frame;
    }
    ASSERT_TRUE(movePointer(world, 0, 150, 140));
    stepFrames(world, 1);
    EXPECT_NEAR(speed(*world.balls.at(0)), THROW_SPEED_LIMIT, 1e-3);
}

// Pressed against a wall, the ball is not bounced: its velocity still
// points into the wall, where a free ball's would have turned. It is the
// ball's own motion, not the hand's: the hand going on beyond the wall
// leaves the ball to come to rest there.
TEST(HeldBall, TheWallsLeaveItToTheHand) {
    World world = oneBall(180, 0);
    ASSERT_TRUE(grabBall(world, 0, 0, 180, 0));
    for (int frame = 1; frame <= 30; ++frame) {
        ASSERT_TRUE(movePointer(world, 0, 200.0f + 50.0f * frame, 0));
        stepFrames(world, 1);
        ASSERT_EQ(world.balls.at(0)->x, 190.0f);
        ASSERT_GT(world.balls.at(0)->vx, 0.0f);
    }
    EXPECT_LT(world.balls.at(0)->vx, 0.01f);
}

// A ball falling onto a held one bounces off it; the held one's velocity is
// what the same hold gives with nobody near.
TEST(HeldBall, PushesOthersAndIsNotPushed) {
    auto withFaller = [](bool faller) {
        World world = oneBall(0, 0);
        if (faller) {
            world.balls.append(testing::predictedBall(0.5f, 19, 0, 0));
            world.balls.at(1)->vy = -30;
        }
        EXPECT_TRUE(grabBall(world, 0, 0, 0, 0));
        EXPECT_TRUE(movePointer(world, 0, 4, 6));
        stepFrames(world, 3);
        return world;
    };
    World alone = withFaller(false);
    World hit = withFaller(true);
    const Ball* held = nullptr;
    const Ball* other = nullptr;
    for (std::uint32_t i = 0; i < hit.balls.count(); ++i) {
        (isHeld(*hit.balls.at(i)) ? held : other) = hit.balls.at(i);
    }
    ASSERT_NE(held, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(held->vx, alone.balls.at(0)->vx);
    EXPECT_EQ(held->vy, alone.balls.at(0)->vy);
    EXPECT_EQ(held->x, alone.balls.at(0)->x);
    EXPECT_GT(other->vy, -30.0f);  // held back: falling free it would only go faster
}

// Released, the ball flies on with the velocity it moved with last, and is
// free: gravity acts from the next step on.
TEST(LettingGo, AReleaseThrowsWithTheLastVelocity) {
    World world = oneBall();
    ASSERT_TRUE(grabBall(world, 0, 0, 0, 0));
    for (int frame = 1; frame <= 10; ++frame) {
        ASSERT_TRUE(movePointer(world, 0, -3.0f * static_cast<float>(frame), 2.0f * frame));
        stepFrames(world, 1);
    }
    const Ball thrown = *world.balls.at(0);
    ASSERT_LT(thrown.vx, 0.0f);
    ASSERT_TRUE(releaseBall(world, 0));
    EXPECT_FALSE(isHeld(*world.balls.at(0)));
    EXPECT_EQ(world.balls.at(0)->vx, thrown.vx);  // nothing changes before the step
    stepFrames(world, 1);
    const Ball& ball = *world.balls.at(0);
    EXPECT_EQ(ball.vx, thrown.vx);
    EXPECT_FLOAT_EQ(ball.vy, static_cast<float>(thrown.vy - GRAVITY * 0.16));
    EXPECT_LT(ball.x, thrown.x);
    EXPECT_EQ(world.hands[0].state, Hand::State::FREE);
}

// Dropped, the ball stops where it is at the next step and falls after it.
TEST(LettingGo, ADropStopsTheBallThenItFalls) {
    World world = oneBall();
    ASSERT_TRUE(grabBall(world, 5, 0, 0, 0));
    for (int frame = 1; frame <= 5; ++frame) {
        ASSERT_TRUE(movePointer(world, 5, 8.0f * frame, 0));
        stepFrames(world, 1);
    }
    const Ball held = *world.balls.at(0);
    ASSERT_GT(held.vx, 0.0f);
    ASSERT_TRUE(dropBall(world, 5));
    EXPECT_FALSE(isHeld(*world.balls.at(0)));
    EXPECT_FALSE(movePointer(world, 5, 0, 0));
    EXPECT_FALSE(releaseBall(world, 5));
    EXPECT_FALSE(dropBall(world, 5));
    EXPECT_FALSE(grabBall(world, 5, 0, 0, 0));  // not again before the step
    stepFrames(world, 1);
    EXPECT_EQ(world.balls.at(0)->reserved, 0u);
    EXPECT_EQ(world.hands[5].state, Hand::State::FREE);
    EXPECT_EQ(world.balls.at(0)->x, held.x);
    EXPECT_EQ(world.balls.at(0)->y, held.y);
    EXPECT_EQ(world.balls.at(0)->vx, 0.0f);
    EXPECT_EQ(world.balls.at(0)->vy, 0.0f);
    stepFrames(world, 1);
    EXPECT_LT(world.balls.at(0)->y, held.y);
}

// What a pointer may do: each refusal leaves the world as it was.
struct RuleCase {
    const char* name;
    bool (*act)(World& world);  // after pointer 1 took ball 0
    bool takes;
};

class PointerRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PointerRules, TakeEffectOnlyWhenTheyMaySoLeaveTheWorldOtherwise) {
    World world = oneBall();
    world.balls.append(testing::predictedBall(50, 0, 0, 0));
    ASSERT_TRUE(grabBall(world, 1, 0, 0, 0));
    World before = oneBall();
    before.balls.append(testing::predictedBall(50, 0, 0, 0));
    ASSERT_TRUE(grabBall(before, 1, 0, 0, 0));
    EXPECT_EQ(GetParam().act(world), GetParam().takes);
    if (!GetParam().takes) {
        EXPECT_EQ(testing::worldDifference(world, before), "");
    } else {
        EXPECT_NE(testing::worldDifference(world, before), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PointerRules,
    ::testing::Values(
        RuleCase{"another_pointer_takes_a_free_ball",
                 [](World& w) { return grabBall(w, 2, 1, 50, 0); }, true},
        RuleCase{"a_held_ball_cannot_be_taken", [](World& w) { return grabBall(w, 2, 0, 0, 0); },
                 false},
        RuleCase{"a_holding_pointer_takes_no_other",
                 [](World& w) { return grabBall(w, 1, 1, 50, 0); }, false},
        RuleCase{"no_ball_beyond_the_list", [](World& w) { return grabBall(w, 2, 2, 0, 0); },
                 false},
        RuleCase{"no_pointer_beyond_the_last",
                 [](World& w) { return grabBall(w, POINTER_COUNT, 1, 0, 0); }, false},
        RuleCase{"the_holder_moves", [](World& w) { return movePointer(w, 1, 7, 7); }, true},
        RuleCase{"an_empty_hand_moves_nothing", [](World& w) { return movePointer(w, 2, 7, 7); },
                 false},
        RuleCase{"an_empty_hand_releases_nothing", [](World& w) { return releaseBall(w, 2); },
                 false},
        RuleCase{"an_empty_hand_drops_nothing", [](World& w) { return dropBall(w, 2); }, false},
        RuleCase{"a_released_ball_is_free_again",
                 [](World& w) { return releaseBall(w, 1) && grabBall(w, 2, 0, 0, 0); }, true}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// Only the words a hold writes mark a ball: any other word in the unused
// field leaves the step as it always was.
TEST(HeldBall, OnlyAPointersNumberMarksABall) {
    for (const std::uint32_t word : {0u, POINTER_COUNT + 1, 0x9e3779b9u}) {
        Ball ball;
        ball.reserved = word;
        EXPECT_FALSE(isHeld(ball)) << word;
    }
    for (const std::uint32_t word : {1u, POINTER_COUNT}) {
        Ball ball;
        ball.reserved = word;
        EXPECT_TRUE(isHeld(ball)) << word;
    }
}

TEST(BallAt, IsTheTopmostBallUnderThePoint) {
    World world = oneBall(0, 0);
    world.balls.append(testing::predictedBall(12, 0, 0, 0));  // drawn over the first
    EXPECT_EQ(ballAt(world, -5, 0), 0u);
    EXPECT_EQ(ballAt(world, 6, 0), 1u);    // in both: the one drawn last
    EXPECT_EQ(ballAt(world, -10, 0), 0u);  // on the edge
    EXPECT_EQ(ballAt(world, 0, 10.5f), std::nullopt);
    EXPECT_EQ(ballAt(world, 100, 100), std::nullopt);
}

// A snapshot taken mid-hold restores the hold: both worlds go on alike,
// through the drop.
TEST(HeldBall, ASnapshotCarriesTheHold) {
    World world = testing::seededWorld(5, 400, 400);
    stepWorld(world, 16);
    ASSERT_TRUE(grabBall(world, 3, 59, 0, 100));
    ASSERT_TRUE(grabBall(world, 0, 10, 0, -150));
    ASSERT_TRUE(movePointer(world, 3, 40, 120));
    stepWorld(world, 32);
    WorldSnapshot snapshot;
    takeSnapshot(world, snapshot);
    World restored;
    restoreSnapshot(restored, snapshot);
    ASSERT_EQ(testing::worldDifference(world, restored), "");
    for (World* w : {&world, &restored}) {
        ASSERT_TRUE(movePointer(*w, 3, -60, 80));
        ASSERT_TRUE(dropBall(*w, 0));
        for (int f = 3; f < 40; ++f) {
            stepWorld(*w, static_cast<float>(16 * f));
        }
    }
    EXPECT_EQ(testing::worldDifference(world, restored), "");
    EXPECT_EQ(restored.hands[3].state, Hand::State::HOLDING);
    EXPECT_EQ(restored.hands[0].state, Hand::State::FREE);
    destroyBalls(world);
    destroyBalls(restored);
}

}  // namespace
}  // namespace vemo
