#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/float_bits.h"

namespace vemo::fuzz {

// Reads a fuzz input front to back as little-endian fields. Past the end
// every read gives zeros, so any input, however short, is a whole case, and
// a seed file is just the fields one after another (see make-seeds.py).
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return offset_ >= size_; }

    std::uint8_t u8() { return offset_ < size_ ? data_[offset_++] : std::uint8_t{0}; }
    std::uint16_t u16() {
        const std::uint16_t low = u8();  // operands of | are not sequenced
        return static_cast<std::uint16_t>(low | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t low = u16();
        return low | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    // Any bit pattern: NaNs with payloads, infinities, subnormals, -0.
    float f32() { return vemo::floatFromBits(u32()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

}  // namespace vemo::fuzz
