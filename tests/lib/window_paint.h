#pragma once

// One paint of a window in a scripted run, as the tests of the record and
// its writer give them.

#include <cstdint>

#include "shell/frame_driver.h"

namespace vemo::testing {

// One paint of the window: its client area and the real clock at that moment.
struct Paint {
    ClientSize client;
    std::uint32_t ms = 0;
};

}  // namespace vemo::testing
