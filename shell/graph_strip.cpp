/*
 * Draws an energy graph as a strip of pixels in two passes per band: the first finds the least and
 * greatest finite value of the band's series over all columns, the second paints each series as
 * vertical runs on that scale. The strip is whitened, then the line, the bands and the cursor are
 * laid on in that order, so later ones cover earlier ones. Band drawing, cursor and pixel lookup
 * rely on the same integer mapping of columns to pixels and must change together. For files of
 * pictures, the graph is fed after each paint and the strip is then copied under the picture into
 * one buffer.
 */
#include "shell/graph_strip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "support/float_to_int.h"

namespace vemo {
namespace {

// The series of measureSeries, with their colours, drawn in this order in
// their band: the total last, over its parts.
constexpr std::size_t KINETIC = 0;
constexpr std::size_t POTENTIAL = 1;
constexpr std::size_t ENERGY = 2;
constexpr std::size_t MOMENTUM_X = 3;
constexpr std::size_t MOMENTUM_Y = 4;

struct Drawn {
    std::size_t series;
    Pixel colour;
};
constexpr Drawn ENERGY_SERIES[] = {
    {KINETIC, KINETIC_COLOUR}, {POTENTIAL, POTENTIAL_COLOUR}, {ENERGY, ENERGY_COLOUR}};
constexpr Drawn MOMENTUM_SERIES[] = {{MOMENTUM_X, MOMENTUM_X_COLOUR},
                                     {MOMENTUM_Y, MOMENTUM_Y_COLOUR}};

// One band: `series` over rows top to top + rows - 1, on the scale of their
// least to greatest finite value in the whole strip.
void drawBand(std::vector<Pixel>& pixels, std::size_t width, int top, int rows,
              std::span<const GraphColumn> columns, std::span<const Drawn> series) {
    if (rows < 1) {
        return;
    }
    // Reversed infinities let the first finite range set both ends. If no range is finite, low
    // stays above high and the band is left blank.
    double low = INFINITY;
    double high = -INFINITY;
    for (const GraphColumn& column : columns) {
        for (const Drawn& drawn : series) {
            const SeriesRange& range = column[drawn.series];
            if (std::isfinite(range.min) && std::isfinite(range.max)) {
                low = std::min(low, range.min);
                high = std::max(high, range.max);
            }
        }
    }
    if (!(low <= high)) {
        return;  // nothing finite to draw
    }
    const std::size_t n = columns.size();
    const std::size_t drawnWidth = std::min(n, width);
    for (std::size_t x = 0; x < drawnWidth; ++x) {
        // Neighbouring pixels share a bound, so no column is skipped or used twice: 1024 columns
        // on 384 pixels give pixel 0 columns 0 and 1, and pixel 1 columns 2 to 4.
        const std::size_t first = n <= width ? x : x * n / width;
        const std::size_t last = n <= width ? x + 1 : (x + 1) * n / width;
        for (const Drawn& drawn : series) {
            double least = INFINITY;
            double most = -INFINITY;
            for (std::size_t c = first; c < last; ++c) {
                least = std::min(least, columns[c][drawn.series].min);
                most = std::max(most, columns[c][drawn.series].max);
            }
            // A NaN loses every comparison in std::min and std::max, so it is passed over beside
            // finite columns and alone leaves the starting infinities. An infinite value reaches
            // this test too, and the series gets a gap at this pixel.
            if (!std::isfinite(least) || !std::isfinite(most)) {
                continue;
            }
            // Rows count downwards, so the greatest value gives the upper end. Equal ends still
            // paint one pixel.
            const int from = top + graphRow(most, low, high, rows);
            const int to = top + graphRow(least, low, high, rows);
            for (int y = from; y <= to; ++y) {
                pixels[static_cast<std::size_t>(y) * width + x] = drawn.colour;
            }
        }
    }
}

}  // namespace

// At height 64 the momentum band has 21 rows from row 43, the line is row 42 and energy keeps rows
// 0 to 41.
GraphBands graphBands(int height) {
    const int momentumRows = height < 3 ? 0 : height / 3;
    const int energyRows = momentumRows == 0 ? std::max(height, 0) : height - momentumRows - 1;
    return {.energyRows = energyRows,
            .momentumTop = height - momentumRows,
            .momentumRows = momentumRows};
}

// Needs a height of at least 1, or the clamp's bounds would be reversed. With 21 rows and a scale
// of 0 to 10, 7.5 lands on row 20 * 2.5 / 10 = 5.
int graphRow(double value, double low, double high, int height) {
    const int bottom = height - 1;
    if (!(high > low)) {
        return bottom / 2;
    }
    const double row = static_cast<double>(bottom) * (high - value) / (high - low);
    return std::clamp(toInt(row), 0, bottom);
}

// With 1024 columns on 384 pixels, column 4 gives (5 * 384 - 1) / 1024 = 1, the pixel drawBand
// paints it in.
int stripPixelOfColumn(std::size_t column, std::size_t columns, int width) {
    const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
    if (columns <= w) {
        return static_cast<int>(column);
    }
    // The greatest x with x * n / w <= column: x * n < (column + 1) * w.
    return static_cast<int>(((column + 1) * w - 1) / columns);
}

// The early return for an empty graph keeps columns - 1 from wrapping round.
std::size_t stripColumnOfPixel(int x, std::size_t columns, int width) {
    if (columns == 0) {
        return 0;
    }
    const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
    const std::size_t at = static_cast<std::size_t>(std::clamp(x, 0, static_cast<int>(w) - 1));
    return columns <= w ? std::min(at, columns - 1) : at * columns / w;
}

void drawGraphStrip(std::vector<Pixel>& pixels, int width, int height,
                    std::span<const GraphColumn> columns, std::optional<std::size_t> cursor) {
    pixels.assign(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), WHITE);
    if (width < 1 || height < 1) {
        return;
    }
    const std::size_t w = static_cast<std::size_t>(width);
    const GraphBands bands = graphBands(height);
    // The line between the bands runs under the columns drawn only, so that
    // the strip is white wherever it holds no frames.
    if (bands.momentumRows != 0) {
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(
                                         static_cast<std::size_t>(bands.momentumTop - 1) * w),
                    std::min(columns.size(), w), BAND_LINE_COLOUR);
    }
    drawBand(pixels, w, 0, bands.energyRows, columns, ENERGY_SERIES);
    drawBand(pixels, w, bands.momentumTop, bands.momentumRows, columns, MOMENTUM_SERIES);
    if (cursor && *cursor < columns.size()) {
        const std::size_t x =
            static_cast<std::size_t>(stripPixelOfColumn(*cursor, columns.size(), width));
        if (x < w) {
            for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
                pixels[y * w + x] = CURSOR_COLOUR;
            }
        }
    }
}

