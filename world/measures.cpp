/*
 * Sums energy and momentum in one read-only pass over the balls, from the committed y, vx and vy,
 * not the step's predicted fields.
 */
#include "world/measures.h"

#include "support/precision.h"
#include "world/constants.h"

namespace vemo {

RunMeasures measureWorld(const World& world) {
    const double hh = static_cast<double>(world.box.height / 2);
    RunMeasures m;
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        const Ball& b = *world.balls.at(i);
        const double mass = f64(b.mass);
        m.kinetic += (0.5 * mass) * ((f64(b.vx) * f64(b.vx)) + (f64(b.vy) * f64(b.vy)));
        // In a box of height 7, hh is 3: radius 1 at y = -2 gives (-2 + 3) - 1 = 0.
        m.potential += (mass * GRAVITY) * ((f64(b.y) + hh) - f64(b.radius));
        m.momentumX += mass * f64(b.vx);
        m.momentumY += mass * f64(b.vy);
    }
    m.energy = m.kinetic + m.potential;
    return m;
}

}  // namespace vemo
