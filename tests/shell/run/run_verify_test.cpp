// Checkpoints and their verification: the writers put them where the
// interval says, a machine that computes the same world agrees with every
// one, and a record whose frames or hashes were changed is reported at the
// first checkpoint that differs, by vemo-sim's verifier and by Open run.

#include "shell/run/run_verify.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/run/run_record.h"
#include "shell/run/window_run.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

constexpr ClientSize WINDOW{120, 90};

// The record a plain window writes with --record for `frames` frames on the
// 16-ms frame clock, closed as endWindowRun closes it.
std::string plainRecord(std::uint32_t frames) {
    FrameDriver window;
    window.clocks = scriptedClocks();
    window.options = {.seed = 5, .frameMs = 16, .frames = frames, .controls = false};
    RecordWriter writer;
    writer.file = std::tmpfile();
    for (std::uint32_t paint = 0; paint < frames + 2; ++paint) {  // two redraws past the limit
        scriptedTime = {1000 + paint * 16, 5};
        (void)onPaint(window, WINDOW);
        recordFrame(writer, window, WINDOW);
    }
    finishRecord(writer, window);
    std::rewind(writer.file);
    std::string text;
    for (int c = std::fgetc(writer.file); c != EOF; c = std::fgetc(writer.file)) {
        text.push_back(static_cast<char>(c));
    }
    EXPECT_TRUE(closeRecord(writer).value);
    (void)onDestroy(window);
    return text;
}

RunRecord readOrFail(const std::string& text) {
    Outcome<RunRecord> read = readRecord(text);
    EXPECT_TRUE(read.value) << read.why;
    return read.value ? *read.value : RunRecord{};
}

std::vector<std::uint64_t> checkFrames(const RunRecord& record) {
    std::vector<std::uint64_t> frames;
    for (const Checkpoint& check : record.checks) {
        frames.push_back(check.frame);
    }
    return frames;
}

struct CheckCase {
    const char* name;
    std::uint32_t frames;
    std::vector<std::uint64_t> checked;
};

class Checkpoints : public ::testing::TestWithParam<CheckCase> {};

// After every 600th frame and after the last, once; and this machine
// agrees with every one of them.
TEST_P(Checkpoints, FollowTheIntervalAndTheLastFrameAndAgree) {
    const RunRecord record = readOrFail(plainRecord(GetParam().frames));
    EXPECT_EQ(checkFrames(record), GetParam().checked);
    const Verification verification = verifyRecord(record);
    EXPECT_FALSE(verification.differs);
    EXPECT_EQ(verificationLine(verification, record),
              "exact: " + std::to_string(GetParam().checked.size()) + " of " +
                  std::to_string(GetParam().checked.size()) + " checkpoints agree");
}

