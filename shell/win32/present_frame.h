#pragma once

#include <windows.h>

#include "shell/frame_driver.h"

namespace vemo {

// Copies the finished picture to (0, 0) of `surface` in one operation, so the
// window never shows a half-drawn frame. An empty view copies nothing.
void presentFrame(HDC surface, const FrameView& view);

}  // namespace vemo
