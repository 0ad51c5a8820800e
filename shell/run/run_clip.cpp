#include "shell/run/run_clip.h"

#include <string>
#include <utility>

#include "shell/run/window_run.h"

namespace vemo {

void toggleClipMark(WindowRun& run) {
    if (!run.started) {
        return;
    }
    if (run.clipMark) {
        run.clipMark.reset();
    } else {
        run.clipMark = run.shown;
    }
}

Outcome<ClipStretch> shownClip(const WindowRun& run) {
    if (!run.started) {
        return refusal<ClipStretch>("Cannot save a clip: no frame has been shown yet");
    }
    const std::uint64_t first = run.clipMark.value_or(0);
    if (first > run.shown) {
        // Kept rather than cleared: a step forward to it makes it good again.
        return refusal<ClipStretch>("Cannot save a clip: it starts at frame " +
                                    std::to_string(first) + ", after the frame shown, " +
                                    std::to_string(run.shown));
    }
    ClipStretch clip{recordUpTo(run.history, run.shown, run.client), first, run.shown,
                     run.driver.overlays, std::nullopt};
    // A clip late in a long run steps only the frames from the snapshot
    // before it, not the whole run before it: at most the history's spacing
    // more than the trails' second, which the pictures need whether or not
    // they draw the trails.
    if (const std::uint64_t reach = firstTrailFrame(run.history, first); reach > 0) {
        clip.start = snapshotAtOrBefore(run.history, reach - 1);
    }
    return {std::move(clip), {}};
}

}  // namespace vemo
