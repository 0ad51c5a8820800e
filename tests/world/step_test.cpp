/*
 * Checks the world step as a whole and its wall phase alone. Whole steps are driven through
 * stepWorld or stepWorldWith with elapsed milliseconds, and the tests look at the clock, the
 * motion, the bound on long steps, the order of the list and the profile. Several of them run two
 * worlds from the same seed side by side and compare state hashes, so a difference of a single bit
 * in the hashed state counts. The wall tests call respondToWalls directly on one predicted ball,
 * which leaves gravity and the clock out of the expected speeds.
 */
#include "world/step.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tests/lib/world.h"
#include "world/pairs.h"

namespace vemo {
namespace {

using testing::predictedBall;
using testing::seededWorld;

// The ball starts at rest with the default radius of 10. From the centre of a 400 by 400 box its
// edge is 190 away from each wall, so in a short step gravity alone shapes the result.
World oneBallWorld(float x, float y, int width = 400, int height = 400) {
    World world;
    world.box = {width, height};
    world.balls.append(predictedBall(x, y, 0, 0));
    return world;
}

TEST(StepWorld, ElapsedZeroAndARepeatedInstantChangeNothing) {
    World world = seededWorld(5, 384, 341);
    const std::uint64_t created = stateHash(world);
    stepWorld(world, 0.0f);
    EXPECT_EQ(stateHash(world), created);
    EXPECT_EQ(world.clock.lastTime, 0.0f);

    // This step takes lastTime away from 0, so the repeat below is tested apart from the case of
    // elapsed 0.
    stepWorld(world, 16.0f);
    const std::uint64_t stepped = stateHash(world);
    stepWorld(world, 16.0f);  // same t as lastTime
    EXPECT_EQ(stateHash(world), stepped);
}

TEST(StepWorld, AnEmptyListOnlyMovesTheClock) {
    World world;
    stepWorld(world, 250.0f);
    // Simulation time is the elapsed milliseconds divided by 100, so 250 becomes 2.5.
    EXPECT_EQ(world.clock.lastTime, 2.5f);
    EXPECT_EQ(world.balls.count(), 0u);
}

TEST(StepWorld, TheFirstStepRunsFromTimeZero) {
    World world = oneBallWorld(0, 0);
    stepWorld(world, 16.0f);
    const Ball& b = *world.balls.at(0);
    // With dt = 0.16, vy = -9.8 * 0.16 = -1.568. The ball moves by the mean of the old and new
    // speeds: (0 - 1.568) / 2 * 0.16 = -0.12544.
    EXPECT_EQ(world.clock.lastTime, 0.16f);
    EXPECT_NEAR(b.vy, -1.568f, 1e-6f);
    EXPECT_NEAR(b.ay, -9.8f, 1e-5f);
    EXPECT_NEAR(b.y, -0.12544f, 1e-6f);
    EXPECT_EQ(b.vx, 0.0f);
    EXPECT_EQ(b.x, 0.0f);
}

TEST(StepWorld, AnEarlierElapsedRunsBackwards) {
    World world = oneBallWorld(0, 0);
    world.clock.lastTime = 1.0f;
    stepWorld(world, 90.0f);  // dt = -0.1
    const Ball& b = *world.balls.at(0);
    EXPECT_NEAR(b.vy, 0.98f, 1e-6f);   // gravity undone
    EXPECT_NEAR(b.y, -0.049f, 1e-6f);  // the mean of 0 and 0.98 over -0.1
    EXPECT_EQ(world.clock.lastTime, 0.9f);
}

// A step longer than MAX_STEP moves the world exactly as far as a step of
// MAX_STEP would, in either direction, and still takes the clock to t.
TEST(StepWorld, LongStepsAreBoundedBitForBit) {
    struct Case {
        float lastTime, longElapsed, boundedElapsed, boundedLastTime;
    };
    // The first two cases would step forward by 10 and by 4e7, and both are held to 0.2. The third
    // goes from 50 back to 1, a dt of -49 held to -0.2, which the bounded world matches by going
    // from 0.4 to 0.2.
    for (const Case c : {Case{0.0f, 1000.0f, 20.0f, 0.0f}, Case{0.0f, 4e9f, 20.0f, 0.0f},
                         Case{50.0f, 100.0f, 20.0f, 0.4f}}) {
        World stalled = seededWorld(9, 384, 341);
        World bounded = seededWorld(9, 384, 341);
        stalled.clock.lastTime = c.lastTime;
        bounded.clock.lastTime = c.boundedLastTime;
        stepWorld(stalled, c.longElapsed);
        stepWorld(bounded, c.boundedElapsed);
        EXPECT_EQ(stalled.clock.lastTime, simulationTime(c.longElapsed));
        // The two clocks end at different times by design, so they are made equal before the
        // hashes compare the rest.
        bounded.clock.lastTime = stalled.clock.lastTime;
        EXPECT_EQ(stateHash(stalled), stateHash(bounded)) << c.longElapsed;
    }
}

TEST(StepWorld, AWorldSurvivesATenSecondStall) {
    World world = seededWorld(42, 384, 341);
    std::uint32_t now = 0;
    // Steps up to and including `until`, and leaves `now` at the first instant not yet stepped:
    // after run(3000) the last step was at 2992 and `now` is 3008.
    auto run = [&](std::uint32_t until) {
        for (; now <= until; now += 16) {
            stepWorld(world, static_cast<float>(now));
        }
    };
    run(3000);
    // The next step comes at 13008, so dt would be 100.16 without the bound of 0.2.
    now += 10000;
    run(now + 8000);
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& b = *world.balls.at(i);
        ASSERT_TRUE(std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.vx) &&
                    std::isfinite(b.vy));
        // The halves of the box are 192 and 170. Walls change speeds and not positions, so a ball
        // may overshoot, but its centre may stand at most one radius beyond a wall.
        EXPECT_LE(std::abs(b.x), 192 + b.radius);
        EXPECT_LE(std::abs(b.y), 170 + b.radius);
    }
}

