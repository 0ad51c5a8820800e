// Which frames the trails hold: against a plain re-derivation of the rule
// (frame f is held while its steps to the last add up to at most 1000 ms,
// each step modulo 2^32), across the clock's wrap and times that go back,
// after feeding every frame and after forgetting the frames after any of
// them.

#include "shell/trail_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/constants.h"

namespace vemo {
namespace {

// The first frame the trails of frame `last` reach, by the rule, worked
// out from scratch.
std::uint64_t reachedFrom(const std::vector<std::uint32_t>& elapsed, std::uint64_t last) {
    std::uint64_t first = last;
    std::uint64_t span = 0;
    while (first > 0) {
        span += static_cast<std::uint32_t>(elapsed[first] - elapsed[first - 1]);
        if (span > 1000u) {
            break;
        }
        --first;
    }
    return first;
}

struct ReachCase {
    const char* name;
    std::vector<std::uint32_t> elapsed;
};

// A world of two balls whose centres say which frame they are at: ball 1
// first in the list, so that the paths are kept by identity.
World frameWorld(std::uint64_t frame) {
    World world;
    for (std::uint32_t id : {1u, 0u}) {
        auto ball = std::make_unique<Ball>();
        ball->id = id;
        ball->x = static_cast<float>(frame);
        ball->y = static_cast<float>(id);
        world.balls.append(std::move(ball));
    }
    return world;
}

void expectHolds(const TrailHistory& trails, std::uint64_t first, std::uint64_t last) {
    ASSERT_TRUE(holdsTrails(trails));
    EXPECT_EQ(trails.firstFrame, first);
    EXPECT_EQ(lastTrailFrame(trails), last);
    for (std::uint32_t id : {0u, 1u}) {
        const std::vector<TrailPoint>& path = trails.paths.at(id);
        ASSERT_EQ(path.size(), last - first + 1) << "ball " << id;
        for (std::uint64_t f = first; f <= last; ++f) {
            EXPECT_EQ(path[f - first].frame, f);
            EXPECT_EQ(path[f - first].x, static_cast<float>(f));
            EXPECT_EQ(path[f - first].y, static_cast<float>(id));
        }
    }
}

class TrailReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(TrailReach, HoldsTheFramesWithinReachOfTheLast) {
    const std::vector<std::uint32_t>& elapsed = GetParam().elapsed;
    TrailHistory trails;
    for (std::uint64_t f = 0; f < elapsed.size(); ++f) {
        feedTrails(trails, f, elapsed[f], frameWorld(f));
        SCOPED_TRACE(f);
        expectHolds(trails, reachedFrom(elapsed, f), f);
        EXPECT_TRUE(trailsComplete(trails));
    }
}

// After a step back to frame j the trails are those of j, when they still
// reach as far back as j's, and say that they are incomplete otherwise.
TEST_P(TrailReach, AfterForgettingLaterFramesAreThoseOfTheFrameOrSayTheyAreNot) {
    const std::vector<std::uint32_t>& elapsed = GetParam().elapsed;
    const std::uint64_t last = elapsed.size() - 1;
    for (std::uint64_t j = 0; j <= last; ++j) {
        SCOPED_TRACE(j);
        TrailHistory trails;
        for (std::uint64_t f = 0; f <= last; ++f) {
            feedTrails(trails, f, elapsed[f], frameWorld(f));
        }
        const std::uint64_t heldFrom = trails.firstFrame;
        forgetTrailsAfter(trails, j);
        const bool stillHeld = j >= heldFrom;
        const bool reachHeld = stillHeld && reachedFrom(elapsed, j) >= heldFrom;
        EXPECT_EQ(trailsComplete(trails), reachHeld);
        if (reachHeld) {
            expectHolds(trails, reachedFrom(elapsed, j), j);
        }
        if (!stillHeld) {
            EXPECT_FALSE(holdsTrails(trails));
        }
    }
}

std::vector<std::uint32_t> every(std::uint32_t start, std::uint32_t ms, int frames) {
    std::vector<std::uint32_t> out;
    for (int f = 0; f < frames; ++f) {
        out.push_back(start + static_cast<std::uint32_t>(f) * ms);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Clocks, TrailReach,
                         ::testing::Values(ReachCase{"SixtyAFrameSecond", every(0, 16, 150)},
                                           ReachCase{"ExactlyASecondApart", every(0, 1000, 6)},
                                           ReachCase{"JustOverASecondApart", every(0, 1001, 6)},
                                           ReachCase{"ManyInOneMillisecond",
                                                     {0, 0, 0, 500, 500, 1000, 1000, 1001, 2001}},
                                           ReachCase{"AcrossTheWrap", every(4294966000u, 100, 40)},
                                           ReachCase{"BackWithinASecond", {0, 500, 300, 600, 650}},
                                           ReachCase{"TimesThatGoBack",
                                                     {0, 400, 800, 1200, 300, 700, 1500, 1400, 1450,
                                                      3000, 2990}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A point's pixel is the mapping of its centre for the client area last
// drawn, after a step back and a new branch from there, and after a gap.
TEST(TrailHistory, MapsEveryPointItHoldsForTheClientArea) {
    constexpr ClientSize client{41, 31};  // centre (20, 15)
    TrailHistory trails;
    auto expectMapped = [&] {
        for (std::uint32_t id : {0u, 1u}) {
            for (const TrailPoint& point : trails.paths.at(id)) {
                EXPECT_EQ(point.screen.x, static_cast<std::int32_t>(20.0 - point.x)) << point.frame;
                EXPECT_EQ(point.screen.y, static_cast<std::int32_t>(15.0 - point.y)) << point.frame;
            }
        }
    };
    for (std::uint64_t f = 0; f < 10; ++f) {
        feedTrails(trails, f, static_cast<std::uint32_t>(f * 16), frameWorld(f));
    }
    mapTrails(trails, client);
    expectMapped();
    forgetTrailsAfter(trails, 5);
    World branch = frameWorld(6);
    branch.balls.at(0)->x = 77;  // another world at frame 6 than before
    feedTrails(trails, 6, 6 * 16, branch);
    mapTrails(trails, client);
    expectMapped();
    feedTrails(trails, 20, 20 * 16, frameWorld(20));
    mapTrails(trails, client);
    expectMapped();
}

// Frames fed after a gap start the trails again, and trails that did not
// start at the run's first frame know nothing of the frames before theirs.
TEST(TrailHistory, AGapStartsAgainAndAnUnknownPastIsIncomplete) {
    TrailHistory trails;
    for (std::uint64_t f = 0; f < 5; ++f) {
        feedTrails(trails, f, static_cast<std::uint32_t>(f * 16), frameWorld(f));
    }
    feedTrails(trails, 9, 9 * 16, frameWorld(9));
    expectHolds(trails, 9, 9);
    EXPECT_FALSE(trailsComplete(trails));

    clearTrails(trails, 9, 9 * 16 - 1001);
    feedTrails(trails, 9, 9 * 16, frameWorld(9));
    EXPECT_TRUE(trailsComplete(trails)) << "the frame before is known to be out of reach";
    clearTrails(trails, 9, 9 * 16 - 1000);
    feedTrails(trails, 9, 9 * 16, frameWorld(9));
    EXPECT_FALSE(trailsComplete(trails)) << "the frame before is within reach";
}

}  // namespace
}  // namespace vemo
