// Save clip's file: the GIF of the stretch taken when asked, each picture
// the frame the run showed then, checked against the run's own frames
// drawn again one by one; after a branch, the new future; a failed or
// cancelled write leaves the run and any file under the name as they were;
// a stretch late in a run, replayed from a snapshot, is the clip of every
// frame replayed.

#include "shell/run/clip_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/run/run_files.h"
#include "shell/run/window_run.h"
#include "tests/lib/gif_pictures.h"
#include "tests/lib/scratch_dir.h"
#include "tests/lib/scripted_run.h"
#include "world/state_hash.h"

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace vemo {
namespace {

namespace fs = std::filesystem;
using testing::compose;
using testing::Composed;
using testing::paintEvery;
using testing::ScriptedRun;

constexpr ClientSize CLIENT{120, 90};

// The frame shown, drawn again into a buffer of its own, whole.
std::vector<Pixel> drawnNow(WindowRun& run) {
    BackBuffer buffer;
    const FrameView view = drawWorld(buffer, run.driver.world, CLIENT);
    std::vector<Pixel> pixels;
    for (int y = 0; y < view.height; ++y) {
        pixels.insert(pixels.end(), view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride,
                      view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride + view.width);
    }
    return pixels;
}

// What the user saw of the run: the frame shown, the world, the history.
struct Seen {
    std::uint64_t shown;
    std::uint64_t hash;
    std::uint64_t frames;
    bool paused;
    std::vector<std::uint32_t> elapsed;
    bool operator==(const Seen&) const = default;
};
Seen seen(const WindowRun& run) {
    return {run.shown, stateHash(run.driver.world), frameCount(run.history), run.paused,
            run.history.record.elapsed};
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The first frame and `frames` more, 16 ms apart, then paused at the last;
// with the clip mark at `mark`, shown again, when given.
void runThenPause(WindowRun& run, int frames, std::optional<std::uint64_t> mark = {}) {
    (void)paintFrame(run, CLIENT);
    paintEvery(run, 16, frames, CLIENT);
    togglePause(run);
    if (mark) {
        const std::uint64_t last = run.shown;
        showFrame(run, *mark);
        toggleClipMark(run);
        showFrame(run, last);
    }
}

ClipStretch askedClip(WindowRun& run) {
    ClipStretch taken;
    run.platform.saveClip = [&](const ClipStretch& clip) { taken = clip; };
    EXPECT_TRUE(takeInput(run, keyInput({"g", false, true})));
    return taken;
}

// On a 16 ms frame clock, from a mark at frame 4 to frame 24: a picture
// every 20 ms from frame 4's time, each the last frame at or before it,
// worked out here, and each the frame as the run draws it.
TEST(SaveClip, ItsPicturesAreTheFramesFromTheMarkToTheFrameShown) {
    ScriptedRun run(16, 5);
    runThenPause(run, 24, 4);
    const testing::ScratchDir dir("vemo-save-clip");
    const fs::path path = dir / "clip.gif";
    const Seen before = seen(run);
    const Outcome<ClipSummary> saved = saveClipFile(run, askedClip(run), path);
    ASSERT_TRUE(saved.value) << saved.why;
    EXPECT_EQ(seen(run), before);
    EXPECT_EQ(saved.value->bytes, fs::file_size(path));

    std::vector<std::uint64_t> frames;
    for (std::uint32_t t = 4 * 16;; t += 20) {
        frames.push_back(std::min<std::uint64_t>(t / 16, 24));
        if (t >= 24 * 16) {
            break;
        }
    }
    const Composed clip = compose(path);
    ASSERT_EQ(clip.pictures.size(), frames.size());
    EXPECT_EQ(clip.width, CLIENT.width);
    EXPECT_EQ(clip.height, CLIENT.height);
    std::map<std::uint64_t, std::vector<Pixel>> drawn;
    for (const std::uint64_t frame : frames) {
        if (drawn.count(frame) == 0) {
            showFrame(run, frame);
            drawn[frame] = drawnNow(run);
        }
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(clip.pictures[i] == drawn[frames[i]])
            << "picture " << i << ", frame " << frames[i];
        EXPECT_EQ(clip.delays[i], 2) << "picture " << i;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Going on from before the mark on the real clock, at another pace, makes a
// new future: the clip shows it, not the frames it replaced.
TEST(SaveClip, AfterABranchShowsTheNewFuture) {
    ScriptedRun run({}, 5);
    runThenPause(run, 30, 5);
    showFrame(run, 14);
    const std::vector<Pixel> oldFourteen = drawnNow(run);
    showFrame(run, 10);
    togglePause(run);
    paintEvery(run, 40, 4, CLIENT);
    togglePause(run);
    ASSERT_EQ(run.shown, 14u);
    ASSERT_EQ(run.clipMark, 5u);
    const std::vector<Pixel> newFourteen = drawnNow(run);
    ASSERT_FALSE(newFourteen == oldFourteen) << "the branch changed nothing to see";

    const testing::ScratchDir dir("vemo-clip-branch");
    const ClipStretch stretch = askedClip(run);
    ASSERT_TRUE(saveClipFile(run, stretch, dir / "clip.gif").value);
    const Composed clip = compose(dir / "clip.gif");
    ASSERT_FALSE(clip.pictures.empty());
    EXPECT_TRUE(clip.pictures.back() == newFourteen);
    showFrame(run, 5);
    EXPECT_TRUE(clip.pictures.front() == drawnNow(run));
}

// The window's frame shown, overlays and all, whole.
std::vector<Pixel> shownWithOverlays(WindowRun& run) {
    const FrameView view = drawShownFrame(run, CLIENT);
    std::vector<Pixel> pixels;
    for (int y = 0; y < view.height; ++y) {
        pixels.insert(pixels.end(), view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride,
                      view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride + view.width);
    }
    return pixels;
}

// With arrows and trails on when Save clip is pressed, every picture has
// them as the window draws them; the first picture's trails reach back
// before the mark.
TEST(SaveClip, DrawsTheOverlaysOnAsTheWindowDrawsThem) {
    ScriptedRun run(16, 5);
    runThenPause(run, 40, 30);
    run.driver.overlays = {true, true};
    const std::vector<Pixel> last = shownWithOverlays(run);
    const testing::ScratchDir dir("vemo-clip-overlays");
    ASSERT_TRUE(saveClipFile(run, askedClip(run), dir / "clip.gif").value);
    const Composed clip = compose(dir / "clip.gif");
    ASSERT_FALSE(clip.pictures.empty());
    EXPECT_TRUE(clip.pictures.back() == last);
    showFrame(run, 30);
    EXPECT_TRUE(clip.pictures.front() == shownWithOverlays(run));
    run.driver.overlays = {};
    EXPECT_FALSE(clip.pictures.front() == shownWithOverlays(run)) << "no overlay was drawn";
}

// A stretch late in a run replays from the history's snapshot before it,
// not from frame 0: the same bytes as the replay of every frame, with or
// without the overlays, across a resize, with hands, on the real clock.
struct LateCase {
    const char* name;
    std::optional<std::uint32_t> frameMs;
    std::uint64_t mark;
    Overlays overlays;
    void (*drive)(WindowRun& run);
    bool fromStart = false;  // the trails reach frame 0: nothing to skip
};

void steadily(WindowRun& run) {
    paintEvery(run, 16, 300, CLIENT);
}

void resizedOnTheWay(WindowRun& run) {
    paintEvery(run, 16, 120, CLIENT);
    paintEvery(run, 16, 90, {150, 100});
    paintEvery(run, 16, 90, {90, 70});
}

void withHands(WindowRun& run) {
    paintEvery(run, 16, 150, CLIENT);
    const Ball& ball = *run.driver.world.balls.at(3);
    const double x = CLIENT.width / 2 - static_cast<double>(ball.x) + 1.5;
    const double y = CLIENT.height / 2 - static_cast<double>(ball.y) - 1.0;
    ASSERT_TRUE(takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, x, y)));
    for (int i = 1; i <= 20; ++i) {
        paintEvery(run, 16, 1, CLIENT);
        (void)takeInput(run, pointerInput(PointerEvent::Kind::MOVE, 0, x + i, y - i));
    }
    (void)takeInput(run, pointerInput(PointerEvent::Kind::RELEASE, 0, 0, 0));
    paintEvery(run, 16, 130, CLIENT);
}

void onTheRealClock(WindowRun& run) {
    for (const std::uint32_t gap : {16u, 17u, 33u, 1u, 250u, 16u}) {
        paintEvery(run, gap, 50, CLIENT);
    }
}

class LateClip : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateClip, IsTheClipOfEveryFrameReplayed) {
    ScriptedRun run(GetParam().frameMs, 5);
    (void)paintFrame(run, CLIENT);
    GetParam().drive(run);
    togglePause(run);
    const std::uint64_t last = run.shown;
    showFrame(run, GetParam().mark);
    toggleClipMark(run);
    showFrame(run, last);
    run.driver.overlays = GetParam().overlays;

    ClipStretch stretch = askedClip(run);
    ASSERT_EQ(stretch.first, GetParam().mark);
    if (GetParam().fromStart) {
        EXPECT_FALSE(stretch.start.has_value());
    } else {
        ASSERT_TRUE(stretch.start.has_value());
        EXPECT_GT(stretch.start->frame, 0u);
        EXPECT_LT(stretch.start->frame, stretch.first);
    }
    const testing::ScratchDir dir("vemo-late-clip");
    ASSERT_TRUE(saveClipFile(run, stretch, dir / "late.gif").value);
    stretch.start.reset();
    ASSERT_TRUE(saveClipFile(run, stretch, dir / "whole.gif").value);
    EXPECT_EQ(fileBytes(dir / "late.gif"), fileBytes(dir / "whole.gif"));
    // And the last picture is the frame on the screen, overlays and all.
    const Composed clip = compose(dir / "late.gif");
    ASSERT_FALSE(clip.pictures.empty());
    if (ClientSize{clip.width, clip.height} == CLIENT) {
        EXPECT_TRUE(clip.pictures.back() == shownWithOverlays(run));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, LateClip,
    ::testing::Values(LateCase{"Plain", 16, 200, {}, steadily},
                      LateCase{"ArrowsAndTrails", 16, 200, {true, true}, steadily},
                      LateCase{"TrailsFromASnapshot", 16, 93, {false, true}, steadily},
                      LateCase{"TrailsToTheStart", 16, 40, {false, true}, steadily, true},
                      LateCase{"ResizedOnTheWay", 16, 250, {true, true}, resizedOnTheWay},
                      LateCase{"WithHands", 16, 200, {true, true}, withHands},
                      LateCase{"OnTheRealClock", std::nullopt, 230, {false, true}, onTheRealClock}),
    [](const auto& info) { return std::string(info.param.name); });

// A run of 41 frames on a 16 ms frame clock, paused at the last, whose
// notices are kept.
struct PausedRun : ScriptedRun {
    std::vector<std::string> notices;
    PausedRun() : ScriptedRun(16, 5) {
        platform.notice = [this](const std::string& line) { notices.push_back(line); };
        runThenPause(*this, 40);
    }
};

// A clip that cannot be written says so in one line naming the file, told
// to the platform; the run and whatever the name held stay as they were,
// with nothing beside them.
const std::string OLD_CLIP = "GIF89a an older clip";

struct FailedCase {
    const char* name;
    const char* file;  // under the scratch folder
    bool told;         // a refusal the platform shows (a cancellation is not)
    Outcome<ClipSummary> (*save)(WindowRun& run, const ClipStretch& clip, const fs::path& path);
};

class FailedClip : public ::testing::TestWithParam<FailedCase> {};

TEST_P(FailedClip, LeavesTheRunAndTheOldFileAsTheyWere) {
    PausedRun run;
    const std::vector<std::string>& notices = run.notices;
    showFrame(run, 30);
    const testing::ScratchDir dir("vemo-clip-fails");
    const fs::path path = dir / GetParam().file;
    if (path.parent_path() == dir.path()) {
        std::ofstream(path, std::ios::binary) << OLD_CLIP;
    }
    const Seen before = seen(run);
    const Outcome<ClipSummary> saved = GetParam().save(run, askedClip(run), path);
    ASSERT_FALSE(saved.value);
    EXPECT_EQ(seen(run), before);
    if (GetParam().told) {
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], saved.why);
        EXPECT_EQ(saved.why.rfind("Cannot save the clip to " + pathText(path) + ": ", 0), 0u)
            << saved.why;
        EXPECT_EQ(saved.why.find('\n'), std::string::npos);
    } else {
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(saved.why, CLIP_CANCELLED);
    }
    if (path.parent_path() == dir.path()) {
        EXPECT_EQ(fileBytes(path), OLD_CLIP);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              path.parent_path() == dir.path() ? 1 : 0);
}

Outcome<ClipSummary> plainly(WindowRun& run, const ClipStretch& clip, const fs::path& path) {
    return saveClipFile(run, clip, path);
}

Outcome<ClipSummary> cancelledAtThird(WindowRun& run, const ClipStretch& clip,
                                      const fs::path& path) {
    return saveClipFile(run, clip, path,
                        [](std::uint64_t written, std::uint64_t) { return written < 3; });
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedClip,
    ::testing::Values(FailedCase{"NoSuchFolder", "no-such-folder/clip.gif", true, plainly},
                      FailedCase{"Cancelled", "clip.gif", false, cancelledAtThird}),
    [](const auto& info) { return std::string(info.param.name); });

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Where the file system takes no more (a size limit stands in for a full
// disc), in a child process so that the limit is the child's alone: the
// child checks its run and its notice and says by its exit code.
TEST(SaveClip, AFullDiscLeavesTheRunAndTheOldFileAsTheyWere) {
    PausedRun run;
    const std::vector<std::string>& notices = run.notices;
    const testing::ScratchDir dir("vemo-clip-full");
    const fs::path path = dir / "clip.gif";
    std::ofstream(path, std::ios::binary) << OLD_CLIP;
    const ClipStretch clip = askedClip(run);
    const Seen before = seen(run);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        constexpr rlim_t LIMIT = 200;
        const rlimit limit{LIMIT, LIMIT};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(3);
        }
        const Outcome<ClipSummary> saved = saveClipFile(run, clip, path);
        const bool refused =
            !saved.value && notices == std::vector<std::string>{saved.why} &&
            saved.why == "Cannot save the clip to " + pathText(path) + ": writing failed";
        _exit(saved.value ? 0 : !refused ? 4 : seen(run) == before ? 1 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1)
        << "0: not refused; 3: no limit set; 4: not the one line; 5: the run changed";
    EXPECT_EQ(fileBytes(path), OLD_CLIP);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}
#endif

// A folder under the name is left as it is, and said so.
TEST(SaveClip, AFolderUnderTheNameIsRefused) {
    ScriptedRun run(16, 5);
    runThenPause(run, 5);
    const testing::ScratchDir dir("vemo-clip-folder");
    fs::create_directory(dir / "clip.gif");
    const Outcome<ClipSummary> saved = saveClipFile(run, askedClip(run), dir / "clip.gif");
    ASSERT_FALSE(saved.value);
    EXPECT_EQ(saved.why.rfind("Cannot save the clip to ", 0), 0u) << saved.why;
    EXPECT_TRUE(fs::is_directory(dir / "clip.gif"));
    EXPECT_TRUE(fs::is_empty(dir / "clip.gif"));
}

}  // namespace
}  // namespace vemo
