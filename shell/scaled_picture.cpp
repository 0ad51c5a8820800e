#include "shell/scaled_picture.h"

#include <cstdint>
#include <cstring>

namespace vemo {
namespace {

// a * b / c rounded to nearest, halves away from zero, for non-negative a, b
// and positive c.
int scaleRounded(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    return static_cast<int>((2 * product + c) / (2 * static_cast<std::int64_t>(c)));
}

}  // namespace

int nearestSource(int destination, int destinationSize, int sourceSize) {
    // The centre of screen pixel d lies at (d + 1/2) * S / D in the picture;
    // in whole numbers, (2d + 1) * S / 2D, rounded down.
    const std::int64_t twice = 2 * static_cast<std::int64_t>(destination) + 1;
    return static_cast<int>(twice * sourceSize / (2 * static_cast<std::int64_t>(destinationSize)));
}

double sourcePosition(int destination, int destinationSize, int sourceSize) {
    // The screen pixel's centre, (d + 1/2) * S / D, less the half pixel
    // from a picture pixel's edge to its centre.
    const double twice = 2.0 * destination + 1.0;
    return twice * sourceSize / (2.0 * destinationSize) - 0.5;
}

FrameView scalePicture(const FrameView& picture, int width, int height, ScaledPicture& out) {
    if (picture.pixels == nullptr || picture.width < 1 || picture.height < 1 || width < 1 ||
        height < 1) {
        return {};
    }
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (out.pixels.size() < size) {
        out.pixels.resize(size);
    }
    // Columns repeat on every row: look them up once per frame.
    out.columns.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        out.columns[static_cast<std::size_t>(x)] = nearestSource(x, width, picture.width);
    }
    int previousRow = -1;
    for (int y = 0; y < height; ++y) {
        const int row = nearestSource(y, height, picture.height);
        Pixel* to = out.pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
        if (row == previousRow) {
            // A row shown twice is copied whole, not gathered again.
            std::memcpy(to, to - width, static_cast<std::size_t>(width) * sizeof(Pixel));
            continue;
        }
        const Pixel* from = picture.pixels + static_cast<std::ptrdiff_t>(row) * picture.stride;
        for (int x = 0; x < width; ++x) {
            to[x] = from[out.columns[static_cast<std::size_t>(x)]];
        }
        previousRow = row;
    }
    return {out.pixels.data(), width, height, width};
}

int scaledLength(int unscaled, int dpi) {
    return scaleRounded(unscaled, dpi, UNSCALED_DPI);
}

int unscaledLength(int screen, int dpi) {
    const int length = scaleRounded(screen, UNSCALED_DPI, dpi);
    return screen > 0 && length < 1 ? 1 : length;
}

}  // namespace vemo
