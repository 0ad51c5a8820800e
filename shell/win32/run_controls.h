#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace vemo {

// The child windows of the main window with --controls: the picture, the
// timeline, the speed choice, the status line and the buttons. The picture
// is a child window of its own, so that presenting a frame stays a copy to
// (0, 0) of a surface whose client area is the frame's, exactly as without
// controls, and so that only the picture repaints at the frame rate.
struct ControlWindows {
    HWND main = nullptr;
    HWND picture = nullptr;
    HWND timeline = nullptr;
    HWND speed = nullptr;
    HWND status = nullptr;
    HWND pause = nullptr;
    // An Open run under way shows these instead of the status line: a
    // label naming the progress bar beside it, the bar and Cancel.
    HWND openingLabel = nullptr;
    HWND opening = nullptr;
    HWND cancelOpen = nullptr;
    // The controls' text, at the window's density; it lives as long as they do.
    HFONT font = nullptr;
    // What they show now, so that a frame changes only what changed.
    std::string statusShown;
    bool pausedShown = false;
    std::uint32_t speedShown = 0;
    long long timelineLast = -1;
    long long timelineShown = -1;
    bool openingShown = false;
};

// Creates the controls in `main`, makes them the run's platform (what it
// shows, repaints, saves and opens through), and gives `main` the size that leaves the
// picture the default client area at 96 DPI, enlarged by the density.
void createRunControls(HWND main, HINSTANCE instance);

// Places the controls along the bottom of the main window's client area and
// the picture above them.
void layoutRunControls();

// The window moved to a monitor of another density: the controls' text at
// that density. Their places follow with the window's new size.
void rescaleRunControls();

// A key of the message loop's: takes it when it is a control key for the
// main window or one of its children, before a focused button, trackbar or
// choice box sees it; false for every other message. Only with --controls.
bool takeControlKey(const MSG& message);

// The main window's WM_COMMAND and WM_HSCROLL from the controls; false for
// a command that is not theirs.
bool onControlCommand(WORD id, WORD code);
void onTimeline();

// The main window's WM_CONTINUE_OPENING: the next slice of the Open run under
// way, once per slice however many asked.
void continueOpeningWhenDue();

}  // namespace vemo
