// vemo-sim's progress line: shown on a terminal only, only once the work
// has taken a while, rewritten only when its percentage changes, and
// cleared before the result.

#include "tools/vemo_sim/terminal_progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vemo::sim {
namespace {

using std::chrono::hours;
using std::chrono::steady_clock;

// What showProgress and endProgress write on standard error.
template <class Write>
std::string written(Write write) {
    ::testing::internal::CaptureStderr();
    // Everything written from here until the text is fetched is collected, so a write that makes
    // several calls gives their output joined in order.
    write();
    std::fflush(stderr);
    return ::testing::internal::GetCapturedStderr();
}

// A progress begun an hour ago, or an hour from now (not yet due), so that
// no row depends on how fast the test runs.
TerminalProgress progressOf(bool terminal, std::uint64_t total, bool due) {
    TerminalProgress progress;
    // The fields are filled in directly, not through beginProgress, so that a test can choose the
    // start time.
    progress.what = "verifying run.vemorun";
    progress.total = total;
    // Set by hand, because what the test's own standard error is connected to differs from one run
    // to the next.
    progress.terminal = terminal;
    progress.start = steady_clock::now() + (due ? -hours(1) : hours(1));
    return progress;
}

struct ShowCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    bool terminal;
    std::uint64_t total;
    bool due;
    std::vector<std::uint64_t> done;  // showProgress's calls, in order
    std::string line;                 // all they write
};

// GoogleTest finds this by the argument's type and prints the row's name in a failure instead of
// its raw bytes.
void PrintTo(const ShowCase& show, std::ostream* out) {
    *out << show.name;
}

class ShowProgress : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowProgress, WritesTheLineOnlyWhenItIsDueAndNew) {
    const ShowCase& show = GetParam();
    TerminalProgress progress = progressOf(show.terminal, show.total, show.due);
    EXPECT_EQ(written([&] {
                  for (const std::uint64_t done : show.done) {
                      showProgress(progress, done);
                  }
              }),
              show.line);
    // The flag must be set exactly when something was written, since clearing the line depends on
    // it.
    EXPECT_EQ(progress.shown, !show.line.empty());
}

// The carriage return goes back to the start of the line, so each text overwrites the one before.
// The percentage is padded to three places, which keeps the texts of one run equally long.
const std::string LINE = "\rvemo-sim: verifying run.vemorun: ";

// Percentages round down: 2 of 3 is 66, and one frame short of 4294967295 is still 99, a product
// with 100 that needs more than 32 bits. Of 200 frames, 2 and 3 are both 1% and 4 and 5 both 2%,
// so four calls write two lines. A total of 0 writes nothing, as there is nothing to divide by.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShowProgress,
    ::testing::Values(ShowCase{"Half", true, 200, true, {100}, LINE + " 50% of 200 frames"},
                      ShowCase{"RoundsDown", true, 3, true, {2}, LINE + " 66% of 3 frames"},
                      ShowCase{"None", true, 4096, true, {0}, LINE + "  0% of 4096 frames"},
                      ShowCase{"All", true, 4096, true, {4096}, LINE + "100% of 4096 frames"},
                      ShowCase{"LargestRecord",
                               true,
                               4294967295u,
                               true,
                               {4294967294u},
                               LINE + " 99% of 4294967295 frames"},
                      ShowCase{"EachNewPercentOnce",
                               true,
                               200,
                               true,
                               {2, 3, 4, 5},
                               LINE + "  1% of 200 frames" + LINE + "  2% of 200 frames"},
                      ShowCase{"NotOnATerminal", false, 200, true, {100}, ""},
                      ShowCase{"NotYetDue", true, 200, false, {100}, ""},
                      ShowCase{"NothingToCount", true, 0, true, {0, 5}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndProgress, ClearsTheLineOnceAndOnlyIfOneWasShown) {
    TerminalProgress progress = progressOf(true, 200, true);
    EXPECT_EQ(written([&] { endProgress(progress); }), "");
    showProgress(progress, 100);
    ASSERT_TRUE(progress.shown);
    // Back to the start of the line, then the terminal code that erases to its end. The flag is
    // reset too, so a second call writes nothing over the result.
    EXPECT_EQ(written([&] { endProgress(progress); }), "\r\033[K");
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(written([&] { endProgress(progress); }), "");
}

TEST(BeginProgress, CountsFromNowWithNothingShown) {
    // The start must lie between two readings of the same clock. A steady clock never goes back,
    // so an adjusted system time cannot fail this.
    const auto before = steady_clock::now();
    TerminalProgress progress = beginProgress("replaying run.vemorun", 300);
    EXPECT_EQ(progress.what, "replaying run.vemorun");
    EXPECT_EQ(progress.total, 300u);
    EXPECT_GE(progress.start, before);
    EXPECT_LE(progress.start, steady_clock::now());
    EXPECT_FALSE(progress.shown);
}

}  // namespace
}  // namespace vemo::sim
