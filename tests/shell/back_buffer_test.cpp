/*
 * Checks the drawing functions pixel by pixel on small white buffers. Each test makes its buffer
 * with whiteBuffer, draws or clears on it, then reads the pixels back through at or by running
 * over the whole array. What is expected comes from counts and geometric rules, from a second
 * buffer with no drawing history, or from segmentOracle, which works out the same line
 * independently. The tests share no buffer, so they can run in any order.
 */
#include "shell/back_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "shell/frame_driver.h"

namespace vemo {
namespace {

// Neither BLACK nor WHITE, so a filled inside can be told from its ring and from untouched ground.
constexpr Pixel RED = rgb(200, 30, 30);

// Starts from an empty buffer and relies on growBackBuffer to make every new pixel white; the
// counts of drawn pixels below depend on that.
BackBuffer whiteBuffer(int width, int height) {
    BackBuffer buffer;
    growBackBuffer(buffer, width, height);
    return buffer;
}

// Does no bounds check: x = -1 would read the last pixel of the row above, and a y outside the
// buffer reads outside the array. Callers keep both on the buffer.
Pixel at(const BackBuffer& b, int x, int y) {
    return b.pixels[y * b.width + x];
}

struct DiscCase {
    int x, y, radius;
};

class DiscRaster : public ::testing::TestWithParam<DiscCase> {};

// A disc of radius r at (X, Y): columns X - r to X + r - 1, rows Y - r to
// Y + r - 1, a closed one-pixel black ring around a filled inside, and
// mirror images about both axes.
TEST_P(DiscRaster, CoversItsBoxWithASymmetricRing) {
    const auto [cx, cy, r] = GetParam();
    BackBuffer b = whiteBuffer(80, 80);
    drawDisc(b, cx, cy, static_cast<float>(r), RED);

    // If nothing is drawn these stay at their extremes, and the four box checks after the loop
    // fail.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const Pixel p = at(b, x, y);
            if (p == WHITE) {
                continue;
            }
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
            // The box has an even width, so the mirror axis lies between columns cx - 1 and cx.
            // With cx = 40 and r = 5, column 35 pairs with 2 * 40 - 1 - 35 = 44.
            EXPECT_EQ(p, at(b, 2 * cx - 1 - x, y)) << x << "," << y;
            EXPECT_EQ(p, at(b, x, 2 * cy - 1 - y)) << x << "," << y;
            // Inside pixels are surrounded by the disc; ring pixels touch
            // the outside on at least one side.
            const bool touchesOutside = at(b, x - 1, y) == WHITE || at(b, x + 1, y) == WHITE ||
                                        at(b, x, y - 1) == WHITE || at(b, x, y + 1) == WHITE;
            // An equality, so it fails both ways: a red pixel next to white is a gap in the ring,
            // and a black one with no white side is a ring too thick. The neighbours can be read
            // unchecked because each disc in the list stays clear of the buffer's edges.
            EXPECT_EQ(p == BLACK, touchesOutside) << x << "," << y;
        }
    }
    EXPECT_EQ(left, cx - r);
    EXPECT_EQ(right, cx + r - 1);
    EXPECT_EQ(top, cy - r);
    EXPECT_EQ(bottom, cy + r - 1);
    // At radius 1 the disc is 2 by 2 pixels and all of it is ring, so there is no red centre to
    // look for.
    if (r >= 2) {
        EXPECT_EQ(at(b, cx, cy), RED);
    }
}

// The centres 30, 50 and 37, 41 differ in x and y, so swapped coordinates would show up in the box
// checks.
INSTANTIATE_TEST_SUITE_P(Radii, DiscRaster,
                         ::testing::Values(DiscCase{40, 40, 1}, DiscCase{40, 40, 2},
                                           DiscCase{40, 40, 5}, DiscCase{30, 50, 9},
                                           DiscCase{40, 40, 16}, DiscCase{37, 41, 20}));

struct ClipCase {
    const char* name;
    Rect box;
    int pixelsExpected;  // -1: some, but fewer than the whole disc
};

class EllipseClipping : public ::testing::TestWithParam<ClipCase> {};

// Whatever the box, only pixels on the buffer change; a buffer with a
// guard band around the visible part shows no stray write.
TEST_P(EllipseClipping, DrawsWhatFallsInsideAndNothingElse) {
    BackBuffer b = whiteBuffer(20, 16);
    drawEllipse(b, GetParam().box, RED);
    int drawn = 0;
    for (Pixel p : b.pixels) {
        // Counts ring and inside alike, as either colour differs from WHITE.
        drawn += p != WHITE;
    }
    if (GetParam().pixelsExpected >= 0) {
        EXPECT_EQ(drawn, GetParam().pixelsExpected);
    } else {
        EXPECT_GT(drawn, 0);
    }
    // Drawing a box larger than the buffer must clip it, not enlarge the buffer to fit.
    EXPECT_EQ(b.pixels.size(), 20u * 16u);
}

