#pragma once

#include <cstdint>
#include <vector>

#include "shell/frame_driver.h"

namespace vemo {

// A frame in the byte order a canvas's image data takes: red, green, blue,
// alpha in memory, rows packed at the frame's width. The back buffer keeps
// 0xffRRGGBB words, which the desktop shells present without a copy; the
// page converts them once per frame, here, rather than pixel by pixel in
// JavaScript.
struct CanvasPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba;  // width * height words, row after row
};

// Converts `view` into `canvas` in one pass; allocates only when the
// frame's size changes.
void toCanvasOrder(const FrameView& view, CanvasPixels& canvas);

}  // namespace vemo
