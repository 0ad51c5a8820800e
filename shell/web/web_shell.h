#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/frame_driver.h"
#include "shell/frame_pacing.h"
#include "shell/run/control_keys.h"
#include "shell/run/controlled_run.h"
#include "shell/web/canvas_pixels.h"
#include "support/outcome.h"

namespace vemo {

// Everything the page's frames keep. The page holds exactly one.
struct WebShell {
    // The run without controls; its options are the URL's in either case.
    FrameDriver driver;
    FramePacer pacer;  // with a fixed frame clock only
    // The run with controls (the URL's `controls`), which owns its own
    // frame driver and pacing; `driver` then only holds the options.
    ControlledRun controlled;
    CanvasPixels canvas;  // the last frame, in the canvas's byte order
    std::uint64_t framesPainted = 0;
    bool started = false;
    bool stopped = false;
    bool animating = false;  // animation frames are being asked for
    double stateShownAtMs = 0;  // when the controls last showed the run's state
};

// A URL parameter, before the start: a run option takes its value; a bad
// value leaves the option as it was and is refused with the one-line notice
// that says so. Other parameters are none of the page's business: done.
Outcome<> takeUrlParameter(WebShell& shell, std::string_view name, std::string_view value);

// Hands the page its words and sizes, and starts the frames: one per
// animation frame of the browser, or one per frame-ms of real time.
void startShell(WebShell& shell);

// One animation frame at `nowMs`: runs a frame when one is due and shows it.
// False once the shell has stopped, which ends the animation frames.
bool runAnimationFrame(WebShell& shell, double nowMs);

// With controls: a key (or a button, which names its key) as the one key
// table reads it. Carries out the control and shows its effect at once;
// Save run offers the download, Open run asks the page for a file. Returns
// whether the key was a control, which the page then keeps from the
// browser (Ctrl+S would save the page); always false without controls.
bool pressKey(WebShell& shell, const KeyPress& key);

// With controls: the timeline and the speed choice.
void showFrameOf(WebShell& shell, std::uint64_t frame);
void chooseSpeed(WebShell& shell, std::uint32_t index);

// With controls: Open run reads the record the page put under `name` in the
// current folder, and removes it. A refusal is one notice, and the run goes
// on as it was. (Save run comes as its key, Ctrl+S.)
void openRunFile(WebShell& shell, const char* name);

// With controls on the fixed frame clock: the URL query ("?seed=...")
// that opens the page at exactly the shown frame, or empty (and a notice)
// when the run shown cannot be reached that way (an opened record from
// another clock or size).
std::string frameLinkQuery(WebShell& shell);

// File, Exit: stops the frames and releases the world, as closing the
// desktop window does; then the page says that vemo has stopped.
void exitShell(WebShell& shell);

}  // namespace vemo
