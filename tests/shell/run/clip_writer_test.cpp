#include "shell/run/clip_writer.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/back_buffer.h"
#include "shell/run/run_record.h"
#include "tests/lib/gif_pictures.h"
#include "tests/lib/scratch_dir.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

// What the clip's folder holds besides the clip itself: nothing, ever.
std::vector<fs::path> others(const fs::path& dir, const fs::path& clip) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path() != clip) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class ClipWriting : public ::testing::Test {
protected:
    // Frame k: white with its first k + 1 pixels in colours of their own
    // that no frame draws, so that the palette grows by one a frame.
    FrameView frame(std::uint64_t k) {
        pixels.assign(static_cast<std::size_t>(size.width) * size.height, WHITE);
        for (std::uint64_t i = 0; i <= k; ++i) {
            pixels[i] = rgb(1, static_cast<int>(i % 256), static_cast<int>(i / 256));
        }
        return {pixels.data(), size.width, size.height, size.width};
    }
    // One picture for each of frames 0 to last.
    static std::vector<ClipPicture> everyFrame(std::uint64_t last) {
        std::vector<ClipPicture> list;
        for (std::uint64_t k = 0; k <= last; ++k) {
            list.push_back({k, 2});
        }
        return list;
    }

    vemo::testing::ScratchDir dir{"vemo-clip"};
    const ClientSize size{40, 10};
    std::vector<Pixel> pixels;
};

// 62 colours of the frame code and 193 of these: 255 in all, the most a
// GIF holds beside its transparent index. One more is refused, not dithered.
TEST_F(ClipWriting, HoldsEveryColourExactlyUpTo255AndRefusesMore) {
    const fs::path path = dir / "clip.gif";
    std::vector<std::uint64_t> asked;
    const auto pictureOf = [&](std::uint64_t k) {
        asked.push_back(k);
        return frame(k);
    };
    const Outcome<ClipSummary> fits = writeClip(path, size, everyFrame(192), pictureOf);
    ASSERT_TRUE(fits.value) << fits.why;
    EXPECT_EQ(fits.value->pictures, 193u);
    EXPECT_EQ(fits.value->bytes, fs::file_size(path));
    EXPECT_EQ(asked.size(), 193u);

    // giflib reads it back: the last picture's colours are its own.
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 193);
    const SavedImage& last = gif->SavedImages[192];
    ASSERT_NE(last.ImageDesc.ColorMap, nullptr);  // the grown table goes with it
    EXPECT_EQ(last.ImageDesc.Left, 192 % 40);     // the one pixel that changed
    EXPECT_EQ(last.ImageDesc.Top, 192 / 40);
    EXPECT_EQ(last.ImageDesc.Width, 1);
    EXPECT_EQ(last.ImageDesc.Height, 1);
    const GifColorType c = last.ImageDesc.ColorMap->Colors[last.RasterBits[0]];
    EXPECT_EQ(rgb(c.Red, c.Green, c.Blue), rgb(1, 192, 0));
    DGifCloseFile(gif, &error);

    fs::remove(path);
    const Outcome<ClipSummary> over = writeClip(path, size, everyFrame(193), pictureOf);
    ASSERT_FALSE(over.value);
    EXPECT_NE(over.why.find("more than 255 colours"), std::string::npos) << over.why;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(others(dir.path(), path).empty());
}

