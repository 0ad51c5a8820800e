#include "shell/web/web_clocks.h"

#include <emscripten/html5.h>

namespace vemo {

// Both readings are doubles that stay far below 2^64, so the whole part
// converts exactly and its low 32 bits are the count; a direct conversion
// to 32 bits would be undefined once the page has run for 49.7 days.
std::uint32_t pageMilliseconds() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_performance_now()));
}

std::uint32_t pageWallSeconds() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_date_now() / 1000.0));
}

}  // namespace vemo
