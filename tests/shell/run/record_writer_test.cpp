// The run record's writers: the one a running window feeds frame by frame,
// and the whole record as text, which must be the same text.

#include "shell/run/record_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "shell/run/record_reader.h"
#include "shell/run/run_files.h"
#include "tests/lib/file_text.h"
#include "tests/lib/scratch_dir.h"
#include "tests/lib/window_paint.h"
#include "world/state_hash.h"

namespace vemo {
namespace {

using testing::fileText;

using testing::Paint;

constexpr ClientSize WINDOW{120, 90};
constexpr ClientSize MINIMISED{0, 0};

// The exact text, so that a record written now stays readable by the
// replays of later versions.
TEST(RecordWriterText, HeaderFramesAndClientAreas) {
    FrameDriver window;
    window.clocks = scriptedClocks();
    window.options.frames = 3;
    RecordWriter writer;
    writer.file = std::tmpfile();
    ASSERT_NE(writer.file, nullptr);
    const Paint run[] = {{MINIMISED, 900},  {{40, 30}, 1000}, {{40, 30}, 1017}, {{50, 30}, 1033},
                         {MINIMISED, 1050}, {{50, 30}, 1066}, {{60, 35}, 1083}};
    for (const Paint& paint : run) {
        scriptedTime = {paint.ms, 77};
        (void)onPaint(window, paint.client);
        recordFrame(writer, window, paint.client);
    }
    finishRecord(writer, window);
    char check[40];
    std::snprintf(check, sizeof check, "check 2 %016llx\n",
                  static_cast<unsigned long long>(stateHash(window.world)));
    EXPECT_EQ(fileText(writer.file),
              "vemo-record 2 seed 77 size 40 30\n0\n17\nsize 50 30\n33\nsize 60 35\n" +
                  std::string(check));
    EXPECT_TRUE(closeRecord(writer).value);
    (void)onDestroy(window);
}

TEST(RecordWriterText, AFailedWriteIsReportedAtClose) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    // There "/dev/full" opens as a plain file that takes every write (on
    // Windows and under Wine, and in emscripten's in-memory file system),
    // not as the device that refuses them.
    GTEST_SKIP() << "no /dev/full device here";
#endif
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) {
        GTEST_SKIP() << "no /dev/full here";
    }
    FrameDriver window;
    window.clocks = scriptedClocks();
    RecordWriter writer;
    writer.file = full;
    writer.path = "run.txt";
    scriptedTime = {1000, 1};
    (void)onPaint(window, WINDOW);
    recordFrame(writer, window, WINDOW);
    EXPECT_TRUE(writer.failed);
    const Outcome<> closed = closeRecord(writer);
    EXPECT_FALSE(closed.value);
    EXPECT_EQ(closed.why, "vemo: the record \"run.txt\" is incomplete: a write failed");
    (void)onDestroy(window);
}

// The whole record's text is the text the writer of a running window wrote
// for the same frames: one format, whichever way it is written.
TEST(RecordText, IsWhatTheWindowsWriterWroteForTheSameFrames) {
    const std::pair<std::uint32_t, ClientSize> frames[] = {
        {0, {120, 90}},  {16, {120, 90}},          {33, {200, 90}},
        {33, {200, 90}}, {4294967295u, {200, 91}}, {7, {1, 16384}},
    };
    const testing::ScratchDir dir("vemo-record-text");
    RecordWriter writer;
    writer.file = openFile(dir / "written.txt", "w+b");
    ASSERT_NE(writer.file, nullptr);
    FrameDriver driver;
    driver.worldStarted = true;
    driver.seed = 4000000000u;
    RunRecord record;
    record.seed = driver.seed;
    for (const auto& [elapsed, client] : frames) {
        ++driver.framesStepped;
        driver.lastElapsed = elapsed;
        recordFrame(writer, driver, client);
        if (record.sizes.empty() || record.sizes.back().size != client) {
            record.sizes.push_back({record.elapsed.size(), client});
        }
        record.elapsed.push_back(elapsed);
    }
    recordFrame(writer, driver, {64, 48});  // a redraw at a new size, no step
    record.sizes.push_back({record.elapsed.size(), {64, 48}});
    const std::string written = fileText(writer.file);
    ASSERT_TRUE(closeRecord(writer).value);
    EXPECT_EQ(recordText(record), written);
    const Outcome<RunRecord> read = readRecord(written);
    ASSERT_TRUE(read.value) << read.why;
    EXPECT_EQ(recordText(*read.value), written);
}

}  // namespace
}  // namespace vemo
