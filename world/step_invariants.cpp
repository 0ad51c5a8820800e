/*
 * Checks a stepped world, first its order by height and then each ball's contact memory, and
 * returns a message for the first break found.
 */
#include "world/step_invariants.h"

#include <cmath>

namespace vemo {

const char* brokenStepInvariant(const World& world) {
    const BallList& balls = world.balls;
    const std::uint32_t n = balls.count();
    bool anyNaN = false;
    for (std::uint32_t i = 0; i < n; ++i) {
        anyNaN = anyNaN || std::isnan(balls.at(i)->y);
    }
    // Infinities have a place in the order; only NaN compares false both ways.
    for (std::uint32_t i = 1; i < n && !anyNaN; ++i) {
        if (balls.at(i)->y < balls.at(i - 1)->y) {
            return "the list is not ascending by y";
        }
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const ContactMemory& contacts = balls.at(i)->contacts;
        // The size test alone would miss a memory holding its own position in place of another's.
        if (contacts.contains(i)) {
            return "a contact memory holds its own position";
        }
        // Inside this loop n is at least 1, so n - 1 cannot wrap.
        if (contacts.size() != n - 1) {
            return "a contact memory does not hold one entry for each other position";
        }
    }
    return nullptr;
}

}  // namespace vemo
