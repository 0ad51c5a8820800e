#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo {

// 0xffRRGGBB: the byte order of both a Qt RGB32 image and a 32-bit Windows
// DIB on little-endian machines, so the shells present it without a copy.
using Pixel = std::uint32_t;

inline constexpr Pixel rgb(int red, int green, int blue) {
    return 0xff000000u | (static_cast<Pixel>(red & 0xff) << 16) |
           (static_cast<Pixel>(green & 0xff) << 8) | static_cast<Pixel>(blue & 0xff);
}
inline constexpr Pixel WHITE = rgb(255, 255, 255);
inline constexpr Pixel BLACK = rgb(0, 0, 0);

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Left and top inclusive, right and bottom exclusive.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// One row of an ellipse as it is painted, in columns from the box's left
// edge: black from `first` to `last` but for the inside, `innerFirst` to
// `innerLast`, in the fill colour. A row without inside has innerFirst =
// last + 1 and innerLast = last.
struct EllipseRow {
    std::int64_t first, last, innerFirst, innerLast;
};

// The rows of one small ellipse, planned once for its box's size.
struct EllipsePlan {
    static constexpr std::int64_t MAX_SIDE = 32;  // the program's discs are 10 to 32 across
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::array<EllipseRow, MAX_SIDE> rows{};
};

// The off-screen picture every frame is drawn into. Its size only grows:
// the frame draws into the top-left client-sized part of it. Every operation
// clips at the buffer's edges, whatever coordinates it is given.
struct BackBuffer {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // row after row, `width` pixels each

    // The plans of the last few ellipse sizes drawn. A frame draws a dozen
    // sizes of disc, and planning a row (a division and a square root)
    // costs more than painting it, so each size is planned once. Only the
    // plans are kept: every pixel is still painted on every call.
    std::array<EllipsePlan, 16> plans{};
    std::size_t nextPlan = 0;  // the one to replace next
};

// Grows the buffer to at least width by height (new pixels white); never
// shrinks it. The only operation that allocates.
void growBackBuffer(BackBuffer& buffer, int width, int height);
void releaseBackBuffer(BackBuffer& buffer);

// Every pixel with 0 <= x < right and 0 <= y < bottom becomes white.
void fillWhite(BackBuffer& buffer, int right, int bottom);

// The ellipse inscribed in `box`, outlined with a one-pixel black ring and
// filled with `fill`. A raster symmetric about the box's centre: a box of
// 2r by 2r covers exactly 2r columns and 2r rows.
void drawEllipse(BackBuffer& buffer, Rect box, Pixel fill);

// A one-pixel black line from `from` to `to`, the end point not drawn.
void drawLine(BackBuffer& buffer, Point from, Point to);

// Lines farther than this from the origin in either coordinate are not drawn
// by drawSegment: only a runaway ball gives one, and within it the segment's
// products stay far inside 64 bits.
inline constexpr std::int64_t SEGMENT_REACH = std::int64_t{1} << 24;

// A one-pixel line of `colour` from `from` to `to`, the end point not drawn:
// one pixel for each column (or row, along the longer side) from the start,
// the other coordinate the start's plus the exact slope times the distance,
// rounded half up. Worked out for each pixel rather than carried along, so
// only the pixels on the buffer are visited: its cost is bounded by the
// buffer's side whatever the end points. Nothing for a line with an end
// beyond SEGMENT_REACH.
void drawSegment(BackBuffer& buffer, Point from, Point to, Pixel colour);

// The one pixel at `at` becomes `colour`, if it is on the buffer.
inline void setPixel(BackBuffer& buffer, Point at, Pixel colour) {
    if (at.x >= 0 && at.x < buffer.width && at.y >= 0 && at.y < buffer.height) {
        buffer.pixels[static_cast<std::size_t>(at.y) * buffer.width + at.x] = colour;
    }
}

}  // namespace vemo
