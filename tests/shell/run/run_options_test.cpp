/*
 * Checks the table of run options from three sides: the values each row takes, the programs that
 * may look it up, and the words that describe it in help and manual pages. A test gets a row from
 * findRunOption or by walking RUN_OPTIONS, passes it with a text value to setRunOption, and reads
 * the result back through the row's member pointers into RunOptions. Rows come in two kinds, told
 * apart by whether their flag pointer is null, and the walking tests branch on that before using
 * anything that belongs to one kind. Because they walk the table itself, a row added there is
 * covered without a new case.
 */
#include "shell/run/run_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/lib/source_text.h"

namespace vemo {
namespace {

// The name must be that of a number row: the test reads the result through the row's number
// pointer, which it does not check for null.
struct OptionCase {
    std::string name;
    std::string value;
    bool accepted;
    std::uint32_t stored;  // when accepted
};

class RunOptionValues : public ::testing::TestWithParam<OptionCase> {};

TEST_P(RunOptionValues, AcceptOnlyWholeNumbersInRange) {
    const OptionCase& c = GetParam();
    const RunOptionRow* row = findRunOption(c.name, EVERY_PROGRAM);
    ASSERT_NE(row, nullptr);
    RunOptions options;
    EXPECT_EQ(setRunOption(options, *row, c.value), c.accepted);
    const std::optional<std::uint32_t> stored = options.*row->number;
    if (c.accepted) {
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, c.stored);
    } else {
        EXPECT_FALSE(stored.has_value()) << "a refused value leaves the option unset";
    }
    // Each row sets its own member and no other.
    int set = 0;
    // Counting over the whole table catches a value stored in the wrong member. Both pointers are
    // tested first because applying a null member pointer is undefined.
    for (const RunOptionRow& other : RUN_OPTIONS) {
        set += other.number != nullptr && (options.*other.number).has_value() ? 1 : 0;
        set += other.flag != nullptr && options.*other.flag ? 1 : 0;
    }
    EXPECT_EQ(set, c.accepted ? 1 : 0);
}

// The seed cases straddle the 32-bit limit: 4294967295 fits and 4294967296 is one too many. The
// twenty-digit value for frames is beyond 64 bits as well, so a parser that wraps while reading
// digits would show up here.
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
        OptionCase{"frames", "99999999999999999999", false, 0}));

TEST(RunOptionRows, AreFoundByTheirNameAloneAndOnlyForTheirPrograms) {
    EXPECT_EQ(findRunOption("--seed", EVERY_PROGRAM), nullptr);
    EXPECT_EQ(findRunOption("", EVERY_PROGRAM), nullptr);
    EXPECT_EQ(findRunOption("size", EVERY_PROGRAM), nullptr);
    for (const RunOptionRow& row : RUN_OPTIONS) {
        for (const Takers program : {DESKTOP, PAGE, SIM}) {
            // Compares addresses, so the lookup has to return the table's own row and not a copy.
            // The takers are bits, one program tested at a time.
            EXPECT_EQ(findRunOption(row.name, program),
                      (row.takers & program) != 0 ? &row : nullptr)
                << row.name << " for " << program;
        }
    }
}

// What a refusal says the option takes is exactly what the option takes:
// its lowest and highest value pass, one beyond each is refused.
TEST(RunOptionRows, SayTheRangeTheyTake) {
    for (const RunOptionRow& row : RUN_OPTIONS) {
        if (row.flag != nullptr) {
            continue;
        }
        const std::string range = std::to_string(row.low) + " to " + std::to_string(row.high);
        EXPECT_EQ(runOptionTakes(row), "a whole number from " + range) << row.name;
        EXPECT_NE(runOptionHelp(row).find("(" + std::string(row.value) + ": " + range + ")."),
                  std::string::npos)
            << runOptionHelp(row);
        RunOptions options;
        EXPECT_TRUE(setRunOption(options, row, std::to_string(row.low))) << row.name;
        EXPECT_TRUE(setRunOption(options, row, std::to_string(row.high))) << row.name;
        // No whole number lies below a low of 0, so such a row has no lower neighbour to refuse.
        if (row.low > 0) {
            EXPECT_FALSE(setRunOption(options, row, std::to_string(row.low - 1))) << row.name;
        }
        // Widened before adding: in 32 bits, 4294967295 + 1 would wrap to 0, which seed accepts.
        EXPECT_FALSE(setRunOption(options, row, std::to_string(std::uint64_t{row.high} + 1)))
            << row.name;
    }
}

