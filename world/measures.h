#pragma once

#include <array>
#include <cstddef>

#include "world/world.h"

namespace vemo {

// The run's totals at one frame, in double: what a window shows beside the
// picture, what vemo-sim --csv writes and what the energy graph keeps.
struct RunMeasures {
    double kinetic = 0;
    double potential = 0;
    double energy = 0;  // kinetic + potential
    double momentumX = 0;
    double momentumY = 0;
};

// The totals over the balls, each term in double from the float fields and
// summed from 0 in list order, so that every build gives the same bits:
//   kinetic    (0.5 * D(mass)) * ((D(vx) * D(vx)) + (D(vy) * D(vy)))
//   potential  (D(mass) * GRAVITY) * ((D(y) + hh) - D(radius))
//   momentum   D(mass) * D(vx), D(mass) * D(vy)
//   energy     kinetic + potential, of the two sums
// with hh = double(height / 2), the integer half the wall phase puts the
// floor at: a ball resting on the floor has potential 0 in a box of odd
// height too, where the exact half would leave it half a pixel's worth.
RunMeasures measureWorld(const World& world);

// The five series in one order, for what treats them alike.
inline constexpr std::size_t MEASURE_SERIES = 5;
inline std::array<double, MEASURE_SERIES> measureSeries(const RunMeasures& m) {
    return {m.kinetic, m.potential, m.energy, m.momentumX, m.momentumY};
}

}  // namespace vemo
