#pragma once

// The run record, whole: its format and types (record_format.h), its writers
// (record_writer.h), its reader (record_reader.h), its coordinates' text
// (hex_float.h) and the walk over its frames (record_walk.h), with what is
// done to a record as a whole: its checkpoints closed, its largest client
// area, and its replay through the frame driver.

#include <cstdint>
#include <vector>

#include "shell/frame_driver.h"
#include "shell/run/hex_float.h"
#include "shell/run/pointer_input.h"
#include "shell/run/record_format.h"
#include "shell/run/record_reader.h"
#include "shell/run/record_walk.h"
#include "shell/run/record_writer.h"
#include "support/clocks.h"

namespace vemo {

// Ends `record`'s checkpoints with its last frame's, `hash` (the world
// after it), unless the last frame has one; drops any past the last frame.
void closeCheckpoints(RunRecord& record, std::uint64_t hash);

// The widest and the tallest client area of the run, each on its own: a
// canvas that holds every picture of it.
ClientSize largestClientArea(const RunRecord& record);

// Plays the record through the frame driver on the scripted clocks, as the
// window ran it, each frame's inputs applied before it steps, calling shown(view, elapsed) after
// every picture: one per recorded frame, and one more when the window last showed a redraw at a new
// size. The driver must be fresh; onDestroy is the caller's.
//
// startReplay and replayFrame are its two halves, for a replay that stops
// where it likes (a clip's last frame).
inline void startReplay(FrameDriver& driver, const RunRecord& record) {
    driver.clocks = scriptedClocks();
    scriptedTime = {0, record.seed};
    startWorld(driver, record.sizes.front().size);
}

// Steps and draws the walk's frame, its inputs applied before it steps.
inline FrameView replayFrame(FrameDriver& driver, const RecordWalk& walk) {
    applyFrameInputs(driver.world, walk.inputs, walk.frame);
    scriptedTime.milliseconds = walkElapsed(walk);
    return onPaint(driver, walk.client);
}

// Where a replay may begin other than at the run's start: after frame
// `frame`, from `image`, the world after it as appendSnapshot wrote it (the
// run's history keeps such snapshots).
struct ReplayStart {
    std::uint64_t frame = 0;
    std::vector<std::uint8_t> image;
};

// startReplay's counterpart for a replay that goes on from `start`: the
// driver as a replay from the start leaves it after that frame, but for its
// trails, which begin at the next frame; the next frame to play is
// start.frame + 1. A stretch whose first picture's trails reach no further
// back than that draws the pictures of the replay from the start.
void startReplayAfter(FrameDriver& driver, const RunRecord& record, const ReplayStart& start);

template <class Shown>
void replayRecord(FrameDriver& driver, const RunRecord& record, Shown shown) {
    startReplay(driver, record);
    RecordWalk walk = walkFrom(record);
    ClientSize drawn = walk.client;
    for (; !walkEnded(walk); nextFrame(walk)) {
        drawn = walk.client;
        shown(replayFrame(driver, walk), walkElapsed(walk));
    }
    if (walk.client != drawn) {
        driver.options.frames = driver.framesStepped;  // a redraw, no step
        shown(onPaint(driver, walk.client), record.elapsed.back());
    }
}

}  // namespace vemo
