// The user's hands in the run: pointers take, drag, throw and drop balls
// through the one entry, as a shell forwards them, and every way of seeing
// a frame again (scrubbing, stepping back, the nearest snapshot, the saved
// run reopened, the saved run replayed as vemo-sim replays it) must give
// the world and the picture the run showed, in every byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/run/window_run.h"
#include "tests/lib/scripted_run.h"
#include "tests/lib/world.h"
#include "world/world_snapshot.h"

namespace vemo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Everything a world holds, drawn first where the caller says so: drawing
// reseeds the generator, and every picture of a frame leaves it alike.
Bytes worldBytes(const World& world) {
    Bytes bytes;
    (void)appendSnapshot(world, bytes);
    return bytes;
}

std::uint64_t pictureHash(const FrameView& view) {
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < view.height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(view.pixels + y * view.stride);
        for (std::size_t i = 0; i < sizeof(Pixel) * static_cast<std::size_t>(view.width); ++i) {
            hash = (hash ^ row[i]) * 1099511628211ull;
        }
    }
    return hash;
}

// What the user does after the frame `frame` is shown.
struct Act {
    enum class Kind {
        PRESS_BALL,
        PRESS_AT,
        MOVE,
        RELEASE,
        CANCEL,
        ESCAPE,
        BACK_TO,
        RESUME,
        RESIZE
    };
    std::uint64_t frame;
    Kind kind;
    std::uint32_t pointer = 0;
    double x = 0, y = 0;   // PRESS_AT, MOVE: client pixels; PRESS_BALL: x the ball's place
    ClientSize size{};     // RESIZE
    std::uint64_t to = 0;  // BACK_TO
};

Act pressBall(std::uint64_t frame, std::uint32_t pointer, std::uint32_t ball) {
    return {frame, Act::Kind::PRESS_BALL, pointer, static_cast<double>(ball)};
}
Act move(std::uint64_t frame, std::uint32_t pointer, double x, double y) {
    return {frame, Act::Kind::MOVE, pointer, x, y};
}
Act release(std::uint64_t frame, std::uint32_t pointer) {
    return {frame, Act::Kind::RELEASE, pointer};
}
Act cancel(std::uint64_t frame, std::uint32_t pointer) {
    return {frame, Act::Kind::CANCEL, pointer};
}
Act escape(std::uint64_t frame) {
    return {frame, Act::Kind::ESCAPE};
}
Act backTo(std::uint64_t frame, std::uint64_t to) {
    return {.frame = frame, .kind = Act::Kind::BACK_TO, .to = to};
}
Act resume(std::uint64_t frame) {
    return {frame, Act::Kind::RESUME};
}
Act resize(std::uint64_t frame, ClientSize size) {
    return {.frame = frame, .kind = Act::Kind::RESIZE, .size = size};
}

// A drag of `pointer` from (x0, y0) by (dx, dy) a frame, after frames
// first..last.
std::vector<Act> drag(std::uint64_t first, std::uint64_t last, std::uint32_t pointer, double x0,
                      double y0, double dx, double dy) {
    std::vector<Act> acts;
    for (std::uint64_t f = first; f <= last; ++f) {
        const auto k = static_cast<double>(f - first + 1);
        acts.push_back(move(f, pointer, x0 + dx * k, y0 + dy * k));
    }
    return acts;
}

struct HandsCase {
    const char* name;
    std::uint32_t seed;
    std::optional<std::uint32_t> frameMs;  // none: the real clock, 16 and 17 ms apart
    std::uint32_t startMs;
    ClientSize first;
    std::uint64_t frames;
    std::vector<Act> acts;  // in the order they happen
};

