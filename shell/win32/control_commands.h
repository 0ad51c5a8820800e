#pragma once

#include <windows.h>

namespace vemo {

// What the main window hears from its controls with --controls, carried
// out on the run: WM_COMMAND from a button, the speed choice or Cancel, and
// WM_HSCROLL from the timeline; and the keyboard focus, which the main
// window hands on to them (WM_SETFOCUS) and remembers when it is left
// (WM_ACTIVATE, which the default handling sees too). True when the message
// is taken.
bool takeControlsMessage(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vemo
