#include "world/pairs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/lib/world.h"

namespace vemo {
namespace {

using testing::predictedBall;

// --- the contact test ------------------------------------------------------

struct ContactCase {
    const char* name;
    float ax, ay, avx, avy;  // first ball: predicted centre and velocity
    float bx, by, bvx, bvy;  // second ball
    bool expected;
};

class InContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(InContact, DecidesAndIsSymmetric) {
    const ContactCase& c = GetParam();
    const auto a = predictedBall(c.ax, c.ay, c.avx, c.avy);
    const auto b = predictedBall(c.bx, c.by, c.bvx, c.bvy);
    EXPECT_EQ(inContact(*a, *b), c.expected);
    EXPECT_EQ(inContact(*b, *a), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InContact,
    ::testing::Values(ContactCase{"OverlappingAndApproaching", 0, 0, 5, 0, 15, 0, 0, 0, true},
                      ContactCase{"OverlappingWithEqualVelocities", 0, 0, 3, 3, 15, 0, 3, 3, false},
                      ContactCase{"CoincidentCentres", 0, 0, 0, 0, 0, 0, 7, -2, false},
                      ContactCase{"OverlappingButMovingApart", 0, 0, -5, 0, 15, 0, 5, 0, false},
                      // Exactly R apart is no overlap: the horizon decides.
                      ContactCase{"TouchingAndClosingFast", 0, 0, 0, 0, 20, 0, -1000, 0, true},
                      ContactCase{"TouchingAndClosingSlowly", 0, 0, 0, 0, 20, 0, -100, 0, false},
                      // Far apart, but the closest approach is due within 1/15.
                      ContactCase{"PassingFarApartSoon", 0, 0, 0, 0, 50, 2, 0, -30, true},
                      // Closest approach at exactly 0.1 counts, a hair later does not.
                      ContactCase{"HorizonExactly", 0, 0, 0, 0, 50, 1, 0, -10, true},
                      ContactCase{"HorizonJustPassed", 0, 0, 0, 0, 50, 1.0000001f, 0, -10, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Normalize, GivesAUnitVectorOrNothing) {
    const Vec2f n = normalize({3, 4});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    for (Vec2f tiny : {Vec2f{0, 0}, Vec2f{1e-20f, 0}, Vec2f{0, -1e-30f}}) {
        const Vec2f z = normalize(tiny);
        EXPECT_EQ(z.x, 0.0f);
        EXPECT_EQ(z.y, 0.0f);
    }
}

// --- the response ----------------------------------------------------------

// Two overlapping balls on the x axis, the first at the origin and the
// second 12 to its +x side, so n = (1, 0): x velocities are normal speeds,
// y velocities tangential ones.
struct ResponseCase {
    const char* name;
    float firstRadius, secondRadius;
    float uFirst, uSecond;
    float uFirstAfter, uSecondAfter;
};

class PairResponse : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(PairResponse, ExchangesWeightedNormalSpeedsAndKeepsTangentialOnes) {
    const ResponseCase& c = GetParam();
    BallList balls;
    balls.append(predictedBall(0, 0, c.uFirst, 2.5f, c.firstRadius));
    balls.append(predictedBall(12, 0, c.uSecond, -4.0f, c.secondRadius));
    resolvePairs(balls);
    EXPECT_NEAR(balls.at(0)->nvx, c.uFirstAfter, 1e-5f);
    EXPECT_NEAR(balls.at(1)->nvx, c.uSecondAfter, 1e-5f);
    EXPECT_EQ(balls.at(0)->nvy, 2.5f);
    EXPECT_EQ(balls.at(1)->nvy, -4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairResponse,
    ::testing::Values(ResponseCase{"EqualMassesFirstMoving", 10, 10, 10, 0, 0, 13.2f},
                      ResponseCase{"EqualMassesSecondMoving", 10, 10, 0, -10, -3.2f, 0},
                      ResponseCase{"HeavyFirstMeetsLightSecond", 10, 5, 10, -10, 34.0f / 15,
                                   56.0f / 3},
                      // Still approaching after the response, so the second
                      // visit tests true too: answered once all the same.
                      ResponseCase{"StillClosingAfterwards", 10, 10, -10, -20, -6.4f, -13.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResolvePairs, APairFirstFoundAtItsSecondVisitIsAnsweredThereWithTheLaterBallFirst) {
    // Positions 0 (p), 1 (q) and 2 (r) in a row: q left of p, r right of p,
    // each overlapping p. p and q are at rest, so (0, 1) tests false; the
    // answer at (0, 2) sets p moving towards q, and (1, 0) then answers
    // p and q with q first.
    BallList balls;
    balls.append(predictedBall(0, 0, 0, 0));
    balls.append(predictedBall(-15, 0, 0, 0));
    balls.append(predictedBall(15, 0, -10, 0));
    resolvePairs(balls);

    const Ball& p = *balls.at(0);
    const Ball& q = *balls.at(1);
    const Ball& r = *balls.at(2);
    EXPECT_NEAR(r.nvx, 0.0f, 1e-6f);
    // q first, p second: u_q' = 0.32 * u_p = 0.32 * -3.2, u_p' = 1.32 * u_q = 0.
    EXPECT_NEAR(q.nvx, -1.024f, 1e-5f);
    EXPECT_NEAR(p.nvx, 0.0f, 1e-6f);
    EXPECT_TRUE(q.contacts.contains(0));
    EXPECT_TRUE(p.contacts.contains(1));
}

TEST(ResolvePairs, NearlyCoincidentCentresAnswerWithoutChangingVelocities) {
    BallList balls;
    balls.append(predictedBall(0, 0, 1, 0));
    balls.append(predictedBall(1e-30f, 0, 0, 0));
    ASSERT_TRUE(inContact(*balls.at(0), *balls.at(1)));
    resolvePairs(balls);
    EXPECT_EQ(balls.at(0)->nvx, 1.0f);
    EXPECT_EQ(balls.at(1)->nvx, 0.0f);
}

TEST(ResolvePairs, FillsEveryMemoryAndMovesNoBall) {
    World world = testing::seededWorld(11, 120, 100, 25);
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        Ball& b = *world.balls.at(i);
        b.px = b.x;
        b.py = b.y;
        b.nvx = static_cast<float>(i % 7) - 3;
        b.nvy = static_cast<float>(i % 5) - 2;
    }
    resolvePairs(world.balls);
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& b = *world.balls.at(i);
        EXPECT_EQ(b.contacts.size(), world.balls.count() - 1);
        EXPECT_FALSE(b.contacts.contains(i));
        EXPECT_EQ(b.px, b.x);
        EXPECT_EQ(b.py, b.y);
    }
}

TEST(ResolvePairs, NoneOrOneBallChangesNothing) {
    BallList none;
    resolvePairs(none);
    BallList one;
    one.append(predictedBall(0, 0, 3, 4));
    resolvePairs(one);
    EXPECT_EQ(one.at(0)->nvx, 3.0f);
    EXPECT_EQ(one.at(0)->nvy, 4.0f);
    EXPECT_EQ(one.at(0)->contacts.size(), 0u);
}

}  // namespace
}  // namespace vemo
