// The run record's reader, against records that are well formed, cut by a
// kill, or hostile.

#include "shell/run/record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/run/record_writer.h"

namespace vemo {
namespace {

// The tests below name their result `read` as well, which hides this function inside them, so they
// have to call it as `vemo::read`. Qualified lookup reaches it through the unnamed namespace.
Outcome<RunRecord> read(const std::string& text) {
    return readRecord(text);
}

const std::string HEADER = "vemo-record 1 seed 5 size 40 30\n";
// Checkpoints and pointer inputs are read only under version 2. Under `HEADER` the same lines are
// refused as "neither", which the rows check_in_version_1 and grab_in_version_1 hold fixed.
const std::string HEADER2 = "vemo-record 2 seed 5 size 40 30\n";
// Sixteen lower-case hex digits, the one form a checkpoint's hash may take. Rows break it by
// length (4 or 17 digits) or by upper case.
const std::string HASH = "0123456789abcdef";

struct BadRecord {
    const char* name;
    // A `std::string`, not a C string, because some texts hold NUL bytes. Those rows must pass the
    // byte count to the constructor: "0\n16\0\n" is 6 bytes, and without the count it would end
    // after the 16.
    std::string text;
    const char* error;  // the start of the one-line message
};

class RecordReaderErrors : public ::testing::TestWithParam<BadRecord> {};

// A refused record has no value and says why in `why`. The message is matched only at its start,
// so a row fixes the line number and the kind of fault and may leave the rest of the wording open.
TEST_P(RecordReaderErrors, NameTheLineAndWhatIsWrong) {
    const Outcome<RunRecord> read = vemo::read(GetParam().text);
    // Stops here if the record was accepted, since the checks of the message mean nothing then.
    ASSERT_FALSE(read.value);
    // `rfind` with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The same words further along give `npos` and fail.
    EXPECT_EQ(read.why.rfind(GetParam().error, 0), 0u) << read.why;
    // Holds for each row, including those whose text has line breaks or control bytes in the
    // faulty place: the message must stay a single line.
    EXPECT_EQ(read.why.find('\n'), std::string::npos) << read.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordReaderErrors,
    ::testing::Values(
        BadRecord{"empty", "", "line 1: empty"},
        BadRecord{"header_cut", "vemo-record 1 seed 5 si", "line 1: cut short"},
        BadRecord{"other_format", "vemo-recorder 1 seed 5 size 40 30\n0\n",
                  "line 1: not a vemo record"},
        BadRecord{"picture_file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                  "line 1: not text"},
        BadRecord{"other_version", "vemo-record 3 seed 5 size 40 30\n0\n",
                  "line 1: a vemo record of another version"},
        BadRecord{"no_version", "vemo-record\n0\n", "line 1: a vemo record of another version"},
        BadRecord{"header_words", "vemo-record 1 seed 5 size 40 30 2\n0\n",
                  "line 1: the first line must be"},
        BadRecord{"header_spacing", "vemo-record 1 seed 5 size 40  30\n0\n",
                  "line 1: the first line must be"},
        BadRecord{"seed_too_big", "vemo-record 1 seed 4294967296 size 40 30\n0\n",
                  "line 1: the seed"},
        BadRecord{"seed_negative", "vemo-record 1 seed -1 size 40 30\n0\n", "line 1: the seed"},
        BadRecord{"size_zero", "vemo-record 1 seed 5 size 0 30\n0\n", "line 1: the client area"},
        BadRecord{"size_too_big", "vemo-record 1 seed 5 size 40 16385\n0\n",
                  "line 1: the client area"},
        BadRecord{"no_frame", HEADER, "line 2: the record ends before its first frame"},
        BadRecord{"no_whole_frame", HEADER + "1", "line 2: the record ends before its first"},
        BadRecord{"elapsed_too_big", HEADER + "0\n4294967296\n", "line 3: a frame's elapsed"},
        BadRecord{"elapsed_negative", HEADER + "0\n-16\n", "line 3: neither"},
        BadRecord{"elapsed_fraction", HEADER + "0\n16.5\n", "line 3: neither"},
        BadRecord{"empty_line", HEADER + "0\n\n16\n", "line 3: neither"},
        BadRecord{"size_one_number", HEADER + "0\nsize 50\n", "line 3: neither"},
        BadRecord{"size_too_big_later", HEADER + "0\nsize 50 16385\n16\n", "line 3: a client area"},
        BadRecord{"size_zero_later", HEADER + "size 0 30\n0\n", "line 2: a client area"},
        BadRecord{"control_bytes", HEADER + "0\n1\x01\x02\n", "line 3: not text"},
        BadRecord{"nul_byte", HEADER + std::string("0\n16\0\n", 6), "line 3: not text"},
        BadRecord{"high_bytes", HEADER + "0\n\xff\xfe\n", "line 3: not text"},
        BadRecord{"long_line", HEADER + "0\n" + std::string(RECORD_MAX_LINE + 1, '7') + "\n",
                  "line 3: longer than 80 characters"},
        BadRecord{"version_0", "vemo-record 0 seed 5 size 40 30\n0\n",
                  "line 1: a vemo record of another version than 1 to 2"},
        BadRecord{"check_in_version_1", HEADER + "0\ncheck 0 " + HASH + "\n", "line 3: neither"},
        BadRecord{"grab_in_version_1", HEADER + "grab 0 0 1 0x1p+3 0x1p+3\n0\n", "line 2: neither"},
        BadRecord{"header2_words", "vemo-record 2 seed 5 size 40\n0\n",
                  "line 1: the first line must be \"vemo-record 2 seed S size W H\""},
        BadRecord{"unknown_word", HEADER2 + "0\nhold 0 0\n",
                  "line 3: neither a frame's elapsed milliseconds, \"size W H\", a checkpoint"},
        // Checkpoints: malformed, beyond the run, duplicated, out of order.
        BadRecord{"check_short_hash", HEADER2 + "0\ncheck 0 0123\n",
                  "line 3: a checkpoint must be"},
        BadRecord{"check_upper_hash", HEADER2 + "0\ncheck 0 0123456789ABCDEF\n",
                  "line 3: a checkpoint must be"},
        BadRecord{"check_long_hash", HEADER2 + "0\ncheck 0 " + HASH + "0\n",
                  "line 3: a checkpoint must be"},
        BadRecord{"check_no_hash", HEADER2 + "0\ncheck 0\n", "line 3: a checkpoint must be"},
        BadRecord{"check_extra_word", HEADER2 + "0\ncheck 0 " + HASH + " x\n",
                  "line 3: a checkpoint must be"},
        BadRecord{"check_signed_frame", HEADER2 + "0\ncheck +0 " + HASH + "\n",
                  "line 3: a checkpoint must be"},
        BadRecord{"check_leading_zero", HEADER2 + "0\n16\ncheck 01 " + HASH + "\n",
                  "line 4: a checkpoint must be"},
        BadRecord{"check_huge_frame", HEADER2 + "0\ncheck 99999999999999999999 " + HASH + "\n",
                  "line 3: a checkpoint must be"},
        BadRecord{"check_before_any_frame", HEADER2 + "check 0 " + HASH + "\n0\n",
                  "line 2: a checkpoint of frame 0 beyond the run: it follows frame none"},
        BadRecord{"check_beyond", HEADER2 + "0\n16\ncheck 2 " + HASH + "\n",
                  "line 4: a checkpoint of frame 2 beyond the run: it follows frame 1"},
        BadRecord{"check_just_beyond", HEADER2 + "0\ncheck 1 " + HASH + "\n16\n",
                  "line 3: a checkpoint of frame 1 beyond the run"},
        BadRecord{"check_twice", HEADER2 + "0\n16\ncheck 1 " + HASH + "\ncheck 1 " + HASH + "\n",
                  "line 5: a second checkpoint of frame 1"},
        BadRecord{"check_out_of_order",
                  HEADER2 + "0\n16\ncheck 1 " + HASH + "\n32\ncheck 0 " + HASH + "\n",
                  "line 6: a checkpoint of frame 0 out of order: after frame 1's"},
        // Inputs: their form, their frame, their pointer's state.
        BadRecord{"grab_words", HEADER2 + "grab 0 0 1 0x1p+3\n0\n",
                  "line 2: an input must be \"grab"},
        BadRecord{"move_words", HEADER2 + "move 0 0 0x1p+3\n0\n",
                  "line 2: an input must be \"move"},
        BadRecord{"release_words", HEADER2 + "release 0\n0\n",
                  "line 2: an input must be \"release"},
        BadRecord{"drop_words", HEADER2 + "drop 0 0 1\n0\n", "line 2: an input must be \"drop"},
        BadRecord{"pointer_too_big", HEADER2 + "grab 0 16 1 0x1p+3 0x1p+3\n0\n",
                  "line 2: an input must be \"grab F P B X Y\" with a frame number and a pointer"},
        BadRecord{"ball_too_big", HEADER2 + "grab 0 0 60 0x1p+3 0x1p+3\n0\n",
                  "line 2: a grab's ball must be a list index from 0 to 59"},
        BadRecord{"decimal_coordinate", HEADER2 + "grab 0 0 1 8.0 0x1p+3\n0\n",
                  "line 2: an input's coordinates must be hex floats"},
        BadRecord{"upper_case_coordinate", HEADER2 + "grab 0 0 1 0x1.Ap+3 0x1p+3\n0\n",
                  "line 2: an input's coordinates"},
        BadRecord{"too_many_digits", HEADER2 + "grab 0 0 1 0x1.00000000000001p+3 0x1p+3\n0\n",
                  "line 2: an input's coordinates"},
        BadRecord{"infinite_coordinate", HEADER2 + "move 0 0 inf 0x1p+3\n0\n",
                  "line 2: an input's coordinates"},
        BadRecord{"far_coordinate", HEADER2 + "grab 0 0 1 0x1p+3 -0x1.0000000000001p+16\n0\n",
                  "line 2: an input's coordinates"},
        BadRecord{"huge_power", HEADER2 + "grab 0 0 1 0x1p+99999 0x1p+3\n0\n",
                  "line 2: an input's coordinates"},
        BadRecord{"input_of_a_past_frame", HEADER2 + "0\ngrab 0 0 1 0x1p+3 0x1p+3\n16\n",
                  "line 3: an input of frame 0 must come right before that frame's line, not "
                  "before frame 1's"},
        BadRecord{"input_of_a_later_frame", HEADER2 + "0\ngrab 2 0 1 0x1p+3 0x1p+3\n16\n",
                  "line 3: an input of frame 2 must come right before"},
        BadRecord{"input_beyond_the_run", HEADER2 + "0\ngrab 1 0 1 0x1p+3 0x1p+3\nsize 9 9\n",
                  "line 3: an input of frame 1 beyond the run's last frame"},
        BadRecord{"move_without_grab", HEADER2 + "move 0 0 0x1p+3 0x1p+3\n0\n",
                  "line 2: pointer 0 holds no ball"},
        BadRecord{"release_after_drop",
                  HEADER2 + "grab 0 3 1 0x1p+3 0x1p+3\n0\ndrop 1 3\nrelease 1 3\n16\n",
                  "line 5: pointer 3 holds no ball"},
        BadRecord{"grab_twice", HEADER2 + "grab 0 0 1 0x1p+3 0x1p+3\ngrab 0 0 2 0x1p+3 0x1p+3\n0\n",
                  "line 3: pointer 0 grabs while it holds a ball"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutRecord {
    const char* name;
    std::string text;
    // The times of the whole frame lines only. An unfinished last line adds nothing, even when its
    // digits would read as a number.
    std::vector<std::uint32_t> elapsed;
    // True when the text does not end in a line feed. The record is still accepted then, unlike
    // one cut within its header or before its first whole frame, which `RecordReaderErrors`
    // expects to be refused.
    bool cut;
    // Counted from 1 with the header included: a header and two frames give 3.
    std::uint64_t lastWholeLine;
};

class RecordReaderEnds : public ::testing::TestWithParam<CutRecord> {};

// A kill in the middle of a line leaves a record that replays up to the
// last whole line and says it was cut.
TEST_P(RecordReaderEnds, UseEveryWholeLine) {
    const Outcome<RunRecord> read = vemo::read(GetParam().text);
    // Must stop the test on failure, because the lines below dereference the value.
    ASSERT_TRUE(read.value) << read.why;
    EXPECT_EQ(read.value->seed, 5u);
    EXPECT_EQ(read.value->elapsed, GetParam().elapsed);
    EXPECT_EQ(read.value->cut, GetParam().cut);
    EXPECT_EQ(read.value->lastWholeLine, GetParam().lastWholeLine);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordReaderEnds,
    ::testing::Values(CutRecord{"whole", HEADER + "0\n16\n", {0, 16}, false, 3},
                      CutRecord{"windows_line_ends",
                                "vemo-record 1 seed 5 size 40 30\r\n0\r\n16\r\n",
                                {0, 16},
                                false,
                                3},
                      CutRecord{"cut_frame", HEADER + "0\n16\n3", {0, 16}, true, 3},
                      CutRecord{"cut_size", HEADER + "0\nsize 4", {0}, true, 2},
                      CutRecord{"cut_after_cr", HEADER + "0\n16\r", {0}, true, 2},
                      CutRecord{
                          "largest_elapsed", HEADER + "4294967295\n", {4294967295u}, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Well-formed records of version 2, read and written back byte for byte:
// recordText writes what the reader read, in the order the format gives.
class RecordVersion2 : public ::testing::TestWithParam<std::pair<const char*, std::string>> {};

// Comparing text with text also catches what a field-by-field check could miss, such as the place
// of a size line among inputs and checkpoints. Each row must therefore be spelled just as
// `recordText` spells it; another valid spelling, such as "\r\n" line ends, would read well and
// still fail here.
TEST_P(RecordVersion2, ReadsAndWritesBackTheSameText) {
    const Outcome<RunRecord> read = vemo::read(GetParam().second);
    ASSERT_TRUE(read.value) << read.why;
    EXPECT_EQ(read.value->version, 2u);
    EXPECT_EQ(recordText(*read.value), GetParam().second);
}

// The inputs row collects the accepted extremes: balls 0 and 59, pointers 0 and 15, a coordinate
// of exactly 2 to the 16th, a negative zero whose sign must survive, and the smallest subnormal
// double. Pointer 15 drops and grabs again within frame 2, which is allowed because the drop ends
// its hold first.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordVersion2,
    ::testing::Values(
        std::pair{"checks",
                  HEADER2 + "0\ncheck 0 " + HASH + "\n16\n32\ncheck 2 ffffffffffffffff\n"},
        std::pair{"sizes_and_checks",
                  HEADER2 + "0\nsize 50 60\n16\ncheck 1 0000000000000000\nsize 70 80\n"},
        std::pair{"inputs",
                  HEADER2 +
                      "0\ngrab 1 0 59 0x1.8p+7 -0x1.999999999999ap-4\nmove 1 0 0x0p+0 0x1p+16\n"
                      "grab 1 15 0 -0x0p+0 0x0.0000000000001p-1022\n16\nsize 9 9\nrelease 2 0\n"
                      "drop 2 15\ngrab 2 15 3 0x1p+3 0x1p+3\n32\ncheck 2 " +
                      HASH + "\n"}),
    [](const auto& info) { return std::string(info.param.first); });

// Checks the parsed fields themselves, because the round trip above would still pass if reader and
// writer shared the same mistake.
TEST(RecordReader, KeepsEveryInputAsWritten) {
    const Outcome<RunRecord> read =
        vemo::read(HEADER2 +
                   "0\ngrab 1 2 59 0x1.8p+7 -0x1.999999999999ap-4\nmove 1 2 0x1p+3 -0x1p+3\n"
                   "16\nrelease 2 2\n32\n");
    ASSERT_TRUE(read.value) << read.why;
    const std::vector<PointerInput>& inputs = read.value->inputs;
    // Stops before the indexing below if an input is lost.
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].kind, PointerInput::Kind::GRAB);
    // The grab stands before the line "16", which is frame 1 because the line "0" is frame 0.
    EXPECT_EQ(inputs[0].frame, 1u);
    EXPECT_EQ(inputs[0].pointer, 2u);
    EXPECT_EQ(inputs[0].ball, 59u);
    // 0x1.8p+7 is 1.5 times 128, which is exactly 192.
    EXPECT_EQ(inputs[0].x, 192.0);
    // 0x1.999999999999ap-4 is the very double that the literal 0.1 gives, so exact equality is
    // right here; a reader that lost even the last bit would fail.
    EXPECT_EQ(inputs[0].y, -0.1);
    EXPECT_EQ(inputs[1].kind, PointerInput::Kind::MOVE);
    EXPECT_EQ(inputs[1].y, -8.0);
    EXPECT_EQ(inputs[2].kind, PointerInput::Kind::RELEASE);
    EXPECT_EQ(inputs[2].frame, 2u);
}

// A kill in the middle of a frame's write leaves its inputs without the
// frame's line: they go with the cut line.
TEST(RecordReader, DropsTheInputsOfACutFrame) {
    // The grab's own line is whole, but the "1" after it has no line feed, so frame 1 never gets
    // its line. Compare input_beyond_the_run in the error table: there the text ends in a whole
    // line, so an input without its frame is an error and not a cut.
    const Outcome<RunRecord> read = vemo::read(HEADER2 + "0\ngrab 1 0 1 0x1p+3 0x1p+3\n1");
    ASSERT_TRUE(read.value) << read.why;
    EXPECT_TRUE(read.value->cut);
    // A kept grab would belong to frame 1, while the only whole frame is frame 0.
    EXPECT_TRUE(read.value->inputs.empty());
}

}  // namespace
}  // namespace vemo
