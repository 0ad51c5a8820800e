#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shell/overlays.h"

namespace vemo {

struct RunView;
struct ClipStretch;

// What every platform shell provides to the one run behind its window: the
// short list each of them (Qt, Win32, the page) fills in, and all that the
// run asks of a platform. Everything else about a run (its clocks, its
// pacing, its record, what a key or a button does) is the run's own, in
// window_run.h; the shells forward input and paint what it hands them.
//
// The shell also has its platform work, which the run never calls: a window
// with a client area whose size in 96-DPI (logical) pixels it passes to
// paintFrame, presenting the FrameView that paintFrame returns, asking for
// the next paint (at once while wantsFrames holds on the real clock, every
// frameTickMs on a fixed one), and the end of the program with endWindowRun's
// exit code.
//
// Entries left empty do nothing: the program without controls fills in at
// most repaint and showOverlays, the overlays' keys being taken without
// controls too.
struct PlatformShell {
    // The shown frame changed, or the run resumed: paint once now, and go on
    // asking for paints while wantsFrames holds.
    std::function<void()> repaint;
    // The controls show this state: the status line, the timeline, the
    // pause button's word and the speed. Called after every input and after
    // a paint when runStateDue says so.
    std::function<void(const RunView& view)> showRunState;
    // Save run: the record's text as it stood when the user asked. The
    // shell asks where (a dialog, or a download on the page) for as long as
    // the user likes, and writes it there.
    std::function<void(std::string text)> saveRun;
    // Save clip: the stretch as it stood when the user asked (run_clip.h).
    // The shell asks where as Save run does and writes the GIF there
    // (clip_file.h). Left empty, the platform has no clips, and neither the
    // clip mark's key nor Save clip's is the controls'.
    std::function<void(const ClipStretch& clip)> saveClip;
    // Open run: the shell asks which file and hands its text to
    // openRunText, from a dialog or later from the page's file chooser.
    std::function<void()> chooseRun;
    // A refusal the user must see, in one line (a message box, a notice).
    std::function<void(const std::string& line)> notice;
    // An Open run longer than a slice: call continueOpening once the window
    // has handled what is waiting (input, paints). Left empty, a run opens
    // in one go.
    std::function<void()> openingContinues;
    // How far an opening has come, 0 to 1, once it has taken longer than
    // OPEN_PROGRESS_AFTER_MS: a progress bar with a Cancel button (Escape
    // cancels too). None when it ends, opened or cancelled: hide it.
    std::function<void(std::optional<double> done)> showOpening;
    // The overlays drawn from now on, after a key or a button toggled one:
    // a menu's check marks follow them.
    std::function<void(Overlays shown)> showOverlays;
    // Save numbers: the shell takes the run as it stands when the user
    // asked (shownRecord, or shownNumbersCsv where there is no file), then
    // asks where and writes its rows (saveNumbersFile, a slice at a time
    // with progress and Cancel). Taken by the shell, so that a platform
    // without it (the page) carries none of the CSV's code.
    std::function<void()> saveNumbers;
    // The energy graph is shown or hidden: a strip below the picture, which
    // keeps its size, drawn with each paint while shown from the run's graph
    // brought to the shown frame (showGraphAt).
    std::function<void(bool shown)> showGraph;
};

}  // namespace vemo
