#include "shell/back_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vemo {
namespace {

// Sets pixels [x0, x1] of row y, clipped to the buffer.
void fillSpan(BackBuffer& buffer, std::int64_t y, std::int64_t x0, std::int64_t x1, Pixel colour) {
    if (y < 0 || y >= buffer.height) {
        return;
    }
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, buffer.width - 1);
    if (x0 > x1) {
        return;
    }
    Pixel* row = buffer.pixels.data() + y * buffer.width;
    std::fill(row + x0, row + x1 + 1, colour);
}

void plot(BackBuffer& buffer, std::int64_t x, std::int64_t y) {
    if (x >= 0 && x < buffer.width && y >= 0 && y < buffer.height) {
        buffer.pixels[y * buffer.width + x] = BLACK;
    }
}

// The columns of one row of an ellipse, as an inclusive span; empty when
// first > last. Worked in doubled coordinates so that pixel centres (2x + 1)
// and the box's centre (left + right) are whole numbers: a pixel is inside
// when its centre is, and the span of a row is symmetric about the centre by
// construction, whatever the rounding of the square root.
struct Span {
    std::int64_t first = 1;
    std::int64_t last = 0;
};

struct EllipseShape {
    double centreX2, centreY2;  // doubled centre
    double width, height;       // doubled semi-axes equal the box's sides
    std::int64_t top, bottom;   // rows of the box, bottom exclusive

    Span row(std::int64_t y) const {
        if (y < top || y >= bottom) {
            return {};
        }
        const double dy = (2.0 * static_cast<double>(y) + 1.0 - centreY2) / height;
        const double reach = std::floor(width * std::sqrt(std::max(0.0, 1.0 - dy * dy)));
        // 2x + 1 within [centre - reach, centre + reach].
        return {static_cast<std::int64_t>(std::ceil((centreX2 - reach - 1.0) / 2.0)),
                static_cast<std::int64_t>(std::floor((centreX2 + reach - 1.0) / 2.0))};
    }
};

}  // namespace

void growBackBuffer(BackBuffer& buffer, int width, int height) {
    const int newWidth = std::max(buffer.width, width);
    const int newHeight = std::max(buffer.height, height);
    if (newWidth == buffer.width && newHeight == buffer.height) {
        return;
    }
    std::vector<Pixel> grown(static_cast<std::size_t>(newWidth) * newHeight, WHITE);
    for (int y = 0; y < buffer.height; ++y) {
        const Pixel* from = buffer.pixels.data() + static_cast<std::size_t>(y) * buffer.width;
        std::copy(from, from + buffer.width, grown.data() + static_cast<std::size_t>(y) * newWidth);
    }
    buffer.pixels.swap(grown);
    buffer.width = newWidth;
    buffer.height = newHeight;
}

void releaseBackBuffer(BackBuffer& buffer) {
    buffer.pixels.clear();
    buffer.pixels.shrink_to_fit();
    buffer.width = 0;
    buffer.height = 0;
}

void fillWhite(BackBuffer& buffer, int right, int bottom) {
    right = std::min(right, buffer.width);
    bottom = std::min(bottom, buffer.height);
    if (right <= 0 || bottom <= 0) {
        return;
    }
    if (right == buffer.width) {
        // Whole rows are one contiguous run.
        std::fill_n(buffer.pixels.data(), static_cast<std::size_t>(right) * bottom, WHITE);
        return;
    }
    for (int y = 0; y < bottom; ++y) {
        fillSpan(buffer, y, 0, right - 1, WHITE);
    }
}

void drawEllipse(BackBuffer& buffer, Rect box, Pixel fill) {
    const std::int64_t left = box.left;
    const std::int64_t right = box.right;
    const std::int64_t top = box.top;
    const std::int64_t bottom = box.bottom;
    if (right <= left || bottom <= top) {
        return;
    }
    const EllipseShape shape{static_cast<double>(left + right), static_cast<double>(top + bottom),
                             static_cast<double>(right - left), static_cast<double>(bottom - top),
                             top, bottom};
    // Only the rows that are on the buffer: a box from runaway coordinates
    // costs no more than the buffer's height.
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(bottom, buffer.height);
    Span above = shape.row(firstRow - 1);
    Span here = shape.row(firstRow);
    for (std::int64_t y = firstRow; y < lastRow; ++y) {
        const Span below = shape.row(y + 1);
        if (here.first <= here.last) {
            // The ring: a pixel is on the outline when a neighbour to its
            // side, above or below lies outside. What the rows above and
            // below both cover, less the row's own ends, is the inside.
            fillSpan(buffer, y, here.first, here.last, BLACK);
            const std::int64_t innerFirst = std::max({here.first + 1, above.first, below.first});
            const std::int64_t innerLast = std::min({here.last - 1, above.last, below.last});
            if (above.first <= above.last && below.first <= below.last) {
                fillSpan(buffer, y, innerFirst, innerLast, fill);
            }
        }
        above = here;
        here = below;
    }
}

void drawLine(BackBuffer& buffer, Point from, Point to) {
    // Bresenham, stopping before the end point.
    std::int64_t x = from.x;
    std::int64_t y = from.y;
    const std::int64_t dx = std::abs(static_cast<std::int64_t>(to.x) - x);
    const std::int64_t dy = -std::abs(static_cast<std::int64_t>(to.y) - y);
    const std::int64_t stepX = from.x < to.x ? 1 : -1;
    const std::int64_t stepY = from.y < to.y ? 1 : -1;
    // The guide lines are horizontal or vertical: clipped runs, so their
    // cost is bounded by the buffer whatever the end points.
    if (dy == 0) {
        if (dx != 0) {
            fillSpan(buffer, y, stepX > 0 ? x : to.x + 1, stepX > 0 ? to.x - 1 : x, BLACK);
        }
        return;
    }
    if (dx == 0) {
        if (x >= 0 && x < buffer.width) {
            const std::int64_t first = std::max<std::int64_t>(stepY > 0 ? y : to.y + 1, 0);
            const std::int64_t last =
                std::min<std::int64_t>(stepY > 0 ? to.y - 1 : y, buffer.height - 1);
            for (std::int64_t row = first; row <= last; ++row) {
                buffer.pixels[row * buffer.width + x] = BLACK;
            }
        }
        return;
    }
    std::int64_t error = dx + dy;
    while (x != to.x || y != to.y) {
        plot(buffer, x, y);
        const std::int64_t doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace vemo
