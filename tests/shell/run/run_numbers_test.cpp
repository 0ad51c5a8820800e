// Save numbers: the CSV of a window's run up to the frame shown is, byte
// for byte, what vemo-sim --replay --csv writes of the run Save run saves
// at the same moment, whatever the run went through (steps back, a resize,
// the real clock, hands, an opened run whose checkpoints differ); a file
// that cannot be written is refused in one line with nothing left behind;
// and neither the saving nor the numbers in the status line change the run.
// Save table of balls likewise holds vemo-sim --balls-csv's bytes of that
// saved run. A long run's numbers go a slice at a time, to the same bytes,
// with progress a slice and a Cancel that leaves nothing.

#include "shell/run/run_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "shell/run/numbers_csv.h"
#include "shell/run/numbers_text.h"
#include "shell/run/run_files.h"
#include "shell/run/window_run.h"
#include "tests/lib/scratch_dir.h"
#include "tests/lib/scripted_run.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The CSV Ctrl+E hands the platform.
RunRecord numbersAsked(WindowRun& run) {
    RunRecord asked;
    int calls = 0;
    run.platform.saveNumbers = [&] {
        asked = shownRecord(run);  // at once, as a shell takes it
        ++calls;
    };
    EXPECT_TRUE(takeInput(run, keyInput({.name = "e", .control = true})));
    EXPECT_EQ(calls, 1);
    run.platform.saveNumbers = {};
    return asked;
}

// Against vemo-sim as a program, in a native build only: a cross-built
// test program runs where the main build's vemo-sim and the tree may not be.
#ifdef VEMO_SIM_PROGRAM
struct NumbersCase {
    const char* name;
    void (*drive)(testing::ScriptedRun& run);
    std::optional<std::uint32_t> frameMs = 16;
};

void steppedBack(testing::ScriptedRun& run) {
    testing::paintEvery(run, 16, 40, DEFAULT_CLIENT_AREA);
    togglePause(run);
    for (int i = 0; i < 5; ++i) {
        stepBack(run);
    }
}

void resized(testing::ScriptedRun& run) {
    testing::paintEvery(run, 16, 12, DEFAULT_CLIENT_AREA);
    testing::paintEvery(run, 16, 9, {200, 150});
    togglePause(run);
    (void)paintFrame(run, {310, 240});  // a redraw at a new size, no step
}

void realClock(testing::ScriptedRun& run) {
    for (std::uint32_t gap : {16u, 17u, 2500u, 1u, 700u, 16u, 33u}) {
        testing::paintEvery(run, gap, 3, DEFAULT_CLIENT_AREA);
    }
    togglePause(run);
}

void openedWithHands(testing::ScriptedRun& run) {
    (void)paintFrame(run, DEFAULT_CLIENT_AREA);
    ASSERT_EQ(openRunFile(run, VEMO_TEST_RUNS "/throw-seed-3.vemorun").why, "");
    showFrame(run, frameCount(run.history) * 2 / 3);
}

void openedDiffering(testing::ScriptedRun& run) {
    (void)paintFrame(run, DEFAULT_CLIENT_AREA);
    (void)openRunFile(run, VEMO_TEST_RUNS "/changed-qt-seed-5-frame-ms-16.vemorun");
    ASSERT_GT(frameCount(run.history), 100u);
}

// Paused, then a ball taken and carried at the shown frame: the world on
// the screen holds the hand, which belongs to the frames after it.
void heldWhilePaused(testing::ScriptedRun& run) {
    testing::paintEvery(run, 16, 30, DEFAULT_CLIENT_AREA);
    togglePause(run);
    const ClientSize c = DEFAULT_CLIENT_AREA;
    const Ball& ball = *run.driver.world.balls.at(7);
    const double x = c.width / 2 - static_cast<double>(ball.x) + 1.5;
    const double y = c.height / 2 - static_cast<double>(ball.y) - 1.0;
    ASSERT_TRUE(takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, x, y)));
    ASSERT_TRUE(takeInput(run, pointerInput(PointerEvent::Kind::MOVE, 0, x + 40, y - 30)));
    (void)paintFrame(run, DEFAULT_CLIENT_AREA);
}

class SaveNumbers : public ::testing::TestWithParam<NumbersCase> {};

