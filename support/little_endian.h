#pragma once

#include <cstdint>
#include <vector>

namespace vemo {

// 32-bit words as four bytes, lowest first, whatever the processor's own
// order: a snapshot's bytes then mean the same on every platform.
inline void putWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(word >> shift));
    }
}

// Reads one word written by putWord and moves `in` past it.
inline std::uint32_t getWord(const std::uint8_t*& in) {
    std::uint32_t word = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        word |= static_cast<std::uint32_t>(*in++) << shift;
    }
    return word;
}

}  // namespace vemo
