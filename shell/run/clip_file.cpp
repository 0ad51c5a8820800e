/*
 * Runs the record's clip writer for the desktop and rewords a failure once, so that the user and
 * the caller get the same line.
 */
#include "shell/run/clip_file.h"

#include <string>
#include <utility>

#include "shell/run/run_files.h"
#include "shell/run/window_run.h"

namespace vemo {

Outcome<ClipSummary> saveClipFile(WindowRun& run, const ClipStretch& clip,
                                  const std::filesystem::path& path, ClipProgress progress) {
    Outcome<ClipSummary> written =
        writeRecordClip(path, clip.record, clip.first, clip.last, CLIP_MS, std::move(progress),
                        clip.overlays, clip.start);
    // A cancellation is known by its exact text, so it must pass back unprefixed.
    if (written.value || written.why == CLIP_CANCELLED) {
        return written;
    }
    const std::string line = "Cannot save the clip to " + pathText(path) + ": " + written.why;
    tellUser(run, line);
    return refusal<ClipSummary>(line);
}

}  // namespace vemo
