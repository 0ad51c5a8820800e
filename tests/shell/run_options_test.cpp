/*
 * Runs setRunOption over a table of names and value texts, each on a fresh RunOptions, so no row
 * depends on another. The result is read back through storedValue, which lets one test body cover
 * three separate fields. A separate test checks which names count as options and how their
 * descriptions begin.
 */
#include "shell/run_options.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

struct OptionCase {
    std::string name;
    std::string value;
    bool accepted;
    std::uint32_t stored;  // when accepted
};

// An unknown name and an option still unset both give nullopt, so the refused "size" row passes
// the same check as a refused seed.
std::optional<std::uint32_t> storedValue(const RunOptions& options, const std::string& name) {
    if (name == "seed")
        return options.seed;
    if (name == "frame-ms")
        return options.frameMs;
    if (name == "frames")
        return options.frames;
    return std::nullopt;
}

class RunOptionValues : public ::testing::TestWithParam<OptionCase> {};

TEST_P(RunOptionValues, AcceptOnlyWholeNumbersInRange) {
    const OptionCase& c = GetParam();
    RunOptions options;
    EXPECT_EQ(setRunOption(options, c.name, c.value), c.accepted);
    const auto stored = storedValue(options, c.name);
    if (c.accepted) {
        // Must stop the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, c.stored);
    } else {
        EXPECT_FALSE(stored.has_value()) << "a refused value leaves the option unset";
    }
}

// Rows sit on both sides of the limits: 4294967295 is the largest 32-bit value, 4294967296 is one
// past it, and the twenty nines overflow 64 bits too.
INSTANTIATE_TEST_SUITE_P(
    Table, RunOptionValues,
    ::testing::Values(
        OptionCase{"seed", "0", true, 0}, OptionCase{"seed", "4294967295", true, 4294967295u},
        OptionCase{"seed", "4294967296", false, 0}, OptionCase{"seed", "-1", false, 0},
        OptionCase{"seed", "+5", false, 0}, OptionCase{"seed", "", false, 0},
        OptionCase{"seed", "5x", false, 0}, OptionCase{"seed", " 5", false, 0},
        OptionCase{"frame-ms", "1", true, 1}, OptionCase{"frame-ms", "1000", true, 1000},
        OptionCase{"frame-ms", "0", false, 0}, OptionCase{"frame-ms", "1001", false, 0},
        OptionCase{"frames", "1", true, 1}, OptionCase{"frames", "0", false, 0},
        OptionCase{"frames", "4294967295", true, 4294967295u},
        OptionCase{"frames", "99999999999999999999", false, 0}, OptionCase{"size", "5", false, 0}));

TEST(RunOptionNames, AreTheThreeAndEachSaysWhatItTakes) {
    for (const std::string_view name : {RUN_OPTION_SEED, RUN_OPTION_FRAME_MS, RUN_OPTION_FRAMES}) {
        EXPECT_TRUE(isRunOption(name));
        // "a whole number" is 14 characters long; the text after it is left free.
        EXPECT_EQ(runOptionTakes(name).substr(0, 14), "a whole number");
    }
    EXPECT_FALSE(isRunOption("--seed"));
    EXPECT_FALSE(isRunOption(""));
}

}  // namespace
}  // namespace vemo