TEST_P(SaveNumbers, WritesWhatTheSimWritesOfTheSavedRunAndLeavesTheRunAlone) {
    testing::ScriptedRun run(GetParam().frameMs, 5);
    (void)paintFrame(run, DEFAULT_CLIENT_AREA);
    GetParam().drive(run);
    ASSERT_TRUE(run.started);
    const std::string runText = shownRunText(run);
    const std::uint64_t hash = stateHash(run.driver.world);
    const std::uint64_t frames = frameCount(run.history);
    const std::uint64_t shown = run.shown;

    const RunRecord asked = numbersAsked(run);
    const std::string csv = shownNumbersCsv(run);
    const std::string balls = shownBallsCsv(run);
    const testing::ScratchDir dir("vemo-numbers");
    ASSERT_EQ(saveRunFile(run, shownRunText(run), dir / "run.vemorun").why, "");
    ASSERT_EQ(saveNumbersFile(run, asked, dir / "numbers.csv").why, "");
    ASSERT_EQ(saveBallsFile(run, balls, dir / "balls.csv").why, "");
    const std::string command = std::string("\"") + VEMO_SIM_PROGRAM + "\" --replay \"" +
                                (dir / "run.vemorun").string() + "\" --csv \"" +
                                (dir / "sim.csv").string() + "\" --balls-csv \"" +
                                (dir / "sim-balls.csv").string() + "\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(fileBytes(dir / "numbers.csv"), fileBytes(dir / "sim.csv"));
    EXPECT_EQ(fileBytes(dir / "numbers.csv"), csv);
    // The table of the same world: the last frame of the saved run.
    EXPECT_EQ(fileBytes(dir / "balls.csv"), fileBytes(dir / "sim-balls.csv"));
    EXPECT_EQ(fileBytes(dir / "balls.csv"), balls);

    // A row a frame, 0 to the one shown, each at its time; the last one
    // the measures of the world on the screen.
    std::istringstream rows(csv);
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "frame,ms,kinetic,potential,energy,momentum_x,momentum_y");
    std::uint64_t count = 0;
    std::string last;
    while (std::getline(rows, line)) {
        EXPECT_EQ(line.substr(0, line.find(',', line.find(',') + 1)),
                  std::to_string(count) + "," + std::to_string(run.history.record.elapsed[count]));
        ++count;
        last = line + "\n";
    }
    EXPECT_EQ(count, shown + 1);
    std::string expectedLast;
    appendNumbersRow(expectedLast, shown, run.history.record.elapsed[shown],
                     measureWorld(run.driver.world));
    EXPECT_EQ(last, expectedLast);

    EXPECT_EQ(shownRunText(run), runText);
    EXPECT_EQ(stateHash(run.driver.world), hash);
    EXPECT_EQ(frameCount(run.history), frames);
    EXPECT_EQ(run.shown, shown);
}

INSTANTIATE_TEST_SUITE_P(Runs, SaveNumbers,
                         ::testing::Values(NumbersCase{"SteppedBack", steppedBack},
                                           NumbersCase{"Resized", resized},
                                           NumbersCase{"RealClock", realClock, std::nullopt},
                                           NumbersCase{"OpenedWithHands", openedWithHands},
                                           NumbersCase{"OpenedDiffering", openedDiffering},
                                           NumbersCase{"HeldWhilePaused", heldWhilePaused}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif  // VEMO_SIM_PROGRAM

// As Save run: one line, told to the platform, nothing under the name nor
// beside it, and the run goes on as it was.
TEST(SaveNumbersRefused, InOneLineLeavingNothingBehind) {
    testing::ScriptedRun run(16, 5);
    std::vector<std::string> told;
    run.platform.notice = [&](const std::string& line) { told.push_back(line); };
    const testing::ScratchDir dir("vemo-numbers");
    const auto early = dir / "early.csv";
    EXPECT_EQ(saveNumbersFile(run, shownRecord(run), early).why,
              "Cannot save the numbers to " + pathText(early) + ": no frame has been shown yet");
    EXPECT_FALSE(std::filesystem::exists(early));

    testing::paintEvery(run, 16, 20, DEFAULT_CLIENT_AREA);
    const std::string runText = shownRunText(run);
    const RunRecord csv = shownRecord(run);
    const auto missing = dir / "no such folder" / "numbers.csv";
    EXPECT_EQ(saveNumbersFile(run, csv, missing).why,
              "Cannot save the numbers to " + pathText(missing) + ": No such file or directory");
    std::filesystem::create_directory(dir / "a folder");
    EXPECT_NE(saveNumbersFile(run, csv, dir / "a folder").why, "");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a folder"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "a folder"));
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        left.push_back(entry.path().filename());
    }
    EXPECT_EQ(left, std::vector<std::filesystem::path>{"a folder"});
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[1],
              "Cannot save the numbers to " + pathText(missing) + ": No such file or directory");
    EXPECT_EQ(shownRunText(run), runText);
}

// A run of a few slices, at a frame a millisecond (the densest a window
// keeps), and the bytes of its rows computed whole.
struct LongRun {
    testing::ScriptedRun run{1, 5};
    RunRecord record;
    std::string csv;
    static constexpr int FRAMES = static_cast<int>(2 * NUMBERS_SLICE_FRAMES) + 517;
    LongRun() {
        testing::paintEvery(run, 1, FRAMES, DEFAULT_CLIENT_AREA);
        togglePause(run);
        record = shownRecord(run);
        csv = shownNumbersCsv(run);
    }
};

