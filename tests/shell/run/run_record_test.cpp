// The run record: the writer a running window feeds frame by frame, the
// whole record as text, and the reader every program opens records with,
// against records that are well formed, cut by a kill, or hostile.

#include "shell/run/run_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "shell/run/run_files.h"
#include "tests/lib/scratch_dir.h"
#include "tests/lib/world.h"

namespace vemo {
namespace {

// One paint of the window: its client area and the real clock at that moment.
struct Paint {
    ClientSize client;
    // Unsigned 32-bit milliseconds that may wrap past 0xffffffff; the stall_and_clock_wrap case
    // crosses that point.
    std::uint32_t ms = 0;
};

// `count` paints at one size, `gap` ms apart from `from`.
std::vector<Paint> paints(int count, ClientSize client, std::uint32_t from, std::uint32_t gap) {
    std::vector<Paint> out;
    for (int k = 0; k < count; ++k) {
        // The k % 3 makes the gaps uneven: from 1000 with a gap of 16 the paints come at 1000,
        // 1017, 1034 and 1048, so 17, 17 and 14 ms apart. A writer or replay that assumed a steady
        // rate would not end in the same world.
        out.push_back({client, from + gap * static_cast<std::uint32_t>(k) +
                                   static_cast<std::uint32_t>(k % 3)});
    }
    return out;
}

// Strings the parts together in the order given and leaves their times alone, so the caller picks
// each part's start to follow the one before.
std::vector<Paint> join(std::initializer_list<std::vector<Paint>> parts) {
    std::vector<Paint> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// A picture that owns its pixels. A FrameView only points at them, so a test that compares
// pictures after further paints must keep a copy.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

Picture copy(const FrameView& view) {
    Picture picture{view.width, view.height, {}};
    for (int y = 0; y < view.height; ++y) {
        // Rows lie `stride` pixels apart, which need not equal the width, so the copy goes row by
        // row and packs them tightly. Two copies are then equal whenever the visible pixels are,
        // whatever stride each view had.
        const Pixel* row = view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride;
        picture.pixels.insert(picture.pixels.end(), row, row + view.width);
    }
    return picture;
}

// The text a writer left in a temporary file.
std::string contents(std::FILE* file) {
    // The stream must be open for reading as well as writing, as tmpfile and "w+b" make it. The
    // rewind also pushes out what is still buffered. Call this before closeRecord, while the
    // writer's stream is still open.
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

// The tests name their result `read` too, and that name already hides this function inside its own
// initializer, which is why they call it as vemo::read.
Outcome<RunRecord> read(const std::string& text) {
    return readRecord(text);
}

constexpr ClientSize WINDOW{120, 90};
// A paint at this size steps no frame and leaves no line in the record. A run that starts with it
// takes its header's size from the first paint that has an area.
constexpr ClientSize MINIMISED{0, 0};

RunOptions frameLimit(std::uint32_t frames) {
    RunOptions options;
    options.frames = frames;
    return options;
}

// One window's life: the options it starts with and its paints in order. The paints must not all
// be without an area, or there is no frame to read back.
struct RunCase {
    const char* name;
    RunOptions options;
    std::vector<Paint> paints;
};

class RecordRoundTrip : public ::testing::TestWithParam<RunCase> {};

// A window's run, recorded as it goes, then replayed from the text alone:
// the replay ends in the window's world and on the window's last picture.
TEST_P(RecordRoundTrip, ReplayEndsOnTheWindowsLastPicture) {
    const RunCase& run = GetParam();
    FrameDriver window;
    window.clocks = scriptedClocks();
    window.options = run.options;
    RecordWriter writer;
    writer.file = std::tmpfile();
    ASSERT_NE(writer.file, nullptr);
    Picture shown;
    for (const Paint& paint : run.paints) {
        scriptedTime = {paint.ms, 1234};
        // Paint first, record second: recordFrame takes what the driver has just done, its count
        // of frames stepped and the last elapsed time, and writes a frame line only when a step
        // was taken.
        const FrameView view = onPaint(window, paint.client);
        recordFrame(writer, window, paint.client);
        // A paint without pixels, such as a minimised one, keeps the earlier picture, because the
        // replay too ends on the last picture that was really drawn.
        if (view.pixels != nullptr) {
            shown = copy(view);
        }
    }
    // Taken before the close, since a tmpfile is gone once closed. finishRecord is not called
    // here, so the text has no closing checkpoint from it, and the reader must still take it as
    // whole because its last line is.
    const std::string text = contents(writer.file);
    ASSERT_TRUE(closeRecord(writer).value);

    const Outcome<RunRecord> read = vemo::read(text);
    ASSERT_TRUE(read.value) << read.why << "\n" << text;
    EXPECT_FALSE(read.value->cut);
    // One elapsed time for each step, not for each paint: paints without an area or past the frame
    // limit add none.
    EXPECT_EQ(read.value->elapsed.size(), window.framesStepped);

    FrameDriver replay;
    Picture last;
    std::uint64_t pictures = 0;
    replayRecord(replay, *read.value, [&](const FrameView& view, std::uint32_t) {
        last = copy(view);
        ++pictures;
    });
    EXPECT_EQ(stateHash(replay.world), stateHash(window.world));
    EXPECT_EQ(last.width, shown.width);
    EXPECT_EQ(last.height, shown.height);
    EXPECT_TRUE(last.pixels == shown.pixels) << "the last pictures differ";
    // At least, not exactly: a new size after the last step is a redraw, which gives a picture
    // without stepping a frame.
    EXPECT_GE(pictures, window.framesStepped);
    (void)onDestroy(window);
    (void)onDestroy(replay);
}

// In resized_after_the_limit_and_back the last picture has the first size again, so the writer
// must record both changes even though neither comes with a step. In stall_and_clock_wrap the
// first part's last paint is at 0xfffffe90 and the next at 0x2000: the unsigned difference is
// 0x2170, or 8560 ms, a long stall measured right across the wrap. The fixed_clock case paints
// about 5 and then 50 ms apart while frameMs stays at 16.
INSTANTIATE_TEST_SUITE_P(
    Runs, RecordRoundTrip,
    ::testing::Values(
        RunCase{"steady", {}, paints(40, WINDOW, 1000, 16)},
        RunCase{"resized",
                {},
                join({paints(15, WINDOW, 1000, 16), paints(15, {150, 70}, 1300, 16),
                      paints(15, {90, 100}, 1600, 16)})},
        RunCase{"minimised_at_start_and_midway",
                {},
                join({paints(2, MINIMISED, 900, 5), paints(10, WINDOW, 1000, 16),
                      paints(5, MINIMISED, 1200, 40), paints(10, WINDOW, 1500, 16)})},
        RunCase{"resized_after_the_limit", frameLimit(15),
                join({paints(30, WINDOW, 1000, 16), paints(5, {160, 100}, 2000, 16)})},
        RunCase{"resized_after_the_limit_and_back", frameLimit(10),
                join({paints(12, WINDOW, 1000, 16), paints(3, {140, 90}, 2000, 16),
                      paints(3, WINDOW, 2100, 16)})},
        RunCase{"minimised_after_the_limit", frameLimit(10),
                join({paints(12, WINDOW, 1000, 16), paints(3, MINIMISED, 2000, 16)})},
        RunCase{"fixed_clock",
                {.seed = 7, .frameMs = 16, .frames = 25},
                join({paints(20, WINDOW, 1000, 5), paints(10, {100, 120}, 1200, 50)})},
        RunCase{"stall_and_clock_wrap",
                {},
                join({paints(10, WINDOW, 0xfffffe00u, 16), paints(10, WINDOW, 0x2000, 16)})}),
    [](const auto& info) { return std::string(info.param.name); });

// The exact text, so that a record written now stays readable by the
// replays of later versions.
TEST(RecordWriterText, HeaderFramesAndClientAreas) {
    FrameDriver window;
    window.clocks = scriptedClocks();
    window.options.frames = 3;
    RecordWriter writer;
    writer.file = std::tmpfile();
    ASSERT_NE(writer.file, nullptr);
    // Seven paints, three steps. The paint at 900 has no area, so the clock starts at 1000 and the
    // next two steps are at 17 and 33 ms, counted from the first frame and not from the one
    // before. The limit of 3 is then reached: the paints at 1050 and 1066 leave nothing, and the
    // one at 1083 leaves only its new size.
    const Paint run[] = {{MINIMISED, 900},  {{40, 30}, 1000}, {{40, 30}, 1017}, {{50, 30}, 1033},
                         {MINIMISED, 1050}, {{50, 30}, 1066}, {{60, 35}, 1083}};
    for (const Paint& paint : run) {
        scriptedTime = {paint.ms, 77};
        (void)onPaint(window, paint.client);
        recordFrame(writer, window, paint.client);
    }
    // Adds the closing checkpoint, which names the last frame counted from 0, so frame 2 after
    // three steps. It must come before the text is read and the file closed.
    finishRecord(writer, window);
    char check[40];
    std::snprintf(check, sizeof check, "check 2 %016llx\n",
                  static_cast<unsigned long long>(stateHash(window.world)));
    EXPECT_EQ(contents(writer.file),
              "vemo-record 2 seed 77 size 40 30\n0\n17\nsize 50 30\n33\nsize 60 35\n" +
                  std::string(check));
    EXPECT_TRUE(closeRecord(writer).value);
    (void)onDestroy(window);
}

// A write that fails in the middle of a run must not be lost: the writer remembers it in `failed`,
// and closeRecord turns it into one line that names the record.
TEST(RecordWriterText, AFailedWriteIsReportedAtClose) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    // There "/dev/full" opens as a plain file that takes every write (on
    // Windows and under Wine, and in emscripten's in-memory file system),
    // not as the device that refuses them.
    GTEST_SKIP() << "no /dev/full device here";
#endif
    // The device opens like any file but refuses every write with "no space left", which stands in
    // for a full disk.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) {
        GTEST_SKIP() << "no /dev/full here";
    }
    FrameDriver window;
    window.clocks = scriptedClocks();
    RecordWriter writer;
    writer.file = full;
    // Used here for the message alone: the stream is already open, and nothing called run.txt is
    // created.
    writer.path = "run.txt";
    scriptedTime = {1000, 1};
    (void)onPaint(window, WINDOW);
    recordFrame(writer, window, WINDOW);
    // So short a text would fit in the stream's buffer, where no error shows yet. The flag can be
    // set this early only because recordFrame pushes its lines out before it returns, which is
    // also what lets a killed run leave its earlier frames behind.
    EXPECT_TRUE(writer.failed);
    const Outcome<> closed = closeRecord(writer);
    EXPECT_FALSE(closed.value);
    EXPECT_EQ(closed.why, "vemo: the record \"run.txt\" is incomplete: a write failed");
    (void)onDestroy(window);
}

const std::string HEADER = "vemo-record 1 seed 5 size 40 30\n";
// Version 2 is the one that allows checkpoints and pointer inputs; the same lines under HEADER are
// refused as unknown.
const std::string HEADER2 = "vemo-record 2 seed 5 size 40 30\n";
// Sixteen lower-case hex digits, the only form a checkpoint takes. The value belongs to no world:
// the reader checks how a hash is written, not whether a replay would reach it.
const std::string HASH = "0123456789abcdef";

// A text the reader must refuse. It is a std::string because some cases hold NUL bytes, and those
// give their length explicitly, or the text would end at the first NUL.
struct BadRecord {
    const char* name;
    std::string text;
    const char* error;  // the start of the one-line message
};

class RecordReaderErrors : public ::testing::TestWithParam<BadRecord> {};

TEST_P(RecordReaderErrors, NameTheLineAndWhatIsWrong) {
    const Outcome<RunRecord> read = vemo::read(GetParam().text);
    ASSERT_FALSE(read.value);
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the expected words, line number included.
    EXPECT_EQ(read.why.rfind(GetParam().error, 0), 0u) << read.why;
    EXPECT_EQ(read.why.find('\n'), std::string::npos) << read.why;
}

// Checkpoints and inputs stand on opposite sides of their frame. After the line "0" a checkpoint
// may name frame 0, which is done, but an input must name frame 1, the next to come; "grab 0" and
// "grab 2" there are both refused. The pointer cases follow who holds a ball: a drop ends the hold
// as a release does, so a release after it finds nothing. The limits are tried just past their
// edge: pointer 16, ball 60, side 16385, and a coordinate one double beyond 65536.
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

// The whole record's text is the text the writer of a running window wrote
// for the same frames: one format, whichever way it is written.
TEST(RecordText, IsWhatTheWindowsWriterWroteForTheSameFrames) {
    // The sizes change in width alone, in height alone and in both. The times jump to the largest
    // 32-bit value and back to 7, since neither the writer nor the reader asks that they rise.
    const std::pair<std::uint32_t, ClientSize> frames[] = {
        {0, {120, 90}},  {16, {120, 90}},          {33, {200, 90}},
        {33, {200, 90}}, {4294967295u, {200, 91}}, {7, {1, 16384}},
    };
    const testing::ScratchDir dir("vemo-record-text");
    RecordWriter writer;
    // Binary keeps each line end a single "\n" on every platform, as recordText writes it; the
    // plus lets the text be read back through the same stream.
    writer.file = openFile(dir / "written.txt", "w+b");
    ASSERT_NE(writer.file, nullptr);
    FrameDriver driver;
    // No paint happens in this test: the driver's fields that the writer goes by are set by hand,
    // so the times and sizes can be ones no real run would give.
    driver.worldStarted = true;
    driver.seed = 4000000000u;
    RunRecord record;
    record.seed = driver.seed;
    for (const auto& [elapsed, client] : frames) {
        ++driver.framesStepped;
        driver.lastElapsed = elapsed;
        recordFrame(writer, driver, client);
        // Builds the record by the format's rule: an entry is kept only when the size changes, and
        // carries the index of the first frame it applies to. It must be added before the frame's
        // time is: the third frame finds two times stored, so 200 by 90 gets frame 2.
        if (record.sizes.empty() || record.sizes.back().size.width != client.width ||
            record.sizes.back().size.height != client.height) {
            record.sizes.push_back({record.elapsed.size(), client});
        }
        record.elapsed.push_back(elapsed);
    }
    recordFrame(writer, driver, {64, 48});  // a redraw at a new size, no step
    // Six frames are stored by now, so this entry's frame is 6, one past the last index, which
    // marks a redraw after the run's end.
    record.sizes.push_back({record.elapsed.size(), {64, 48}});
    const std::string written = contents(writer.file);
    ASSERT_TRUE(closeRecord(writer).value);
    EXPECT_EQ(recordText(record), written);
    // Closes the circle: reading the text and writing it again must change nothing.
    const Outcome<RunRecord> read = readRecord(written);
    ASSERT_TRUE(read.value) << read.why;
    EXPECT_EQ(recordText(*read.value), written);
}

// A text the reader must accept although it may stop in the middle of a line, with what it has to
// keep of it.
struct CutRecord {
    const char* name;
    std::string text;
    std::vector<std::uint32_t> elapsed;
    bool cut;
    std::uint64_t lastWholeLine;
};

class RecordReaderEnds : public ::testing::TestWithParam<CutRecord> {};

// A kill in the middle of a line leaves a record that replays up to the
// last whole line and says it was cut.
TEST_P(RecordReaderEnds, UseEveryWholeLine) {
    const Outcome<RunRecord> read = vemo::read(GetParam().text);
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

TEST_P(RecordVersion2, ReadsAndWritesBackTheSameText) {
    const Outcome<RunRecord> read = vemo::read(GetParam().second);
    ASSERT_TRUE(read.value) << read.why;
    EXPECT_EQ(read.value->version, 2u);
    EXPECT_EQ(recordText(*read.value), GetParam().second);
}

// The cases fix the order of lines around a frame: a new size first, then the frame's inputs, its
// time, and its checkpoint. The inputs case also uses the limits that are still allowed, pointer
// 15, ball 59 and coordinate 0x1p+16, and lets pointer 15 drop one ball and grab another before
// the same frame.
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

// Checks the parsed fields themselves, which the round trip above cannot do: a reader and a writer
// that swapped two fields alike would still give back the same text.
TEST(RecordReader, KeepsEveryInputAsWritten) {
    const Outcome<RunRecord> read =
        vemo::read(HEADER2 +
                   "0\ngrab 1 2 59 0x1.8p+7 -0x1.999999999999ap-4\nmove 1 2 0x1p+3 -0x1p+3\n"
                   "16\nrelease 2 2\n32\n");
    ASSERT_TRUE(read.value) << read.why;
    const std::vector<PointerInput>& inputs = read.value->inputs;
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].kind, PointerInput::Kind::GRAB);
    EXPECT_EQ(inputs[0].frame, 1u);
    EXPECT_EQ(inputs[0].pointer, 2u);
    EXPECT_EQ(inputs[0].ball, 59u);
    // 0x1.8p+7 is 1.5 times 128, so 192. The y below is the double nearest to -0.1 spelled in
    // full, so comparing with == is right and no tolerance is needed.
    EXPECT_EQ(inputs[0].x, 192.0);
    EXPECT_EQ(inputs[0].y, -0.1);
    EXPECT_EQ(inputs[1].kind, PointerInput::Kind::MOVE);
    EXPECT_EQ(inputs[1].y, -8.0);
    EXPECT_EQ(inputs[2].kind, PointerInput::Kind::RELEASE);
    EXPECT_EQ(inputs[2].frame, 2u);
}

// A kill in the middle of a frame's write leaves its inputs without the
// frame's line: they go with the cut line.
TEST(RecordReader, DropsTheInputsOfACutFrame) {
    // The grab's own line is whole, but the "1" after it has no line end, so frame 1 never came.
    // In a text that is not cut, an input without its frame is an error; here it is dropped, so
    // that a killed run still opens.
    const Outcome<RunRecord> read = vemo::read(HEADER2 + "0\ngrab 1 0 1 0x1p+3 0x1p+3\n1");
    ASSERT_TRUE(read.value) << read.why;
    EXPECT_TRUE(read.value->cut);
    EXPECT_TRUE(read.value->inputs.empty());
}

// Coordinates as "%a" spells them, exact both ways, for every kind of double
// an input can hold.
class HexFloats : public ::testing::TestWithParam<std::pair<double, const char*>> {};

TEST_P(HexFloats, AreWrittenAsPrintfWritesThemAndReadBackExactly) {
    const auto [value, text] = GetParam();
    EXPECT_EQ(hexFloat(value), text);
    const auto back = readHexFloat(text);
    ASSERT_TRUE(back);
    // Compares the bytes because 0.0 == -0.0 holds: with == a lost minus sign would go unnoticed.
    EXPECT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << *back;
}

// Trailing zero digits are left out, so 1.5 is "0x1.8p+0", and a float widened to double needs
// fewer digits than the double 0.1. The smallest double, 0x1p-1074, has no leading 1: it is
// written as 2^-52 times 2^-1022.
INSTANTIATE_TEST_SUITE_P(Table, HexFloats,
                         ::testing::Values(std::pair{0.0, "0x0p+0"}, std::pair{-0.0, "-0x0p+0"},
                                           std::pair{1.0, "0x1p+0"}, std::pair{1.5, "0x1.8p+0"},
                                           std::pair{0.1, "0x1.999999999999ap-4"},
                                           std::pair{-383.25, "-0x1.7f4p+8"},
                                           std::pair{65536.0, "0x1p+16"},
                                           std::pair{static_cast<double>(0.1f), "0x1.99999ap-4"},
                                           std::pair{1.0 + 0x1p-52, "0x1.0000000000001p+0"},
                                           std::pair{0x1p-1074, "0x0.0000000000001p-1022"}));

TEST(RecordReader, ClientAreasApplyFromTheNextFrame) {
    // The header's size is the entry for frame 0. "size 50 60" follows one frame and so applies
    // from frame 1. The last two both follow frame 2 and both get frame 3; each is kept, though
    // the second replaces the first at once.
    const Outcome<RunRecord> read =
        vemo::read(HEADER + "0\nsize 50 60\n16\n32\nsize 70 80\nsize 90 20\n");
    ASSERT_TRUE(read.value) << read.why;
    const std::vector<SizeChange>& sizes = read.value->sizes;
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0].frame, 0u);
    EXPECT_EQ(sizes[1].frame, 1u);
    EXPECT_EQ(sizes[1].size.width, 50);
    EXPECT_EQ(sizes[3].frame, 3u) << "after the last frame: a redraw";
    // Width and height are taken separately: 90 comes from 90 by 20 and 80 from 70 by 80, so the
    // result covers every size in the record without being one of them.
    const ClientSize largest = largestClientArea(*read.value);
    EXPECT_EQ(largest.width, 90);
    EXPECT_EQ(largest.height, 80);
}

}  // namespace
}  // namespace vemo
