#pragma once

#include <windows.h>

#include "shell/frame_driver.h"

namespace vemo {

// The density of the monitor `window` is on, in dots per inch: its own on
// Windows 10 and later, the system's before that.
int windowDpi(HWND window);

// The outer size of a main window whose client area at `dpi` is the client
// area that a window of outer size `unscaledOuter` has at 96 DPI, enlarged
// by the density: the frame and the menu bar are the system's at `dpi`, the
// client area exactly the 96-DPI one scaled. At 96 DPI, `unscaledOuter`.
SIZE outerSizeAt(SIZE unscaledOuter, int dpi);

// The outer size of a main window whose client area is `unscaledClient`
// 96-DPI pixels enlarged to `dpi`, with the frame and the menu bar at `dpi`.
SIZE outerSizeForClient(SIZE unscaledClient, int dpi);

// A new font for controls at `dpi`: the system's message font, the one
// its dialogs use, at that density. The caller deletes it.
HFONT createControlFont(int dpi);

// The client area the frames are drawn for: the window's client area of
// `screen` pixels at `dpi`, in 96-DPI pixels.
ClientSize unscaledClient(ClientSize screen, int dpi);

}  // namespace vemo
