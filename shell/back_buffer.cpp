#include "shell/back_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vemo {
namespace {

// Sets `count` pixels from `first` on to `colour`, four to a store where
// SSE2 is there: GCC builds this project without its vectoriser (see
// VemoExactArithmetic.cmake), and a disc is a few dozen runs of a few to a
// few dozen pixels.
void fillPixels(Pixel* first, std::size_t count, Pixel colour) {
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    for (; count >= 4; count -= 4, first += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first), four);
    }
#endif
    std::fill_n(first, count, colour);
}

// Sets pixels [x0, x1] of `row`, clipped to the buffer's width.
void fillRun(const BackBuffer& buffer, Pixel* row, std::int64_t x0, std::int64_t x1, Pixel colour) {
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, buffer.width - 1);
    if (x0 <= x1) {
        fillPixels(row + x0, static_cast<std::size_t>(x1 - x0 + 1), colour);
    }
}

// Sets pixels [x0, x1] of row y, clipped to the buffer.
void fillSpan(BackBuffer& buffer, std::int64_t y, std::int64_t x0, std::int64_t x1, Pixel colour) {
    if (y >= 0 && y < buffer.height) {
        fillRun(buffer, buffer.pixels.data() + y * buffer.width, x0, x1, colour);
    }
}

void plot(BackBuffer& buffer, std::int64_t x, std::int64_t y) {
    if (x >= 0 && x < buffer.width && y >= 0 && y < buffer.height) {
        buffer.pixels[y * buffer.width + x] = BLACK;
    }
}

// The columns of one row of an ellipse, as an inclusive span; empty when
// first > last. Worked in doubled coordinates so that pixel centres (2x + 1)
// and the box's centre are whole numbers: a pixel is inside when its centre
// is, and the span of a row is symmetric about the centre by construction,
// whatever the rounding of the square root. Rows and columns count from the
// box's top-left corner: a row's columns depend on the box's size alone.
struct Span {
    std::int64_t first = 1;
    std::int64_t last = 0;
};

struct EllipseShape {
    std::int64_t width, height;  // the box's sides, the doubled semi-axes

    Span row(std::int64_t k) const {
        if (k < 0 || k >= height) {
            return {};
        }
        const auto w = static_cast<double>(width);
        const auto h = static_cast<double>(height);
        const double dy = (2.0 * static_cast<double>(k) + 1.0 - h) / h;
        // Not negative, so truncation is the floor.
        const auto reach = static_cast<std::int64_t>(w * std::sqrt(std::max(0.0, 1.0 - dy * dy)));
        // 2x + 1 within [width - reach, width + reach]: x from half of
        // width - reach - 1 rounded up to half of width + reach - 1 rounded
        // down (whole numbers, so arithmetic shifts).
        return {(width - reach) >> 1, (width + reach - 1) >> 1};
    }
};

// Row k and the rows above and below it: the ring is where a neighbour to
// the side, above or below lies outside, so what the rows above and below
// both cover, less the row's own ends, is the inside.
EllipseRow planRow(const EllipseShape& shape, std::int64_t k) {
    const Span above = shape.row(k - 1);
    const Span here = shape.row(k);
    const Span below = shape.row(k + 1);
    EllipseRow plan{here.first, here.last, std::max({here.first + 1, above.first, below.first}),
                    std::min({here.last - 1, above.last, below.last})};
    if (above.first > above.last || below.first > below.last || plan.innerFirst > plan.innerLast) {
        plan.innerFirst = here.last + 1;
        plan.innerLast = here.last;
    }
    return plan;
}

// The kept plan of a box's size, or none for a box too large to keep.
const EllipsePlan* plannedShape(BackBuffer& buffer, std::int64_t width, std::int64_t height) {
    if (width > EllipsePlan::MAX_SIDE || height > EllipsePlan::MAX_SIDE) {
        return nullptr;
    }
    for (const EllipsePlan& plan : buffer.plans) {
        if (plan.width == width && plan.height == height) {
            return &plan;
        }
    }
    EllipsePlan& plan = buffer.plans[buffer.nextPlan];
    buffer.nextPlan = (buffer.nextPlan + 1) % buffer.plans.size();
    const EllipseShape shape{width, height};
    for (std::int64_t k = 0; k < height; ++k) {
        plan.rows[k] = planRow(shape, k);
    }
    plan.width = width;
    plan.height = height;
    return &plan;
}

