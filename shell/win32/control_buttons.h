#pragma once

#include "shell/run/control_keys.h"
#include "shell/texts.h"
#include "shell/win32/resource.h"

namespace vemo {

// The buttons with --controls, in the order they stand, row by row, as in
// the Qt window; each does what its key does, and with Shift held what its
// key does with Shift.
struct Button {
    int id;
    const char* text;
    Control control;
    int row;     // 0 to BUTTON_ROWS - 1
    int width;   // 96-DPI pixels
    bool atEnd;  // packed at the row's right end rather than its left
};

// The rows: the steps (with the speed choice at the end), the clip's, then
// the runs' just above the status line.
inline constexpr int BUTTON_ROWS = 3;

inline constexpr Button BUTTONS[] = {
    {IDC_PAUSE, VEMO_CONTROL_PAUSE, Control::PAUSE_RESUME, 0, 80, false},
    {IDC_STEP_BACK, VEMO_CONTROL_STEP_BACK, Control::STEP_BACK, 0, 80, false},
    {IDC_STEP_FORWARD, VEMO_CONTROL_STEP_FORWARD, Control::STEP_FORWARD, 0, 90, false},
    {IDC_MARK_CLIP, VEMO_CONTROL_MARK_CLIP, Control::MARK_CLIP, 1, 110, false},
    // What the run gives out besides itself: its numbers and the clip.
    {IDC_SAVE_NUMBERS, VEMO_CONTROL_SAVE_NUMBERS, Control::SAVE_NUMBERS, 1, 100, true},
    {IDC_SAVE_CLIP, VEMO_CONTROL_SAVE_CLIP, Control::SAVE_CLIP, 1, 80, true},
    {IDC_RESTART, VEMO_CONTROL_RESTART, Control::RESTART_NEW_SEED, 2, 80, false},
    {IDC_SAVE, VEMO_CONTROL_SAVE, Control::SAVE, 2, 80, true},
    {IDC_OPEN, VEMO_CONTROL_OPEN, Control::OPEN, 2, 80, true},
};

}  // namespace vemo
