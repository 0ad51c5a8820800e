#include "shell/graph_strip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "support/float_to_int.h"

namespace vemo {
namespace {

// The energy series of measureSeries, with their colours, drawn in this
// order: the total last, over its parts.
constexpr std::size_t KINETIC = 0;
constexpr std::size_t POTENTIAL = 1;
constexpr std::size_t ENERGY = 2;
constexpr std::pair<std::size_t, Pixel> DRAWN[] = {
    {KINETIC, KINETIC_COLOUR}, {POTENTIAL, POTENTIAL_COLOUR}, {ENERGY, ENERGY_COLOUR}};

}  // namespace

int graphRow(double value, double low, double high, int height) {
    const int bottom = height - 1;
    if (!(high > low)) {
        return bottom / 2;
    }
    const double row = static_cast<double>(bottom) * (high - value) / (high - low);
    return std::clamp(toInt(row), 0, bottom);
}

void drawGraphStrip(std::vector<Pixel>& pixels, int width, int height,
                    std::span<const GraphColumn> columns) {
    pixels.assign(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), WHITE);
    if (width < 1 || height < 1 || columns.empty()) {
        return;
    }
    double low = INFINITY;
    double high = -INFINITY;
    for (const GraphColumn& column : columns) {
        for (const auto& [series, colour] : DRAWN) {
            if (std::isfinite(column[series].min) && std::isfinite(column[series].max)) {
                low = std::min(low, column[series].min);
                high = std::max(high, column[series].max);
            }
        }
    }
    if (!(low <= high)) {
        return;  // nothing finite to draw
    }
    const std::size_t n = columns.size();
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t drawnWidth = std::min(n, w);
    for (std::size_t x = 0; x < drawnWidth; ++x) {
        const std::size_t first = n <= w ? x : x * n / w;
        const std::size_t last = n <= w ? x + 1 : (x + 1) * n / w;
        for (const auto& [series, colour] : DRAWN) {
            double least = INFINITY;
            double most = -INFINITY;
            for (std::size_t c = first; c < last; ++c) {
                least = std::min(least, columns[c][series].min);
                most = std::max(most, columns[c][series].max);
            }
            if (!std::isfinite(least) || !std::isfinite(most)) {
                continue;
            }
            const int top = graphRow(most, low, high, height);
            const int bottom = graphRow(least, low, high, height);
            for (int y = top; y <= bottom; ++y) {
                pixels[static_cast<std::size_t>(y) * w + x] = colour;
            }
        }
    }
}

}  // namespace vemo
