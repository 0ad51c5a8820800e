#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace vemo {

// The controls' windows with --controls: the child windows of the main
// window (the picture, the graph's legend, numbers and strip, the timeline,
// the buttons, the speed choice and its label, the status line, and an
// opening's progress), where they stand, and the text they are drawn in.
struct ControlWindows {
    // The main window, with or without controls: the key reader's and the
    // menus' too.
    HWND main = nullptr;
    HWND picture = nullptr;
    // Below the picture while the run shows the graph, else hidden: the
    // legend's line, the numbers' line and the strip, from the top.
    HWND graphLegend = nullptr;
    HWND graphNumbers = nullptr;
    HWND graph = nullptr;
    HWND timeline = nullptr;
    HWND speedLabel = nullptr;
    HWND speed = nullptr;
    HWND status = nullptr;
    HWND pause = nullptr;
    HWND markClip = nullptr;
    // An Open run or a Save clip under way shows these instead of the
    // status line: a label naming the progress bar beside it, the bar and
    // Cancel.
    HWND openingLabel = nullptr;
    HWND opening = nullptr;
    HWND cancelOpen = nullptr;
    // The control that had the keyboard focus when the window was last left.
    HWND focused = nullptr;
    // The controls' text, at the window's density; it lives as long as they do.
    HFONT font = nullptr;
    // What they show now, so that a frame changes only what changed.
    std::string statusShown;
    std::string graphNumbersShown;
    bool pausedShown = false;
    bool clipMarkShown = false;
    std::uint32_t speedShown = 0;
    long long timelineLast = -1;
    long long timelineShown = -1;
    bool openingShown = false;
};

// The progress bar's range: 0 to this.
inline constexpr int PROGRESS_STEPS = 1000;

// Creates the controls in `main`, makes them the run's platform (what it
// shows, repaints, saves and opens through), and gives `main` the size that
// leaves the picture the default client area at 96 DPI, enlarged by the
// density; with the graph asked for at the start (--graph), taller by it.
void createRunControls(HWND main, HINSTANCE instance);

// Places the controls along the bottom of the main window's client area and
// the picture above them, the graph between while shown.
void layoutRunControls();

// The graph shown or hidden (the platform's showGraph): the main window
// grows or shrinks by the graph (its legend, numbers and strip) rather than
// taking it from the picture, so that the picture, and so the run's client
// area, keep their size.
void showGraphStrip(bool shown);

// The main window has the keyboard focus only to hand it on, as a dialog
// does: to the control that had it when the window was last left, or else to
// the timeline, first in the tab order, so that Home, End and Page Up and
// Down scrub from the start, as in the Qt window. Its WM_SETFOCUS, and its
// WM_ACTIVATE when it is left.
void focusRunControls();
void rememberFocusedControl();

// The window moved to a monitor of another density: the controls' text at
// that density. Their places follow with the window's new size.
void rescaleRunControls();

}  // namespace vemo