TEST(StepWorld, LeavesThePredictionCommittedAndTheListAscending) {
    World world = seededWorld(3, 384, 341);
    for (std::uint32_t ms = 16; ms < 2000; ms += 16) {
        stepWorld(world, static_cast<float>(ms));
        for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
            const Ball& b = *world.balls.at(i);
            ASSERT_EQ(b.px, b.x);
            ASSERT_EQ(b.py, b.y);
            ASSERT_EQ(b.nvx, b.vx);
            ASSERT_EQ(b.nvy, b.vy);
            // The memories stay full after a step, with one entry for every other ball. The next
            // step has to empty them before its pair phase, which loggedPairs checks.
            ASSERT_EQ(b.contacts.size(), world.balls.count() - 1);
            if (i > 0) {
                ASSERT_LE(world.balls.at(i - 1)->y, b.y);
            }
        }
    }
}

// Frames with an instant repeated and a frame at elapsed 0, where no step
// runs: 0, 16, 16, 32, ..., and a step back in time.
std::vector<float> framesWithRepeats() {
    // Every tenth instant comes twice, and the final 1000 follows 1920, so time runs back from
    // 19.2 to 10. Of the 134 frames 121 take a step: 120 forward and one back.
    std::vector<float> elapsed{0.0f};
    for (int k = 1; k <= 120; ++k) {
        elapsed.push_back(16.0f * static_cast<float>(k));
        if (k % 10 == 0) {
            elapsed.push_back(16.0f * static_cast<float>(k));
        }
    }
    elapsed.push_back(1000.0f);
    return elapsed;
}

TEST(StepWorld, AProfileCountsTheStepsThatRanAndChangesNoBit) {
    World plain = seededWorld(11, 384, 341);
    World profiled = seededWorld(11, 384, 341);
    StepProfile profile;
    profiled.profile = &profile;
    std::uint64_t ran = 0;
    for (const float elapsed : framesWithRepeats()) {
        // This has to be worked out before stepWorld moves the clock. Both worlds are at the same
        // time, so the answer from the plain one holds for the profiled one too.
        const bool runs =
            simulationTime(elapsed) != 0.0f && simulationTime(elapsed) != plain.clock.lastTime;
        ran += runs ? 1 : 0;
        stepWorld(plain, elapsed);
        stepWorld(profiled, elapsed);
        ASSERT_EQ(stateHash(profiled), stateHash(plain)) << "elapsed " << elapsed;
    }
    EXPECT_EQ(profile.steps, ran);
}

// A pair phase that lasts at least SLOW_PAIRS_SECONDS on the profile's own
// clock: its time must land in the pairs figure, whatever the others read.
constexpr double SLOW_PAIRS_SECONDS = 0.002;
void slowPairs(BallList& balls, void*) {
    // Spins on a clock that cannot go backwards, so the wait is never shorter than
    // SLOW_PAIRS_SECONDS.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
           SLOW_PAIRS_SECONDS) {
    }
    resolvePairs(balls);
}

