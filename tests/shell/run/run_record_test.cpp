// The run record as a whole: a window's run written, read back and replayed
// ends where the window ended, and the largest client area of a record.

#include "shell/run/run_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lib/file_text.h"
#include "tests/lib/window_paint.h"
#include "tests/lib/world.h"

namespace vemo {
namespace {

using testing::fileText;

using testing::Paint;

// `count` paints at one size, `gap` ms apart from `from`.
std::vector<Paint> paints(int count, ClientSize client, std::uint32_t from, std::uint32_t gap) {
    std::vector<Paint> out;
    for (int k = 0; k < count; ++k) {
        // The k % 3 makes the gaps uneven, so a replay that assumed a constant step would drift:
        // from 1000 with a gap of 16 the times are 1000, 1017, 1034, 1048. Every third step loses
        // 2 ms, so a gap below 2 would run the clock backwards.
        out.push_back({client, from + gap * static_cast<std::uint32_t>(k) +
                                   static_cast<std::uint32_t>(k % 3)});
    }
    return out;
}

// Times are not shifted to fit, so each part has to start after the one before ends: 15 paints
// from 1000 at 16 ms end at 1226, and the next part can begin at 1300.
std::vector<Paint> join(std::initializer_list<std::vector<Paint>> parts) {
    std::vector<Paint> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

// A FrameView only points at its pixels, so a picture compared after later paints needs its own
// copy. Rows are packed without the stride's padding, which lets views of different strides
// compare equal.
Picture copy(const FrameView& view) {
    Picture picture{view.width, view.height, {}};
    for (int y = 0; y < view.height; ++y) {
        const Pixel* row = view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride;
        picture.pixels.insert(picture.pixels.end(), row, row + view.width);
    }
    return picture;
}

Outcome<RunRecord> read(const std::string& text) {
    return readRecord(text);
}

const std::string HEADER = "vemo-record 1 seed 5 size 40 30\n";
constexpr ClientSize WINDOW{120, 90};
constexpr ClientSize MINIMISED{0, 0};

RunOptions frameLimit(std::uint32_t frames) {
    RunOptions options;
    options.frames = frames;
    return options;
}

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
        // The scripted clock has to be set before onPaint, which reads its time through the
        // driver's clocks.
        scriptedTime = {paint.ms, 1234};
        const FrameView view = onPaint(window, paint.client);
        recordFrame(writer, window, paint.client);
        // A paint that yields no pixels keeps the earlier picture, so `shown` stays the last one
        // really drawn.
        if (view.pixels != nullptr) {
            shown = copy(view);
        }
    }
    // Read before the writer is closed, because a std::tmpfile file is deleted on closing.
    const std::string text = fileText(writer.file);
    ASSERT_TRUE(closeRecord(writer).value);

    // Qualified because the variable being declared already hides the helper of the same name in
    // its own initialiser.
    const Outcome<RunRecord> read = vemo::read(text);
    ASSERT_TRUE(read.value) << read.why << "\n" << text;
    EXPECT_FALSE(read.value->cut);
    EXPECT_EQ(read.value->elapsed.size(), window.framesStepped);

    FrameDriver replay;
    Picture last;
    std::uint64_t pictures = 0;
    replayRecord(replay, *read.value, [&](const FrameView& view, std::uint32_t) {
        last = copy(view);
        ++pictures;
    });
    EXPECT_EQ(stateHash(replay.world), stateHash(window.world));
    // The size is compared as well, since packed pixels lose their shape: 120 by 90 and 90 by 120
    // both hold 10800.
    EXPECT_EQ(last.width, shown.width);
    EXPECT_EQ(last.height, shown.height);
    EXPECT_TRUE(last.pixels == shown.pixels) << "the last pictures differ";
    // Not an equality: a size change after the last frame redraws without stepping, which adds a
    // picture but no frame.
    EXPECT_GE(pictures, window.framesStepped);
    (void)onDestroy(window);
    (void)onDestroy(replay);
}

// In the last case the clock passes its 32-bit end between the two parts: from 0xfffffe90 to
// 0x2000 is 0x2170, or 8560 ms, in unsigned arithmetic, so one gap is both a long stall and a
// wrap.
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

// The header's size is entry 0, at frame 0. One time line precedes "size 50 60", giving frame 1,
// and three precede the last two sizes, giving both frame 3, one past the last frame, 2.
TEST(RecordReader, ClientAreasApplyFromTheNextFrame) {
    const Outcome<RunRecord> read =
        vemo::read(HEADER + "0\nsize 50 60\n16\n32\nsize 70 80\nsize 90 20\n");
    ASSERT_TRUE(read.value) << read.why;
    const std::vector<SizeChange>& sizes = read.value->sizes;
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0].frame, 0u);
    EXPECT_EQ(sizes[1].frame, 1u);
    EXPECT_EQ(sizes[1].size.width, 50);
    EXPECT_EQ(sizes[3].frame, 3u) << "after the last frame: a redraw";
    // Width and height are maximised separately: 90 comes from 90 by 20 and 80 from 70 by 80, so
    // the result need not be a size the record contains.
    const ClientSize largest = largestClientArea(*read.value);
    EXPECT_EQ(largest.width, 90);
    EXPECT_EQ(largest.height, 80);
}

}  // namespace
}  // namespace vemo