// A flag row is set by its name alone: any value, even an empty-looking
// number, is refused and leaves every option unset.
TEST(RunOptionRows, FlagsTakeNoValue) {
    for (const RunOptionRow& row : RUN_OPTIONS) {
        if (row.flag == nullptr) {
            continue;
        }
        EXPECT_EQ(runOptionTakes(row), "no value") << row.name;
        EXPECT_EQ(runOptionHelp(row), std::string(row.help) + ".") << row.name;
        for (const char* refused : {"1", "0", "true", " "}) {
            // Fresh options for each value, so that a failure names the value that caused it.
            RunOptions options;
            EXPECT_FALSE(setRunOption(options, row, refused)) << row.name << " " << refused;
            EXPECT_FALSE(options.*row.flag) << row.name << " " << refused;
            EXPECT_FALSE(row.implies != nullptr && options.*row.implies) << row.name;
        }
        RunOptions options;
        EXPECT_TRUE(setRunOption(options, row, ""));
        EXPECT_TRUE(options.*row.flag);
        // A flag sets itself and what it implies, and nothing else.
        for (bool RunOptions::*other : {&RunOptions::controls, &RunOptions::arrows,
                                        &RunOptions::trails, &RunOptions::graph}) {
            // The flags compared are listed by hand, so a new bool option must be added to that
            // list to be checked here. A null implies matches none of them.
            EXPECT_EQ(options.*other, other == row.flag || other == row.implies) << row.name;
        }
        // Tests whether each optional holds a value, so even a stored 0 would fail.
        EXPECT_FALSE(options.seed || options.frameMs || options.frames);
    }
}

#if defined(VEMO_MAN_PAGE)
using testing::fileText;

// The manual pages are written by hand; each lists every option its program
// takes, with the table's value word and range.
TEST(RunOptionRows, AreInTheManualPages) {
    for (const auto& [path, program] :
         {std::pair{VEMO_MAN_PAGE, DESKTOP}, std::pair{VEMO_SIM_MAN_PAGE, SIM}}) {
        const std::string page = fileText(path);
        ASSERT_FALSE(page.empty()) << path;
        for (const RunOptionRow& row : RUN_OPTIONS) {
            if ((row.takers & program) == 0) {
                continue;
            }
            std::string name;
            for (const char c : row.name) {
                // The pages write a hyphen as a backslash and hyphen, so frame-ms is sought as
                // frame\-ms.
                name += c == '-' ? std::string("\\-") : std::string(1, c);
            }
            // The closing newline makes the match run to the end of the line, so a longer flag
            // name that merely starts the same does not count.
            const std::string entry = row.flag != nullptr ? ".B \\-\\-" + name + "\n"
                                                          : ".BI \\-\\-" + name + " \" " +
                                                                std::string(row.value) + "\"\n";
            const auto at = page.find(entry);
            ASSERT_NE(at, std::string::npos) << path << " has no " << entry;
            if (row.flag == nullptr) {
                const std::string range =
                    std::to_string(row.low) + " to " + std::to_string(row.high);
                // Only the text up to the next .TP is searched, so another option's range cannot
                // satisfy this one. For the last entry next is npos, and substr stops at the end
                // of the page.
                const auto next = page.find("\n.TP", at);
                EXPECT_NE(page.substr(at, next - at).find(range), std::string::npos)
                    << path << ": --" << row.name << " without " << range;
            }
        }
    }
}
#endif

}  // namespace
}  // namespace vemo
