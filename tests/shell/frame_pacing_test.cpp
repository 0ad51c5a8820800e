#include "shell/frame_pacing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vemo {
namespace {

// The times at which a shell offers frames, and which of them run one.
struct PacingCase {
    std::string name;
    std::uint32_t periodMs;
    std::vector<double> offeredMs;
    std::vector<bool> due;
};

void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacing, RunsOneFramePerPeriodWithoutCatchingUp) {
    const PacingCase& c = GetParam();
    ASSERT_EQ(c.offeredMs.size(), c.due.size());
    FramePacer pacer;
    for (std::size_t i = 0; i < c.offeredMs.size(); ++i) {
        EXPECT_EQ(frameDue(pacer, c.offeredMs[i], c.periodMs), c.due[i])
            << "frame offered at " << c.offeredMs[i] << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, FramePacing,
    ::testing::Values(
        // The first offer runs, wherever the clock stands.
        PacingCase{"FirstOfferRuns", 40, {123456.5}, {true}},
        // Due exactly on the period, not a moment before.
        PacingCase{"DueOnThePeriod",
                   100,
                   {0, 50, 99.9, 100, 150, 199.9, 200},
                   {true, false, false, true, false, false, true}},
        // A 60 Hz display under a 20 ms clock: about 50 frames a second,
        // kept on the 20 ms grid rather than drifting to every other offer.
        PacingCase{"DisplayFasterThanClock",
                   20,
                   {0, 16.7, 33.3, 50, 66.7, 83.3, 100, 116.7},
                   {true, false, true, true, true, true, true, false}},
        // A 60 Hz display under a 16 ms clock: every offer runs.
        PacingCase{"DisplaySlowerThanClock",
                   16,
                   {0, 16.7, 33.3, 50, 66.7, 83.3},
                   {true, true, true, true, true, true}},
        // After a stall, one frame, then the period again from there: no
        // burst of the frames that were missed.
        PacingCase{"StallDoesNotBurst",
                   10,
                   {0, 10, 1000, 1001, 1005, 1010, 1011},
                   {true, true, true, false, false, true, false}},
        // Late by less than a period: the grid holds.
        PacingCase{
            "SlightlyLateKeepsTheGrid", 10, {0, 15, 20, 29, 30}, {true, true, true, false, true}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vemo
