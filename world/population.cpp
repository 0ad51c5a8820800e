/*
 * Fills a world's ball list and empties it again. Creation reads the box and draws from the
 * generator, so both must be set beforehand; it appends to whatever the list already holds.
 */
#include "world/population.h"

#include <memory>

namespace vemo {

void createBalls(World& world, unsigned count) {
    const int width = world.box.width;
    const int height = world.box.height;
    if (width < 1 || height < 1) {
        return;
    }
    for (unsigned k = 0; k < count; ++k) {
        auto ball = std::make_unique<Ball>();
        // The order of the draws decides which world a seed gives. With a width of 400, a
        // remainder of 0 to 399 becomes -200 to 199.
        const int x = world.random.next() % width - width / 2;
        const int y = world.random.next() % height - height / 2;
        const int radius = world.random.next() % RADIUS_CHOICES + MIN_RADIUS;
        ball->x = ball->x0 = static_cast<float>(x);
        ball->y = ball->y0 = static_cast<float>(y);
        ball->radius = static_cast<float>(radius);
        ball->mass = static_cast<float>(radius * MASS_PER_RADIUS);
        // Read before the append, so it equals the ball's starting index.
        ball->id = world.balls.count();
        world.balls.append(std::move(ball));
    }
    // Size every contact table for the final list now, so no step allocates.
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        world.balls.at(i)->contacts.reserve(world.balls.count());
    }
}

void destroyBalls(World& world) {
    while (world.balls.count() != 0) {
        world.balls.removeLast();
    }
}

}  // namespace vemo
