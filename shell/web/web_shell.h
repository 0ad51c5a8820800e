#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/frame_pacing.h"
#include "shell/run/clip_writer.h"
#include "shell/run/window_run.h"
#include "shell/web/canvas_pixels.h"
#include "support/outcome.h"

namespace vemo {

// Save clip under way: the stretch taken when the user asked, its GIF
// written into `bytes` a slice at a time, the page answering between
// slices, and downloaded once whole. The run goes on meanwhile.
struct PageClip {
    ClipStretch stretch;
    std::string bytes;
    std::unique_ptr<RecordClip> clip;  // over stretch.record
    double beganMs = 0;
    double done = 0;  // the pictures written, 0 to 1
    bool progressShown = false;
};

// Everything the page's frames keep. The page holds exactly one.
struct WebShell {
    WindowRun run;                 // its options are the URL's
    FramePacer pacer;              // a fixed frame clock without controls, on the page's real time
    CanvasPixels canvas;           // the last frame, in the canvas's byte order
    std::vector<Pixel> graph;      // the energy graph's strip, while shown
    CanvasPixels graphCanvas;      // and in the canvas's byte order
    std::string opening;           // Open run: the chosen file's bytes, put here by the page
    bool openingTooLarge = false;  // the chosen file is larger than any record
    std::uint64_t framesPainted = 0;
    bool started = false;
    bool stopped = false;
    bool animating = false;  // animation frames are being asked for
    // Save clip under way, or none.
    std::unique_ptr<PageClip> clip;
};

// A URL parameter, before the start: a run option takes its value; a bad
// value leaves the option as it was and is refused with the one-line notice
// that says so. Other parameters are none of the page's business: done.
Outcome<> takeUrlParameter(WebShell& shell, std::string_view name, std::string_view value);

// Hands the page its words and sizes, and starts the frames: one per
// animation frame of the browser, or one per frame-ms of real time.
void startShell(WebShell& shell);

// One animation frame at `nowMs`: runs a frame when one is due and shows it.
// False once the shell wants no more frames (stopped, paused, at its limit
// with controls), which ends the animation frames until an input.
bool runAnimationFrame(WebShell& shell, double nowMs);

// A key, a button by the key it stands for, the timeline or the speed
// choice: the run's one input. Returns whether it was the controls', which
// the page then keeps from the browser (Ctrl+S would save the page).
bool takePageInput(WebShell& shell, const RunInput& input);

// The page's menu: the controls for a page opened without them, paused at
// the frame shown.
void showPageControls(WebShell& shell);

// Open run: room for the chosen file's `size` bytes, which the page copies
// in (none for a file larger than any record, refused by its size alone),
// then reads them as the run, named `name` in a refusal.
char* openingRoom(WebShell& shell, double size);
void openChosenRun(WebShell& shell, const char* name);

// A press or a drag at column `x` of the graph's strip, `width` pixels
// wide: shows the frame it stands for, as the timeline does.
void showGraphColumn(WebShell& shell, int x, int width);

// Save clip under way: its next slice, when the page has had its turn; and
// its Cancel (the button beside its progress, or Escape), which leaves no
// download.
void continueClip(WebShell& shell);
void cancelClip(WebShell& shell);

// With controls on the fixed frame clock: the URL query ("?seed=...")
// that opens the page at exactly the shown frame, or empty (and a notice)
// when the run shown cannot be reached that way (an opened record from
// another clock or size).
std::string frameLinkQuery(WebShell& shell);

// File, Exit: stops the frames and releases the world, as closing the
// desktop window does; then the page says that vemo has stopped.
void exitShell(WebShell& shell);

}  // namespace vemo
