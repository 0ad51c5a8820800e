// vemo-sim --graph: each picture of --png and --gif is the picture without
// the graph over the strip a window with the controls draws when that
// frame is its last (drawRunGraph, of a run stepped there by its own
// paints), pixel for pixel; the program itself is run, as a user runs it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/graph_strip.h"
#include "shell/run/clip_clock.h"
#include "shell/run/window_run.h"
#include "tests/lib/gif_pictures.h"
#include "tests/lib/scratch_dir.h"
#include "tests/lib/scripted_run.h"
#include "tests/tools/read_png.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

// The program is told to run this many frames and windowStrips draws this many strips, so the last
// frame is 39. The clip test looks strips up by frame number, so its --to must stay below this.
constexpr int FRAMES = 40;

// Runs the program through the shell and gives back std::system's status, which the tests want to
// be 0. The seed and frame time are fixed here so that each call makes the same run and only the
// arguments differ. Paths within the arguments need their own quotes from the caller; standard
// output goes to out.txt in dir, replaced by each call.
int sim(const std::string& arguments, const fs::path& dir) {
    const std::string command = "'" + std::string(VEMO_SIM_PROGRAM) + "' --seed 5 --frame-ms 16 " +
                                "--frames " + std::to_string(FRAMES) + " " + arguments + " >'" +
                                (dir / "out.txt").string() + "'";
    return std::system(command.c_str());
}

// A copy of rows from up to but not including to, for pixels packed with no padding between rows.
// Nothing checks the range, so the tests assert a picture's size or count before cutting it up.
std::vector<Pixel> rows(const std::vector<Pixel>& pixels, int width, int from, int to) {
    return {pixels.begin() + static_cast<std::ptrdiff_t>(from) * width,
            pixels.begin() + static_cast<std::ptrdiff_t>(to) * width};
}

// The window's strips, one a frame, each drawn when it was the last.
std::vector<std::vector<Pixel>> windowStrips() {
    std::vector<std::vector<Pixel>> strips;
    // The same 16 and 5 that sim passes as --frame-ms and --seed: change one without the other and
    // the strips belong to a different run.
    testing::ScriptedRun run(16, 5);
    run.showGraph = true;
    std::vector<Pixel> strip;
    for (int k = 0; k < FRAMES; ++k) {
        // The first paint has to show frame 0, so it comes without a 16 ms step; each later turn
        // paints one more. The check on run.shown holds entry k of the result to frame k.
        if (k == 0) {
            (void)paintFrame(run, DEFAULT_CLIENT_AREA);
        } else {
            testing::paintEvery(run, 16, 1, DEFAULT_CLIENT_AREA);
        }
        EXPECT_EQ(run.shown, static_cast<std::uint64_t>(k));
        drawRunGraph(run, DEFAULT_CLIENT_AREA.width, strip);
        // Stores a copy, since the next turn draws into the same buffer.
        strips.push_back(strip);
    }
    return strips;
}

