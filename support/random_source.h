#pragma once

#include <cstdint>

namespace vemo {

// The one generator that decides where balls start, how large they are and
// which colour each list position gets. It is our own linear congruential
// generator rather than the C library's rand(), whose sequence differs between
// platforms; the whole picture depends on these exact numbers.
struct RandomSource {
    std::uint32_t state = 1;

    void seed(std::uint32_t value) { state = value; }

    // 0 to 32767: bits 16 to 30 of the advanced state.
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7fffu);
    }
};

}  // namespace vemo
