#include "shell/web/canvas_pixels.h"

#include <cstddef>

namespace vemo {
namespace {

// 0xffRRGGBB is the bytes B, G, R, A in little-endian memory (WebAssembly's
// order); the canvas wants R, G, B, A: red and blue trade places. A plain
// word loop, which the compiler turns into four-pixel SIMD operations.
constexpr std::uint32_t canvasWord(Pixel pixel) {
    return (pixel & 0xff00ff00u) | ((pixel >> 16) & 0xffu) | ((pixel & 0xffu) << 16);
}

}  // namespace

void toCanvasOrder(const FrameView& view, CanvasPixels& canvas) {
    canvas.width = view.width;
    canvas.height = view.height;
    canvas.rgba.resize(static_cast<std::size_t>(view.width) *
                       static_cast<std::size_t>(view.height));
    std::uint32_t* out = canvas.rgba.data();
    for (int y = 0; y < view.height; ++y) {
        const Pixel* row = view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride;
        for (int x = 0; x < view.width; ++x) {
            *out++ = canvasWord(row[x]);
        }
    }
}

}  // namespace vemo
