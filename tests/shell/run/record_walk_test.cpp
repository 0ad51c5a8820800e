// The walk over a record's frames, against what each record's text says of
// its frames, written out by hand: walked from the start and begun at any
// frame, it meets every frame with the same time, client area, inputs,
// client-area lines and checkpoints.

#include "shell/run/record_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/run/record_reader.h"

namespace vemo {
namespace {

// One line per frame, and one for the end: "frame elapsed WxH", then the
// frame's client-area lines, inputs (kind and frame) and checkpoints.
std::string describe(const RecordWalk& walk) {
    std::string line = std::to_string(walk.frame) + " ";
    line += walkEnded(walk) ? "end" : std::to_string(walkElapsed(walk));
    line += " " + std::to_string(walk.client.width) + "x" + std::to_string(walk.client.height);
    for (const SizeChange& change : walk.sizeChanges) {
        line +=
            " size " + std::to_string(change.size.width) + "x" + std::to_string(change.size.height);
    }
    for (const PointerInput& input : walk.inputs) {
        line += " input " + std::to_string(static_cast<int>(input.kind)) + "@" +
                std::to_string(input.frame);
    }
    for (const Checkpoint& check : walk.checks) {
        line += " check " + std::to_string(check.frame);
    }
    return line;
}

struct WalkCase {
    const char* name;
    std::string text;
    std::vector<std::string> frames;  // describe() of each frame, then of the end
};

class RecordWalks : public ::testing::TestWithParam<WalkCase> {
protected:
    RunRecord record() const {
        Outcome<RunRecord> read = readRecord(GetParam().text);
        EXPECT_TRUE(read.value) << read.why;
        return read.value ? *read.value : RunRecord{};
    }
};

TEST_P(RecordWalks, MeetEveryFrameAsTheTextSaysIt) {
    const RunRecord walked = record();
    std::vector<std::string> frames;
    RecordWalk walk = walkFrom(walked);
    for (; !walkEnded(walk); nextFrame(walk)) {
        frames.push_back(describe(walk));
    }
    frames.push_back(describe(walk));
    EXPECT_EQ(frames, GetParam().frames);
}

// Begun at a frame, the walk is where walking there from the start leaves
// it, and goes on from there the same; past the end it stays at the end.
TEST_P(RecordWalks, BegunAtAnyFrameGoOnAsFromTheStart) {
    const RunRecord walked = record();
    const std::vector<std::string>& frames = GetParam().frames;
    for (std::uint64_t from = 0; from < frames.size() + 2; ++from) {
        SCOPED_TRACE("from frame " + std::to_string(from));
        RecordWalk walk = walkFrom(walked, from);
        for (std::size_t k = std::min<std::size_t>(from, frames.size() - 1); k < frames.size();
             ++k, nextFrame(walk)) {
            EXPECT_EQ(describe(walk), frames[k]);
        }
    }
}

const std::string HEADER2 = "vemo-record 2 seed 5 size 40 30\n";
const std::string HASH = " 0123456789abcdef\n";
const std::string XY = " 0x1p+3 0x1p+3\n";

INSTANTIATE_TEST_SUITE_P(
    Table, RecordWalks,
    ::testing::Values(
        WalkCase{"one_frame", "vemo-record 1 seed 5 size 40 30\n7\n", {"0 7 40x30", "1 end 40x30"}},
        WalkCase{"every_kind_of_line",
                 HEADER2 + "size 50 60\n0\ncheck 0" + HASH + "grab 1 0 1" + XY +
                     "16\nsize 70 80\n" + "size 90 20\nmove 2 0" + XY + "release 2 0\n32\ncheck 2" +
                     HASH + "size 11 12\n",
                 {"0 0 50x60 size 50x60 check 0", "1 16 50x60 input 0@1",
                  "2 32 90x20 size 70x80 size 90x20 input 1@2 input 2@2 check 2",
                  "3 end 11x12 size 11x12"}},
        WalkCase{"redrawn_at_the_last_size",
                 HEADER2 + "0\nsize 9 9\n16\n33\ncheck 2" + HASH + "size 40 30\nsize 9 9\n",
                 {"0 0 40x30", "1 16 9x9 size 9x9", "2 33 9x9 check 2",
                  "3 end 9x9 size 40x30 size 9x9"}},
        WalkCase{"inputs_of_the_first_and_last_frames",
                 HEADER2 + "grab 0 3 5" + XY + "0\n16\nsize 20 10\ndrop 2 3\n33\n",
                 {"0 0 40x30 input 0@0", "1 16 40x30", "2 33 20x10 size 20x10 input 3@2",
                  "3 end 20x10"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
