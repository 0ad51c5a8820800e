#pragma once

namespace vemo {

// What a platform shell hands the frame driver each frame: the size of the
// window's client area in pixels.
struct ClientSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ClientSize&, const ClientSize&) = default;
};

}  // namespace vemo