TEST(StepWorld, AProfileBooksEachPhaseToItsOwnFigure) {
    World world = seededWorld(11, 384, 341);
    StepProfile profile;
    world.profile = &profile;
    constexpr int STEPS = 3;
    for (int k = 1; k <= STEPS; ++k) {
        stepWorldWith(world, 16.0f * static_cast<float>(k), slowPairs, nullptr);
    }
    ASSERT_EQ(profile.steps, static_cast<std::uint64_t>(STEPS));
    // Three steps of at least 0.002 s each make at least 0.006 s.
    EXPECT_GE(profile.pairs, STEPS * SLOW_PAIRS_SECONDS);
    // If the spin were booked to another phase, that figure would outgrow the pairs figure. The
    // comparison relies on the real work of each other phase taking less time than the spin.
    for (const double other : {profile.prediction, profile.sorts, profile.walls, profile.commit}) {
        EXPECT_LT(other, profile.pairs);
    }
}

// What another pair phase handed to the step finds, call by call.
struct PairPhaseLog {
    int calls = 0;
    bool ascending = true;
    bool memoriesEmpty = true;
};

void loggedPairs(BallList& balls, void* context) {
    // stepWorldWith passes the context on to the pair phase, so the caller must hand it a
    // PairPhaseLog.
    auto& log = *static_cast<PairPhaseLog*>(context);
    ++log.calls;
    for (std::uint32_t i = 0; i < balls.count(); ++i) {
        // The test for i == 0 must come first, because i is unsigned and i - 1 would wrap round to
        // a huge position. Once a flag is false it stays false for the rest of the run.
        log.ascending = log.ascending && (i == 0 || balls.at(i - 1)->py <= balls.at(i)->py);
        log.memoriesEmpty = log.memoriesEmpty && balls.at(i)->contacts.size() == 0;
    }
    // Ending in the ordinary phase keeps the handed world bit for bit equal to the plain one.
    resolvePairs(balls);
}

TEST(StepWorld, AnotherPairPhaseRunsOnceInEachStepWhereResolvePairsWould) {
    World plain = seededWorld(12, 384, 341);
    World handed = seededWorld(12, 384, 341);
    PairPhaseLog log;
    int ran = 0;
    for (const float elapsed : framesWithRepeats()) {
        const float before = handed.clock.lastTime;
        stepWorld(plain, elapsed);
        stepWorldWith(handed, elapsed, loggedPairs, &log);
        // A step that runs moves the clock to a new time and a skipped frame leaves it alone, so a
        // changed clock counts one step.
        ran += handed.clock.lastTime != before ? 1 : 0;
        ASSERT_EQ(stateHash(handed), stateHash(plain)) << "elapsed " << elapsed;
    }
    EXPECT_EQ(log.calls, ran);
    EXPECT_TRUE(log.ascending) << "the pair phase finds the list ascending by py";
    EXPECT_TRUE(log.memoriesEmpty) << "and every contact memory empty";
}

// Wall responses for a ball of radius 10 in a box whose halves are 200
// (400 by 400) unless the case says otherwise.
struct WallCase {
    const char* name;
    float px, py, nvx, nvy;
    float expectedNvx, expectedNvy;
    float radius = 10;
    int width = 400, height = 400;
};

class WallPhase : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallPhase, RespondsAsTheWallTableSays) {
    const WallCase& c = GetParam();
    BallList balls;
    balls.append(predictedBall(c.px, c.py, c.nvx, c.nvy, c.radius));
    respondToWalls(balls, WorldBox{c.width, c.height});
    const Ball& b = *balls.at(0);
    EXPECT_FLOAT_EQ(b.nvx, c.expectedNvx);
    EXPECT_FLOAT_EQ(b.nvy, c.expectedNvy);
    EXPECT_EQ(b.px, c.px) << "walls never move a ball";
    EXPECT_EQ(b.py, c.py);
}

