#pragma once

// The energy graph as a strip of pixels below the picture, in two bands,
// since energy and momentum have different units and sizes: above, the
// kinetic, potential and total energy of every column on one scale from the
// least to the greatest energy the strip shows; below a grey line (under
// the columns drawn), the momentum's x and y components on a scale of
// their own, from the least to the greatest of the two. Each series is
// drawn in each column as the line from its least to its greatest value
// there. A cursor marks the shown frame's column across both. Drawn by our own code, so every
// window gives the same pixels; the legend (GRAPH_LEGEND) is written beside it by each window in
// its own text, so that the strip stays free of fonts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/back_buffer.h"
#include "shell/energy_graph.h"
#include "shell/frame_driver.h"
#include "shell/texts.h"

namespace vemo {

inline constexpr int GRAPH_STRIP_HEIGHT = 64;
inline constexpr Pixel KINETIC_COLOUR = rgb(224, 96, 0);
inline constexpr Pixel POTENTIAL_COLOUR = rgb(0, 96, 224);
inline constexpr Pixel ENERGY_COLOUR = BLACK;
inline constexpr Pixel MOMENTUM_X_COLOUR = rgb(160, 0, 160);
inline constexpr Pixel MOMENTUM_Y_COLOUR = rgb(0, 144, 112);
inline constexpr Pixel CURSOR_COLOUR = rgb(224, 0, 32);
inline constexpr Pixel BAND_LINE_COLOUR = rgb(200, 200, 200);

// What every window writes beside its strip, in this order: each series by
// the letters numbersText gives it (px and py the momentum's x and y), and
// the cursor; short, so that it fits above a strip as wide as the box.
struct GraphLegendEntry {
    std::string_view name;
    Pixel colour;
};
inline constexpr GraphLegendEntry GRAPH_LEGEND[] = {
    {VEMO_LEGEND_KINETIC, KINETIC_COLOUR},       {VEMO_LEGEND_POTENTIAL, POTENTIAL_COLOUR},
    {VEMO_LEGEND_ENERGY, ENERGY_COLOUR},         {VEMO_LEGEND_MOMENTUM_X, MOMENTUM_X_COLOUR},
    {VEMO_LEGEND_MOMENTUM_Y, MOMENTUM_Y_COLOUR}, {VEMO_LEGEND_CURSOR, CURSOR_COLOUR},
};

// Every colour a strip may hold, for a palette (a GIF's).
inline constexpr Pixel GRAPH_STRIP_COLOURS[] = {WHITE,         KINETIC_COLOUR,    POTENTIAL_COLOUR,
                                                ENERGY_COLOUR, MOMENTUM_X_COLOUR, MOMENTUM_Y_COLOUR,
                                                CURSOR_COLOUR, BAND_LINE_COLOUR};

// The rows of a strip `height` tall: the energy band from row 0, the grey
// line, then the momentum band to the bottom (a third of the strip, none
// in a strip under 3 rows, which is all energy).
struct GraphBands {
    int energyRows = 0;
    int momentumTop = 0;  // the line is the row above it, when there is a band
    int momentumRows = 0;
};
GraphBands graphBands(int height);

// The row of `value` in a band of `height` rows from `low` (the bottom
// row) to `high` (the top one); the middle row when they are the same.
int graphRow(double value, double low, double high, int height);

// The pixel column that draws graph column `column` of `columns` in a strip
// `width` wide: column x itself with fewer columns than pixels, or else the
// pixel x whose columns x * n / width up to (x + 1) * n / width hold it.
int stripPixelOfColumn(std::size_t column, std::size_t columns, int width);

// The first graph column pixel `x` (clamped to the strip) draws: the
// inverse of stripPixelOfColumn, which gives x back for every x drawn.
// Past the last column drawn, the last column.
std::size_t stripColumnOfPixel(int x, std::size_t columns, int width);

// `width` by `height` pixels, rows `width` apart, white but for the graph:
// column x shows the graph's columns x * n / width up to (x + 1) * n /
// width of its n, or with fewer columns than pixels column x alone; a
// one-pixel line in CURSOR_COLOUR over the whole height at the pixel of
// graph column `cursor`, when there is one.
void drawGraphStrip(std::vector<Pixel>& pixels, int width, int height,
                    std::span<const GraphColumn> columns,
                    std::optional<std::size_t> cursor = std::nullopt);

// The graph column that holds `frame`; none past the graph's frames.
std::optional<std::size_t> graphColumnOf(const EnergyGraph& graph, std::uint64_t frame);

// The strip of `graph` `width` wide and GRAPH_STRIP_HEIGHT tall, its
// cursor at frame `shown`: what every window draws below its picture and
// vemo-sim --graph below each of its pictures, so that they agree pixel for
// pixel for the same frames.
void drawGraphAt(std::vector<Pixel>& pixels, int width, const EnergyGraph& graph,
                 std::uint64_t shown);

// A picture with the strip under it, for a file of pictures (vemo-sim's
// --graph, a clip): the graph of the frames drawn so far, fed one frame at
// a time, and the buffers of the last picture stacked.
struct GraphUnder {
    EnergyGraph graph;
    std::vector<Pixel> strip;
    std::vector<Pixel> picture;
};

// Adds `measures` as the graph's next frame when `frames` (the frames
// stepped so far, counting the one shown) is past what it holds: called
// after every paint, whether its picture is kept or not.
void feedGraphUnder(GraphUnder& under, std::uint64_t frames, const RunMeasures& measures);

// `view` with the strip of the graph's last frame under it, as a window
// shows it at that frame as its last, GRAPH_STRIP_HEIGHT taller. The view
// is `under`'s until the next call.
FrameView stackGraphUnder(GraphUnder& under, const FrameView& view);

}  // namespace vemo
