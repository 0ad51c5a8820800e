#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/frame_driver.h"
#include "shell/frame_pacing.h"
#include "shell/web/canvas_pixels.h"
#include "support/outcome.h"

namespace vemo {

// Everything the page's frames keep. The page holds exactly one.
struct WebShell {
    FrameDriver driver;
    FramePacer pacer;     // with a fixed frame clock only
    CanvasPixels canvas;  // the last frame, in the canvas's byte order
    std::uint64_t framesPainted = 0;
    bool started = false;
    bool stopped = false;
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

// File, Exit: stops the frames and releases the world, as closing the
// desktop window does; then the page says that vemo has stopped.
void exitShell(WebShell& shell);

}  // namespace vemo
