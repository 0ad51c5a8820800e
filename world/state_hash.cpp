/*
 * Folds the clock's last time, then each ball's motion fields, into a running 64-bit value, so the
 * same balls in another order generally hash differently.
 */
#include "world/state_hash.h"

#include <cmath>

#include "support/float_bits.h"

namespace vemo {

namespace {
constexpr std::uint32_t CANONICAL_NAN = 0x7fc00000u;
}

void StateHash::add(std::uint32_t word) {
    // Shifting takes the lowest byte first whatever the machine's byte order.
    for (int shift = 0; shift < 32; shift += 8) {
        value_ = (value_ ^ ((word >> shift) & 0xffu)) * 1099511628211ull;
    }
}

void StateHash::add(float f) {
    add(std::isnan(f) ? CANONICAL_NAN : floatBits(f));
}

void StateHash::add(const World& world) {
    add(world.clock.lastTime);
    for (std::uint32_t i = 0; i < world.balls.count(); ++i) {
        for (const float f : motionFields(*world.balls.at(i))) {
            add(f);
        }
    }
}

std::uint64_t stateHash(const World& world) {
    StateHash hash;
    hash.add(world);
    return hash.value();
}

}  // namespace vemo
