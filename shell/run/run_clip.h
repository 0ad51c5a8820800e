#pragma once

// The stretch of a run that Save clip takes: from the clip mark, or frame 0
// without one, to the frame shown.

#include <cstdint>

#include "shell/run/run_record.h"
#include "support/outcome.h"

namespace vemo {

struct WindowRun;

// A clip as Save clip takes it when asked: the record of frames 0 to the
// frame shown (recordUpTo, as Save run saves it), and the clip's first and
// last frames in it. The run goes on while the user picks a file.
struct ClipStretch {
    RunRecord record;
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};

// The clip mark: set at the frame shown, or cleared when it is set
// (wherever it is). It stays through steps back and forward and the
// timeline, since the frame it marks stays in the history; a new branch
// that drops that frame drops the mark too (run_frames.h), and a mark past
// the frame shown after a step back is kept and refused by shownClip.
void toggleClipMark(WindowRun& run);

// The stretch Save clip writes now; refused in one line when it holds no
// frame: before the first frame, or with the mark after the frame shown.
Outcome<ClipStretch> shownClip(const WindowRun& run);

}  // namespace vemo
