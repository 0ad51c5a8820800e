#pragma once

#include <cstdint>

namespace vemo {

// Whole pixels from a double: truncate toward zero to 64 bits and keep the low
// 32. NaN, infinities and values beyond 64 bits give 0. A bare static_cast<int>
// would be undefined behaviour for exactly the values a runaway ball produces,
// and x86's cvttsd2si answers those with INT_MIN instead of a defined value.
constexpr std::int32_t toInt(double value) {
    constexpr double TWO_TO_63 = 9223372036854775808.0;
    if (!(value >= -TWO_TO_63 && value < TWO_TO_63)) {
        return 0;
    }
    const auto wide = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}

}  // namespace vemo
