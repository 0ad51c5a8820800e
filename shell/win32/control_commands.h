#pragma once

#include <windows.h>

namespace vemo {

// What the main window hears from its controls with --controls, carried
// out on the run.

// WM_COMMAND from a control: a button, the speed choice, Cancel. False for a
// command that is not the controls'.
bool onControlCommand(WORD id, WORD code);

// WM_HSCROLL from the timeline: the frame it stands at is shown.
void onTimeline();

}  // namespace vemo
