// The energy graph's strip: each column's kinetic, potential and total
// energy as a line from its least to its greatest value, on one scale from
// the strip's least energy (the bottom row) to its greatest (the top row),
// checked against rows worked out by hand.

#include "shell/graph_strip.h"

#include <gtest/gtest.h>

#include <cmath>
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

GraphColumn column(double kineticLow, double kineticHigh, double potential, double energy) {
    GraphColumn c{};
    c[0] = {kineticLow, kineticHigh};
    c[1] = {potential, potential};
    c[2] = {energy, energy};
    c[3] = {-1e9, 1e9};  // momentum is not on the strip's scale
    c[4] = {-1e9, 1e9};
    return c;
}

Pixel at(const std::vector<Pixel>& pixels, int width, int x, int y) {
    return pixels[static_cast<std::size_t>(y * width + x)];
}

TEST(GraphStrip, DrawsEachColumnOnOneScaleAndLeavesTheRestWhite) {
    // Energy 0 to 10 over 11 rows: the row of value v is 10 - v.
    const std::vector<GraphColumn> columns = {column(0, 4, 6, 10), column(2, 2, 8, 10),
                                              column(3, 9, 5, 9)};
    std::vector<Pixel> pixels;
    constexpr int WIDTH = 5;
    drawGraphStrip(pixels, WIDTH, 11, columns);
    ASSERT_EQ(pixels.size(), 55u);
    for (int y = 0; y <= 10; ++y) {
        const Pixel first = y == 0   ? ENERGY_COLOUR
                            : y == 4 ? POTENTIAL_COLOUR
                            : y >= 6 ? KINETIC_COLOUR
                                     : WHITE;
        EXPECT_EQ(at(pixels, WIDTH, 0, y), first) << y;
        const Pixel second = y == 0   ? ENERGY_COLOUR
                             : y == 2 ? POTENTIAL_COLOUR
                             : y == 8 ? KINETIC_COLOUR
                                      : WHITE;
        EXPECT_EQ(at(pixels, WIDTH, 1, y), second) << y;
        // The total over its parts where they meet, the potential over the kinetic.
        const Pixel third = y == 1             ? ENERGY_COLOUR
                            : y == 5           ? POTENTIAL_COLOUR
                            : y >= 1 && y <= 7 ? KINETIC_COLOUR
                                               : WHITE;
        EXPECT_EQ(at(pixels, WIDTH, 2, y), third) << y;
        EXPECT_EQ(at(pixels, WIDTH, 3, y), WHITE);
        EXPECT_EQ(at(pixels, WIDTH, 4, y), WHITE);
    }
}

TEST(GraphStrip, PutsSeveralColumnsInAPixelAsTheirWholeRange) {
    // Four columns in two pixels: pixel 0 is columns 0 and 1, pixel 1 the others.
    const std::vector<GraphColumn> columns = {column(0, 1, 5, 10), column(3, 4, 5, 10),
                                              column(1, 1, 5, 10), column(2, 2, 5, 10)};
    std::vector<Pixel> pixels;
    drawGraphStrip(pixels, 2, 11, columns);
    for (int y = 0; y <= 10; ++y) {
        const bool kinetic0 = y >= 6 && y <= 10;  // 0 to 4
        const bool kinetic1 = y >= 8 && y <= 9;   // 1 to 2
        const Pixel base = y == 0 ? ENERGY_COLOUR : y == 5 ? POTENTIAL_COLOUR : WHITE;
        EXPECT_EQ(at(pixels, 2, 0, y), base == WHITE && kinetic0 ? KINETIC_COLOUR : base) << y;
        EXPECT_EQ(at(pixels, 2, 1, y), base == WHITE && kinetic1 ? KINETIC_COLOUR : base) << y;
    }
}

TEST(GraphStrip, IsWhiteWithoutColumnsAndEmptyWithoutPixels) {
    std::vector<Pixel> pixels;
    drawGraphStrip(pixels, 3, 4, {});
    EXPECT_EQ(pixels, std::vector<Pixel>(12, WHITE));
    const std::vector<GraphColumn> columns = {column(0, 1, 2, 3)};
    drawGraphStrip(pixels, 0, 4, columns);
    EXPECT_TRUE(pixels.empty());
}

}  // namespace
}  // namespace vemo
