#pragma once

#include <cstdint>

#include "world/world.h"

namespace vemo {

// FNV-1a over the bits of every field the motion depends on, and the clock,
// ball by ball in list order. The golden hashes of the tests and the hash a
// window shows of its world are this one function, so a run can be compared
// across programs and platforms by sixteen hex digits.
class StateHash {
public:
    void add(std::uint32_t word);
    // Every NaN hashes as one value: which NaN an operation gives depends on
    // the processor and the order of its operands, which the evaluation
    // order does not fix; that a value is NaN, and where, is what counts.
    void add(float f);
    void add(const World& world);
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

// The hash of one world alone.
std::uint64_t stateHash(const World& world);

}  // namespace vemo
