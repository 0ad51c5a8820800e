#pragma once

#include <windows.h>

namespace vemo {

// The mouse over the picture, with --controls: the primary button pressed
// on a ball takes hold of it and the picture keeps the mouse (the capture)
// until the button comes up, which throws the ball; while held the ball
// follows the mouse, outside the window too. Losing the mouse or the focus
// to anything else lets the ball go without a throw. Returns whether
// `message` is done with; the picture's window procedure passes the rest,
// WM_CANCELMODE and WM_KILLFOCUS among them, on to the default handling.
bool onPicturePointer(HWND picture, UINT message, LPARAM lParam);

}  // namespace vemo
