#pragma once

// Whether two frames show the same pixels, row by row whatever their
// strides: how the tests compare a window's picture with another program's.

#include <cstring>

#include "shell/frame_driver.h"

namespace vemo::testing {

inline bool samePicture(const FrameView& a, const FrameView& b) {
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (int y = 0; y < a.height; ++y) {
        if (std::memcmp(a.pixels + y * a.stride, b.pixels + y * b.stride,
                        sizeof(Pixel) * static_cast<std::size_t>(a.width)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace vemo::testing