// An answered floor or ceiling multiplies nvy by -0.8 and nvx by 0.99. A depth above 1 adds a
// push: at py = -192.5 the floor is 2.5 deep, giving 8 + 2.5 = 10.5. A side wall puts the push
// inside its factor: at px = 192.5, -0.99 * (10 + 2.5) = -12.375. The floor ignores a depth of
// 0.005, while the ceiling and the +x wall already answer 0.005 short of contact. In the box 40
// high, the floor gives 8 + 10 = 18 and the ceiling then -(0.8 * 18 + 10) = -24.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallPhase,
    ::testing::Values(WallCase{"FloorWithinTolerance", 0, -190.005f, 10, -10, 10, -10},
                      WallCase{"FloorShallow", 0, -190.5f, 10, -10, 9.9f, 8},
                      WallCase{"FloorDeepAddsPush", 0, -192.5f, 10, -10, 9.9f, 10.5f},
                      WallCase{"FloorTurnsARisingBallDown", 0, -190.5f, 0, 5, 0, -4},
                      WallCase{"FloorDepthOfExactlyOneHasNoPush", 0, -191, 0, -10, 0, 8},
                      WallCase{"CeilingAlmostTouching", 0, 189.995f, 10, 10, 9.9f, -8},
                      WallCase{"CeilingClear", 0, 189.5f, 10, 10, 10, 10},
                      WallCase{"CeilingDeepAddsPush", 0, 192.5f, 0, 10, 0, -10.5f},
                      WallCase{"PlusXWallAlmostTouching", 189.995f, 0, 10, 0, -9.9f, 0},
                      WallCase{"PlusXWallClear", 189.5f, 0, 10, 0, 10, 0},
                      WallCase{"PlusXWallDeep", 192.5f, 0, 10, 0, -12.375f, 0},
                      WallCase{"MinusXWallShallow", -190.5f, 0, -10, 0, 9.9f, 0},
                      WallCase{"MinusXWallDeep", -192.5f, 0, -10, 0, 12.375f, 0},
                      // Floor first, then the -x wall on the floor's result:
                      // 0.99 * (2.5 - 0.99 * -10).
                      WallCase{"FloorAndMinusXCorner", -192.5f, -192.5f, -10, -10, 12.276f, 10.5f},
                      // Taller than the box: the ceiling works on the floor's result.
                      WallCase{"TallerThanTheBox", 0, 0, 0, -10, 0, -24.4f, 30, 400, 40},
                      // An odd height: halves of 200, walls at -200 and +200.
                      WallCase{"OddHeightFloor", 0, -190.5f, 0, -10, 0, 8, 10, 401, 401}),
    [](const auto& info) { return std::string(info.param.name); });

// Each wall stands at half the box's side, the remainder dropped: a ball of
// radius 10 half a unit past it is answered, whether the side is odd or even
// (a side rounded the other way would put the wall a unit further out, and
// the same ball would be answered with a push or not at all).
enum class Wall { FLOOR, CEILING, PLUS_X, MINUS_X };

class WallsOfOddAndEvenBoxes : public ::testing::TestWithParam<std::tuple<int, Wall>> {};

TEST_P(WallsOfOddAndEvenBoxes, StandAtHalfTheSideRoundedDown) {
    const auto [side, wall] = GetParam();
    // The division is done on integers before the cast, so 40 and 41 both give 20.
    const float half = static_cast<float>(side / 2);
    // For a half of 20 this is 10.5, with the edge at 20.5. A depth of 0.5 is too shallow for a
    // push, so a speed of 10 comes back as 8 from floor or ceiling and 9.9 from a side wall.
    const float reach = half - 10 + 0.5f;  // the ball's edge half a unit past the wall
    struct Start {
        float px, py, nvx, nvy;
        float expectedNvx, expectedNvy;
    };
    const Start start = wall == Wall::FLOOR     ? Start{0, -reach, 0, -10, 0, 8}
                        : wall == Wall::CEILING ? Start{0, reach, 0, 10, 0, -8}
                        : wall == Wall::PLUS_X  ? Start{reach, 0, 10, 0, -9.9f, 0}
                                                : Start{-reach, 0, -10, 0, 9.9f, 0};
    BallList balls;
    balls.append(predictedBall(start.px, start.py, start.nvx, start.nvy));
    respondToWalls(balls, WorldBox{side, side});
    EXPECT_FLOAT_EQ(balls.at(0)->nvx, start.expectedNvx);
    EXPECT_FLOAT_EQ(balls.at(0)->nvy, start.expectedNvy);
}

std::string wallName(const ::testing::TestParamInfo<std::tuple<int, Wall>>& info) {
    // The enumerator's value is the index, so these names must keep the order of Wall. The side is
    // appended, as in Floor40, because gtest needs a distinct name for each case.
    const char* walls[] = {"Floor", "Ceiling", "PlusX", "MinusX"};
    return walls[static_cast<int>(std::get<1>(info.param))] +
           std::to_string(std::get<0>(info.param));
}

INSTANTIATE_TEST_SUITE_P(OddAndEven, WallsOfOddAndEvenBoxes,
                         ::testing::Combine(::testing::Values(40, 41, 340, 341, 384, 385),
                                            ::testing::Values(Wall::FLOOR, Wall::CEILING,
                                                              Wall::PLUS_X, Wall::MINUS_X)),
                         wallName);

}  // namespace
}  // namespace vemo