std::vector<Act> operator+(std::vector<Act> a, const std::vector<Act>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Two hands' acts at once, in the order of their frames.
std::vector<Act> together(const std::vector<Act>& a, const std::vector<Act>& b) {
    std::vector<Act> both = a + b;
    std::stable_sort(both.begin(), both.end(),
                     [](const Act& x, const Act& y) { return x.frame < y.frame; });
    return both;
}

// The run as the user drove it: each frame's world right after its paint
// (the inputs after it belong to the next frame), and its picture.
struct Lived {
    std::map<std::uint64_t, Bytes> painted;
    std::map<std::uint64_t, std::uint64_t> pictures;
    std::uint64_t grabs = 0;
};

class HandsInTheRun : public ::testing::TestWithParam<HandsCase> {
protected:
    HandsInTheRun()
        : run(GetParam().frameMs, GetParam().seed, ScriptedTime{GetParam().startMs, 3}) {}

    bool act(const Act& a) {
        const ClientSize c = client;
        switch (a.kind) {
            case Act::Kind::PRESS_BALL: {
                const Ball& ball = *run.driver.world.balls.at(static_cast<std::uint32_t>(a.x));
                const double x = c.width / 2 - static_cast<double>(ball.x) + 1.5;
                const double y = c.height / 2 - static_cast<double>(ball.y) - 1.0;
                ++lived.grabs;
                return takeInput(run, pointerInput(PointerEvent::Kind::PRESS, a.pointer, x, y));
            }
            case Act::Kind::PRESS_AT:
                return takeInput(run, pointerInput(PointerEvent::Kind::PRESS, a.pointer, a.x, a.y));
            case Act::Kind::MOVE:
                return takeInput(run, pointerInput(PointerEvent::Kind::MOVE, a.pointer, a.x, a.y));
            case Act::Kind::RELEASE:
                return takeInput(run, pointerInput(PointerEvent::Kind::RELEASE, a.pointer, 0, 0));
            case Act::Kind::CANCEL:
                return takeInput(run, pointerInput(PointerEvent::Kind::CANCEL, a.pointer, 0, 0));
            case Act::Kind::ESCAPE:
                return takeInput(run, keyInput(KeyPress{"Escape"}));
            case Act::Kind::BACK_TO:
                if (!run.paused) {
                    togglePause(run);
                }
                showFrame(run, a.to);
                return true;
            case Act::Kind::RESUME:
                togglePause(run);
                return true;
            case Act::Kind::RESIZE:
                client = a.size;
                return true;
        }
        return false;
    }

    // Paints every frame of the case, the user acting between them.
    void live() {
        client = GetParam().first;
        std::size_t next = 0;
        const std::vector<Act>& acts = GetParam().acts;
        std::uint32_t gap = 0;
        while (!run.started || run.shown + 1 < GetParam().frames || next < acts.size()) {
            if (!run.paused || !run.started) {
                scriptedTime.milliseconds +=
                    GetParam().frameMs ? *GetParam().frameMs : 16 + gap++ % 2;
            }
            const FrameView view = paintFrame(run, client);
            lived.painted[run.shown] = worldBytes(run.driver.world);
            lived.pictures[run.shown] = pictureHash(view);
            while (next < acts.size() && acts[next].frame == run.shown) {
                ASSERT_TRUE(act(acts[next])) << "act " << next << " after frame " << run.shown;
                ++next;
            }
            ASSERT_TRUE(next == acts.size() || acts[next].frame > run.shown || run.paused)
                << "act " << next << " was missed";
        }
        ASSERT_FALSE(run.paused);
        togglePause(run);
        ASSERT_EQ(frameCount(run.history), GetParam().frames);
    }

    // The world at `frame` as a run shows it, drawn as the window draws it.
    Bytes shownAt(WindowRun& r, std::uint64_t frame) {
        showFrame(r, frame);
        (void)paintFrame(r, clientAreaAt(r.history, frame));
        return worldBytes(r.driver.world);
    }

    testing::ScriptedRun run;
    ClientSize client;
    Lived lived;
};

TEST_P(HandsInTheRun, EveryWayOfSeeingAFrameAgainIsTheRunsFrame) {
    live();
    ASSERT_GT(lived.grabs, 0u);
    const std::uint64_t last = GetParam().frames - 1;
    const std::string saved = shownRunText(run);
    EXPECT_NE(saved.find("\ngrab "), std::string::npos);

    for (std::uint64_t k = 0; k <= last; ++k) {
        ASSERT_EQ(shownAt(run, k), lived.painted[k]) << "scrubbed to frame " << k;
    }
    (void)shownAt(run, last);
    for (std::uint64_t k = last; k > 0; --k) {
        stepBack(run);
        (void)paintFrame(run, clientAreaAt(run.history, k - 1));
        ASSERT_EQ(worldBytes(run.driver.world), lived.painted[k - 1])
            << "stepped back to " << k - 1;
    }
    for (std::size_t j = 0; j < run.history.imageFrame.size(); ++j) {
        World restored;
        (void)restoreSnapshot(restored, run.history.images.data() + run.history.imageAt[j]);
        BackBuffer buffer;
        const std::uint64_t frame = run.history.imageFrame[j];
        (void)drawWorld(buffer, restored, clientAreaAt(run.history, frame));
        ASSERT_EQ(worldBytes(restored), lived.painted[frame]) << "snapshot of frame " << frame;
        destroyBalls(restored);
    }

    testing::ScriptedRun opened;
    ASSERT_EQ(openRunText(opened, saved, "saved").why, "");
    EXPECT_EQ(opened.shown, last);
    for (std::uint64_t k = 0; k <= last; ++k) {
        ASSERT_EQ(shownAt(opened, k), lived.painted[k]) << "reopened at frame " << k;
    }

    const Outcome<RunRecord> record = readRecord(saved);
    ASSERT_TRUE(record.value) << record.why;
    FrameDriver replay;
    std::uint64_t frame = 0;
    replayRecord(replay, *record.value, [&](const FrameView& view, std::uint32_t) {
        EXPECT_EQ(pictureHash(view), lived.pictures[frame]) << "replayed picture " << frame;
        EXPECT_EQ(worldBytes(replay.world), lived.painted[frame]) << "replayed world " << frame;
        ++frame;
    });
    EXPECT_EQ(frame, last + 1);
    (void)onDestroy(replay);
}

// The box is the first client area: 400 by 400 unless said otherwise, and
// a ball's place 59 is the highest, 0 the lowest.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandsInTheRun,
    ::testing::Values(
        HandsCase{"a_grab_and_throw_at_rest",
                  5,
                  16,
                  0,
                  {400, 400},
                  260,
                  std::vector<Act>{pressBall(200, 0, 59)} + drag(200, 210, 0, 0, 0, 0, 0) +
                      drag(211, 216, 0, 200, 120, -9, -12) + std::vector<Act>{release(216, 0)}},
        HandsCase{"a_throw_into_the_pile",
                  9,
                  16,
                  0,
                  {400, 400},
                  200,
                  std::vector<Act>{pressBall(120, 0, 58)} + drag(120, 130, 0, 200, 120, 4, -8) +
                      drag(131, 134, 0, 240, 40, -3, 30) + std::vector<Act>{release(134, 0)}},
        HandsCase{"a_grab_held_against_a_wall",
                  7,
                  16,
                  0,
                  {400, 400},
                  160,
                  std::vector<Act>{pressBall(50, 0, 30)} + drag(50, 60, 0, 200, 300, -80, 0) +
                      std::vector<Act>{move(100, 0, -900, 250), release(130, 0)}},
        HandsCase{"a_grab_across_a_client_area_change",
                  5,
                  16,
                  0,
                  {400, 400},
                  150,
                  std::vector<Act>{pressBall(60, 0, 59), resize(70, {520, 300})} +
                      drag(70, 85, 0, 260, 100, 5, 3) + std::vector<Act>{release(90, 0)}},
        HandsCase{"a_grab_across_the_32_bit_clock_wrap",
                  11,
                  std::nullopt,
                  0xffffffffu - 600,
                  {400, 400},
                  120,
                  std::vector<Act>{pressBall(25, 0, 40)} + drag(25, 50, 0, 150, 200, 3, -2) +
                      std::vector<Act>{release(50, 0)}},
        HandsCase{"a_grab_at_a_step_back_that_branches",
                  5,
                  16,
                  0,
                  {400, 400},
                  180,
                  std::vector<Act>{pressBall(60, 0, 59), release(70, 0), backTo(120, 65),
                                   pressBall(65, 0, 10), resume(65)} +
                      drag(65, 80, 0, 200, 200, -6, 6) + std::vector<Act>{release(80, 0)}},
        HandsCase{"a_grab_while_paused_at_an_earlier_frame",
                  5,
                  16,
                  0,
                  {400, 400},
                  130,
                  std::vector<Act>{backTo(100, 40), pressBall(40, 2, 59), move(40, 2, 100, 80),
                                   resume(40), release(50, 2)}},
        HandsCase{
            "several_fingers",
            13,
            16,
            0,
            {400, 400},
            170,
            std::vector<Act>{pressBall(40, 0, 59), pressBall(42, 5, 20), pressBall(44, 15, 5)} +
                together(drag(45, 60, 0, 100, 100, 2, 1), drag(45, 60, 5, 300, 200, -2, -1)) +
                std::vector<Act>{cancel(70, 5), release(80, 0), escape(90)}}),
    [](const ::testing::TestParamInfo<HandsCase>& info) { return info.param.name; });

