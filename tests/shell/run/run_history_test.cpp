// The frames a controlled run keeps: their times and client areas as a
// record holds them, and snapshots of the world spaced by frames and by the
// run's time, thinned when a run outgrows them. Any kept frame must show
// exactly the world the run had there, however the snapshots lie.

#include "shell/run/run_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/lib/world.h"
#include "world/population.h"
#include "world/state_hash.h"
#include "world/step.h"

namespace vemo {
namespace {

constexpr ClientSize CLIENT{300, 250};

// A history of `frames` frames `gapMs` apart, with each frame's world hash.
struct SteppedHistory {
    RunHistory history;
    World world;
    std::vector<std::uint64_t> hashes;

    SteppedHistory(std::uint32_t frames, std::uint32_t gapMs, std::size_t maxSnapshots) {
        world = testing::seededWorld(8, CLIENT.width, CLIENT.height);
        history.maxSnapshots = maxSnapshots;
        beginHistory(history, 8, CLIENT);
        for (std::uint32_t f = 0; f < frames; ++f) {
            const std::uint32_t elapsed = f * gapMs;
            stepWorld(world, static_cast<float>(elapsed));
            addFrame(history, elapsed, CLIENT, world);
            hashes.push_back(stateHash(world));
        }
    }
    ~SteppedHistory() { destroyBalls(world); }
    SteppedHistory(const SteppedHistory&) = delete;
    SteppedHistory& operator=(const SteppedHistory&) = delete;
};

struct Spacing {
    const char* name;
    std::uint32_t gapMs;
    std::uint32_t frames;
};

class SnapshotSpacing : public ::testing::TestWithParam<Spacing> {};

// However fast the frames come, snapshots are at least the interval's frames
// and the span's time apart, and never further than the larger of the two
// (a frame past either), so showing a frame stays cheap and a minute of
// running keeps a bounded number of them.
TEST_P(SnapshotSpacing, KeepsSnapshotsApartByFramesAndTimeAndShowsEveryFrame) {
    const Spacing& c = GetParam();
    SteppedHistory stepped(c.frames, c.gapMs, MAX_SNAPSHOTS);
    const std::vector<std::uint64_t>& at = stepped.history.imageFrame;
    ASSERT_EQ(at.front(), 0u);
    const std::uint64_t spanFrames = (SNAPSHOT_SPAN_MS + c.gapMs - 1) / c.gapMs;
    const std::uint64_t most = std::max<std::uint64_t>(SNAPSHOT_INTERVAL, spanFrames);
    for (std::size_t j = 1; j < at.size(); ++j) {
        EXPECT_EQ(at[j] - at[j - 1], most) << "snapshot " << j;
    }
    EXPECT_EQ(at.size(), (c.frames - 1) / most + 1);
    for (std::uint64_t k :
         {std::uint64_t{0}, most - 1, most, most + 1, std::uint64_t{c.frames} - 1}) {
        const std::uint64_t base = snapshotFrameFor(stepped.history, k);
        EXPECT_LE(base, k);
        EXPECT_LT(k - base, most);
        showHistoryFrame(stepped.history, stepped.world, c.frames - 1, k);
        EXPECT_EQ(stateHash(stepped.world), stepped.hashes[k]) << "frame " << k;
        showHistoryFrame(stepped.history, stepped.world, k, c.frames - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, SnapshotSpacing,
                         ::testing::Values(Spacing{"AFrameAMillisecond", 1, 2000},
                                           Spacing{"SixtyAsecond", 16, 400},
                                           Spacing{"OneASecond", 1000, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run longer than its snapshots can cover drops every other one and
// doubles both spacings, again and again: every frame still shows exactly.
TEST(RunHistory, ThinnedSnapshotsStillShowEveryFrameExactly) {
    SteppedHistory stepped(400, 16, 3);
    RunHistory& history = stepped.history;
    EXPECT_EQ(history.interval, SNAPSHOT_INTERVAL * 8);  // 400 frames over 3 snapshots
    EXPECT_EQ(history.spanMs, SNAPSHOT_SPAN_MS * 8);
    EXPECT_LE(history.imageAt.size(), 3u);
    std::uint64_t current = 399;
    for (std::uint64_t k = 399;; k -= std::min<std::uint64_t>(k, 7)) {
        showHistoryFrame(history, stepped.world, current, k);
        current = k;
        ASSERT_EQ(stateHash(stepped.world), stepped.hashes[k]) << "frame " << k;
        if (k == 0) {
            break;
        }
    }
    dropFramesAfter(history, 0);  // a branch after frame 0 drops the snapshots after it
    EXPECT_EQ(history.imageAt.size(), 1u);
    EXPECT_EQ(history.imageFrame.size(), 1u);
    EXPECT_EQ(frameCount(history), 1u);
}

TEST(RunHistory, ABranchKeepsTheSnapshotsUpToItsFrame) {
    SteppedHistory stepped(200, 16, MAX_SNAPSHOTS);
    RunHistory& history = stepped.history;
    dropFramesAfter(history, SNAPSHOT_INTERVAL * 3);
    EXPECT_EQ(frameCount(history), SNAPSHOT_INTERVAL * 3 + 1u);
    EXPECT_EQ(history.imageFrame.back(), SNAPSHOT_INTERVAL * 3);
    dropFramesAfter(history, SNAPSHOT_INTERVAL * 3 - 1);
    EXPECT_EQ(history.imageFrame.back(), SNAPSHOT_INTERVAL * 2);
    EXPECT_EQ(history.imageAt.size(), history.imageFrame.size());
}

}  // namespace
}  // namespace vemo
