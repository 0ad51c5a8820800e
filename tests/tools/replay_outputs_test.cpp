// vemo-sim's outputs of a replay, each against what the window showed. The
// window here is a frame driver painted frame by frame through onPaint at
// the client areas a user gave it (grown, made shorter only, shrunk below
// the start, then a redraw after the last frame), on a clock that did not
// start at zero, recording its run as the desktop programs do. vemo-sim then
// replays that record in a process of its own.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shell/frame_driver.h"
#include "shell/run/run_record.h"
#include "tests/lib/scratch_dir.h"
#include "tests/lib/world.h"
#include "tests/tools/read_png.h"
#include "tools/vemo_sim/trace_json.h"
#include "world/step.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

struct Frame {
    std::uint32_t elapsed;
    ClientSize size;
};
// Frames the window stepped, with its frame limit at the last of them.
const std::vector<Frame> FRAMES = {{0, {90, 70}},    {17, {90, 70}},  {33, {90, 70}},
                                   {50, {130, 100}}, {67, {130, 80}}, {83, {60, 40}},
                                   {100, {60, 40}}};
// The window made larger again once the frame limit was reached: a redraw.
constexpr ClientSize REDRAW{70, 50};
constexpr ClientSize CANVAS{130, 100};  // the widest and the tallest
constexpr std::uint32_t SEED = 5;
constexpr std::uint32_t START_MS = 400000;
constexpr char RECORD_TEXT[] =
    "vemo-record 2 seed 5 size 90 70\n"
    "0\n17\n33\n"
    "size 130 100\n50\n"
    "size 130 80\n67\n"
    "size 60 40\n83\n100\n"
    "size 70 50\n";

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // row after row
};

Picture copyOf(const FrameView& view) {
    Picture picture{view.width, view.height, {}};
    for (int y = 0; y < view.height; ++y) {
        const Pixel* row = view.pixels + static_cast<std::size_t>(y) * view.stride;
        picture.pixels.insert(picture.pixels.end(), row, row + view.width);
    }
    return picture;
}

// `picture` at the top-left corner of a black canvas.
Picture onCanvas(const Picture& picture) {
    Picture canvas{
        CANVAS.width, CANVAS.height,
        std::vector<Pixel>(static_cast<std::size_t>(CANVAS.width) * CANVAS.height, BLACK)};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            canvas.pixels[y * CANVAS.width + x] = picture.pixels[y * picture.width + x];
        }
    }
    return canvas;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReplayOutputs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<testing::ScratchDir>("vemo-replay-outputs");
        runTheWindow();
    }
    static void TearDownTestSuite() { dir.reset(); }

    // The window's run: its pictures, its world after every frame as a
    // trace, and its record.
    static void runTheWindow() {
        runTheWindowWithOverlays();
        FrameDriver window;
        window.clocks = scriptedClocks();
        window.options.frames = FRAMES.size();
        scriptedTime = {START_MS, SEED};
        RecordWriter writer;
        writer.file = std::fopen((*dir / "run.txt").c_str(), "wb");
        ASSERT_NE(writer.file, nullptr);

        std::string line;
        World created = testing::seededWorld(SEED, FRAMES[0].size.width, FRAMES[0].size.height);
        sim::appendWorldLine(line, 0, 0, 0.0f, created);
        trace = line;
        std::uint64_t call = 0;
        for (const Frame& frame : FRAMES) {
            scriptedTime.milliseconds = START_MS + frame.elapsed;
            shown.push_back(copyOf(onPaint(window, frame.size)));
            recordFrame(writer, window, frame.size);
            line.clear();
            sim::appendWorldLine(line, ++call, frame.elapsed, simulationTime(frame.elapsed),
                                 window.world);
            trace += line;
        }
        scriptedTime.milliseconds = START_MS + 5000;
        shown.push_back(copyOf(onPaint(window, REDRAW)));
        recordFrame(writer, window, REDRAW);
        ASSERT_TRUE(closeRecord(writer).value);
        (void)onDestroy(window);
    }

    // The same window with both overlays turned on: its pictures alone.
    static void runTheWindowWithOverlays() {
        FrameDriver window;
        window.clocks = scriptedClocks();
        window.options.frames = FRAMES.size();
        window.overlays = {.arrows = true, .trails = true};
        scriptedTime = {START_MS, SEED};
        for (const Frame& frame : FRAMES) {
            scriptedTime.milliseconds = START_MS + frame.elapsed;
            shownWithOverlays.push_back(copyOf(onPaint(window, frame.size)));
        }
        scriptedTime.milliseconds = START_MS + 5000;
        shownWithOverlays.push_back(copyOf(onPaint(window, REDRAW)));
        (void)onDestroy(window);
    }

    // Runs vemo-sim with `arguments`, its standard output into `out`.
    static int sim(const std::string& arguments, const fs::path& out) {
        std::string command = "'";
        command.append(VEMO_SIM_PROGRAM).append("' ").append(arguments);
        command.append(" >'").append(out.string()).append("'");
        return std::system(command.c_str());
    }

    static std::unique_ptr<testing::ScratchDir> dir;
    static std::vector<Picture> shown;
    static std::vector<Picture> shownWithOverlays;
    static std::string trace;
};