INSTANTIATE_TEST_SUITE_P(Lengths, Checkpoints,
                         ::testing::Values(CheckCase{"one_frame", 1, {0}},
                                           CheckCase{"one_short", 599, {598}},
                                           CheckCase{"one_interval", 600, {599}},
                                           CheckCase{"one_past", 601, {599, 600}},
                                           CheckCase{"two_and_a_bit", 1250, {599, 1199, 1249}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record changed after it was written: a hash, or a frame's time, which
// changes every world after it. The first checkpoint that differs is named
// with both hashes, whatever follows.
struct ChangedCase {
    const char* name;
    void (*change)(RunRecord& record);
    std::uint64_t frame;  // of the first differing checkpoint
    std::size_t index;    // its place among the checkpoints, from 1
};

class ChangedRecords : public ::testing::TestWithParam<ChangedCase> {};

TEST_P(ChangedRecords, DifferAtTheFirstChangedCheckpoint) {
    const RunRecord original = readOrFail(plainRecord(1250));
    RunRecord changed = original;
    GetParam().change(changed);
    const RunRecord reread = readOrFail(recordText(changed));
    const Verification verification = verifyRecord(reread);
    ASSERT_TRUE(verification.differs);
    EXPECT_EQ(verification.recorded.frame, GetParam().frame);
    EXPECT_EQ(verification.recorded.hash, changed.checks[GetParam().index - 1].hash);
    EXPECT_NE(verification.computed, verification.recorded.hash);
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "differs at frame %llu: recorded %016llx, computed %016llx (checkpoint %zu of 3)",
                  static_cast<unsigned long long>(GetParam().frame),
                  static_cast<unsigned long long>(verification.recorded.hash),
                  static_cast<unsigned long long>(verification.computed), GetParam().index);
    EXPECT_EQ(verificationLine(verification, reread), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangedRecords,
    ::testing::Values(
        ChangedCase{"first_hash", [](RunRecord& r) { r.checks[0].hash ^= 1; }, 599, 1},
        ChangedCase{"last_hash", [](RunRecord& r) { r.checks[2].hash ^= 1u << 31; }, 1249, 3},
        ChangedCase{"a_frame_time", [](RunRecord& r) { r.elapsed[700] += 1; }, 1199, 2},
        ChangedCase{"the_seed", [](RunRecord& r) { r.seed = 6; }, 599, 1},
        ChangedCase{"the_first_client_area", [](RunRecord& r) { r.sizes.front().size.width += 1; },
                    599, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The computed hash of a differing checkpoint is this machine's world at
// its frame: the one the status line shows there.
TEST(Verification, ComputesTheHashTheStatusLineShows) {
    RunRecord record = readOrFail(plainRecord(601));
    const std::uint64_t recorded = record.checks[1].hash;
    record.checks[1].hash = ~recorded;
    const Verification verification = verifyRecord(record);
    EXPECT_EQ(verification.agreed, 1u);
    EXPECT_EQ(verification.computed, recorded);
}

TEST(Verification, SaysSoOfARecordWithoutCheckpoints) {
    const RunRecord record = readOrFail("vemo-record 1 seed 5 size 40 30\n0\n16\n");
    EXPECT_EQ(verificationLine(verifyRecord(record), record), "no checkpoints to compare");
}

// A controlled run on the 16-ms frame clock, with what its platform was told.
struct ControlledRun : WindowRun {
    std::vector<std::string> notices;
    ControlledRun() {
        scriptedTime = {1000, 9};
        driver.clocks = scriptedClocks();
        options.frameMs = 16;
        options.seed = 9;
        options.controls = true;
        platform.notice = [this](const std::string& line) { notices.push_back(line); };
    }
    ~ControlledRun() { (void)endWindowRun(*this); }
    ControlledRun(const ControlledRun&) = delete;
    ControlledRun& operator=(const ControlledRun&) = delete;
    void paint(int paints) {
        for (int k = 0; k < paints; ++k) {
            (void)paintFrame(*this, WINDOW);
            scriptedTime.milliseconds += 16;
        }
    }
};

// Save run carries the checkpoints of the frames up to the shown one and
// the shown frame's; Open run verifies them on the way and says so.
TEST(SavedRuns, CarryCheckpointsThatOpenRunVerifies) {
    ControlledRun saved;
    saved.paint(1300);
    for (int k = 0; k < 80; ++k) {
        stepBack(saved);  // a branch's frames past the shown one are not saved
    }
    const std::uint64_t shown = saved.shown;
    ASSERT_GT(shown, 1199u);
    const std::string text = shownRunText(saved);
    const RunRecord record = readOrFail(text);
    EXPECT_EQ(checkFrames(record), (std::vector<std::uint64_t>{599, 1199, shown}));
    EXPECT_EQ(record.checks.back().hash, stateHash(saved.driver.world));

    ControlledRun opened;
    opened.paint(3);
    ASSERT_TRUE(openRunText(opened, text, "run.vemorun").value);
    EXPECT_EQ(opened.verification, "run.vemorun: exact: 3 of 3 checkpoints agree");
    EXPECT_TRUE(opened.notices.empty());  // good news is the status line's
    EXPECT_EQ(opened.shown, shown);
}

// A branch taken before a checkpoint replaces the old branch's checkpoints
// with its own: the saved run holds each frame's once, and this world's.
TEST(SavedRuns, KeepOnlyTheShownBranchsCheckpoints) {
    ControlledRun run;
    run.paint(1300);
    showFrame(run, 1100);
    stepForward(run);  // a new branch from frame 1100, past frame 1199 again
    togglePause(run);
    run.paint(150);
    const RunRecord record = readOrFail(shownRunText(run));
    ASSERT_EQ(checkFrames(record), (std::vector<std::uint64_t>{599, 1199, run.shown}));
    EXPECT_FALSE(verifyRecord(record).differs);
}

// A run that differs still opens, at its last frame, paused; the notice
// says where it first differs.
TEST(SavedRuns, ThatDifferStillOpenWithTheNotice) {
    ControlledRun saved;
    saved.paint(700);
    RunRecord record = readOrFail(shownRunText(saved));
    record.checks.front().hash ^= 0xff;
    ControlledRun opened;
    opened.paint(3);
    ASSERT_TRUE(openRunText(opened, recordText(record), "changed.vemorun").value);
    EXPECT_EQ(opened.verification.rfind("changed.vemorun: differs at frame 599: recorded ", 0), 0u)
        << opened.verification;
    EXPECT_EQ(opened.notices, std::vector<std::string>{opened.verification});
    EXPECT_EQ(frameCount(opened.history), record.elapsed.size());
    EXPECT_TRUE(opened.paused);
    EXPECT_EQ(stateHash(opened.driver.world), stateHash(saved.driver.world));
}

// A frame's time changed between two checkpoints changes every world after
// it: checkpoints 2 and 3 differ, and Open run, which steps to the end
// whatever differs, names the first of them as verifyRecord does.
TEST(SavedRuns, ThatDifferAtSeveralCheckpointsNameTheFirst) {
    ControlledRun saved;
    saved.paint(1300);
    RunRecord record = readOrFail(shownRunText(saved));
    ASSERT_EQ(checkFrames(record), (std::vector<std::uint64_t>{599, 1199, saved.shown}));
    record.elapsed[700] += 1;
    const std::string changed = recordText(record);
    const Verification verified = verifyRecord(readOrFail(changed));
    EXPECT_EQ(verified.recorded.frame, 1199u);
    EXPECT_EQ(verified.differingIndex, 1u);

    ControlledRun opened;
    opened.paint(3);
    ASSERT_TRUE(openRunText(opened, changed, "changed.vemorun").value);
    EXPECT_EQ(opened.verification.rfind("changed.vemorun: differs at frame 1199: recorded ", 0), 0u)
        << opened.verification;
    EXPECT_NE(opened.verification.find("(checkpoint 2 of 3)"), std::string::npos)
        << opened.verification;
}

// A record of version 1 opens as it always did: no checkpoints, no notice.
TEST(SavedRuns, OfVersion1OpenWithoutANotice) {
    ControlledRun opened;
    opened.paint(3);
    ASSERT_TRUE(openRunText(opened, "vemo-record 1 seed 5 size 40 30\n0\n16\n", "old.txt").value);
    EXPECT_EQ(opened.verification, "");
    EXPECT_TRUE(opened.notices.empty());
    EXPECT_EQ(frameCount(opened.history), 2u);
}

}  // namespace
}  // namespace vemo
