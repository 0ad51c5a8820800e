#pragma once

#include <windows.h>

#include "shell/frame_driver.h"
#include "shell/scaled_picture.h"

namespace vemo {

// Copies the finished picture to (0, 0) of `surface` in one operation, so the
// window never shows a half-drawn frame: as it is when it has the size of
// `screen`, the client area in screen pixels, else enlarged to it in
// `scaled` by whole pixels. An empty view copies nothing.
void presentFrame(HDC surface, const FrameView& view, ClientSize screen, ScaledPicture& scaled);

}  // namespace vemo