// At 8 frames per column, frame 20 is in column 2, which covers frames 16 to 23.
std::optional<std::size_t> graphColumnOf(const EnergyGraph& graph, std::uint64_t frame) {
    if (frame >= graph.frames) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(frame / framesPerColumn(graph));
}

void drawGraphAt(std::vector<Pixel>& pixels, int width, const EnergyGraph& graph,
                 std::uint64_t shown) {
    drawGraphStrip(pixels, width, GRAPH_STRIP_HEIGHT, graphColumns(graph),
                   graphColumnOf(graph, shown));
}

// Repainting an unchanged last frame adds nothing, because the count has not moved. One call adds
// at most one frame, so skipping a call would leave the graph behind the run.
void feedGraphUnder(GraphUnder& under, std::uint64_t frames, const RunMeasures& measures) {
    if (under.graph.store.empty()) {
        beginGraph(under.graph);
    }
    if (frames > under.graph.frames) {
        addGraphFrame(under.graph, measures);
    }
}

FrameView stackGraphUnder(GraphUnder& under, const FrameView& view) {
    // With no frames the subtraction wraps to the largest value, which graphColumnOf answers with
    // no cursor.
    drawGraphAt(under.strip, view.width, under.graph, under.graph.frames - 1);
    const std::size_t width = static_cast<std::size_t>(view.width);
    under.picture.resize(width * static_cast<std::size_t>(view.height + GRAPH_STRIP_HEIGHT));
    // Copied row by row because the view's stride may exceed its width, while the stacked picture
    // has its rows packed.
    for (int y = 0; y < view.height; ++y) {
        const Pixel* row = view.pixels + static_cast<std::size_t>(y) * view.stride;
        std::copy(row, row + view.width,
                  under.picture.begin() + static_cast<std::ptrdiff_t>(y * width));
    }
    std::copy(under.strip.begin(), under.strip.end(),
              under.picture.begin() + static_cast<std::ptrdiff_t>(view.height * width));
    return {under.picture.data(), view.width, view.height + GRAPH_STRIP_HEIGHT, view.width};
}

}  // namespace vemo