std::unique_ptr<testing::ScratchDir> ReplayOutputs::dir;
std::vector<Picture> ReplayOutputs::shown;
std::vector<Picture> ReplayOutputs::shownWithOverlays;
std::string ReplayOutputs::trace;

TEST_F(ReplayOutputs, TheRecordHoldsTheFramesAndEveryClientArea) {
    EXPECT_EQ(readText(*dir / "run.txt"), RECORD_TEXT);
}

TEST_F(ReplayOutputs, ThePngIsTheLastPictureTheWindowShowed) {
    const fs::path png = *dir / "last.png";
    ASSERT_EQ(sim("--replay '" + (*dir / "run.txt").string() + "' --png '" + png.string() + "'",
                  *dir / "png-out.txt"),
              0);
    const ReadPng read = readPng(png);
    ASSERT_TRUE(read.read);
    const Picture& last = shown.back();
    EXPECT_EQ(read.width, last.width);
    EXPECT_EQ(read.height, last.height);
    EXPECT_TRUE(read.pixels == last.pixels);
}

// Every picture of a GIF on the canvas, and each one's delay.
struct GifPictures {
    std::vector<std::vector<Pixel>> canvases;
    std::vector<int> delays;
};

GifPictures readGif(const fs::path& path) {
    GifPictures read;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    EXPECT_NE(gif, nullptr);
    if (gif == nullptr) {
        return read;
    }
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, CANVAS.width);
    EXPECT_EQ(gif->SHeight, CANVAS.height);
    std::vector<Pixel> canvas(static_cast<std::size_t>(CANVAS.width) * CANVAS.height, 0);
    for (int k = 0; k < gif->ImageCount; ++k) {
        const SavedImage& image = gif->SavedImages[k];
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        EXPECT_TRUE(d.Left >= 0 && d.Top >= 0 && d.Left + d.Width <= CANVAS.width &&
                    d.Top + d.Height <= CANVAS.height)
            << "picture " << k;
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                canvas[(d.Top + y) * CANVAS.width + d.Left + x] = rgb(c.Red, c.Green, c.Blue);
            }
        }
        read.canvases.push_back(canvas);
        GraphicsControlBlock control;
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, k, &control), GIF_OK);
        read.delays.push_back(control.DelayTime);
    }
    DGifCloseFile(gif, &error);
    return read;
}

