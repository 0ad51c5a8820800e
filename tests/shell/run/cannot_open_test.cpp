// The words every window uses for a run it cannot open.

#include "shell/run/cannot_open.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(CannotOpen, NamesTheFileThenTheReason) {
    EXPECT_EQ(cannotOpen("run.vemorun", "line 3: a frame's elapsed milliseconds"),
              "Cannot open run.vemorun: line 3: a frame's elapsed milliseconds");
    EXPECT_EQ(cannotOpen("my run: 2.txt", "no such file"),
              "Cannot open my run: 2.txt: no such file");
}

// The bound in megabytes, as the manual page and the page's notice say it.
TEST(CannotOpen, SaysHowLargeARecordCanBe) {
    EXPECT_EQ(tooLargeToOpen(), "larger than 64 MB, not a record");
}

}  // namespace
}  // namespace vemo
