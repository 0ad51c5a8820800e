/*
 * Writes small palette-coloured frames with writePng and GifAnimation, then reads the files back
 * with libpng and giflib, so that the writers are checked by independent decoders. The fixture
 * makes the frames and a scratch folder; the GIF test replays the stored images onto one canvas,
 * as a viewer would. The last test gives both writers paths they cannot write and then searches
 * the folder for leftovers.
 */
#include "tools/vemo_sim/picture_files.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/lib/scratch_dir.h"
#include "tests/tools/read_png.h"
#include "world/constants.h"

namespace vemo::sim {
namespace {

namespace fs = std::filesystem;

class PictureFiles : public ::testing::Test {
protected:
    // A small frame in palette colours, different for each `shift`.
    std::vector<Pixel> frame(int shift) const {
        const std::vector<Pixel> palette = framePalette(BALL_COUNT);
        std::vector<Pixel> pixels(width * height);
        for (int i = 0; i < width * height; ++i) {
            // Colours come in runs of three pixels. As 13 is no multiple of 3, each row starts
            // elsewhere in a run: pixel 13, the first of the second row, is the second of colour
            // 4's run. Rows swapped or shifted by the writer therefore show up.
            pixels[i] = palette[(i / 3 + shift) % palette.size()];
        }
        return pixels;
    }
    // The view borrows the vector's memory, so the vector must outlive it. Rows are packed: the
    // stride equals the width.
    FrameView view(const std::vector<Pixel>& pixels) const {
        return {pixels.data(), width, height, width};
    }

    vemo::testing::ScratchDir dir{"vemo-pictures"};
    const int width = 13;
    const int height = 7;
};

TEST_F(PictureFiles, PngReadsBackPixelForPixel) {
    const std::vector<Pixel> pixels = frame(0);
    const fs::path path = dir / "frame.png";
    ASSERT_TRUE(writePng(path.string(), view(pixels)).value);

    const ReadPng back = readPng(path);
    ASSERT_TRUE(back.read);
    EXPECT_EQ(back.width, width);
    EXPECT_EQ(back.height, height);
    EXPECT_EQ(back.pixels, pixels);
}

TEST_F(PictureFiles, GifReadsBackEveryFrameWithItsDelay) {
    const fs::path path = dir / "run.gif";
    // The second frame repeats the first, yet four images are expected below: a frame that changes
    // nothing still counts and keeps its delay.
    const std::vector<std::vector<Pixel>> frames = {frame(0), frame(0), frame(5), frame(9)};
    const std::uint32_t elapsed[] = {0, 40, 95, 200};
    {
        // The inner scope ends the writer's life before the file is opened for reading.
        GifAnimation gif(path.string(), width, height, framePalette(BALL_COUNT));
        for (std::size_t k = 0; k < frames.size(); ++k) {
            ASSERT_TRUE(gif.addFrame(view(frames[k]), elapsed[k]));
        }
        ASSERT_TRUE(gif.finish().value);
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 4);

    // Each frame is a changed part drawn over what the last one left.
    std::vector<Pixel> canvas(width * height, 0);
    // Times are rounded, not gaps: 0, 40, 95 and 200 ms become 0, 4, 10 and 20, whose differences
    // are 4, 6 and 10. Rounding the last gap of 105 ms by itself would give 11. The final frame
    // has no successor and is expected to last 10 too.
    const int expectedDelay[] = {4, 6, 10, 10};  // centiseconds, rounded without drift
    for (int k = 0; k < gif->ImageCount; ++k) {
        const SavedImage& image = gif->SavedImages[k];
        const GifImageDesc& d = image.ImageDesc;
        // An image's own colour map, where it has one, takes precedence over the file's shared
        // one.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                // The raster is indexed by the image's own width, the canvas by the full width.
                // Pixels outside the image's rectangle keep the earlier frames' colours.
                canvas[(d.Top + y) * width + d.Left + x] = rgb(c.Red, c.Green, c.Blue);
            }
        }
        EXPECT_EQ(canvas, frames[k]) << "frame " << k;
        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, k, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, expectedDelay[k]) << "frame " << k;
    }
    DGifCloseFile(gif, &error);
}

TEST_F(PictureFiles, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    const fs::path missing = dir / "no-such-folder" / "x.png";
    const std::vector<Pixel> pixels = frame(0);
    EXPECT_FALSE(writePng(missing.string(), view(pixels)).value);

    const fs::path gifPath = dir / "no-such-folder" / "x.gif";
    GifAnimation gif(gifPath.string(), width, height, framePalette(BALL_COUNT));
    // The result is left unchecked here because finish must report the failure in any case.
    gif.addFrame(view(pixels), 0);
    EXPECT_FALSE(gif.finish().value);

    // A folder where the file should be: the rename fails, the partial
    // file is removed.
    fs::create_directories(dir / "taken.png");
    EXPECT_FALSE(writePng((dir / "taken.png").string(), view(pixels)).value);
    // The scan covers the whole scratch folder, so a file left by any of the three failed writes
    // would be found.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        EXPECT_TRUE(entry.is_directory()) << entry.path();
    }
}

}  // namespace
}  // namespace vemo::sim