TEST_F(ReplayOutputs, TheGifHoldsEveryPictureTheWindowShowedForAsLongAsItShowedIt) {
    const fs::path path = *dir / "run.gif";
    ASSERT_EQ(sim("--replay '" + (*dir / "run.txt").string() + "' --gif '" + path.string() + "'",
                  *dir / "gif-out.txt"),
              0);
    const GifPictures gif = readGif(path);
    ASSERT_EQ(gif.canvases.size(), shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_TRUE(gif.canvases[k] == onCanvas(shown[k]).pixels) << "picture " << k;
        // Each stepped frame stays until the next one's time, in centiseconds.
        if (k + 1 < FRAMES.size()) {
            EXPECT_EQ(static_cast<std::uint32_t>(gif.delays[k]),
                      (FRAMES[k + 1].elapsed + 5) / 10 - (FRAMES[k].elapsed + 5) / 10)
                << "picture " << k;
        }
    }
}

// With --arrows and --trails, the pictures of the window that drew both.
TEST_F(ReplayOutputs, WithTheOverlaysThePicturesAreThoseOfTheWindowThatDrewThem) {
    const fs::path png = *dir / "overlays.png";
    const fs::path gifPath = *dir / "overlays.gif";
    ASSERT_EQ(sim("--arrows --replay '" + (*dir / "run.txt").string() + "' --png '" + png.string() +
                      "' --gif '" + gifPath.string() + "' --trails",
                  *dir / "overlays-out.txt"),
              0);
    ASSERT_FALSE(shownWithOverlays.back().pixels == shown.back().pixels)
        << "the overlays drew nothing to compare";
    const ReadPng read = readPng(png);
    ASSERT_TRUE(read.read);
    EXPECT_TRUE(read.pixels == shownWithOverlays.back().pixels);
    const GifPictures gif = readGif(gifPath);
    ASSERT_EQ(gif.canvases.size(), shownWithOverlays.size());
    for (std::size_t k = 0; k < shownWithOverlays.size(); ++k) {
        EXPECT_TRUE(gif.canvases[k] == onCanvas(shownWithOverlays[k]).pixels) << "picture " << k;
    }
}

TEST_F(ReplayOutputs, TheTraceIsTheWorldTheWindowStepped) {
    const fs::path out = *dir / "replay-trace.txt";
    ASSERT_EQ(sim("--replay '" + (*dir / "run.txt").string() + "'", out), 0);
    EXPECT_EQ(readText(out), trace);
}

TEST_F(ReplayOutputs, TheTraceIsTheTraceOfTheSameFramesGivenAsOptions) {
    std::string elapsed;
    for (const Frame& frame : FRAMES) {
        elapsed += (elapsed.empty() ? "" : ",") + std::to_string(frame.elapsed);
    }
    const fs::path replayed = *dir / "replayed.txt";
    const fs::path given = *dir / "given.txt";
    ASSERT_EQ(sim("--replay '" + (*dir / "run.txt").string() + "'", replayed), 0);
    ASSERT_EQ(sim("--seed " + std::to_string(SEED) + " --size 90x70 --elapsed " + elapsed, given),
              0);
    const std::string text = readText(given);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(FRAMES.size() + 1));
    EXPECT_EQ(readText(replayed), text);
}

// A run with hands in it: the trace's last line is the world the frame
// driver's replay (the window's, and the pictures') ends with.
TEST_F(ReplayOutputs, TheTraceOfARunWithHandsAppliesItsInputs) {
    const fs::path file = fs::path(VEMO_RUNS_DIR) / "interaction-seed-5.vemorun";
    const Outcome<RunRecord> record = readRecord(readText(file));
    ASSERT_TRUE(record.value) << record.why;
    ASSERT_FALSE(record.value->inputs.empty());
    FrameDriver replay;
    replayRecord(replay, *record.value, [](const FrameView&, std::uint32_t) {});
    std::string last;
    const std::uint32_t elapsed = record.value->elapsed.back();
    sim::appendWorldLine(last, record.value->elapsed.size(), elapsed, simulationTime(elapsed),
                         replay.world);
    (void)onDestroy(replay);

    const fs::path out = *dir / "hands-trace.txt";
    ASSERT_EQ(sim("--replay '" + file.string() + "'", out), 0);
    const std::string text = readText(out);
    ASSERT_GT(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

}  // namespace
}  // namespace vemo
