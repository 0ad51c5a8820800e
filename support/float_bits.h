#pragma once

#include <cstdint>
#include <cstring>

namespace vemo {

// The bits of a float, for comparing and hashing exact values. Through
// memcpy rather than std::bit_cast: emscripten's C++ library (libc++ 13)
// has no std::bit_cast, and compilers turn this into one move anyway.
inline std::uint32_t floatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float floatFromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace vemo
