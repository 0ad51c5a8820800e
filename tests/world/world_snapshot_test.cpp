#include "world/world_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "tests/lib/world.h"
#include "world/step.h"

namespace vemo {
namespace {

// Worlds as a run meets them, each stepped `frames` frames of 16 ms.
struct SnapshotCase {
    const char* name;
    std::uint32_t seed;
    WorldBox box;
    std::uint32_t frames;
    bool poisoned;  // a NaN speed set by hand before the first step
};

World caseWorld(const SnapshotCase& c) {
    World world = testing::seededWorld(c.seed, c.box.width, c.box.height);
    if (c.poisoned) {
        world.balls.at(23)->vy = std::numeric_limits<float>::quiet_NaN();
    }
    for (std::uint32_t f = 1; f <= c.frames; ++f) {
        stepWorld(world, static_cast<float>(f * 16));
    }
    return world;
}

class WorldSnapshotTest : public ::testing::TestWithParam<SnapshotCase> {};

// Every bit of every field survives, the unused fields and the flags of
// absent contact keys too, and the restored world steps on as the original.
TEST_P(WorldSnapshotTest, RestoresEveryBitAndContinuesTheSame) {
    World original = caseWorld(GetParam());
    // Values in every field no step writes, and a contact added by hand
    // beyond the list's keys, so that a field or a table left out shows.
    for (std::uint32_t i = 0; i < original.balls.count(); ++i) {
        Ball& ball = *original.balls.at(i);
        ball.cax = static_cast<float>(i) + 0.25f;
        ball.dvx = -static_cast<float>(i);
        ball.id = 0x85ebca6bu * (i + 3);
        ball.reserved = 0x9e3779b9u * (i + 1);
    }
    if (original.balls.count() > 3) {
        original.balls.at(3)->contacts.entry(70) = true;
    }
    original.random.next();

    WorldSnapshot snapshot;
    takeSnapshot(original, snapshot);

    // Into a fresh world, one with more balls and one with fewer.
    for (const unsigned count : {0u, 0u + BALL_COUNT + 7, 5u}) {
        SCOPED_TRACE(count);
        World restored = testing::seededWorld(1234, 50, 60, count);
        stepWorld(restored, 16.0f);
        restoreSnapshot(restored, snapshot);
        EXPECT_EQ(testing::worldDifference(original, restored), "");

        World ahead = caseWorld(GetParam());
        restoreSnapshot(ahead, snapshot);
        for (std::uint32_t f = GetParam().frames + 1; f <= GetParam().frames + 20; ++f) {
            stepWorld(ahead, static_cast<float>(f * 16));
            stepWorld(restored, static_cast<float>(f * 16));
        }
        EXPECT_EQ(testing::worldDifference(ahead, restored), "");
        EXPECT_EQ(stateHash(ahead), stateHash(restored));
    }
}

// Back-to-back images, as a run keeps them, each read from where the
// last ended.
TEST_P(WorldSnapshotTest, ImagesBackToBackReadInTurn) {
    World first = caseWorld(GetParam());
    World second = caseWorld(GetParam());
    stepWorld(second, static_cast<float>((GetParam().frames + 1) * 16));
    std::vector<std::uint8_t> images;
    const std::size_t firstBytes = appendSnapshot(first, images);
    (void)appendSnapshot(second, images);

    World restored;
    const std::uint8_t* next = restoreSnapshot(restored, images.data());
    EXPECT_EQ(next, images.data() + firstBytes);
    EXPECT_EQ(testing::worldDifference(first, restored), "");
    EXPECT_EQ(restoreSnapshot(restored, next), images.data() + images.size());
    EXPECT_EQ(testing::worldDifference(second, restored), "");
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldSnapshotTest,
                         ::testing::Values(SnapshotCase{"Created", 5, {384, 341}, 0, false},
                                           SnapshotCase{"Running", 5, {384, 341}, 120, false},
                                           SnapshotCase{"NaNSpreading", 3, {400, 400}, 60, true},
                                           SnapshotCase{
                                               "BoxSmallerThanItsBalls", 7, {1, 1}, 700, false},
                                           SnapshotCase{"Empty", 5, {0, 0}, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
