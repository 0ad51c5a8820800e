#pragma once

// Save clip's second half on the desktop: the stretch taken when the user
// asked, written as a GIF where the user chose.

#include <filesystem>

#include "shell/run/clip_writer.h"
#include "shell/run/run_clip.h"

namespace vemo {

struct WindowRun;

// The clip of `clip` (shownClip's) written to `path` through
// writeRecordClip at CLIP_MS, at the record's 96-DPI client areas, under a
// temporary name renamed into place as Save run's file is. Refused with
// "Cannot save the clip to PATH: why", told to the platform too, leaving
// nothing new under the name and any file there as it was; a cancellation
// (CLIP_CANCELLED) is the user's own and told to no one. The run itself is
// never touched: the clip replays its own copy of the record.
Outcome<ClipSummary> saveClipFile(WindowRun& run, const ClipStretch& clip,
                                  const std::filesystem::path& path, ClipProgress progress = {});

}  // namespace vemo
