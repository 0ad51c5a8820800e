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
    const auto width = static_cast<std::size_t>(view.width);
    const auto height = static_cast<std::size_t>(view.height);
    canvas.rgba.resize(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        // Without the promise that the two rows never overlap the compiler
        // keeps the loop scalar, at four times the cost.
        const Pixel* __restrict row = view.pixels + y * static_cast<std::size_t>(view.stride);
        std::uint32_t* __restrict out = canvas.rgba.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            out[x] = canvasWord(row[x]);
        }
    }
}

}  // namespace vemo