// A press on empty space, and any pointer without controls, do nothing.
TEST(Pointers, PressOnEmptySpaceOrWithoutControlsDoNothing) {
    testing::ScriptedRun run(16, 5);
    testing::paintEvery(run, 16, 200, {400, 400});  // every ball fallen
    const std::string before = shownRunText(run);
    EXPECT_FALSE(takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, 200, 5)));  // the sky
    EXPECT_FALSE(takeInput(run, pointerInput(PointerEvent::Kind::MOVE, 0, 200, 50)));
    EXPECT_FALSE(takeInput(run, pointerInput(PointerEvent::Kind::RELEASE, 0, 200, 50)));
    EXPECT_FALSE(takeInput(run, keyInput(KeyPress{"Escape"})));
    EXPECT_EQ(shownRunText(run), before);

    testing::ScriptedRun plain(16, 5);
    plain.options.controls = false;
    testing::paintEvery(plain, 16, 150, {400, 400});
    const Ball& top = *plain.driver.world.balls.at(59);
    EXPECT_FALSE(
        takeInput(plain, pointerInput(PointerEvent::Kind::PRESS, 0, 200 - top.x, 200 - top.y)));
    EXPECT_FALSE(anyHeld(plain.driver.world.hands));
}

// A 400 by 400 run of seed 5 paused at frame 119, every ball fallen, and
// the client point of the top ball's centre.
std::pair<double, double> pausedOverTheTopBall(testing::ScriptedRun& run) {
    testing::paintEvery(run, 16, 120, {400, 400});
    togglePause(run);
    const Ball& top = *run.driver.world.balls.at(59);
    return {200 - static_cast<double>(top.x), 200 - static_cast<double>(top.y)};
}