// Paints a planned row whose pixels all lie on the buffer.
void paintRow(Pixel* row, const EllipseRow& plan, Pixel fill) {
    if (plan.first > plan.last) {
        return;
    }
    fillPixels(row + plan.first, static_cast<std::size_t>(plan.innerFirst - plan.first), BLACK);
    fillPixels(row + plan.innerFirst,
               static_cast<std::size_t>(plan.innerLast + 1 - plan.innerFirst), fill);
    fillPixels(row + plan.innerLast + 1, static_cast<std::size_t>(plan.last - plan.innerLast),
               BLACK);
}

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
    const std::int64_t width = right - left;
    const std::int64_t height = bottom - top;
    const EllipseShape shape{width, height};
    const EllipsePlan* const kept = plannedShape(buffer, width, height);
    // A disc wholly on the buffer, the usual case: no clipping.
    if (kept != nullptr && left >= 0 && top >= 0 && right <= buffer.width &&
        bottom <= buffer.height) {
        Pixel* row = buffer.pixels.data() + top * buffer.width + left;
        for (std::int64_t k = 0; k < height; ++k, row += buffer.width) {
            paintRow(row, kept->rows[k], fill);
        }
        return;
    }
    // Otherwise only the rows that are on the buffer, each clipped: a box
    // from runaway coordinates costs no more than the buffer's height.
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(bottom, buffer.height);
    for (std::int64_t y = firstRow; y < lastRow; ++y) {
        const EllipseRow plan = kept != nullptr ? kept->rows[y - top] : planRow(shape, y - top);
        if (plan.first <= plan.last) {
            Pixel* const row = buffer.pixels.data() + y * buffer.width;
            fillRun(buffer, row, left + plan.first, left + plan.innerFirst - 1, BLACK);
            fillRun(buffer, row, left + plan.innerFirst, left + plan.innerLast, fill);
            fillRun(buffer, row, left + plan.innerLast + 1, left + plan.last, BLACK);
        }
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

void drawSegment(BackBuffer& buffer, Point from, Point to, Pixel colour) {
    for (const std::int64_t end : {from.x, from.y, to.x, to.y}) {
        if (end < -SEGMENT_REACH || end > SEGMENT_REACH) {
            return;
        }
    }
    const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
    const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    // The longer side is the major one: pixel i of the line lies i steps
    // along it from the start.
    const std::int64_t count = alongX ? std::abs(dx) : std::abs(dy);
    if (count == 0) {
        return;
    }
    const std::int64_t rise = alongX ? std::abs(dy) : std::abs(dx);
    const std::int64_t majorStep = (alongX ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t minorStep = (alongX ? dy : dx) > 0 ? 1 : -1;
    const std::int64_t majorStart = alongX ? from.x : from.y;
    const std::int64_t minorStart = alongX ? from.y : from.x;
    const std::int64_t majorSide = alongX ? buffer.width : buffer.height;
    const std::int64_t minorSide = alongX ? buffer.height : buffer.width;
    // The steps whose major coordinate is on the buffer.
    const std::int64_t first = majorStep > 0
                                   ? std::max<std::int64_t>(0, -majorStart)
                                   : std::max<std::int64_t>(0, majorStart - majorSide + 1);
    const std::int64_t last = majorStep > 0 ? std::min(count - 1, majorSide - 1 - majorStart)
                                            : std::min(count - 1, majorStart);
    if (first > last) {
        return;
    }
    // Pixel i's minor offset is (2 i rise + count) div (2 count): worked
    // out for the first pixel on the buffer (a division only when the line
    // starts off it: a trail is thousands of lines of a pixel or two), then
    // carried along, the remainder never reaching 2 count since rise <= count.
    const std::int64_t denominator = 2 * count;
    const std::int64_t numerator = 2 * first * rise + count;
    std::int64_t offset = first == 0 ? 0 : numerator / denominator;
    std::int64_t remainder = first == 0 ? count : numerator % denominator;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = majorStart + majorStep * i;
        const std::int64_t minor = minorStart + minorStep * offset;
        if (minor >= 0 && minor < minorSide) {
            buffer.pixels[alongX ? minor * buffer.width + major : major * buffer.width + minor] =
                colour;
        }
        remainder += 2 * rise;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++offset;
        }
    }
}

}  // namespace vemo
