#pragma once

#include "world/world.h"

namespace vemo {

// What every step that ran leaves true, whatever the balls' values: the list
// ascending by y (unless a y is NaN, which has no place in an order), and
// every ball's contact memory holding one entry for each other position and
// none for its own. Returns nothing when all of it holds, else what broke.
// Built with VEMO_CHECK_INVARIANTS, the step checks it after every step and
// aborts on a break; the step fuzzer checks it after every call.
const char* brokenStepInvariant(const World& world);

}  // namespace vemo