// Progress after every picture; false stops the clip there, leaving nothing.
TEST_F(ClipWriting, ReportsProgressAndStopsWhenCancelled) {
    for (const std::uint64_t stopAt : {1u, 3u, 5u, 6u}) {
        const fs::path path = dir / "clip.gif";
        std::vector<std::uint64_t> written;
        std::uint64_t drawn = 0;
        const auto pictureOf = [&](std::uint64_t k) {
            ++drawn;
            return frame(k);
        };
        // Frame 2 shown three times: three reports for one drawing.
        const std::vector<ClipPicture> list = {{0, 2}, {1, 2}, {2, 2}, {2, 2}, {2, 3}, {4, 2}};
        const Outcome<ClipSummary> clip =
            writeClip(path, size, list, pictureOf, [&](std::uint64_t done, std::uint64_t total) {
                EXPECT_EQ(total, list.size());
                written.push_back(done);
                return done < stopAt;
            });
        std::vector<std::uint64_t> expected;
        for (std::uint64_t k = 1; k <= stopAt; ++k) {
            expected.push_back(k);
        }
        EXPECT_EQ(written, expected);
        if (stopAt < list.size()) {
            EXPECT_EQ(clip.why, CLIP_CANCELLED);
            EXPECT_FALSE(fs::exists(path));
            EXPECT_LE(drawn, 3u);
        } else {
            EXPECT_EQ(clip.why, CLIP_CANCELLED);  // cancelled on the last: still nothing
            EXPECT_FALSE(fs::exists(path));
        }
        EXPECT_TRUE(others(dir.path(), path).empty());
    }
}

TEST_F(ClipWriting, AFrameNeverOfferedLeavesNothing) {
    const fs::path path = dir / "clip.gif";
    ClipWriter clip(path, size, everyFrame(3));
    EXPECT_TRUE(clip.failure().empty());
    EXPECT_TRUE(clip.offer(0, frame(0)));
    EXPECT_TRUE(clip.offer(1, frame(1)));
    EXPECT_TRUE(clip.offer(3, frame(3)));  // not wanted yet: passed over
    const Outcome<ClipSummary> done = clip.finish();
    ASSERT_FALSE(done.value);
    EXPECT_NE(done.why.find("frame 2"), std::string::npos) << done.why;
    EXPECT_TRUE(others(dir.path(), path).empty());
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ClipWriting, APathThatCannotBeWrittenIsKnownAtOnce) {
    fs::create_directory(dir / "taken.gif");
    for (const fs::path& path : {dir / "no-such-folder" / "clip.gif", dir / "taken.gif"}) {
        ClipWriter clip(path, size, everyFrame(0));
        EXPECT_FALSE(clip.failure().empty()) << path;
        EXPECT_FALSE(clip.finish().value) << path;
    }
    EXPECT_EQ(others(dir.path(), dir / "taken.gif").size(), 0u);
}

using testing::compose;
using testing::Composed;

// A record of a window made larger halfway: the clip of a stretch across
// the change shows, on the largest area, every frame as the replay draws
// it, the smaller ones on black.
TEST_F(ClipWriting, ARecordsClipShowsItsReplayedFrames) {
    RunRecord record;
    record.seed = 5;
    for (std::uint32_t k = 0; k < 40; ++k) {
        record.elapsed.push_back(k * 30);
    }
    record.sizes = {{0, {50, 40}}, {20, {64, 48}}};
    const ClientSize canvas{64, 48};
    std::vector<std::vector<Pixel>> frames;
    FrameDriver driver;
    replayRecord(driver, record, [&](const FrameView& view, std::uint32_t) {
        std::vector<Pixel> padded(static_cast<std::size_t>(canvas.width) * canvas.height, BLACK);
        for (int y = 0; y < view.height; ++y) {
            std::copy_n(view.pixels + static_cast<std::size_t>(y) * view.stride, view.width,
                        padded.begin() + static_cast<std::ptrdiff_t>(y) * canvas.width);
        }
        frames.push_back(std::move(padded));
    });
    (void)onDestroy(driver);

    const fs::path path = dir / "clip.gif";
    const std::vector<ClipPicture> list =
        clipPictures(10, 30, 25, [&](std::uint64_t k) { return record.elapsed[k]; });
    const Outcome<ClipSummary> clip = writeRecordClip(path, record, 10, 30, 25);
    ASSERT_TRUE(clip.value) << clip.why;
    const Composed read = compose(path);
    ASSERT_EQ(read.pictures.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(read.pictures[i], frames[list[i].frame]) << "picture " << i;
        EXPECT_EQ(read.delays[i], list[i].centiseconds) << "picture " << i;
    }

    // Refused: past the end, backwards, a clock out of range; nothing left.
    fs::remove(path);
    EXPECT_FALSE(writeRecordClip(path, record, 10, 40).value);
    EXPECT_FALSE(writeRecordClip(path, record, 11, 10).value);
    EXPECT_FALSE(writeRecordClip(path, record, 0, 5, MIN_CLIP_MS - 1).value);
    EXPECT_FALSE(writeRecordClip(path, record, 0, 5, MAX_CLIP_MS + 1).value);
    EXPECT_TRUE(writeRecordClip(path, record, 39, 39, MAX_CLIP_MS).value);
    EXPECT_TRUE(others(dir.path(), path).empty());
}

