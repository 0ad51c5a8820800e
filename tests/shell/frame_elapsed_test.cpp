// The frame driver's elapsed count where 32 bits run out: on both sides of
// 2^31 ms (where a signed count would turn negative) and across the 2^32
// wrap of the millisecond clock and of the count itself, on the real clock
// and on the fixed frame clock. Each row's frames are pinned by their exact
// elapsed times and by a golden hash of every world they step to.

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <ostream>
#include <string>
#include <vector>

#include "shell/frame_driver.h"
#include "tests/lib/world.h"

namespace vemo {
namespace {

constexpr std::uint64_t TWO_31 = std::uint64_t{1} << 31;
constexpr std::uint64_t TWO_32 = std::uint64_t{1} << 32;

struct ElapsedCase {
    const char* name;
    std::uint32_t startMs;     // the millisecond clock at the first frame
    std::uint32_t frameMs;     // the fixed frame clock, or 0 for the real one
    std::uint64_t firstFrame;  // on the fixed clock: the frame count before the first frame
    std::vector<std::uint64_t> sinceStart;  // the real clock: ms since the start, unwrapped
    std::uint64_t golden;
};

void PrintTo(const ElapsedCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameElapsed : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(FrameElapsed, MatchesItsGoldenHash) {
    const ElapsedCase& c = GetParam();
    FrameDriver driver;
    driver.clocks = scriptedClocks();
    scriptedTime = {c.startMs, 9};
    if (c.frameMs != 0) {
        driver.options.frameMs = c.frameMs;
        driver.framesStepped = c.firstFrame;
    }
    const std::size_t frames = c.frameMs != 0 ? 8 : c.sinceStart.size();
    StateHash hash;
    for (std::size_t k = 0; k < frames; ++k) {
        const std::uint64_t since =
            c.frameMs != 0 ? (c.firstFrame + k) * c.frameMs : c.sinceStart[k];
        scriptedTime.milliseconds = static_cast<std::uint32_t>(c.startMs + since);
        (void)onPaint(driver, {64, 48});
        ASSERT_EQ(driver.lastElapsed, static_cast<std::uint32_t>(since % TWO_32)) << "frame " << k;
        hash.add(driver.lastElapsed);
        hash.add(driver.world);
    }
    EXPECT_EQ(hash.value(), c.golden) << "0x" << std::hex << hash.value();
    (void)onDestroy(driver);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FrameElapsed,
    ::testing::Values(
        ElapsedCase{"real_clock_across_2_31",
                    1000,
                    0,
                    0,
                    {0, 16, TWO_31 - 34, TWO_31 - 17, TWO_31 - 1, TWO_31, TWO_31 + 16, TWO_31 + 33},
                    0xee3adb92172fa1feu},
        ElapsedCase{"real_clock_across_the_clock_wrap",
                    0xffffff00u,
                    0,
                    0,
                    {0, 16, 240, 255, 256, 272, 600},
                    0x4bfa742bb4547ecu},
        ElapsedCase{"real_clock_across_the_count_wrap",
                    5000,
                    0,
                    0,
                    {0, 16, TWO_32 - 33, TWO_32 - 16, TWO_32 - 1, TWO_32, TWO_32 + 16, TWO_32 + 40},
                    0x165d1dc0ed522e85u},
        ElapsedCase{
            "fixed_clock_across_2_31", 1000, 1000, TWO_31 / 1000 - 4, {}, 0x2799ce73974f59cfu},
        ElapsedCase{
            "fixed_clock_across_the_wrap", 1000, 1000, TWO_32 / 1000 - 4, {}, 0x3b1faed6ed712948u}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
