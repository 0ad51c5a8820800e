#pragma once

#include <array>
#include <cstdint>

#include "world/contact_memory.h"

namespace vemo {

// One disc. Single-precision storage throughout; every formula widens to
// double, computes, and rounds back when it stores. Nothing reads the fields
// marked "unused" and the step does not maintain them; they stay because the
// record's size and field order are what the step moves through memory, so
// they are part of what its speed is measured on.
struct Ball {
    ContactMemory contacts;  // pairs examined this step, by the other's position
    float mass = 0;          // MASS_PER_RADIUS * radius, exactly
    float radius = 0;        // whole number, MIN_RADIUS to MIN_RADIUS + RADIUS_CHOICES - 1
    float x = 0, y = 0;      // committed centre: what is drawn
    float cax = 0, cay = 0;  // unused
    float cpx = 0, cpy = 0;  // unused
    float vx = 0, vy = 0;    // committed velocity
    float x0 = 0, y0 = 0;    // start position, unused after creation
    float ax = 0, ay = 0;    // acceleration of the step in progress
    float px = 0, py = 0;    // predicted centre; only the prediction phase writes it
    float nvx = 0, nvy = 0;  // predicted velocity; walls and pairs correct it
    float dvx = 0;           // unused
    // Which ball this is, for as long as it lives: its index among the balls
    // created with it. The list is sorted by height every step, so a list
    // position names a different ball from one step to the next. Not a
    // motion field; it takes the place of an unused float, keeping the
    // record's size and the offsets the step moves through.
    std::uint32_t id = 0;
    std::uint32_t reserved = 0;  // 0, or the number plus one of the pointer holding it
};

// Every field the motion depends on, in one order: what the state hash reads
// and what two worlds must agree on to move alike.
inline std::array<float, 12> motionFields(const Ball& b) {
    return {b.mass, b.radius, b.x, b.y, b.vx, b.vy, b.ax, b.ay, b.px, b.py, b.nvx, b.nvy};
}

}  // namespace vemo
