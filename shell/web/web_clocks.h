#pragma once

#include <cstdint>

#include "support/clocks.h"

namespace vemo {

// The browser's clocks: performance.now() as a millisecond count that wraps
// at 2^32 like a tick count, and Date's seconds since 1970 for the seed.
std::uint32_t pageMilliseconds();
std::uint32_t pageWallSeconds();

inline constexpr Clocks PAGE_CLOCKS{pageMilliseconds, pageWallSeconds};

}  // namespace vemo