std::vector<std::string> entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The rows a slice at a time, of every size against the record's length:
// the same bytes as the whole, the last slice saying so and no other.
TEST(NumbersInSlices, AreTheWholeRowsWhateverTheSlices) {
    const LongRun longRun;
    const std::uint64_t frames = longRun.record.elapsed.size();
    ASSERT_EQ(frames, std::uint64_t{LongRun::FRAMES});
    for (const std::uint64_t slice : {std::uint64_t{1}, std::uint64_t{7}, frames - 1, frames,
                                      frames + 1, NUMBERS_SLICE_FRAMES}) {
        NumbersWriting writing;
        std::string text;
        beginNumbersCsv(writing, longRun.record, text);
        std::uint64_t slices = 1;
        while (!continueNumbersCsv(writing, slice, text)) {
            ++slices;
            ASSERT_LE(slices, frames) << slice;
        }
        endNumbersCsv(writing);
        EXPECT_EQ(slices, (frames + slice - 1) / slice) << slice;
        EXPECT_EQ(writing.rows, frames) << slice;
        EXPECT_EQ(text, longRun.csv) << slice;
    }
}

// Saved with progress: a call a slice, counting the frames written of the
// whole, and the file shownNumbersCsv's bytes, with nothing beside it.
TEST(NumbersInSlices, ReportProgressAndWriteTheWholeRows) {
    LongRun longRun;
    const testing::ScratchDir dir("vemo-numbers");
    std::vector<std::pair<std::uint64_t, std::uint64_t>> said;
    const auto path = dir / "long.csv";
    ASSERT_EQ(saveNumbersFile(longRun.run, longRun.record, path,
                              [&](std::uint64_t written, std::uint64_t total) {
                                  said.emplace_back(written, total);
                                  return true;
                              })
                  .why,
              "");
    const std::uint64_t frames = LongRun::FRAMES;
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> expected = {
        {NUMBERS_SLICE_FRAMES, frames}, {2 * NUMBERS_SLICE_FRAMES, frames}, {frames, frames}};
    EXPECT_EQ(said, expected);
    EXPECT_EQ(fileBytes(path), longRun.csv);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"long.csv"});
#ifdef VEMO_SIM_PROGRAM
    // And vemo-sim's rows of the saved run, which steps on its own.
    ASSERT_EQ(saveRunFile(longRun.run, shownRunText(longRun.run), dir / "long.vemorun").why, "");
    const std::string command = std::string("\"") + VEMO_SIM_PROGRAM + "\" --replay \"" +
                                (dir / "long.vemorun").string() + "\" --csv \"" +
                                (dir / "sim.csv").string() + "\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(fileBytes(path), fileBytes(dir / "sim.csv"));
#endif
}

// Cancel at any slice, the last among them: no file, no temporary file, a
// file already under the name as it was, and no notice.
TEST(NumbersInSlices, CancelledLeaveNothing) {
    LongRun longRun;
    std::vector<std::string> told;
    longRun.run.platform.notice = [&](const std::string& line) { told.push_back(line); };
    for (const int cancelAt : {1, 2, 3}) {
        const testing::ScratchDir dir("vemo-numbers");
        const auto fresh = dir / "fresh.csv";
        const auto kept = dir / "kept.csv";
        { std::ofstream(kept, std::ios::binary) << "before"; }
        for (const auto& path : {fresh, kept}) {
            int calls = 0;
            const Outcome<> saved =
                saveNumbersFile(longRun.run, longRun.record, path,
                                [&](std::uint64_t, std::uint64_t) { return ++calls < cancelAt; });
            EXPECT_EQ(saved.why, SAVE_CANCELLED) << cancelAt;
            EXPECT_EQ(calls, cancelAt);
        }
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"kept.csv"}) << cancelAt;
        EXPECT_EQ(fileBytes(kept), "before");
    }
    EXPECT_TRUE(told.empty());
}

// N adds the shown frame's numbers to the status line and takes them away;
// the rest of the line, the world and the record stay as they were.
TEST(NumbersInTheStatusLine, OnlyWhileAskedFor) {
    testing::ScriptedRun run(16, 5);
    testing::paintEvery(run, 16, 30, DEFAULT_CLIENT_AREA);
    togglePause(run);
    const std::string plain = statusLine(run);
    const std::string runText = shownRunText(run);
    EXPECT_EQ(plain.find("E "), std::string::npos);
    ASSERT_TRUE(takeInput(run, keyInput({.name = "n"})));
    EXPECT_EQ(statusLine(run), plain + "  " + numbersText(measureWorld(run.driver.world)));
    stepBack(run);
    const std::string back = statusLine(run);
    EXPECT_NE(back.find("  " + numbersText(measureWorld(run.driver.world))), std::string::npos)
        << back;
    ASSERT_TRUE(takeInput(run, keyInput({.name = "N"})));
    stepForward(run);
    EXPECT_EQ(statusLine(run), plain);
    EXPECT_EQ(shownRunText(run), runText);
}

}  // namespace
}  // namespace vemo