// The clip in memory, replayed a slice at a time (the page's): the very
// bytes of writeRecordClip's file, whatever the slices; dropped unfinished
// or refused, it leaves nothing.
class RecordClipSlices : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RecordClipSlices, GiveTheFilesBytes) {
    vemo::testing::ScratchDir dir{"vemo-record-clip"};
    RunRecord record;
    record.seed = 9;
    for (std::uint32_t k = 0; k < 60; ++k) {
        record.elapsed.push_back(k * 13);
    }
    record.sizes = {{0, {48, 40}}, {25, {56, 44}}};
    const fs::path path = dir / "clip.gif";
    const Overlays overlays{true, true};
    ASSERT_TRUE(writeRecordClip(path, record, 7, 52, CLIP_MS, {}, overlays).value);
    std::string file(fs::file_size(path), '\0');
    std::FILE* in = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(std::fread(file.data(), 1, file.size(), in), file.size());
    std::fclose(in);

    std::string bytes = "left over";
    std::uint64_t lastWritten = 0;
    std::uint64_t total = 0;
    RecordClip clip(
        bytes, record, 7, 52, CLIP_MS,
        [&](std::uint64_t written, std::uint64_t of) {
            EXPECT_EQ(written, lastWritten + 1);
            lastWritten = written;
            total = of;
            return true;
        },
        overlays);
    EXPECT_EQ(bytes.rfind("GIF89a", 0), 0u) << "what was in the bytes stayed";
    std::uint64_t slices = 0;
    while (clip.step(GetParam())) {
        ++slices;
    }
    // The replay steps frames 0 to 52, those before the clip too; the last
    // slice is the one that says it ended.
    EXPECT_EQ(slices, (53 + GetParam() - 1) / GetParam() - 1);
    const Outcome<ClipSummary> written = clip.finish();
    ASSERT_TRUE(written.value) << written.why;
    EXPECT_EQ(lastWritten, total);
    EXPECT_EQ(written.value->pictures, total);
    EXPECT_EQ(written.value->bytes, bytes.size());
    EXPECT_TRUE(bytes == file) << "the clip in memory is not the file's bytes";

    std::string dropped;
    {
        RecordClip unfinished(dropped, record, 7, 52);
        ASSERT_TRUE(unfinished.step(GetParam()) || GetParam() >= 53);
    }
    EXPECT_TRUE(dropped.empty());
    std::string refused = "left over";
    RecordClip past(refused, record, 7, 60);
    EXPECT_FALSE(past.step(GetParam()));
    const Outcome<ClipSummary> why = past.finish();
    EXPECT_FALSE(why.value);
    EXPECT_EQ(why.why, "frames 7 to 60 are not a stretch of the run's 60");
    EXPECT_TRUE(refused.empty());
}

INSTANTIATE_TEST_SUITE_P(Slices, RecordClipSlices, ::testing::Values(1, 4, 52, 53, 1000));

}  // namespace
}  // namespace vemo
