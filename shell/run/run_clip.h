#pragma once

// The stretch of a run that Save clip takes: from the clip mark, or frame 0
// without one, to the frame shown.

#include <cstdint>
#include <optional>

#include "shell/overlays.h"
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
    Overlays overlays;  // those on when it was taken, drawn in every picture
    // A snapshot of the run's to replay from rather than frame 0, before the
    // frames the first picture's trails reach back to; none when those reach
    // the run's start.
    std::optional<ReplayStart> start;
};

// The clip mark: set at the frame shown, or cleared when it is set
// (wherever it is). It is a place on the timeline: it stays through steps
// back and forward, the timeline and a new branch from before it (whose
// frames the clip then shows), and only a restart or an opened run clears
// it (startRun). A mark past the frame shown is kept, and shownClip refuses
// it until the run reaches it again.
void toggleClipMark(WindowRun& run);

// The stretch Save clip writes now; refused in one line when it holds no
// frame: before the first frame, or with the mark after the frame shown.
Outcome<ClipStretch> shownClip(const WindowRun& run);

}  // namespace vemo
