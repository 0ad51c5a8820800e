#pragma once

// The one walk over a record's frames: what every replay, the record's
// text, a verification and a history's client areas meet frame by frame.

#include <cstdint>
#include <span>

#include "shell/frame_driver.h"
#include "shell/run/pointer_input.h"
#include "shell/run/record_format.h"

namespace vemo {

// Frame `frame` of a record as the window met it: the client-area lines
// written before it (a change's `frame` is the first drawn at it), the inputs
// of the step boundary before it, the client area it was drawn at, its
// elapsed milliseconds, and the checkpoints written after it. Past the last
// frame the walk has ended: `sizeChanges` then holds the lines after the last
// frame (a redraw at a new size, at `client`), and there are no inputs and no
// checkpoints. The record's lists must be ordered by frame, as the reader and
// the history keep them, and the record must outlive the walk.
struct RecordWalk {
    const RunRecord* record = nullptr;
    std::uint64_t frame = 0;
    ClientSize client;
    std::span<const SizeChange> sizeChanges;  // never the first: that is the start
    std::span<const PointerInput> inputs;
    std::span<const Checkpoint> checks;
};

// The walk at frame `frame` (0: the start; at most one past the last frame,
// the end), found without walking the frames before it.
RecordWalk walkFrom(const RunRecord& record, std::uint64_t frame = 0);

// Goes on to the next frame, or to the end after the last.
void nextFrame(RecordWalk& walk);

inline bool walkEnded(const RecordWalk& walk) {
    return walk.frame >= walk.record->elapsed.size();
}

// The elapsed milliseconds the frame stepped to; the walk has not ended.
inline std::uint32_t walkElapsed(const RecordWalk& walk) {
    return walk.record->elapsed[walk.frame];
}

}  // namespace vemo
