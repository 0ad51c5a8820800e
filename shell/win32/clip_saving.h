#pragma once

#include <windows.h>

#include <cstdint>

namespace vemo {

// A Save clip or a Save numbers under way with --controls. The file is
// written in one go, picture by picture or slice by slice; between them the
// window answers: it paints, and from OPEN_PROGRESS_AFTER_MS on shows the
// progress in the status line's band as a long Open run does, whose Cancel
// (or Escape) cancels it. Other input to the window is dropped until the
// file ends, as a modal dialog's owner drops it: nothing may start a second
// save, open a run or close the window under the one being written.
struct ClipSaving {
    const char* label = "";  // what the band says is under way
    bool underWay = false;
    bool cancelled = false;
    bool shown = false;  // its progress in the band
    ULONGLONG startedMs = 0;
    ULONGLONG answeredMs = 0;  // when the window last answered
};

// A clip or the numbers start being written now, the band's progress
// labelled `label`.
void beginClipSaving(const char* label);

// saveClipFile's progress: after each picture, `written` of `total`. Shows
// the progress once it is due, lets the window answer, and says whether to
// go on (false once cancelled).
bool clipSavingGoesOn(std::uint64_t written, std::uint64_t total);

// The clip is written, refused or cancelled: the band shows the status line
// again.
void endClipSaving();

// The band's Cancel was clicked: cancels the clip under way, if any, and
// says whether there was one.
bool cancelClipSaving();

}  // namespace vemo
