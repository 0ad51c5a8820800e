#pragma once

// The energy graph as a strip of pixels below the picture: the kinetic,
// potential and total energy of every column, each as the line from its
// least to its greatest value in the column, on one scale from the least to
// the greatest energy the strip shows. Drawn by our own code, so every
// window gives the same pixels.

#include <span>
#include <vector>

#include "shell/back_buffer.h"
#include "shell/energy_graph.h"

namespace vemo {

inline constexpr int GRAPH_STRIP_HEIGHT = 64;
inline constexpr Pixel KINETIC_COLOUR = rgb(224, 96, 0);
inline constexpr Pixel POTENTIAL_COLOUR = rgb(0, 96, 224);
inline constexpr Pixel ENERGY_COLOUR = BLACK;

// The row of `value` in a strip of `height` rows from `low` (the bottom
// row) to `high` (the top one); the middle row when they are the same.
int graphRow(double value, double low, double high, int height);

// `width` by `height` pixels, rows `width` apart, white but for the graph:
// column x shows the graph's columns x * n / width up to (x + 1) * n /
// width of its n, or with fewer columns than pixels column x alone.
void drawGraphStrip(std::vector<Pixel>& pixels, int width, int height,
                    std::span<const GraphColumn> columns);

}  // namespace vemo
