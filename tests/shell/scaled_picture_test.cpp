#include "shell/scaled_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace vemo {
namespace {

// A picture of size S shown across D screen pixels.
struct Stretch {
    int source, destination;
};

std::ostream& operator<<(std::ostream& out, const Stretch& s) {
    return out << s.source << " across " << s.destination;
}

class NearestSource : public ::testing::TestWithParam<Stretch> {};

// The oracle: the screen pixel's centre carried into the picture in
// floating point. Exact for these sizes: the quotients are far from
// whole numbers by more than rounding could move them, or exactly whole.
TEST_P(NearestSource, TakesThePixelUnderTheCentre) {
    const auto [s, d] = GetParam();
    for (int x = 0; x < d; ++x) {
        const int want = static_cast<int>(std::floor((x + 0.5) * s / d));
        ASSERT_EQ(nearestSource(x, d, s), want) << "screen pixel " << x;
    }
}

// Enlarged, every picture pixel shows, in order, as one or two (or, at
// whole scales, exactly `scale`) screen pixels: none skipped, none blended.
TEST_P(NearestSource, ShowsEveryPixelWholeAndInOrder) {
    const auto [s, d] = GetParam();
    std::vector<int> shown(static_cast<std::size_t>(s));
    int last = 0;
    for (int x = 0; x < d; ++x) {
        const int from = nearestSource(x, d, s);
        ASSERT_GE(from, last) << "screen pixel " << x;
        ASSERT_LT(from, s) << "screen pixel " << x;
        last = from;
        ++shown[static_cast<std::size_t>(from)];
    }
    const int low = d / s;
    for (int i = 0; i < s; ++i) {
        EXPECT_TRUE(shown[static_cast<std::size_t>(i)] == low ||
                    shown[static_cast<std::size_t>(i)] == low + 1)
            << "picture pixel " << i << " shown " << shown[static_cast<std::size_t>(i)] << " times";
    }
}

// A pointer over the enlarged picture names the picture pixel shown under
// it, and moves on by the screen's steps rather than the picture's; at
// the same size it is the screen pixel itself, as the unscaled shells
// name it.
TEST_P(NearestSource, APointerLandsOnThePixelShownUnderIt) {
    const auto [s, d] = GetParam();
    for (int x = 0; x < d; ++x) {
        const double at = sourcePosition(x, d, s);
        ASSERT_EQ(static_cast<int>(std::floor(at + 0.5)), nearestSource(x, d, s))
            << "screen pixel " << x << " at " << at;
        if (s == d) {
            ASSERT_EQ(at, x);
        }
    }
    // Beyond the edges too, where a held pointer may go.
    for (const int x : {-d, -1, d, 2 * d}) {
        EXPECT_NEAR(sourcePosition(x + 1, d, s) - sourcePosition(x, d, s),
                    static_cast<double>(s) / d, 1e-9)
            << "screen pixel " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Stretches, NearestSource,
                         ::testing::Values(Stretch{1, 1}, Stretch{392, 392}, Stretch{392, 784},
                                           Stretch{354, 708}, Stretch{392, 588}, Stretch{354, 531},
                                           Stretch{400, 500}, Stretch{381, 476}, Stretch{3, 7},
                                           Stretch{1, 5}, Stretch{392, 1176}));

TEST(NearestSource, HalfAgainShowsEverySecondPixelTwice) {
    std::vector<int> row;
    for (int x = 0; x < 9; ++x) {
        row.push_back(nearestSource(x, 9, 6));
    }
    EXPECT_EQ(row, (std::vector<int>{0, 1, 1, 2, 3, 3, 4, 5, 5}));
}

TEST(ScalePicture, DoublesEachPixelIntoTwoByTwo) {
    // Three by two, rows four apart: the unused column must never show.
    const std::vector<Pixel> pixels{1, 2, 3, 99, 4, 5, 6, 99};
    const FrameView picture{pixels.data(), 3, 2, 4};
    ScaledPicture out;
    const FrameView shown = scalePicture(picture, 6, 4, out);
    ASSERT_EQ(shown.width, 6);
    ASSERT_EQ(shown.height, 4);
    ASSERT_EQ(shown.stride, 6);
    const std::vector<Pixel> want{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3,
                                  4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6};
    EXPECT_EQ(std::vector<Pixel>(shown.pixels, shown.pixels + 24), want);
}

TEST(ScalePicture, FollowsTheRuleOnBothAxesAfterAResize) {
    std::vector<Pixel> pixels(5 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<Pixel>(i);
    }
    const FrameView picture{pixels.data(), 5, 4, 5};
    ScaledPicture out;
    (void)scalePicture(picture, 20, 20, out);  // larger first: the buffer is reused
    const FrameView shown = scalePicture(picture, 8, 7, out);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(shown.pixels[y * shown.stride + x],
                      pixels[static_cast<std::size_t>(nearestSource(y, 7, 4) * 5 +
                                                      nearestSource(x, 8, 5))])
                << x << ", " << y;
        }
    }
}

TEST(ScalePicture, NothingToShowGivesNoPicture) {
    const std::vector<Pixel> pixels{1};
    ScaledPicture out;
    EXPECT_EQ(scalePicture({pixels.data(), 1, 1, 1}, 0, 5, out).pixels, nullptr);
    EXPECT_EQ(scalePicture({pixels.data(), 1, 1, 1}, 5, 0, out).pixels, nullptr);
    EXPECT_EQ(scalePicture({}, 5, 5, out).pixels, nullptr);
}

class DensityLengths : public ::testing::TestWithParam<int> {};

// The window is sized from the 96-DPI client area and the picture is drawn
// at the 96-DPI size of the client area it got: the two must meet again.
TEST_P(DensityLengths, UnscaledUndoesScaled) {
    const int dpi = GetParam();
    for (int length = 0; length <= 2000; ++length) {
        ASSERT_EQ(unscaledLength(scaledLength(length, dpi), dpi), length) << length;
    }
}

TEST_P(DensityLengths, RoundToNearest) {
    const int dpi = GetParam();
    for (int length = 0; length <= 2000; ++length) {
        ASSERT_EQ(scaledLength(length, dpi),
                  static_cast<int>(std::floor(length * dpi / 96.0 + 0.5)))
            << length;
        if (length > 0) {
            ASSERT_EQ(unscaledLength(length, dpi),
                      std::max(1, static_cast<int>(std::floor(length * 96.0 / dpi + 0.5))))
                << length;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, DensityLengths,
                         ::testing::Values(96, 120, 144, 168, 192, 240, 288, 384));

TEST(DensityLengths, ASliverIsNeverEmpty) {
    EXPECT_EQ(unscaledLength(1, 288), 1);
    EXPECT_EQ(unscaledLength(0, 288), 0);
    EXPECT_EQ(scaledLength(400, 144), 600);
    EXPECT_EQ(scaledLength(400, 120), 500);
}

}  // namespace
}  // namespace vemo