// Huge is 4294967295 wide and high, more than an int holds, so subtracting its edges as ints would
// overflow. The boxes that cover everything must give all 320 pixels, which also means their ring
// lies off the buffer or replaces pixels without leaving white ones.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EllipseClipping,
    ::testing::Values(ClipCase{"TopLeftCorner", {-5, -5, 5, 5}, -1},
                      ClipCase{"BottomRightCorner", {15, 11, 25, 21}, -1},
                      ClipCase{"LeftEdge", {-8, 2, 4, 14}, -1},
                      ClipCase{"CoversEverything", {-1000, -1000, 1000, 1000}, 20 * 16},
                      ClipCase{"Huge", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 20 * 16},
                      ClipCase{"FarAway", {1000, 1000, 1010, 1010}, 0},
                      ClipCase{"FarNegative", {INT_MIN, 0, INT_MIN + 10, 10}, 0},
                      ClipCase{"EmptyFromNaN", {0, 0, 0, 0}, 0},
                      ClipCase{"Reversed", {10, 10, 2, 2}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A box drawn into a buffer that has drawn other sizes before must look
// exactly as it does in a fresh buffer: the rows planned for one size of
// box are kept for the next box of that size, and only of that size.
struct SizeAfterSizeCase {
    const char* name;
    std::vector<Rect> earlier;  // drawn first, then cleared away
    Rect box;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages; without
// it, it would dump the struct's raw bytes.
void PrintTo(const SizeAfterSizeCase& c, std::ostream* out) {
    *out << c.name;
}

class EllipseAfterOtherSizes : public ::testing::TestWithParam<SizeAfterSizeCase> {};

TEST_P(EllipseAfterOtherSizes, LooksAsInAFreshBuffer) {
    const SizeAfterSizeCase& c = GetParam();
    BackBuffer used = whiteBuffer(48, 40);
    for (const Rect& box : c.earlier) {
        drawEllipse(used, box, RED);
    }
    // Clears the pixels but goes on with the same buffer, because a new one would carry nothing
    // over from the earlier boxes.
    fillWhite(used, used.width, used.height);
    drawEllipse(used, c.box, RED);

    BackBuffer fresh = whiteBuffer(48, 40);
    drawEllipse(fresh, c.box, RED);
    for (int y = 0; y < fresh.height; ++y) {
        for (int x = 0; x < fresh.width; ++x) {
            // Stops at the first difference, where EXPECT_EQ could report up to 1920 pixels.
            ASSERT_EQ(at(used, x, y), at(fresh, x, y)) << x << "," << y;
        }
    }
}

// Seventeen boxes of different sizes: one more than the buffer keeps plans for.
std::vector<Rect> seventeenSizes() {
    std::vector<Rect> boxes;
    // Runs from 4 by 5 to 20 by 21. The case that uses these ends with {1, 1, 5, 6}, which is 4 by
    // 5 again but at another place, so the first size has to come out right after sixteen others
    // have followed it.
    for (int side = 4; side < 4 + 17; ++side) {
        boxes.push_back({0, 0, side, side + 1});
    }
    return boxes;
}

// Many pairs share one side and differ in the other, such as 30 by 30 followed by 30 by 7. Rows
// looked up by width or height alone would give the second box the first one's shape.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EllipseAfterOtherSizes,
    ::testing::Values(
        SizeAfterSizeCase{"WideAfterSquareOfItsWidth", {{2, 2, 32, 32}}, {2, 2, 32, 9}},
        SizeAfterSizeCase{"TallAfterSquareOfItsHeight", {{2, 2, 32, 32}}, {10, 2, 17, 32}},
        SizeAfterSizeCase{"ShorterAfterTallerOfItsWidth", {{4, 4, 24, 30}}, {4, 4, 24, 15}},
        SizeAfterSizeCase{"TallerAfterShorterOfItsWidth", {{4, 4, 24, 15}}, {4, 4, 24, 30}},
        SizeAfterSizeCase{"NarrowerAfterWiderOfItsHeight", {{4, 4, 30, 24}}, {4, 4, 15, 24}},
        SizeAfterSizeCase{"OddAfterEven", {{5, 5, 25, 25}}, {5, 5, 26, 26}},
        SizeAfterSizeCase{"TinyAfterLarge", {{0, 0, 32, 32}, {0, 0, 2, 3}}, {7, 7, 8, 8}},
        SizeAfterSizeCase{"OnePixelHighAfterOneColumn", {{3, 3, 4, 20}}, {3, 3, 20, 4}},
        SizeAfterSizeCase{"TwoByOneAfterOneByTwo", {{3, 3, 4, 5}}, {3, 3, 5, 4}},
        SizeAfterSizeCase{"ClippedAfterWhole", {{10, 10, 30, 30}}, {-5, 30, 15, 42}},
        SizeAfterSizeCase{"TooLargeToKeepAfterKept", {{0, 0, 32, 20}}, {0, 0, 40, 20}},
        SizeAfterSizeCase{"FirstSizeAgainAfterSeventeen", seventeenSizes(), {1, 1, 5, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    Point from, to;
    // Pixels left after clipping, with the end point not counted. ClippedUp starts at row 8 and
    // covers rows 8 to 0, so 9; Up ends at row 0 and leaves it out, so 8.
    int blackExpected;
};

class Lines : public ::testing::TestWithParam<LineCase> {};

TEST_P(Lines, StopBeforeTheEndPoint) {
    const LineCase& c = GetParam();
    BackBuffer b = whiteBuffer(20, 16);
    drawLine(b, c.from, c.to);
    int black = 0;
    for (Pixel p : b.pixels) {
        black += p == BLACK;
    }
    EXPECT_EQ(black, c.blackExpected);
    // Guards the unchecked read in at, and skips a line of no length, which draws not even its
    // start.
    if (c.from.x >= 0 && c.from.x < 20 && c.from.y >= 0 && c.from.y < 16 &&
        (c.from.x != c.to.x || c.from.y != c.to.y)) {
        EXPECT_EQ(at(b, c.from.x, c.from.y), BLACK);
    }
    if (c.to.x >= 0 && c.to.x < 20 && c.to.y >= 0 && c.to.y < 16) {
        EXPECT_EQ(at(b, c.to.x, c.to.y), WHITE);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Lines,
                         ::testing::Values(LineCase{"Right", {10, 8}, {20, 8}, 10},
                                           LineCase{"Left", {10, 8}, {2, 8}, 8},
                                           LineCase{"Up", {10, 8}, {10, 0}, 8},
                                           LineCase{"Down", {10, 8}, {10, 15}, 7},
                                           LineCase{"Diagonal", {0, 0}, {5, 5}, 5},
                                           LineCase{"NoLength", {4, 4}, {4, 4}, 0},
                                           LineCase{"ClippedRight", {10, 8}, {INT_MAX, 8}, 10},
                                           LineCase{"ClippedUp", {10, 8}, {10, INT_MIN}, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// A coloured segment, against a plain re-derivation in doubles: pixel i
// along the longer side of n, the other side the start's plus i times the
// slope rounded half up, the end point left out, and only what falls on the
// buffer. Ends far off every side show that the clipping changes no pixel.
struct SegmentCase {
    const char* name;
    Point from, to;
};

// Walks every step of the line, even those far off the buffer, so it needs no clipping arithmetic
// that could share a mistake with drawSegment. EndAtTheReach takes 16777206 steps here, of which
// ten land on the buffer.
std::vector<Pixel> segmentOracle(int width, int height, Point from, Point to) {
    std::vector<Pixel> pixels(static_cast<std::size_t>(width) * height, WHITE);
    // Widened before the subtraction, so that ends far apart can't overflow an int.
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double n = std::max(std::abs(dx), std::abs(dy));
    // With no length n is 0 and the body never runs, so the divisions by n below are never by
    // zero.
    for (double i = 0; i < n; ++i) {
        double x = from.x, y = from.y;
        if (std::abs(dx) >= std::abs(dy)) {
            x += dx > 0 ? i : -i;
            // Rounds the distance first and applies the sign afterwards, so ties move away from
            // the start in either direction. From 0, 0 to 4, 2 the offsets 0, 0.5, 1 and 1.5
            // become 0, 1, 1 and 2.
            y += (dy > 0 ? 1 : -1) * std::floor(i * std::abs(dy) / n + 0.5);
        } else {
            y += dy > 0 ? i : -i;
            x += (dx > 0 ? 1 : -1) * std::floor(i * std::abs(dx) / n + 0.5);
        }
        // Tested while still doubles, since converting a negative one to std::size_t is undefined.
        if (x >= 0 && x < width && y >= 0 && y < height) {
            pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = RED;
        }
    }
    return pixels;
}

class Segments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(Segments, DrawTheRoundedLineOnTheBufferAndStopBeforeTheEnd) {
    const SegmentCase& c = GetParam();
    BackBuffer b = whiteBuffer(20, 16);
    drawSegment(b, c.from, c.to, RED);
    const std::vector<Pixel> expected = segmentOracle(20, 16, c.from, c.to);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(at(b, x, y), expected[static_cast<std::size_t>(y) * 20 + x])
                << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Segments,
                         ::testing::Values(SegmentCase{"Right", {2, 3}, {15, 3}},
                                           SegmentCase{"Left", {15, 3}, {2, 3}},
                                           SegmentCase{"Down", {4, 1}, {4, 14}},
                                           SegmentCase{"Up", {4, 14}, {4, 1}},
                                           SegmentCase{"ShallowDownRight", {1, 2}, {18, 9}},
                                           SegmentCase{"ShallowUpLeft", {18, 9}, {1, 2}},
                                           SegmentCase{"SteepDownLeft", {12, 0}, {5, 15}},
                                           SegmentCase{"SteepUpRight", {5, 15}, {12, 0}},
                                           SegmentCase{"HalfwayTies", {0, 0}, {4, 2}},
                                           SegmentCase{"Diagonal", {3, 3}, {13, 13}},
                                           SegmentCase{"OnePixel", {7, 7}, {8, 8}},
                                           SegmentCase{"NoLength", {7, 7}, {7, 7}},
                                           SegmentCase{"InFromFarLeft", {-5000, -1200}, {10, 8}},
                                           SegmentCase{"OutToFarRight", {10, 8}, {9000, 3000}},
                                           SegmentCase{"AcrossFromAbove", {-30, -400}, {40, 400}},
                                           SegmentCase{"AcrossFromBelow", {25, 300}, {-6, -200}},
                                           SegmentCase{"PastTheCorner", {-10, 30}, {30, -10}},
                                           SegmentCase{"WhollyOff", {-40, -3}, {-2, -50}},
                                           SegmentCase{"EndAtTheReach", {10, 8}, {16777216, 8}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An end beyond the reach draws nothing, however much of the line would
// cross the buffer: only a runaway ball gives one.
TEST(Segments, BeyondTheReachDrawNothing) {
    // The first two are one pixel further out than EndAtTheReach, which still draws. Between them
    // the four put the far coordinate in x and in y, on the start, on the end and on both.
    for (const auto& [from, to] :
         {std::pair{Point{10, 8}, Point{16777217, 8}}, std::pair{Point{-16777217, 8}, Point{10, 8}},
          std::pair{Point{INT_MIN, INT_MIN}, Point{INT_MAX, INT_MAX}},
          std::pair{Point{3, INT_MAX}, Point{3, 2}}}) {
        BackBuffer b = whiteBuffer(20, 16);
        drawSegment(b, from, to, RED);
        // Counts white, so a stray pixel of whatever colour fails the test.
        EXPECT_EQ(std::count(b.pixels.begin(), b.pixels.end(), WHITE), 20 * 16);
    }
}

TEST(BackBuffer, FillWhiteStaysInsideTheRectangleAndTheBuffer) {
    BackBuffer b = whiteBuffer(10, 8);
    // The buffer starts out white, where clearing would leave no trace.
    std::fill(b.pixels.begin(), b.pixels.end(), RED);
    fillWhite(b, 4, 3);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(at(b, x, y), x < 4 && y < 3 ? WHITE : RED) << x << "," << y;
        }
    }
    // Without clipping, rows and columns past 10 by 8 would be written outside the array. Pixel 9,
    // 7 is the last one and was still red.
    fillWhite(b, 1000, 1000);  // clipped to the buffer
    EXPECT_EQ(at(b, 9, 7), WHITE);
}

TEST(BackBuffer, GrowsButNeverShrinksAndKeepsItsPixels) {
    BackBuffer b = whiteBuffer(4, 3);
    // Index 6 is pixel 2, 1 at width 4. At width 6 the same pixel belongs at index 8, so growing
    // has to move rows; merely resizing the array would leave the red at 0, 1.
    b.pixels[1 * 4 + 2] = RED;
    growBackBuffer(b, 2, 2);
    EXPECT_EQ(b.width, 4);
    EXPECT_EQ(b.height, 3);
    growBackBuffer(b, 6, 5);
    EXPECT_EQ(b.width, 6);
    EXPECT_EQ(b.height, 5);
    EXPECT_EQ(at(b, 2, 1), RED);
    // The far corner exists only since the second growth, so this checks that added pixels come
    // out white.
    EXPECT_EQ(at(b, 5, 4), WHITE);
}

}  // namespace
}  // namespace vemo