// Moves between two frames are one move, and a boundary takes a bounded
// number of inputs, however long the user clicks at a paused frame.
TEST(Pointers, ABoundaryKeepsOneMoveAPointerAndABoundedNumberOfInputs) {
    testing::ScriptedRun run(16, 5);
    const auto [x, y] = pausedOverTheTopBall(run);
    ASSERT_TRUE(takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, x, y)));
    EXPECT_NE(statusLine(run).find("holding ball 59"), std::string::npos) << statusLine(run);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(takeInput(run, pointerInput(PointerEvent::Kind::MOVE, 0, x + i, y)));
    }
    EXPECT_EQ(run.history.record.inputs.size(), 2u);
    EXPECT_EQ(run.history.record.inputs.back().x, static_cast<float>(200 - (x + 9)));
    for (std::uint32_t i = 0; i < MAX_FRAME_INPUTS; ++i) {
        (void)takeInput(run, pointerInput(PointerEvent::Kind::RELEASE, 0, x, y));
        (void)takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, x, y));
    }
    EXPECT_EQ(run.history.record.inputs.size(), MAX_FRAME_INPUTS);
    stepForward(run);
    EXPECT_TRUE(readRecord(shownRunText(run)).value);
}

// A press again before the release (Wine sends one, as after Escape with
// the button down) is the same press: it neither lets go nor takes again.
TEST(Pointers, APressAgainBeforeTheReleaseIsTheSamePress) {
    testing::ScriptedRun run(16, 5);
    const auto [x, y] = pausedOverTheTopBall(run);
    ASSERT_TRUE(takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, x, y)));
    EXPECT_FALSE(takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, x, y)));
    ASSERT_TRUE(takeInput(run, keyInput(KeyPress{"Escape"})));
    EXPECT_FALSE(takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, x, y)));
    EXPECT_EQ(run.history.record.inputs.size(), 2u);  // the grab and the drop
    (void)takeInput(run, pointerInput(PointerEvent::Kind::RELEASE, 0, x, y));
    stepForward(run);
    EXPECT_TRUE(takeInput(run, pointerInput(PointerEvent::Kind::PRESS, 0, x, y)));
}

}  // namespace
}  // namespace vemo
