/*
 * Both readings narrow a standard library clock's count to 32 bits.
 */
#include "support/clocks.h"

#include <chrono>
#include <ctime>

namespace vemo {

std::uint32_t millisecondClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // The unsigned cast is modulo 2^32, so 4294967301 ms reads as 5.
    return static_cast<std::uint32_t>(ms);
}

std::uint32_t wallClockSeconds() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

}  // namespace vemo
