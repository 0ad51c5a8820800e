#pragma once

#include <windows.h>

#include <vector>

#include "shell/frame_pacing.h"
#include "shell/run/window_run.h"
#include "shell/scaled_picture.h"
#include "shell/win32/clip_saving.h"
#include "shell/win32/opening_relay.h"
#include "shell/win32/run_controls.h"

namespace vemo {

// Room for a loaded string: at most 99 characters and the terminating zero.
inline constexpr int LOAD_STRING_SIZE = 100;

// Everything the Windows shell keeps for the life of the process. One
// instance, constructed before WinMain runs and released after it returns.
struct ShellState {
    char windowTitle[LOAD_STRING_SIZE] = {};
    char windowClassName[LOAD_STRING_SIZE] = {};
    // Set before the main window exists: the window procedure needs it for
    // resource loads while the window is still being created.
    HINSTANCE appInstance = nullptr;
    // The one run behind the window; with --controls the controls around
    // the picture show it.
    WindowRun run;
    ControlWindows controls;
    // On a fixed frame clock: when the next paint is due, on the real clock.
    FramePacer pacer;
    // The density of the monitor the main window is on, and the frame
    // enlarged for it when that is more than 96 DPI.
    int dpi = UNSCALED_DPI;
    ScaledPicture scaled;
    // The energy graph's strip with --controls, at its 96-DPI width, and
    // enlarged likewise.
    std::vector<Pixel> graphPixels;
    ScaledPicture graphScaled;
    OpeningRelay openingRelay;
    ClipSaving clipSaving;
};

// The timer that brings the next paint on a fixed frame clock (the opening
// relay's is 2).
inline constexpr UINT_PTR PACE_TIMER = 1;

extern ShellState shell;

}  // namespace vemo
