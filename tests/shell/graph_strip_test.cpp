// The energy graph's strip: each column's kinetic, potential and total
// energy as a line from its least to its greatest value, on one scale from
// the strip's least energy to its greatest in the upper band, the momentum's
// two components on their own scale in the lower band, and the cursor over
// both, checked against pictures worked out by hand; and the pixel of a
// column and the column of a pixel, against a plain search over the ranges
// each pixel draws.

#include "shell/graph_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vemo {
namespace {

struct RowCase {
    double value, low, high;
    int height;
    int row;
};

class GraphRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(GraphRows, PutTheLeastAtTheBottomAndTheGreatestAtTheTop) {
    const RowCase& c = GetParam();
    EXPECT_EQ(graphRow(c.value, c.low, c.high, c.height), c.row);
}

INSTANTIATE_TEST_SUITE_P(Values, GraphRows,
                         ::testing::Values(RowCase{10, 0, 10, 11, 0}, RowCase{0, 0, 10, 11, 10},
                                           RowCase{5, 0, 10, 11, 5}, RowCase{7.5, 0, 10, 11, 2},
                                           RowCase{-3, -4, 4, 64, 55}, RowCase{3, 3, 3, 64, 31},
                                           RowCase{11, 0, 10, 11, 0}, RowCase{NAN, 0, 10, 11, 0}));

struct BandCase {
    int height;
    GraphBands bands;
};

class GraphStripBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(GraphStripBands, GiveTheMomentumTheLowerThirdBelowALine) {
    const BandCase& c = GetParam();
    const GraphBands bands = graphBands(c.height);
    EXPECT_EQ(bands.energyRows, c.bands.energyRows);
    EXPECT_EQ(bands.momentumTop, c.bands.momentumTop);
    EXPECT_EQ(bands.momentumRows, c.bands.momentumRows);
}

INSTANTIATE_TEST_SUITE_P(Heights, GraphStripBands,
                         ::testing::Values(BandCase{64, {42, 43, 21}}, BandCase{16, {10, 11, 5}},
                                           BandCase{3, {1, 2, 1}}, BandCase{2, {2, 2, 0}},
                                           BandCase{1, {1, 1, 0}}));

struct Values {
    double kineticLow, kineticHigh, potential, energy;
    double pxLow, pxHigh, pyLow, pyHigh;
};

GraphColumn column(const Values& v) {
    GraphColumn c{};
    c[0] = {v.kineticLow, v.kineticHigh};
    c[1] = {v.potential, v.potential};
    c[2] = {v.energy, v.energy};
    c[3] = {v.pxLow, v.pxHigh};
    c[4] = {v.pyLow, v.pyHigh};
    return c;
}

// The strip as one letter a pixel, a string a row.
std::vector<std::string> letters(const std::vector<Pixel>& pixels, int width) {
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < pixels.size(); at += static_cast<std::size_t>(width)) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const Pixel p = pixels[at + static_cast<std::size_t>(x)];
            row += p == WHITE               ? '.'
                   : p == KINETIC_COLOUR    ? 'K'
                   : p == POTENTIAL_COLOUR  ? 'U'
                   : p == ENERGY_COLOUR     ? 'E'
                   : p == MOMENTUM_X_COLOUR ? 'x'
                   : p == MOMENTUM_Y_COLOUR ? 'y'
                   : p == CURSOR_COLOUR     ? '|'
                   : p == BAND_LINE_COLOUR  ? '-'
                                            : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(GraphStrip, DrawsTheEnergyAndTheMomentumInTheirBandsAndTheCursorOverBoth) {
    // 16 rows: energy 0 to 9 in rows 0 to 9 (the row of v is 9 - v), the
    // line in row 10, momentum -2 to 2 in rows 11 to 15 (the row of v is
    // 13 - v). Four columns in six pixels, the cursor at the last column.
    const std::vector<GraphColumn> columns = {
        column({0, 3, 5, 9, -2, -1, 2, 2}), column({2, 2, 6, 8, 0, 0, 1, 2}),
        column({4, 4, 4, 8, 1, 1, 1, 1}), column({1, 1, 1, 2, 0, 0, 0, 0})};
    std::vector<Pixel> pixels;
    drawGraphStrip(pixels, 6, 16, columns, 3);
    // The total over its parts, the potential over the kinetic, y over x
    // where they meet; the cursor over everything.
    const std::vector<std::string> expected = {
        "E..|..", ".EE|..", "...|..", ".U.|..", "U..|..", "..U|..", "K..|..", "KK.|..",
        "K..|..", "K..|..", "---|..", "yy.|..", ".yy|..", ".x.|..", "x..|..", "x..|..",
    };
    EXPECT_EQ(letters(pixels, 6), expected);
}

TEST(GraphStrip, PutsSeveralColumnsInAPixelAsTheirWholeRange) {
    // Four columns in two pixels: pixel 0 is columns 0 and 1, pixel 1 the
    // others, where the cursor of column 2 is drawn.
    const std::vector<GraphColumn> columns = {
        column({0, 1, 5, 9, -2, -2, 0, 0}), column({3, 4, 5, 9, 2, 2, 0, 0}),
        column({1, 1, 5, 9, 0, 0, 0, 0}), column({2, 2, 5, 9, 0, 0, 0, 0})};
    std::vector<Pixel> pixels;
    drawGraphStrip(pixels, 2, 16, columns);
    const std::vector<std::string> expected = {
        "EE", "..", "..", "..", "UU", "K.", "K.", "KK",
        "KK", "K.", "--", "x.", "x.", "yy", "x.", "x.",
    };
    EXPECT_EQ(letters(pixels, 2), expected);
    drawGraphStrip(pixels, 2, 16, columns, 2);
    for (const std::string& row : letters(pixels, 2)) {
        EXPECT_EQ(row[1], '|');
    }
}

TEST(GraphStrip, IsWhiteWithoutColumnsAndEmptyWithoutPixels) {
    std::vector<Pixel> pixels;
    drawGraphStrip(pixels, 3, 4, {}, 0);
    EXPECT_EQ(letters(pixels, 3), (std::vector<std::string>{"...", "...", "...", "..."}));
    const std::vector<GraphColumn> columns = {column({0, 1, 2, 3, 0, 0, 0, 0})};
    drawGraphStrip(pixels, 0, 4, columns);
    EXPECT_TRUE(pixels.empty());
}

struct StripSize {
    std::size_t columns;
    int width;
};

class GraphStripColumns : public ::testing::TestWithParam<StripSize> {};

// The pixel drawGraphStrip draws column c in, by a plain search over each
// pixel's range of columns.
int searchedPixel(std::size_t c, std::size_t n, int width) {
    const std::size_t w = static_cast<std::size_t>(width);
    for (std::size_t x = 0; x < w; ++x) {
        const std::size_t first = n <= w ? x : x * n / w;
        const std::size_t last = n <= w ? x + 1 : (x + 1) * n / w;
        if (first <= c && c < last) {
            return static_cast<int>(x);
        }
    }
    return -1;
}

TEST_P(GraphStripColumns, AndTheirPixelsAreEachOthersInverse) {
    const auto [n, width] = GetParam();
    for (std::size_t c = 0; c < n; ++c) {
        const int x = stripPixelOfColumn(c, n, width);
        ASSERT_EQ(x, searchedPixel(c, n, width)) << "column " << c;
        // A click on the pixel of c gives the first column that pixel draws.
        const std::size_t first = stripColumnOfPixel(x, n, width);
        EXPECT_LE(first, c);
        EXPECT_EQ(searchedPixel(first, n, width), x);
        EXPECT_TRUE(first == 0 || searchedPixel(first - 1, n, width) != x) << "column " << c;
    }
    const int drawn = static_cast<int>(std::min<std::size_t>(n, static_cast<std::size_t>(width)));
    for (int x = 0; x < drawn; ++x) {
        EXPECT_EQ(stripPixelOfColumn(stripColumnOfPixel(x, n, width), n, width), x);
        if (n <= static_cast<std::size_t>(width)) {
            EXPECT_EQ(stripColumnOfPixel(x, n, width), static_cast<std::size_t>(x));
        }
    }
    // Past the strip's ends and past its last column, its ends.
    EXPECT_EQ(stripColumnOfPixel(-5, n, width), 0u);
    EXPECT_EQ(stripColumnOfPixel(width + 3, n, width), stripColumnOfPixel(width - 1, n, width));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GraphStripColumns,
                         ::testing::Values(StripSize{1, 5}, StripSize{5, 5}, StripSize{3, 8},
                                           StripSize{1024, 700}, StripSize{1024, 1024},
                                           StripSize{1000, 1}, StripSize{7, 3},
                                           StripSize{1024, 333}, StripSize{2, 1023}));

}  // namespace
}  // namespace vemo