TEST(SimGraph, PutsTheWindowsStripUnderEachPicture) {
    testing::ScratchDir dir("vemo-sim-graph");
    const fs::path& at = dir.path();
    ASSERT_EQ(sim("--png '" + (at / "plain.png").string() + "' --gif '" +
                      (at / "plain.gif").string() + "'",
                  at),
              0);
    ASSERT_EQ(sim("--graph --png '" + (at / "graph.png").string() + "' --gif '" +
                      (at / "graph.gif").string() + "'",
                  at),
              0);

    const int width = DEFAULT_CLIENT_AREA.width;
    const int height = DEFAULT_CLIENT_AREA.height;
    const std::vector<std::vector<Pixel>> strips = windowStrips();

    const ReadPng plain = readPng(at / "plain.png");
    const ReadPng graph = readPng(at / "graph.png");
    ASSERT_TRUE(plain.read && graph.read);
    ASSERT_EQ(plain.width, width);
    ASSERT_EQ(plain.height, height);
    ASSERT_EQ(graph.width, width);
    ASSERT_EQ(graph.height, height + GRAPH_STRIP_HEIGHT);
    EXPECT_TRUE(rows(graph.pixels, width, 0, height) == plain.pixels);
    // The PNG shows only the run's last frame, so its strip is the one of frame 39.
    EXPECT_TRUE(rows(graph.pixels, width, height, height + GRAPH_STRIP_HEIGHT) == strips.back());

    const testing::Composed plainGif = testing::compose(at / "plain.gif");
    const testing::Composed graphGif = testing::compose(at / "graph.gif");
    ASSERT_EQ(graphGif.width, width);
    ASSERT_EQ(graphGif.height, height + GRAPH_STRIP_HEIGHT);
    // One picture for each frame, so k below picks the same frame from both GIFs and from the
    // strips.
    ASSERT_EQ(graphGif.pictures.size(), static_cast<std::size_t>(FRAMES));
    ASSERT_EQ(plainGif.pictures.size(), static_cast<std::size_t>(FRAMES));
    for (int k = 0; k < FRAMES; ++k) {
        const std::vector<Pixel>& picture = graphGif.pictures[static_cast<std::size_t>(k)];
        EXPECT_TRUE(rows(picture, width, 0, height) == plainGif.pictures[k]) << "picture " << k;
        EXPECT_TRUE(rows(picture, width, height, height + GRAPH_STRIP_HEIGHT) ==
                    strips[static_cast<std::size_t>(k)])
            << "picture " << k;
    }
    // The strip may change what a picture shows but not how long it stays.
    EXPECT_EQ(graphGif.delays, plainGif.delays);
}

// A clip's pictures: each the clip's picture without the graph over the
// strip of the frame it shows, the graph reaching back before the clip.
TEST(SimGraph, PutsTheWindowsStripUnderEachPictureOfAClip) {
    testing::ScratchDir dir("vemo-sim-graph-clip");
    const fs::path& at = dir.path();
    const std::string clip = " --from 5 --to 30 --clip-ms 40";
    ASSERT_EQ(sim("--gif '" + (at / "plain.gif").string() + "'" + clip, at), 0);
    ASSERT_EQ(sim("--graph --gif '" + (at / "graph.gif").string() + "'" + clip, at), 0);
    const int width = DEFAULT_CLIENT_AREA.width;
    const int height = DEFAULT_CLIENT_AREA.height;
    const std::vector<std::vector<Pixel>> strips = windowStrips();
    // The expected frame of each picture, from the same 5, 30 and 40 as in the arguments. The
    // function gives frame k's time at 16 ms a frame: frame 5 is at 80 ms and frame 30 at 480 ms.
    const std::vector<ClipPicture> pictures =
        clipPictures(5, 30, 40, [](std::uint64_t k) { return static_cast<std::uint32_t>(16 * k); });
    const testing::Composed plainGif = testing::compose(at / "plain.gif");
    const testing::Composed graphGif = testing::compose(at / "graph.gif");
    ASSERT_EQ(graphGif.width, width);
    ASSERT_EQ(graphGif.height, height + GRAPH_STRIP_HEIGHT);
    ASSERT_EQ(graphGif.pictures.size(), pictures.size());
    ASSERT_EQ(plainGif.pictures.size(), pictures.size());
    // Keeps the loop below from passing on an empty or very short clip.
    ASSERT_GT(pictures.size(), 5u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::vector<Pixel>& picture = graphGif.pictures[i];
        EXPECT_TRUE(rows(picture, width, 0, height) == plainGif.pictures[i]) << "picture " << i;
        // Strips are indexed by the frame's number in the whole run, not by the picture's place in
        // the clip, which starts at frame 5.
        EXPECT_TRUE(rows(picture, width, height, height + GRAPH_STRIP_HEIGHT) ==
                    strips[static_cast<std::size_t>(pictures[i].frame)])
            << "picture " << i << " of frame " << pictures[i].frame;
    }
    EXPECT_EQ(graphGif.delays, plainGif.delays);
}

}  // namespace
}  // namespace vemo
