#include "shell/run/clip_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace vemo {
namespace {

// Every frame-ms of a fixed frame clock crossed with every clip-ms and a few
// stretches, checked against a plain re-derivation: for each tick, the frame
// found by scanning the whole stretch, and the delay from the exact time of
// the tick rounded to centiseconds by the C library.
using Case = std::tuple<std::uint32_t /*frameMs*/, std::uint32_t /*clipMs*/,
                        std::pair<std::uint64_t, std::uint64_t> /*first, last*/>;

class ClipClock : public ::testing::TestWithParam<Case> {};

TEST_P(ClipClock, ShowsTheFrameOfEachTickForItsTime) {
    const auto [frameMs, clipMs, stretch] = GetParam();
    const auto [first, last] = stretch;
    const auto elapsedOf = [frameMs = frameMs](std::uint64_t k) {
        return static_cast<std::uint32_t>(k * frameMs);
    };
    const std::vector<ClipPicture> pictures = clipPictures(first, last, clipMs, elapsedOf);

    const double start = static_cast<double>(elapsedOf(first));
    const double end = static_cast<double>(elapsedOf(last));
    // The fewest ticks whose last reaches the last frame's time.
    std::size_t expectedCount = 1;
    while (start + static_cast<double>((expectedCount - 1) * clipMs) < end) {
        ++expectedCount;
    }
    ASSERT_EQ(pictures.size(), expectedCount);
    long shownCs = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const double at = start + static_cast<double>(i) * clipMs;
        std::uint64_t expected = first;
        for (std::uint64_t k = first; k <= last; ++k) {
            if (static_cast<double>(elapsedOf(k)) <= at) {
                expected = k;
            }
        }
        if (i + 1 == pictures.size()) {
            expected = last;
        }
        EXPECT_EQ(pictures[i].frame, expected) << "picture " << i;
        const long until = std::lround(static_cast<double>((i + 1) * clipMs) / 10.0);
        EXPECT_EQ(pictures[i].centiseconds, until - shownCs) << "picture " << i;
        // Never under 2: browsers slow shorter delays down.
        EXPECT_GE(pictures[i].centiseconds, 2) << "picture " << i;
        shownCs += pictures[i].centiseconds;
        // The clip keeps the run's time to half a centisecond at every picture.
        EXPECT_LE(std::abs(static_cast<double>(shownCs) * 10.0 - (at - start + clipMs)), 5.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FrameMsByClipMs, ClipClock,
    ::testing::Combine(::testing::Values(1u, 7u, 16u, 20u, 25u, 40u, 333u, 1000u),
                       ::testing::Values(20u, 21u, 25u, 33u, 40u, 999u, 1000u),
                       ::testing::Values(std::pair<std::uint64_t, std::uint64_t>{0, 0},
                                         std::pair<std::uint64_t, std::uint64_t>{0, 1},
                                         std::pair<std::uint64_t, std::uint64_t>{3, 47},
                                         std::pair<std::uint64_t, std::uint64_t>{0, 250})));

// A window's frames come at the times its clock gave, unevenly, some at the
// same millisecond: each tick shows the last of those at or before it.
TEST(ClipClockUneven, ShowsTheLastFrameAtOrBeforeEachTick) {
    const std::vector<std::uint32_t> elapsed = {100, 116, 133, 133, 150, 190, 191, 260, 261};
    const auto elapsedOf = [&](std::uint64_t k) { return elapsed[k]; };
    const std::vector<ClipPicture> pictures = clipPictures(1, 8, 25, elapsedOf);
    // Ticks at 116, 141, 166, 191, 216, 241, 266: seven, the last past 261.
    const std::vector<std::uint64_t> frames = {1, 3, 4, 6, 6, 6, 8};
    const std::vector<int> delays = {3, 2, 3, 2, 3, 2, 3};
    ASSERT_EQ(pictures.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(pictures[i].frame, frames[i]) << "picture " << i;
        EXPECT_EQ(pictures[i].centiseconds, delays[i]) << "picture " << i;
    }
}

}  // namespace
}  // namespace vemo
